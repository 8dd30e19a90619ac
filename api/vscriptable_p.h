#ifndef VSCRIPTABLE_P_H
#define VSCRIPTABLE_P_H

// The bridge's side of VScriptable: finding the mix-in in a host object and telling it which
// engine calls into it. EngineScope sets the engine for one call and puts the previous one back,
// so that nested calls see the innermost engine. A call may delete the object it runs on: the
// previous engine goes back only while the object lives.

#include "vscriptable.h"

#include <vpointer.h>

class VScriptablePrivate {
public:
    // The object's VScriptable part (its class declares the "VScriptable" interface), or null.
    static VScriptable *fromVObject(VObject *object);

    class EngineScope {
    public:
        EngineScope(VObject *object, VScriptable *scriptable, VScriptEngine *engine)
            : m_scriptable(scriptable)
        {
            if (m_scriptable) {
                m_alive = VWeakObjectReference(object);
                m_previous = m_scriptable->m_engine;
                m_scriptable->m_engine = engine;
            }
        }
        ~EngineScope()
        {
            if (m_scriptable && m_alive.object())
                m_scriptable->m_engine = m_previous;
        }
        EngineScope(const EngineScope &) = delete;
        EngineScope &operator=(const EngineScope &) = delete;

    private:
        VScriptable *m_scriptable;
        VWeakObjectReference m_alive;
        VScriptEngine *m_previous = nullptr;
    };
};

#endif // VSCRIPTABLE_P_H
