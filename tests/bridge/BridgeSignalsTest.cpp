// Signal connections: connect and disconnect from script and host, the handlers' `this` and
// arguments, exceptions in handlers, handlers that delete their sender or disconnect themselves,
// and how connections take part in collections.

#include "BridgeFixture.h"

namespace {

// Adds two helpers to the bridge fixture: one wraps an object without leaving the wrapper's
// address in the test's own frame, the other turns a script exception into text that a test can
// compare.
class SignalTest : public BridgeTest {
protected:
    // Not inlined, so the temporary wrapper value lives in this frame and is gone on return. The
    // caller gets a guarded pointer that turns null when the object is deleted.
    __attribute__((noinline)) VPointer<Noisy> exposeScriptOwned(const char *name, Noisy *object)
    {
        expose(name, engine.newVObject(object, VScriptEngine::ScriptOwned));
        return object;
    }
    // The program is placed inside a try block followed by 'no error', which becomes the result
    // when nothing throws. A thrown error is caught in script and answered as "Name: message", so
    // no uncaught exception stays behind in the engine.
    std::string error(const char *program)
    {
        return run(
            (std::string("try { ") + program + "; 'no error' } catch (e) { e.name + ': ' + e.message }")
                .c_str());
    }
};

TEST_F(SignalTest, ScriptHandlersRunWithTheirReceiverAsThis)
{
    // Assigning g.value emits valueChanged at once, and the handlers run in the order they were
    // connected. A handler without a receiver sees the global object as `this`, which
    // Function('return this')() fetches for the comparison. The receiver's handler is connected
    // twice, once as a function and once by name, hence two "r 4" entries.
    EXPECT_EQ(run("var log = [];"
                  "function plain(v) { log.push('plain ' + v + ' ' + (this === Function('return this')())); }"
                  "var receiver = { name: 'r', handle: function (v) { log.push(this.name + ' ' + v); } };"
                  "g.valueChanged.connect(plain);"
                  "g.valueChanged.connect(receiver, receiver.handle);"
                  "g.valueChanged.connect(receiver, 'handle');"
                  "g.value = 4; log.join('; ')"),
              "plain 4 true; r 4; r 4");
    // The name 'handle' resolves to the same function as the direct connection, so both
    // connections match. One disconnect removes one of them, leaving a single "r 5".
    EXPECT_EQ(run("g.valueChanged.disconnect(receiver, 'handle'); log = []; g.value = 5; log.join('; ')"),
              "plain 5 true; r 5");
}

TEST_F(SignalTest, ConnectingTwiceRunsTwiceAndOneDisconnectRemovesOne)
{
    // The first emission runs f twice, the second once after the single disconnect: 2 + 1 = 3.
    EXPECT_EQ(run("var n = 0; function f() { ++n; } g.fired.connect(f); g.fired.connect(f);"
                  "g.fired('x'); g.fired.disconnect(f); g.fired('y'); n"),
              "3");
    // One connection of f is left, but it was made without a receiver. The receiver is part of the
    // match, so the disconnect fails.
    EXPECT_EQ(error("g.fired.disconnect({}, f)"),
              "Error: Function.prototype.disconnect: failed to disconnect from Gadget::fired(VString)");
}

TEST_F(SignalTest, ScriptErrorsOfConnectAndDisconnect)
{
    Gadget *doomed = new Gadget;
    expose("d", engine.newVObject(doomed));
    // The signal function has to be stored before the deletion, because reading d.fired afterwards
    // would already throw at the member access and never reach connect().
    run("var doomedSignal = d.fired;");
    delete doomed;
    // The rows share one engine, and order matters for g.fired.disconnect(print): it fails because
    // no row before it managed to connect print to that signal. "changed" has two overloads with
    // different parameters, so the bare name is ambiguous while the full signature connects.
    const struct {
        const char *program;
        const char *expected;
    } cases[] = {
        {"g.fired.connect()", "Error: Function.prototype.connect: no arguments given"},
        {"g.fired.disconnect()", "Error: Function.prototype.disconnect: no arguments given"},
        {"Function.prototype.connect.call(function () {}, print)",
         "TypeError: Function.prototype.connect: this object is not a signal"},
        {"Function.prototype.disconnect.call(1, print)",
         "TypeError: Function.prototype.disconnect: this object is not a signal"},
        {"g.add.connect(print)",
         "TypeError: Function.prototype.connect: Gadget::add(int,int) is not a signal"},
        {"g.add.disconnect(print)",
         "TypeError: Function.prototype.disconnect: Gadget::add(int,int) is not a signal"},
        {"g.fired.connect(1)", "TypeError: Function.prototype.connect: target is not a function"},
        {"g.fired.connect({}, 'missing')", "TypeError: Function.prototype.connect: target is not a function"},
        {"g.fired.disconnect({})", "TypeError: Function.prototype.disconnect: target is not a function"},
        {"doomedSignal.connect(print)",
         "TypeError: Function.prototype.connect: cannot connect to deleted VObject"},
        {"doomedSignal.disconnect(print)",
         "TypeError: Function.prototype.discconnect: cannot disconnect from deleted VObject"},
        {"g.fired.disconnect(print)",
         "Error: Function.prototype.disconnect: failed to disconnect from Gadget::fired(VString)"},
        {"g.changed.connect(print)",
         "Error: Function.prototype.connect: ambiguous connect to Gadget::changed(); candidates are\n"
         "    changed(int)\n    changed(VString)\n"
         "Use e.g. object['changed(VString)'].connect() to connect to a particular overload"},
        {"g['changed(int)'].connect(print)", "no error"},
        {"g.noted.connect(print)", "no error"}, // defaulted arguments are no overloads
    };
    for (const auto &c : cases)
        EXPECT_EQ(error(c.program), c.expected) << c.program;
}

TEST_F(SignalTest, NamesAreInsertedIntoMessagesAsTheyAre)
{
    // The class name contains "%1". If a message were built by replacing one marker after another,
    // an inserted name could be taken for the next marker, so these texts must come out unchanged.
    // The member name '%0%1' below checks the same for names given by script.
    OddName odd;
    expose("odd", engine.newVObject(&odd));
    EXPECT_EQ(error("odd.act.connect(print)"),
              "TypeError: Function.prototype.connect: Odd%1Name::act() is not a signal");
    EXPECT_EQ(error("odd['act()'].disconnect(print)"),
              "TypeError: Function.prototype.disconnect: Odd%1Name::act() is not a signal");
    Gadget *doomed = new Gadget;
    expose("d", engine.newVObject(doomed));
    delete doomed;
    EXPECT_EQ(error("d['%0%1']"), "Error: cannot access member `%0%1' of deleted VObject");
}

TEST_F(SignalTest, ASignalWithDefaultedArgumentsDeliversTheFullDeclaration)
{
    // Connecting by the bare name must choose the form with both parameters. With the shorter form
    // the handler's second argument would be missing and "got" would not read "3,4".
    EXPECT_EQ(run("var got; g.noted.connect(function (a, b) { got = a + ',' + b; }); 1"), "1");
    gadget.noted(3, 4);
    EXPECT_EQ(run("got"), "3,4");
}

TEST_F(SignalTest, HostConnectionsCallTheFunctionWithTheReceiver)
{
    // One evaluation does two things: it creates the global log and answers the receiver object as
    // its completion value.
    VScriptValue receiver = engine.evaluate(VString("var hostLog = []; ({ tag: 'rx' })"));
    VScriptValue handler =
        engine.evaluate(VString("(function (text) { hostLog.push(this.tag + ':' + text); })"));
    EXPECT_TRUE(vScriptConnect(&gadget, V_SIGNAL(fired(VString)), receiver, handler));
    gadget.fired(VString("a"));
    EXPECT_TRUE(vScriptDisconnect(&gadget, V_SIGNAL(fired(VString)), receiver, handler));
    // The connection is already gone, so a second disconnect reports false. The log holding only
    // "rx:a" shows that the later emission reached nobody.
    EXPECT_FALSE(vScriptDisconnect(&gadget, V_SIGNAL(fired(VString)), receiver, handler));
    gadget.fired(VString("b"));
    EXPECT_EQ(run("hostLog.join()"), "rx:a");

    // Values belong to one engine. A receiver made by another engine is refused, as the last row
    // checks.
    VScriptEngine other;
    VScriptValue foreign = other.newObject();
    const struct {
        VObject *sender;
        const char *signal;
        VScriptValue receiver;
        VScriptValue function;
    } refused[] = {
        {nullptr, V_SIGNAL(fired(VString)), VScriptValue(), handler},
        {&gadget, nullptr, VScriptValue(), handler},
        {&gadget, "", VScriptValue(), handler}, // an empty signal text
        {&gadget, "2", VScriptValue(), handler},
        {&gadget, V_SIGNAL(nothing()), VScriptValue(), handler},
        {&gadget, V_SIGNAL(fired(VString)), VScriptValue(), receiver},
        {&gadget, V_SIGNAL(fired(VString)), foreign, handler},
    };
    // Connect and disconnect must turn down the same bad input by answering false: null senders
    // and signals, malformed or unknown signal texts, an object that is not callable and a foreign
    // receiver.
    for (const auto &c : refused) {
        EXPECT_FALSE(vScriptConnect(c.sender, c.signal, c.receiver, c.function));
        EXPECT_FALSE(vScriptDisconnect(c.sender, c.signal, c.receiver, c.function));
    }
}

TEST_F(SignalTest, AThrowingHandlerIsReportedAndLeavesTheExceptionPending)
{
    run("g.fired.connect(function (t) { throw new Error('bad ' + t); }); 1");
    // Static because the lambda below has no captures and can still reach it. It outlives the
    // test, so it is cleared before use.
    static std::string lastReport;
    lastReport.clear();
    VScriptValue reporter = engine.newFunction([](VScriptContext *context, VScriptEngine *) -> VScriptValue {
        lastReport = context->argument(0).toString().toUtf8().constData();
        return VScriptValue();
    });
    gadget.fired(VString("news"));
    // The emission comes from the host, with no script around it to catch the error, so the
    // exception stays pending in the engine for the host to inspect.
    EXPECT_TRUE(engine.hasUncaughtException());
    EXPECT_EQ(engine.uncaughtException().toString(), VString("Error: bad news"));
    // A handler of the report itself runs as a handler: with the exception cleared first.
    EXPECT_TRUE(
        vScriptConnect(&engine, V_SIGNAL(signalHandlerException(VScriptValue)), VScriptValue(), reporter));
    // The handler throws again and the engine emits its report signal. The reporter receives the
    // thrown value as its argument and stores its text.
    gadget.fired(VString("again"));
    EXPECT_EQ(lastReport, "Error: bad again");
}

TEST_F(SignalTest, AHandlerThatIsAMethodOfADeletedObjectIsDisconnected)
{
    Gadget *target = new Gadget;
    expose("t", engine.newVObject(target));
    // The handler is itself a host method, so each emission on the gadget passes the value on to
    // target->setValue().
    run("g.valueChanged.connect(t, t.setValue); 1");
    gadget.setValue(3);
    EXPECT_EQ(target->value(), 3);
    delete target;
    gadget.setValue(4);
    EXPECT_FALSE(engine.hasUncaughtException());
    // With the target deleted, the emission above raises no exception, and after it no receiver is
    // left on the signal.
    EXPECT_EQ(gadget.receivers(V_SIGNAL(valueChanged(int))), 0);
}

TEST_F(SignalTest, AHandlerMayDeleteTheSender)
{
    Gadget *sender = new Gadget;
    expose("s", engine.newVObject(sender));
    expose("kill", engine.newFunction([](VScriptContext *context, VScriptEngine *) -> VScriptValue {
        delete context->argument(0).toVObject();
        return VScriptValue();
    }));
    // The first handler deletes the sender and must still finish, adding 1. The second must not
    // run once its sender is gone: it would make the result 11.
    run("var after = 0; s.fired.connect(function () { kill(s); after++; }); s.fired.connect(function () { "
        "after += 10; }); 1");
    sender->fired(VString("go"));
    EXPECT_EQ(run("after"), "1");
}

TEST_F(SignalTest, AHandlerMayDisconnectItselfAndEmitAgain)
{
    // "once" removes itself during the first emission, and "nested" must still get its turn. The
    // inner emission then finds just "nested" connected, as does the last one, so "once" appears a
    // single time.
    EXPECT_EQ(run("var order = [];"
                  "function once(t) { order.push('once ' + t); g.fired.disconnect(once); }"
                  "function nested(t) { order.push('nested ' + t); if (t === 'outer') g.fired('inner'); }"
                  "g.fired.connect(once); g.fired.connect(nested);"
                  "g.fired('outer'); g.fired('again'); order.join('; ')"),
              "once outer; nested outer; nested inner; nested again");
}

TEST_F(SignalTest, UnregisteredParameterTypesArriveAsUndefined)
{
    // Starting from 'unset' tells a handler that never ran from one that ran with an undefined
    // argument.
    run("var got = 'unset'; g.opaque.connect(function (o) { got = typeof o; }); 1");
    gadget.opaque(Opaque());
    EXPECT_EQ(run("got"), "undefined");
    // A fatal assertion, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(MessageCapture::messages().empty());
    const LoggedMessage &message = MessageCapture::messages().back();
    EXPECT_EQ(message.text,
              "VScriptEngine: Unable to handle unregistered datatype 'Opaque' when invoking handler of "
              "signal Gadget::opaque(Opaque)");
    EXPECT_EQ(message.file, "bridge/vscriptvobject.cpp");
}

TEST_F(SignalTest, AConnectionOutlivesItsReceiverAndKeepsItsFunction)
{
    // After the outer function returns, the script has no name left for the receiver or the
    // handler, so the connection has to keep both alive. The sum is kept on the receiver itself,
    // and 2 + 3 = 5 shows that the same object served both emissions.
    run("(function () { var r = { n: 0 }; g.valueChanged.connect(r, function (v) { this.n += v; total = "
        "this.n; }); })();"
        "var total = 0; 1");
    collect();
    collect();
    gadget.setValue(2);
    gadget.setValue(3);
    EXPECT_EQ(run("total"), "5");
}

TEST_F(SignalTest, AScriptOwnedSenderHeldOnlyByItsOwnConnectionIsCollected)
{
    VPointer<Gadget> sender = new Gadget;
    expose("owned", engine.newVObject(sender, VScriptEngine::ScriptOwned));
    // The connection must not act as a root for a script-owned sender. If it did, the sender and
    // its handler would keep each other alive and the object would never be deleted.
    run("owned.fired.connect(function () {}); owned = null; 1");
    for (int i = 0; i < 3 && sender; ++i)
        collect();
    EXPECT_TRUE(sender.isNull());
}

// A finaliser never deletes a host object itself: the deletion waits until the heap is idle, so
// that what the object's destructor sets off (here a peer's signal with a script handler) runs.
TEST_F(SignalTest, HostObjectsOfFinalisedWrappersAreDeletedOnceTheHeapIsIdle)
{
    // Counts the farewells that a Noisy sends through its peer, the gadget, as it is destroyed. A
    // handler refused during a collection would leave the count too low.
    run("var farewells = 0; g.fired.connect(function (t) { if (t === 'bye') farewells++; }); 1");
    VPointer<Noisy> collected = new Noisy(&gadget);
    engine.newVObject(collected, VScriptEngine::ScriptOwned);
    for (int i = 0; i < 3 && collected; ++i)
        collect();
    EXPECT_TRUE(collected.isNull());

    // The same when the wrapper is finalised lazily, by an allocation inside a script. The
    // wrapper is made in a frame of its own, so that no stale copy on this frame keeps it; the
    // machine stack is scanned conservatively, so a left-over copy elsewhere may still keep it,
    // and then the host deletes it (outside any collection, too).
    VPointer<Noisy> swept = exposeScriptOwned("swept", new Noisy(&gadget));
    // Drops the global variable, the one reference that the script held to the wrapper.
    run("swept = null; 1");
    // The many short-lived objects make the engine allocate, and so finalise dead cells, without
    // an explicit collection. The loop ends early once the object has been deleted.
    for (int i = 0; i < 50 && swept; ++i)
        run("for (var i = 0; i < 20000; ++i) ({ n: i }); 1");
    // The peer goes before the engine: nothing may be left to say goodbye to it.
    delete swept.data();
    // Deleting a null pointer does nothing, so these lines act only on objects that are still
    // alive. The count is 2 either way, since each object says goodbye once.
    delete collected.data();
    EXPECT_EQ(run("farewells"), "2");
    // The count alone could miss a refusal for some other handler, so the log is searched for the
    // message too.
    for (const std::string &warning : MessageCapture::warnings())
        EXPECT_EQ(warning.find("during GC"), std::string::npos) << warning;
}

// The counterpart of the script-owned case: the host can still emit from its object after the
// script has dropped the wrapper, so the handler has to survive the collections.
TEST_F(SignalTest, AHostOwnedSenderKeepsItsConnectionsAlive)
{
    Gadget *sender = new Gadget;
    run("var hits = 0; (function (w) { w.fired.connect(function () { hits++; }); })(this.tmp = null); 1");
    expose("hw", engine.newVObject(sender));
    run("hw.fired.connect(function () { hits++; }); hw = null; 1");
    collect();
    collect();
    sender->fired(VString("x"));
    EXPECT_EQ(run("hits"), "1");
    // The engine never deletes a host-owned object, so the test does it.
    delete sender;
}

} // namespace
