#include "vscriptcontext.h"

#include "vscriptengine_p.h"

using namespace VS;

// A context is the address of its frame.
static ExecState *frameOf(const VScriptContext *context)
{
    return reinterpret_cast<ExecState *>(const_cast<VScriptContext *>(context));
}

VScriptEngine *VScriptContext::engine() const
{
    return VScriptEnginePrivate::get(VScript::scriptEngineFromExec(frameOf(this)));
}

VScriptContext *VScriptContext::parentContext() const
{
    // Only the global frame exists until the interpreter keeps call frames; it has no caller.
    return nullptr;
}

VStringList VScriptContext::backtrace() const
{
    VStringList lines;
    for (const VScriptContext *context = this; context; context = context->parentContext()) {
        VString line = VString(VLatin1String(context->parentContext() ? "<native>" : "<global>"));
        line.append(VLatin1String("() at -1"));
        lines.append(line);
    }
    return lines;
}
