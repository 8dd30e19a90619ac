// The engine's object factories for arrays, dates and regular expressions.

#include "vscriptengine_p.h"

#include "JSArray.h"

using namespace VS;
using VScript::APIShim;

VScriptValue VScriptEngine::newArray(uint length)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    return d->scriptValueFromZelkValue(constructEmptyArray(d->currentFrame, length));
}

VScriptValue VScriptEngine::newDate(double value)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    return d->scriptValueFromZelkValue(VScriptEnginePrivate::newDate(d->currentFrame, value));
}

VScriptValue VScriptEngine::newDate(const VDateTime &value)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    return d->scriptValueFromZelkValue(VScriptEnginePrivate::newDate(d->currentFrame, value));
}

namespace {

// Runs `make` as a call from the host would: an exception pending before is kept aside; a pattern
// that does not compile gives its SyntaxError as the result, left pending.
template <typename Make> VScriptValue makeRegExp(VScriptEnginePrivate *d, Make make)
{
    APIShim shim(d);
    ExecState *exec = d->currentFrame;
    SavedException saved(exec);
    JSValue result = make(exec);
    if (exec->hadException()) {
        saved.keepRaised();
        return d->scriptValueFromZelkValue(exec->exception());
    }
    return d->scriptValueFromZelkValue(result);
}

} // namespace

VScriptValue VScriptEngine::newRegExp(const VString &pattern, const VString &flags)
{
    return makeRegExp(VScriptEnginePrivate::get(this),
                      [&](ExecState *exec) { return VScriptEnginePrivate::newRegExp(exec, pattern, flags); });
}

VScriptValue VScriptEngine::newRegExp(const VRegExp &regexp)
{
    return makeRegExp(VScriptEnginePrivate::get(this),
                      [&](ExecState *exec) { return VScriptEnginePrivate::newRegExp(exec, regexp); });
}
