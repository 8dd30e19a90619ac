// Calls of host methods: overload resolution by distance and its errors, argument conversion,
// VScriptable and methods that delete their own object.

#include "BridgeFixture.h"

#include <vscriptcontextinfo.h>

namespace {

TEST_F(BridgeTest, OverloadsAreChosenByDistance)
{
    const struct {
        const char *program;
        const char *expected;
    } cases[] = {
        {"g.describe(1.5)", "double"}, // double 0 beats int 4
        {"g.describe(2)", "double"},
        {"g.describe('x')", "string"},
        {"g['describe(int)'](2)", "int"}, // by signature: exactly that one
        {"g.pick(3)", "int"},
        {"g.pick('3')", "string"},
        {"g.modeName('Down')", "Down"}, // enumerations take keys
        {"g.modeName(1)", "Up"},        // and values
        {"g.scaled(2, 1)", "1"},
        {"g.echo(5)", "variant:5"},
        {"g.add(1, 2, 3)", "3"}, // surplus arguments are ignored
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(c.program), c.expected) << c.program;
}

TEST_F(BridgeTest, ResolutionErrorsNameTheCandidates)
{
    const struct {
        const char *program;
        const char *expected;
    } cases[] = {
        {"g.pick(true)", "TypeError: ambiguous call of overloaded function pick(); candidates were\n    "
                         "pick(int)\n    pick(VString)"},
        {"g.add(1)", "SyntaxError: too few arguments in call to add(); candidates are\n    add(int,int)"},
        {"g.takesOpaque(1)", "TypeError: cannot call takesOpaque(): argument 1 has unknown type `Opaque*' "
                             "(register the type with "
                             "vScriptRegisterMetaType())"},
        {"g.makesOpaque()",
         "TypeError: cannot call makesOpaque(): unknown return type `Opaque' (register the type with "
         "vScriptRegisterMetaType())"},
        {"g.modeName('Sideways')", "TypeError: incompatible type of argument(s) in call to modeName(); "
                                   "candidates were\n    modeName(Mode)"},
        {"g.add.call({}, 1, 2)", "3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            run((std::string("try { String(") + c.program + ") } catch (e) { e.name + ': ' + e.message }")
                    .c_str()),
            c.expected)
            << c.program;
}

TEST_F(BridgeTest, AConversionThatThrowsEndsTheCall)
{
    EXPECT_EQ(run("try { g.add({ valueOf: function () { throw 'inner' } }, 1) } catch (e) { e }"), "inner");
}

// Methods that take and answer only numbers and booleans: each call is made twice, since the
// first one describes the method and the later ones use that description; both must agree.
TEST_F(BridgeTest, MethodsOfNumbersAndBooleansCallAlikeTheFirstTimeAndAfter)
{
    gadget.setValue(10);
    const struct {
        const char *expression;
        const char *expected;
    } cases[] = {
        {"g.add(2, 3)", "5|5"},
        {"g.add('4', true)", "5|5"}, // every value converts
        {"g.add(1.9, -1.9)", "0|0"}, // as ToInt32 does
        {"g.add(1, 2, 3)", "3|3"},   // surplus arguments are ignored
        {"g.scaled(0.5, '2')", "7|7"},
        {"g.seesEngine()", "true|true"},           // VScriptable sees the engine
        {"g.scriptArgumentCount(1, 2, 3)", "3|3"}, // and the call's own arguments
        {"g.increment() + ',' + g.value", "undefined,11|undefined,12"},
        // A conversion runs once per argument; one that throws ends the call before it is made.
        {"(function () { var o = { valueOf: function () { ++n; return 2; } }; return g.add(o, o) + ':' + n; "
         "})()",
         "4:2|4:4"},
        {"(function () { try { g.add({ valueOf: function () { throw 'inner'; } }, g.increment()); } "
         "catch (e) { return e + ',' + g.value; } })()",
         "inner,13|inner,14"},
        {"(function () { try { return g.add(1); } catch (e) { return e.name; } })()",
         "SyntaxError|SyntaxError"},
    };
    for (const auto &c : cases) {
        std::string program = std::string("var n = 0; var r = []; for (var i = 0; i < 2; ++i) r.push(") +
                              c.expression + "); r.join('|')";
        EXPECT_EQ(run(program.c_str()), c.expected) << c.expression;
    }
}

// The host's own conversions of a number type apply to the arguments and results of every call,
// and to property reads and writes.
TEST_F(BridgeTest, HostConversionsOfNumbersApplyToEveryCall)
{
    vScriptRegisterMetaType<int>(
        &engine, +[](VScriptEngine *, const int &value) { return VScriptValue(value + 1000); },
        +[](const VScriptValue &value, int &out) { out = value.toInt32() * 10; });
    EXPECT_EQ(run("var r = []; for (var i = 0; i < 2; ++i) r.push(g.add(2, 3)); r.join('|')"), "1050|1050");
    EXPECT_EQ(run("var r = []; for (var i = 0; i < 2; ++i) { g.value = 4; r.push(g.value); } r.join('|')"),
              "1040|1040");
    EXPECT_EQ(gadget.value(), 40);
}

TEST_F(BridgeTest, ASubclassRedeclarationHidesTheBaseDeclaration)
{
    SubGadget sub;
    expose("s", engine.newVObject(&sub));
    EXPECT_EQ(run("s.describe(2) + ',' + s.describe('x') + ',' + s.own()"), "double,string,own");
    EXPECT_EQ(run("s['describe(int)'](2)"), "sub int");
}

TEST_F(BridgeTest, AMethodAppliesToAnotherObjectOfACompatibleClass)
{
    SubGadget sub;
    sub.setValue(10);
    expose("s", engine.newVObject(&sub));
    EXPECT_EQ(run("g.scaled.call(s, 2, 0)"), "20");
    EXPECT_EQ(run("g.scaled.call({}, 2, 0)"), "0");
}

TEST_F(BridgeTest, ScriptableSeesTheCallingEngineOnlyDuringTheCall)
{
    EXPECT_EQ(run("g.scriptArgumentCount(1, 2, 3)"), "3");
    EXPECT_EQ(run("g.seesEngine()"), "true");
    EXPECT_EQ(gadget.engine(), nullptr);
    EXPECT_EQ(gadget.argumentCount(), -1);
    EXPECT_FALSE(gadget.thisObject().isValid());
}

TEST_F(BridgeTest, AMethodThatDeletesItsObjectLeavesNoWriteBehind)
{
    int before = Gadget::destroyedCount;
    expose("d", engine.newVObject(new Gadget));
    EXPECT_EQ(run("d.deleteSelf(); try { d.value } catch (e) { e.message }"),
              "cannot access member `value' of deleted VObject");
    EXPECT_EQ(Gadget::destroyedCount, before + 1);
}

TEST_F(BridgeTest, HostMethodAndPropertyFramesDescribeThemselves)
{
    EXPECT_EQ(run("g.snapshot('x')"), "undefined");
    const VMetaObject *meta = gadget.metaObject();
    VScriptContextInfo info = Gadget::lastInfo;
    EXPECT_EQ(info.functionType(), VScriptContextInfo::HostMethodType);
    EXPECT_EQ(info.functionMetaIndex(), meta->indexOfMethod("snapshot(VString)"));
    EXPECT_EQ(info.functionParameterNames(), VStringList() << VString("text"));
    EXPECT_EQ(info.functionName(), VString("snapshot"));
    EXPECT_EQ(run("g.snapshot(2)"), "undefined");
    EXPECT_EQ(Gadget::lastInfo.functionMetaIndex(), meta->indexOfMethod("snapshot(int)"));

    EXPECT_EQ(run("g.probed"), "3");
    EXPECT_EQ(Gadget::lastInfo.functionType(), VScriptContextInfo::HostPropertyType);
    EXPECT_EQ(Gadget::lastInfo.functionMetaIndex(), meta->indexOfProperty("probed"));
}

TEST_F(BridgeTest, ASnapshotDuringAPendingExceptionKeepsIt)
{
    // The snapshot resolves the overload again; the conversion of the argument throws.
    EXPECT_EQ(run("var n = 0; var bad = { toString: function () { if (n++) throw 'again'; return 'x'; } };"
                  "try { g.snapshotPending(bad) } catch (e) { 'caught ' + e }"),
              "caught first");
    EXPECT_EQ(Gadget::lastInfo.functionType(), VScriptContextInfo::HostMethodType);
}

} // namespace
