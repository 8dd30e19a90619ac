// Host functions made by newFunction: their "length", "prototype" and "constructor", calls and
// constructions from script with and without the host's argument, the construct result rules,
// and a full register file.

#include "ApiTestSupport.h"

#include <vscriptcontext.h>

namespace {

// Adds up whatever was actually passed, so the length declared at newFunction plays no part in the
// result, and a call with no arguments gives 0.
VScriptValue sumArguments(VScriptContext *context, VScriptEngine *engine)
{
    double sum = 0;
    for (int i = 0; i < context->argumentCount(); ++i)
        sum += context->argument(i).toNumber();
    return VScriptValue(engine, sum);
}

VScriptValue answerNothing(VScriptContext *, VScriptEngine *)
{
    // An invalid value stands for "no answer": a plain call turns it into undefined, and a
    // construction falls back to `this`.
    return VScriptValue();
}

// The "made" property marks the object, so a test can tell it from the `this` that a construction
// would otherwise give.
VScriptValue answerObject(VScriptContext *, VScriptEngine *engine)
{
    VScriptValue object = engine->newObject();
    object.setProperty("made", VScriptValue(engine, true));
    return object;
}

// Counts its calls in the int the host handed over, and answers what the script passed.
VScriptValue countCalls(VScriptContext *context, VScriptEngine *, void *counter)
{
    // The cast is unchecked: the pointer registered with newFunction must really point to an int,
    // and that int must live as long as the function can still be called.
    ++*static_cast<int *>(counter);
    return context->argument(0);
}

// Never touches its pointer argument, which is why it can be registered with a null one.
VScriptValue invalidWithArg(VScriptContext *, VScriptEngine *, void *)
{
    return VScriptValue();
}

TEST_F(EngineTest, NewFunctionHasLengthPrototypeAndConstructor)
{
    const VScriptValue function = engine.newFunction(sumArguments, 2);
    ASSERT_TRUE(function.isFunction());
    engine.globalObject().setProperty("sum", function);
    EXPECT_EQ(engine.evaluate("sum.length").toInt32(), 2);
    // A declared length of 2 does not cut off further arguments: 1 + 2 + 3 gives 6.
    EXPECT_EQ(engine.evaluate("sum(1, 2, 3)").toInt32(), 6);
    EXPECT_TRUE(engine.evaluate("sum.prototype.constructor === sum").toBool());
    EXPECT_FALSE(engine.evaluate("sum.propertyIsEnumerable('prototype')").toBool());
    EXPECT_FALSE(engine.evaluate("delete sum.prototype").toBool());
    EXPECT_FALSE(engine.evaluate("sum.prototype.propertyIsEnumerable('constructor')").toBool());
    EXPECT_EQ(function.propertyFlags("prototype"),
              VScriptValue::UndeletableProperty | VScriptValue::HiddenProperty);
    EXPECT_EQ(engine.evaluate("Object.prototype.toString.call(sum)").toString(),
              VString("[object Function]"));

    const VScriptValue prototype = engine.newObject();
    const VScriptValue withPrototype = engine.newFunction(sumArguments, prototype, 1);
    EXPECT_TRUE(withPrototype.property("prototype").strictlyEquals(prototype));
    // newFunction writes "constructor" into the prototype object the host supplied, so that object
    // is changed even though its handle here is const.
    EXPECT_TRUE(prototype.property("constructor").strictlyEquals(withPrototype));
}

TEST_F(EngineTest, ConstructionResultIsTheHostObjectOrThis)
{
    engine.globalObject().setProperty("Plain", engine.newFunction(answerNothing));
    engine.globalObject().setProperty("Maker", engine.newFunction(answerObject));
    engine.globalObject().setProperty("Number3", engine.newFunction(sumArguments));
    EXPECT_TRUE(engine.evaluate("var p = new Plain(); p instanceof Plain && typeof p === 'object'").toBool());
    // An object answered by the host replaces `this`. It came from newObject and not from
    // Maker.prototype, hence the failing instanceof.
    EXPECT_TRUE(engine.evaluate("var m = new Maker(); m.made === true && !(m instanceof Maker)").toBool());
    // A construction whose host function answers a number gives `this`.
    EXPECT_TRUE(engine.evaluate("new Number3(1, 2) instanceof Number3").toBool());
    EXPECT_TRUE(engine.evaluate("Plain() === undefined").toBool());
}

TEST_F(EngineTest, FunctionWithArgumentPassesTheHostsPointer)
{
    int calls = 0;
    VScriptValue function = engine.newFunction(countCalls, &calls);
    ASSERT_TRUE(function.isFunction());
    engine.globalObject().setProperty("counted", function);
    EXPECT_EQ(engine.evaluate("counted('a') + counted('b')").toString(), VString("ab"));
    EXPECT_EQ(calls, 2);
    // No length was given to newFunction, so it reads as 0 although countCalls uses its first
    // argument.
    EXPECT_EQ(engine.evaluate("counted.length").toInt32(), 0);
    EXPECT_TRUE(engine.evaluate("counted.prototype.constructor === counted").toBool());
    // countCalls answers 5 here, a primitive, so the construction still yields `this`; the host
    // function does run, which takes the count from 2 to 3.
    EXPECT_TRUE(engine.evaluate("new counted(5) instanceof counted").toBool());
    EXPECT_EQ(calls, 3);
    // Called from the host as well.
    EXPECT_EQ(function.call(VScriptValue(), VScriptValueList() << VScriptValue(&engine, 9)).toInt32(), 9);
    EXPECT_EQ(calls, 4);

    engine.globalObject().setProperty("nothing", engine.newFunction(invalidWithArg, nullptr));
    EXPECT_TRUE(engine.evaluate("nothing() === undefined").toBool());
}

TEST_F(EngineTest, HostFunctionsInAFullRegisterFileThrowInsteadOfCrashing)
{
    // Stays 0 to the end of the test, which shows that the error is raised before the host
    // function is entered, for calls and constructions alike.
    int calls = 0;
    const VScriptValue plain = engine.newFunction(sumArguments);
    const VScriptValue withArg = engine.newFunction(countCalls, &calls);
    // Fill the register file with host contexts until no more fit.
    int pushed = 0;
    // pushContext answers null once no further context fits. The successful pushes are counted
    // because each of them has to be popped again below.
    while (engine.pushContext())
        ++pushed;
    ASSERT_GT(pushed, 0);
    for (const VScriptValue &function : {plain, withArg}) {
        const VScriptValueList args = VScriptValueList()
                                      << VScriptValue(&engine, 1) << VScriptValue(&engine, 2);
        const VScriptValue called = VScriptValue(function).call(VScriptValue(), args);
        EXPECT_TRUE(called.isError());
        EXPECT_EQ(called.property("name").toString(), VString("RangeError"));
        const VScriptValue constructed = VScriptValue(function).construct(args);
        EXPECT_TRUE(constructed.isError());
        // Drops the pending RangeError so that the next function in the list starts without one.
        engine.clearExceptions();
    }
    EXPECT_EQ(calls, 0);
    // Pops exactly as many contexts as were pushed; with one too few, the current context would
    // still have a parent and the check after the loop would fail.
    for (int i = 0; i < pushed; ++i)
        engine.popContext();
    EXPECT_EQ(engine.currentContext()->parentContext(), nullptr);
    EXPECT_TRUE(MessageCapture::warnings().empty());
    // Everything works again.
    EXPECT_EQ(
        VScriptValue(plain).call(VScriptValue(), VScriptValueList() << VScriptValue(&engine, 4)).toInt32(),
        4);
}

} // namespace
