/*
 * Builds functions that remember a target, a this value and leading arguments, and forwards calls,
 * constructions and instanceof to that target. functionProtoFuncBind packs the this value and the
 * arguments into one array, with the this value in slot 0. The native entry points unpack it later
 * through boundThis and appendArguments, so all three must agree on that layout.
 */
#include "BoundFunction.h"

#include "ArgList.h"
#include "BuiltinText.h"
#include "Error.h"
#include "ExecState.h"
#include "JSArray.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "MarkStack.h"
#include <algorithm>

namespace VS {

const ClassInfo BoundFunction::info = {"Function", &InternalFunction::info, nullptr, nullptr};

BoundFunction::BoundFunction(ExecState *exec, RefPtr<Structure> structure, JSObject *target,
                             JSArray *boundValues, int length, const Identifier &name)
    : InternalFunction(exec, std::move(structure), name), m_target(target), m_boundValues(boundValues)
{
    putDirect(exec->propertyNames().length, jsNumber(exec, length), ReadOnly | DontEnum);
}

JSValue BoundFunction::boundThis(ExecState *exec) const
{
    return m_boundValues->get(exec, 0u);
}

// Starts at slot 1 because slot 0 is the this value. After f.bind(o, 1, 2), a call with 3 appends
// 1, 2, 3.
void BoundFunction::appendArguments(ExecState *exec, const ArgList &given,
                                    MarkedArgumentBuffer &arguments) const
{
    for (unsigned i = 1; i < m_boundValues->length(); ++i)
        arguments.append(m_boundValues->get(exec, i));
    for (size_t i = 0; i < given.size(); ++i)
        arguments.append(given.at(i));
}

// The this value of the call itself is ignored. Binding an already bound function again can
// therefore add arguments but not change the this value that the innermost target sees.
static JSValue callBoundFunction(ExecState *exec, JSObject *callee, JSValue, const ArgList &args)
{
    BoundFunction *bound = static_cast<BoundFunction *>(callee);
    MarkedArgumentBuffer arguments;
    bound->appendArguments(exec, args, arguments);
    CallData callData;
    CallType callType = bound->target()->getCallData(callData);
    return call(exec, bound->target(), callType, callData, bound->boundThis(exec), arguments);
}

// Only the bound arguments matter here: the bound this value plays no part in a construction.
static JSObject *constructBoundFunction(ExecState *exec, JSObject *callee, const ArgList &args)
{
    BoundFunction *bound = static_cast<BoundFunction *>(callee);
    MarkedArgumentBuffer arguments;
    bound->appendArguments(exec, args, arguments);
    ConstructData constructData;
    ConstructType constructType = bound->target()->getConstructData(constructData);
    return construct(exec, bound->target(), constructType, constructData, arguments);
}

CallType BoundFunction::getCallData(CallData &callData)
{
    callData.native.function = callBoundFunction;
    return CallTypeHost;
}

ConstructType BoundFunction::getConstructData(ConstructData &constructData)
{
    ConstructData targetData;
    // Asks the target, so a function bound to something that cannot be constructed cannot be
    // constructed either. With nested bound functions the question travels down to the innermost
    // target.
    if (m_target->getConstructData(targetData) == ConstructTypeNone)
        return ConstructTypeNone;
    constructData.native.function = constructBoundFunction;
    return ConstructTypeHost;
}

// The prototype handed in is left unused, because instanceof must compare against the target's own
// prototype property. Reading that property can run a getter that throws, so the exception is
// checked before the target is asked.
bool BoundFunction::hasInstance(ExecState *exec, JSValue value, JSValue)
{
    if (!(m_target->structure()->typeInfo().flags() & HasInstanceCheck)) {
        throwError(exec, TypeError, "instanceof called on a bound function whose target has no instances.");
        return false;
    }
    JSValue prototype = m_target->get(exec, exec->propertyNames().prototype);
    if (exec->hadException())
        return false;
    return m_target->hasInstance(exec, value, prototype);
}

void BoundFunction::markChildren(MarkStack &markStack)
{
    markChildrenDirect(markStack);
    // Both members are raw pointers, so they must be reported here or the collector could free
    // them while this function still uses them.
    markStack.append(m_target);
    markStack.append(m_boundValues);
}

JSValue functionProtoFuncBind(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    CallData callData;
    if (!thisValue.isObject() || thisValue.getCallData(callData) == CallTypeNone)
        return throwError(exec, TypeError,
                          "Function.prototype.bind called on a value that is not a function.");
    JSObject *target = asObject(thisValue);

    // Slot 0 is filled even when bind receives no arguments, so boundThis always has an element to
    // read.
    MarkedArgumentBuffer boundValues;
    boundValues.append(args.at(0));
    for (size_t i = 1; i < args.size(); ++i)
        boundValues.append(args.at(i));
    JSArray *values = constructArray(exec, boundValues);

    int length = 0;
    if (target->inherits(&InternalFunction::info) || target->getCallData(callData) != CallTypeNone) {
        JSValue targetLength = target->get(exec, exec->propertyNames().length);
        if (exec->hadException())
            return jsUndefined();
        // Counts the parameters still open, with max stopping it at 0. A target of length 3 bound
        // with (o, 1) has args.size() 2 and gets 3 - 1 = 2; bound with (o, 1, 2, 3, 4) it gets 0.
        // A length that is not a number leaves 0.
        if (targetLength.isNumber())
            length = static_cast<int>(
                std::max(0.0, targetLength.uncheckedGetNumber() -
                                  static_cast<double>(args.size() > 1 ? args.size() - 1 : 0)));
    }
    UString targetName;
    if (target->inherits(&InternalFunction::info))
        targetName = static_cast<InternalFunction *>(target)->name(exec);
    Identifier name(exec, concatenateTexts({"bound ", targetName}));
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    return new (exec)
        BoundFunction(exec, globalObject->prototypeFunctionStructure(), target, values, length, name);
}

} // namespace VS
