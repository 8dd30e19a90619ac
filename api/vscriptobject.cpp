/*
 * Lets the garbage collector reach the host's data through the object that carries it.
 */
#include "vscriptobject_p.h"

#include "MarkStack.h"

using namespace VS;

const ClassInfo VScriptObject::info = { "Object", &JSObject::info, nullptr, nullptr };

void VScriptObject::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    if (m_data)
        markStack.append(m_data);
}
