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

VScriptValue VScriptEngine::newRegExp(const VString &pattern, const VString &flags)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    return d->scriptValueFromZelkValue(VScriptEnginePrivate::newRegExp(d->currentFrame, pattern, flags));
}

VScriptValue VScriptEngine::newRegExp(const VRegExp &regexp)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    return d->scriptValueFromZelkValue(VScriptEnginePrivate::newRegExp(d->currentFrame, regexp));
}
