// Engine-level tests of the interpreter: the property-cache state machine seen through the opcode
// at a bytecode offset, the register file's bounds, error-message windows and timeouts.

#include "Interpreter.h"
#include "CachedCall.h"
#include "Debugger.h"
#include "ExceptionHelpers.h"
#include "JSFunction.h"
#include "JSGlobalData.h"
#include "JSString.h"
#include "ParserContext.h"
#include "PolymorphicAccessStructureList.h"
#include "ScopeChainNode.h"
#include "ScriptFixture.h"
#include "ScriptGlobalObject.h"
#include "SourceCode.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace VS {
namespace {

// Lets a test watch one property site change: run a script function, fetch its code block, find
// the site's offset once, then read the opcode there after each further run. Offsets stay usable
// because a site is rewritten in place.
class InterpreterTest : public ScriptFixture<> {
protected:
    // The code block of a global function that has run at least once.
    CodeBlock *codeBlockOf(const char *name)
    {
        JSValue function = globalObject->get(exec, Identifier(exec, name));
        EXPECT_TRUE(isJSFunction(function));
        return asFunction(function)->executable()->codeBlock();
    }

    // Offset of the first instruction of the property-read (or -write) family in a code block.
    unsigned firstSiteOf(CodeBlock *codeBlock, OpcodeID first, OpcodeID last)
    {
        // Steps by whole instructions, since reading at any other offset would take an operand for
        // an opcode.
        const std::vector<Instruction> &instructions = codeBlock->instructions();
        for (unsigned offset = 0; offset < instructions.size();) {
            OpcodeID id = interpreter->opcodeAt(codeBlock, offset);
            // Works only while the opcodes of one family have consecutive ids from first to last.
            if (id >= first && id <= last)
                return offset;
            offset += opcodeLength(id);
        }
        ADD_FAILURE() << "no such instruction";
        return 0;
    }

    // A copy of the site at one moment, so a test can keep it while later runs rewrite the
    // instruction.
    struct SiteState {
        OpcodeID opcode;
        bool recordedShape;
    };
    // The offset must be that of a property site: word 4 then holds the recorded shape, or null
    // while none is recorded. In the list forms, the tests read the number of entries from word 5.
    SiteState stateOf(CodeBlock *codeBlock, unsigned offset)
    {
        return {interpreter->opcodeAt(codeBlock, offset),
                codeBlock->instructions()[offset + 4].cell != nullptr};
    }
};

TEST_F(InterpreterTest, GetSiteRecordsThenCachesThenKeepsAListOfShapes)
{
    // a1 and a2 are built alike and share a shape; b gets y before x, so it has another shape with
    // the same property.
    run("function get(o) { return o.x; }"
        "var a1 = { x: 1 }, a2 = { x: 2 }, b = { y: 0, x: 3 };");
    run("get(a1)");
    CodeBlock *codeBlock = codeBlockOf("get");
    unsigned site = firstSiteOf(codeBlock, op_prop_read, op_prop_read_string_length);

    // The first run only records the shape; the opcode changes when the second run meets the same
    // shape again.
    SiteState afterFirst = stateOf(codeBlock, site);
    EXPECT_EQ(afterFirst.opcode, op_prop_read);
    EXPECT_TRUE(afterFirst.recordedShape);

    EXPECT_EQ(runToString("get(a2)"), "2");
    EXPECT_EQ(stateOf(codeBlock, site).opcode, op_prop_read_own_cached);

    // Another shape misses: the cached shape and the new one go to a list.
    EXPECT_EQ(runToString("get(b)"), "3");
    EXPECT_EQ(stateOf(codeBlock, site).opcode, op_prop_read_own_polymorphic);
    EXPECT_EQ(codeBlock->instructions()[site + 5].operand, 2);
    // All three reads are answered from the list, 1 + 3 + 2 = 6, and the count checked next shows
    // that hits add no entries.
    EXPECT_EQ(runToString("get(a1) + get(b) + get(a2)"), "6");
    EXPECT_EQ(codeBlock->instructions()[site + 5].operand, 2);

    // More shapes than a list holds: generic for good, with the same answers.
    const int shapes = PolymorphicAccessStructureList::maxEntries + 4;
    // A different first property name gives each object a shape of its own. The x values are 10 +
    // i, so three objects would sum to 10 + 11 + 12 = 33, which is 10 * 3 + 3 * 2 / 2.
    run(("var many = []; for (var i = 0; i < " + std::to_string(shapes) +
         "; ++i) { var o = {}; o['p' + i] = i; o.x = 10 + i; many.push(o); }")
            .c_str());
    EXPECT_EQ(runToString("var sum = 0; for (var i = 0; i < many.length; ++i) sum += get(many[i]); sum"),
              std::to_string(10 * shapes + shapes * (shapes - 1) / 2));
    EXPECT_EQ(stateOf(codeBlock, site).opcode, op_prop_read_uncached);
    // The first two shapes must still read correctly, 1 + 3, now that the site no longer caches.
    EXPECT_EQ(runToString("get(a1) + get(b)"), "4");
}

TEST_F(InterpreterTest, GetSiteSeeingASecondShapeBeforeCachingStartsAList)
{
    run("function get(o) { return o.x; } var a = { x: 1 }, b = { y: 0, x: 2 };");
    run("get(a)");
    CodeBlock *codeBlock = codeBlockOf("get");
    unsigned site = firstSiteOf(codeBlock, op_prop_read, op_prop_read_string_length);
    // The site has recorded a's shape but not yet cached it, so this read skips the single-shape
    // form and goes straight to a list.
    EXPECT_EQ(runToString("get(b)"), "2");
    EXPECT_EQ(stateOf(codeBlock, site).opcode, op_prop_read_own_polymorphic);
    EXPECT_EQ(runToString("get(a) + get(b)"), "3");
    EXPECT_EQ(codeBlock->instructions()[site + 5].operand, 2);
}

// A list entry for an inherited value checks the prototypes as the single-shape forms do: a
// prototype that changes shape must not answer from its old offset.
TEST_F(InterpreterTest, PolymorphicGetSiteFollowsPrototypeChanges)
{
    // One call site meets all the ways to find m: on the object itself, on its prototype, and for
    // C two prototypes up, through the B instance that serves as C.prototype.
    run("function A() { this.a = 0; } A.prototype.m = function () { return 'A'; };"
        "function B() { this.b = 0; } B.prototype.m = function () { return 'B'; };"
        "function C() { this.c = 0; } C.prototype = new B();"
        "var own = { m: function () { return 'o'; } };"
        "var all = [new A(), new B(), new C(), own];"
        "function call(o) { return o.m(); }"
        "function callAll() { var s = ''; for (var i = 0; i < all.length; ++i) s += call(all[i]); return s; "
        "}");
    // The second pass runs on what the first one left in the site, so both must give the same
    // text.
    EXPECT_EQ(runToString("callAll() + callAll()"), "ABBoABBo");
    CodeBlock *codeBlock = codeBlockOf("call");
    unsigned site = firstSiteOf(codeBlock, op_prop_read, op_prop_read_string_length);
    EXPECT_EQ(stateOf(codeBlock, site).opcode, op_prop_read_proto_polymorphic);

    // The changes add up, so the order of the cases matters. For example, 'c' in the third case
    // hides the 'b' of the first, and the last case deletes both so that the lookup reaches
    // Object.prototype.
    struct Case {
        const char *change;
        const char *expected;
    };
    const Case cases[] = {
        {"B.prototype.m = function () { return 'b'; }", "AbbO"},
        {"B.prototype.extra = 1; delete B.prototype.extra", "AbbO"},
        {"C.prototype.m = function () { return 'c'; }", "AbcO"},
        {"A.prototype = { m: function () { return 'x'; } }; all[0] = new A()", "xbcO"},
        {"delete C.prototype.m; delete B.prototype.m; Object.prototype.m = function () { return '-'; }",
         "x--O"},
    };
    // Replaces the object's own method before the loop, which is why each expected text ends in O.
    run("own.m = function () { return 'O'; }");
    for (const Case &c : cases) {
        run(c.change);
        // The first pass meets the changed shapes and the second runs from whatever the site
        // recorded then, so the expected text is doubled.
        EXPECT_EQ(runToString("callAll() + callAll()"), std::string(c.expected) + c.expected) << c.change;
    }
}

// Instructions are told apart by their handler's address: two opcodes whose handlers the compiler
// merged would be read back as one.
TEST_F(InterpreterTest, EveryOpcodeHasAHandlerOfItsOwn)
{
    std::set<Opcode> handlers;
    for (unsigned id = 0; id < numOpcodeIDs; ++id) {
        Opcode handler = interpreter->getOpcode(static_cast<OpcodeID>(id));
        // insert() reports false in `second` when the address is already in the set, which names
        // the first opcode that shares a handler.
        EXPECT_TRUE(handlers.insert(handler).second) << "opcode " << id;
        EXPECT_EQ(interpreter->getOpcodeID(handler), static_cast<OpcodeID>(id));
    }
}

TEST_F(InterpreterTest, GetSiteThroughPrototypesCachesTheProtoAndChainForms)
{
    // Two functions with the same body give two separate sites. A Base object finds m one
    // prototype up; a Derived object finds it two up, past the Base instance.
    run("function Base() {} Base.prototype.m = 7;"
        "function Derived() {} Derived.prototype = new Base();"
        "function viaProto(o) { return o.m; }"
        "function viaChain(o) { return o.m; }"
        "var b1 = new Base(), b2 = new Base(), d1 = new Derived(), d2 = new Derived();");
    // One expression covers both steps: the first call records, the second caches, and 7 + 7 is
    // 14.
    EXPECT_EQ(runToString("viaProto(b1) + viaProto(b2)"), "14");
    CodeBlock *proto = codeBlockOf("viaProto");
    EXPECT_EQ(stateOf(proto, firstSiteOf(proto, op_prop_read, op_prop_read_string_length)).opcode,
              op_prop_read_proto_cached);

    EXPECT_EQ(runToString("viaChain(d1) + viaChain(d2)"), "14");
    CodeBlock *chain = codeBlockOf("viaChain");
    unsigned site = firstSiteOf(chain, op_prop_read, op_prop_read_string_length);
    EXPECT_EQ(stateOf(chain, site).opcode, op_prop_read_chain_cached);

    // Changing a prototype on the chain changes its shape: the cached site misses and re-records.
    EXPECT_EQ(runToString("Base.prototype.other = 1; viaChain(d1)"), "7");
    EXPECT_EQ(stateOf(chain, site).opcode, op_prop_read);
}

TEST_F(InterpreterTest, LengthAndImmediateBasesTakeTheirFormsAtTheFirstRun)
{
    run("function len(v) { return v.length; } function field(v) { return v.foo; }");
    EXPECT_EQ(runToString("len('abc')"), "3");
    CodeBlock *lenBlock = codeBlockOf("len");
    unsigned lenSite = firstSiteOf(lenBlock, op_prop_read, op_prop_read_string_length);
    // No recording step comes first here: a string base selects this form on the very first run.
    EXPECT_EQ(stateOf(lenBlock, lenSite).opcode, op_prop_read_string_length);
    // A base of another kind uncaches and takes the general path, here straight to the array form.
    EXPECT_EQ(runToString("len([1, 2])"), "2");
    EXPECT_EQ(stateOf(lenBlock, lenSite).opcode, op_prop_read_array_length);

    // A number has no shape to record, so the site goes to the uncached form at once.
    EXPECT_EQ(runToString("field(1)"), "undefined");
    CodeBlock *fieldBlock = codeBlockOf("field");
    EXPECT_EQ(stateOf(fieldBlock, firstSiteOf(fieldBlock, op_prop_read, op_prop_read_string_length)).opcode,
              op_prop_read_uncached);
}

TEST_F(InterpreterTest, PutSiteCachesATransitionFromTheSecondObjectOfAShape)
{
    run("function add(o) { o.y = 1; return o; } function assign(o) { o.x = 5; return o.x; }"
        "function touch(v) { v.p = 1; }");
    // The first empty object only records its shape; the second one, below, turns the site into a
    // cached add.
    run("add({})");
    CodeBlock *addBlock = codeBlockOf("add");
    unsigned addSite = firstSiteOf(addBlock, op_prop_write, op_prop_write_uncached);
    SiteState first = stateOf(addBlock, addSite);
    EXPECT_EQ(first.opcode, op_prop_write);
    EXPECT_TRUE(first.recordedShape);
    EXPECT_EQ(runToString("add({}).y"), "1");
    EXPECT_EQ(stateOf(addBlock, addSite).opcode, op_prop_write_adding_cached);
    // Two more fresh objects go through the cached add, and each must end up with its own y: 1 +
    // 1.
    EXPECT_EQ(runToString("var t = add({}); t.y + add({}).y"), "2");

    run("var target = { x: 0 }; assign(target);");
    CodeBlock *assignBlock = codeBlockOf("assign");
    unsigned assignSite = firstSiteOf(assignBlock, op_prop_write, op_prop_write_uncached);
    // The target already has x, so the second run caches a replacement and not an add.
    EXPECT_EQ(runToString("assign(target)"), "5");
    EXPECT_EQ(stateOf(assignBlock, assignSite).opcode, op_prop_write_existing_cached);

    // Writing a property of an immediate leaves the site uncached (never generic for that reason).
    run("touch(5); touch(true);");
    CodeBlock *touchBlock = codeBlockOf("touch");
    SiteState touched = stateOf(touchBlock, firstSiteOf(touchBlock, op_prop_write, op_prop_write_uncached));
    EXPECT_EQ(touched.opcode, op_prop_write);
    EXPECT_FALSE(touched.recordedShape);
}

// Tree nodes that gain their links in either order: one write site adds to, and replaces in,
// several shapes.
TEST_F(InterpreterTest, PutSiteKeepsAListOfShapesForAddsAndReplaces)
{
    // keysOf shows the order in which properties were added, so a cached add that led to the wrong
    // shape would show in the text.
    run("function link(o, v) { o.left = v; return o; }"
        "function keysOf(o) { return Object.keys(o).join(); }");
    // Filled in only after link has run, since codeBlockOf needs a function that has run.
    CodeBlock *codeBlock = nullptr;
    unsigned site = 0;
    // Every object stays reachable: a shape the site recorded must not die and come back at
    // another address (collections at every allocation would see to that).
    run("var first = link({ key: 0 }, 0)");
    codeBlock = codeBlockOf("link");
    site = firstSiteOf(codeBlock, op_prop_write, op_prop_write_uncached);
    EXPECT_EQ(runToString("var a = link({ key: 1 }, 1); keysOf(a) + ':' + a.left"), "key,left:1");
    EXPECT_EQ(stateOf(codeBlock, site).opcode, op_prop_write_adding_cached);
    // Other shapes: a node with a right link already, and nodes that have a left link to replace.
    EXPECT_EQ(runToString("var b = link({ key: 2, right: 0 }, 2); keysOf(b) + ':' + b.left"),
              "key,right,left:2");
    EXPECT_EQ(stateOf(codeBlock, site).opcode, op_prop_write_polymorphic);
    // a and b already have a left link, so these writes replace it, while d and e gain one. The
    // sum is 3 + 4 + 5 + 6 = 18.
    EXPECT_EQ(runToString("var d = link({ key: 5 }, 5), e = link({ key: 6, right: 0 }, 6); link(a, 3).left + "
                          "link(b, 4).left + d.left + e.left"),
              "18");
    EXPECT_EQ(stateOf(codeBlock, site).opcode, op_prop_write_polymorphic);
    // Four entries: an add for {key} and one for {key, right}, and a replacement for each of the
    // two shapes that result.
    EXPECT_EQ(codeBlock->instructions()[site + 5].operand, 4);
    EXPECT_EQ(runToString("var c = link({ key: 7 }, 7); keysOf(c) + ':' + c.left + ':' + keysOf(link({ key: "
                          "8, right: 1 }, 8))"),
              "key,left:7:key,right,left");

    // Past the list's size: generic for good, with the same effects.
    const int shapes = PolymorphicAccessStructureList::maxEntries + 4;
    // Each write stores i and reads it back, so the total is 0 + 1 + ... + (shapes - 1). `kept`
    // holds on to the objects for the reason given above.
    EXPECT_EQ(runToString(("var n = 0, kept = []; for (var i = 0; i < " + std::to_string(shapes) +
                           "; ++i) { var o = {}; o['p' + i] = i; kept.push(o); n += link(o, i).left; } n")
                              .c_str()),
              std::to_string(shapes * (shapes - 1) / 2));
    EXPECT_EQ(stateOf(codeBlock, site).opcode, op_prop_write_uncached);
}

// A cached transition adds the property without any check but the shapes: a prototype that gains
// a setter or a read-only property of that name changes shape, and the write must then see it.
TEST_F(InterpreterTest, PolymorphicAddingWriteSeesPrototypeChanges)
{
    // Alternating P and Q objects gives the single write site two shapes to add to, which turns it
    // into the list form.
    run("function P() {} function Q() {}"
        "function set(o, v) { o.p = v; return o; }"
        "var log = '';"
        "for (var i = 0; i < 3; ++i) { set(new P(), i); set(new Q(), i); }");
    CodeBlock *codeBlock = codeBlockOf("set");
    // After each step this is the offset of the instruction tested next, so at the match it is the
    // site's own. The walk stops only at a match, so the script above must have produced the list
    // form.
    unsigned offset = 0;
    for (const Instruction *word = codeBlock->instructions().data();
         interpreter->getOpcodeID(word->opcode) != op_prop_write_polymorphic;
         word += opcodeLength(interpreter->getOpcodeID(word->opcode)))
        offset = unsigned(word - codeBlock->instructions().data()) +
                 opcodeLength(interpreter->getOpcodeID(word->opcode));
    EXPECT_EQ(stateOf(codeBlock, offset).opcode, op_prop_write_polymorphic);

    struct Case {
        const char *change;
        const char *check;
        const char *expected;
    };
    // Changes and log both carry over: P7 from the first case is still there when the second
    // expects P7O8. A false from hasOwnProperty shows that the setter ran in place of a cached
    // add; the last case removes both setters and must add own properties again.
    const Case cases[] = {
        {"Object.defineProperty(P.prototype, 'p', { set: function (v) { log += 'P' + v; }, configurable: "
         "true })",
         "var o = set(new P(), 7); log + ':' + o.hasOwnProperty('p')", "P7:false"},
        // Further along the chain.
        {"Object.defineProperty(Object.prototype, 'p', { set: function (v) { log += 'O' + v; }, "
         "configurable: true })",
         "var o = set(new Q(), 8); log + ':' + o.hasOwnProperty('p')", "P7O8:false"},
        {"delete P.prototype.p; delete Object.prototype.p",
         "var o = set(new P(), 9); o.p + ':' + o.hasOwnProperty('p') + ':' + set(new Q(), 10).p",
         "9:true:10"},
    };
    for (const Case &c : cases) {
        run(c.change);
        EXPECT_EQ(runToString(c.check), c.expected) << c.change;
    }
}

// Calls of script functions from native code find their interpreter through the global data; the
// answer follows an interpreter that goes and one that comes for the same data.
TEST_F(InterpreterTest, TheInterpreterOfGlobalDataFollowsInterpretersComingAndGoing)
{
    JSGlobalData *data = globalData.get();
    EXPECT_EQ(Interpreter::forGlobalData(data), interpreter.get());
    // map is native and calls the script function back, so this takes the lookup through the
    // global data.
    EXPECT_EQ(run("[1, 2].map(function (x) { return x * 10; }).join()").toString(exec), UString("10,20"));
    // The old interpreter has to be gone before the next one is made, so that the null answer in
    // between can be seen.
    interpreter.reset();
    EXPECT_EQ(Interpreter::forGlobalData(data), nullptr);
    interpreter.reset(new Interpreter(data));
    EXPECT_EQ(Interpreter::forGlobalData(data), interpreter.get());
    // The same exec as before must work with the new interpreter.
    EXPECT_EQ(run("[3].map(function (x) { return x + 1; }).join()").toString(exec), UString("4"));
}

TEST_F(InterpreterTest, RegisterFileGrowsWithinItsReservationOnly)
{
    // A register file of its own, apart from the interpreter's; the first argument is the
    // reservation that the growth checks below run into.
    RegisterFile registerFile(20000, 16);
    Register *start = registerFile.start();
    EXPECT_TRUE(registerFile.grow(start + 100));
    EXPECT_EQ(registerFile.end(), start + 100);
    EXPECT_TRUE(registerFile.grow(start + 50)) << "a smaller end is always fine";
    // Growing to a lower end succeeds but does not move the end back; only shrink does that.
    EXPECT_EQ(registerFile.end(), start + 100);
    EXPECT_TRUE(registerFile.grow(start + 20000));
    EXPECT_FALSE(registerFile.grow(start + 20001));
    // A refused growth leaves the end where it was.
    EXPECT_EQ(registerFile.end(), start + 20000);

    // The high-water mark is forgotten only when the file empties with more than 8192 beyond it.
    registerFile.shrink(start + 10);
    // The file is not empty yet, so the mark stays at 20000.
    EXPECT_EQ(registerFile.commitEnd(), start + 20000);
    registerFile.shrink(start);
    // Now it is empty with 20000 beyond it, more than 8192, so the mark drops to the start.
    EXPECT_EQ(registerFile.commitEnd(), start);
    ASSERT_TRUE(registerFile.grow(start + 100));
    registerFile.shrink(start);
    // Also empty, but only 100 lie beyond, so the mark is kept.
    EXPECT_EQ(registerFile.commitEnd(), start + 100);
}

TEST_F(InterpreterTest, ErrorMessagesFollowTheRangeAndWindowRules)
{
    // start and stop are offsets into the source. In the third case 9 to 12 lies outside a
    // three-character text, so the message quotes nothing. In the last, 25 - 20 = 5 is where the
    // window begins, and the end of the text cuts it short on the right; in the one before, the
    // spaces at the window's ends are dropped.
    struct Case {
        const char *source;
        int start;
        int stop;
        const char *expected;
    } cases[] = {
        {"n()", 0, 1, "Result of expression 'n' [5] is not a function."},
        {"x", 0, 0, "5 is not a function"},
        {"abc", 9, 12, "5 is not a function"},
        // No range: a window of at most 20 characters each side, never across a line feed.
        {"first line\n  the point is here   \nlast", 15, 15,
         "Result of expression near '...the point is here...' [5] is not a function."},
        {"0123456789012345678901234567890123456789", 25, 25,
         "Result of expression near '...56789012345678901234567890123456789...' [5] is not a function."},
    };
    for (const Case &c : cases) {
        UString message = createErrorMessage(exec, UString(c.source), c.start, c.stop, UString("5"),
                                             UString("not a function"));
        EXPECT_EQ(std::string(message.UTF8String().data()), c.expected) << c.source;
    }
}

// Moves on by 500 ms each time it is read, so the timeout depends on how often the checker looks
// and not on real time: the first reading is 1500, the second 2000.
class FastClock : public TimeoutChecker {
protected:
    uint32_t currentTimeMilliseconds() const override { return m_now += 500; }

private:
    // Mutable because the overridden reading function is const.
    mutable uint32_t m_now = 1000;
};

TEST_F(InterpreterTest, TimeoutEndsAnEndlessLoopAndNoHandlerCatchesIt)
{
    std::unique_ptr<TimeoutChecker> checker(new FastClock);
    // Set before the checker is handed over, since the pointer is empty after the move; later
    // changes go through the interpreter.
    checker->setTimeoutInterval(2000);
    interpreter->setTimeoutChecker(std::move(checker));
    JSValue exception;
    run("var caught = false; try { for (;;) {} } catch (e) { caught = true; }", &exception);
    ASSERT_TRUE(exception);
    EXPECT_EQ(std::string(exception.toString(exec).UTF8String().data()),
              "JavaScript execution exceeded timeout.");
    // `caught` is a global, so it can be read after the run has ended; false means that the catch
    // clause was passed over.
    EXPECT_EQ(runToString("caught"), "false");

    // Without a timeout interval nothing interrupts a long loop.
    interpreter->timeoutChecker().setTimeoutInterval(0);
    // The fast clock is still installed, so it is the zero interval that lets the loop finish.
    EXPECT_EQ(runToString("var i = 0; while (i < 100000) i++; i"), "100000");
}

// The native half of an endless recursion: it calls the global g, which the tests define to call
// this function again, so each level adds both a script and a native frame.
JSValue reenterScript(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    // Looked up by name at each call, because g is defined only after this function is installed.
    JSValue function = exec->lexicalGlobalObject()->get(exec, Identifier(exec, "g"));
    MarkedArgumentBuffer none;
    return asFunction(function)->call(exec, jsUndefined(), none);
}

TEST_F(InterpreterTest, NativeToScriptReentryEndsInACatchableStackOverflow)
{
    Identifier name(exec, "reenter");
    JSFunction *reenter = new (exec)
        JSFunction(exec, InternalFunction::createStructure(JSValue(globalObject->functionPrototype())), 0,
                   name, reenterScript);
    globalObject->putDirect(name, JSValue(reenter));
    // `depth` is counted in script; requiring more than 200 keeps the limit from cutting off
    // reasonable nesting on the main thread.
    EXPECT_EQ(
        runToString(
            "var depth = 0; function g() { ++depth; return reenter(); }"
            "var message; try { g(); } catch (e) { message = e.message; } message + ' ' + (depth > 200)"),
        "Maximum call stack size exceeded. true");
    // The engine is usable afterwards, from script and from native code.
    run("function f(n) { return n * 2; }");
    MarkedArgumentBuffer args;
    args.append(jsNumber(exec, 21));
    JSValue result =
        asFunction(globalObject->get(exec, Identifier(exec, "f")))->call(exec, jsUndefined(), args);
    // The overflow was caught in script, so nothing of it may remain pending here.
    EXPECT_FALSE(exec->hadException());
    EXPECT_EQ(result.toString(exec).UTF8String().data(), std::string("42"));
}

TEST_F(InterpreterTest, ReentryOffTheMainThreadIsLimitedSooner)
{
    Identifier name(exec, "reenter");
    JSFunction *reenter = new (exec)
        JSFunction(exec, InternalFunction::createStructure(JSValue(globalObject->functionPrototype())), 0,
                   name, reenterScript);
    globalObject->putDirect(name, JSValue(reenter));
    std::string result;
    std::thread secondary([&] {
        // Constructed before any script runs on this thread, for this engine's identifier table,
        // and kept until the lambda ends.
        IdentifierTableScope scope(globalData->identifierTable);
        result =
            runToString("var depth = 0; function g() { ++depth; return reenter(); }"
                        "var message; try { g(); } catch (e) { message = e.message; } message + ' ' + depth");
    });
    // The join comes before the result is read and before the main thread uses the engine again,
    // so the two threads never run in it at once.
    secondary.join();
    // The exact depth is part of the check, against more than 200 on the main thread; a change of
    // the limit needs a change here.
    EXPECT_EQ(result, "Maximum call stack size exceeded. 32");
}

TEST_F(InterpreterTest, CachedCallRunsOnePreparedFrameManyTimes)
{
    // sq needs both its argument and this.k, so a wrong receiver shows in the result. tail reads
    // arguments[2], for which it declares no parameter.
    run("function sq(x) { return x * x + this.k; }"
        "function tail(x) { return arguments.length + ':' + x + ':' + arguments[2]; }"
        "var receiver = { k: 1 };");
    JSValue receiver = globalObject->get(exec, Identifier(exec, "receiver"));
    {
        JSValue exception;
        CachedCall call(exec, asFunction(globalObject->get(exec, Identifier(exec, "sq"))), 1, &exception);
        std::string results;
        for (int i = 1; i <= 3; ++i) {
            // The one frame is reused, so the receiver and the argument are set anew before each
            // call.
            call.setThis(receiver);
            call.setArgument(0, jsNumber(exec, i));
            results += call.call().toString(exec).UTF8String().data();
            results += ' ';
        }
        EXPECT_FALSE(exception);
        // With k = 1: 1 + 1, 4 + 1 and 9 + 1.
        EXPECT_EQ(results, "2 5 10 ");
    }
    {
        // More arguments than parameters: the declared one and the surplus ones are both seen.
        JSValue exception;
        CachedCall call(exec, asFunction(globalObject->get(exec, Identifier(exec, "tail"))), 3, &exception);
        for (int round = 0; round < 2; ++round) {
            call.setThis(jsUndefined());
            for (int i = 0; i < 3; ++i)
                call.setArgument(i, jsNumber(exec, 10 * round + i));
            // The second round passes 10, 11 and 12, so a value left over from the first round
            // would show.
            std::string expected = round ? "3:10:12" : "3:0:2";
            EXPECT_EQ(std::string(call.call().toString(exec).UTF8String().data()), expected);
        }
    }
    // Holds only because both prepared calls have gone out of scope; the braces around them
    // matter.
    EXPECT_EQ(interpreter->registerFile().size(), 0u) << "every prepared frame is given back";
}

// Appends one word for each event to a single string, so a test compares which hooks ran and in
// what order at once.
class RecordingDebugger : public Debugger {
public:
    void exception(const DebuggerCallFrame &, intptr_t, int line, bool hasHandler) override
    {
        events += "exception(line " + std::to_string(line) + (hasHandler ? ", handled) " : ", unhandled) ");
    }
    void exceptionThrow(const DebuggerCallFrame &, intptr_t, bool caught) override
    {
        events += caught ? "throw(caught) " : "throw(uncaught) ";
    }
    void exceptionCatch(const DebuggerCallFrame &, intptr_t) override { events += "catch "; }
    void returnEvent(const DebuggerCallFrame &, intptr_t, int) override { events += "return "; }
    void functionExit(JSValue, intptr_t) override { events += "exit "; }
    void didExecuteProgram(const DebuggerCallFrame &, intptr_t, int) override { events += "program-end "; }
    // Public so that a test can clear it between runs.
    std::string events;
};

TEST_F(InterpreterTest, DebuggerHearsThrowsCatchesAndUnwoundFrames)
{
    RecordingDebugger debugger;
    // Attached before the script is compiled, since the hooks are compiled into the code.
    debugger.attach(globalObject);
    run("function f() { throw 1; }\ntry { f(); } catch (e) {}");
    // The two reports differ on purpose: the first finds no handler in f, where the throw happens,
    // while the second counts the try in the calling program. f then returns and exits before the
    // catch is heard.
    EXPECT_EQ(debugger.events, "exception(line 1, unhandled) throw(caught) return exit catch program-end ");

    debugger.events.clear();
    JSValue exception;
    run("function g() { return 2; }\ng();\nthrow 3;", &exception);
    // g was compiled for the debugger: its return carries the hook.
    EXPECT_EQ(debugger.events, "return exit exception(line 3, unhandled) throw(uncaught) program-end ");
    debugger.detach(globalObject);

    debugger.events.clear();
    run("try { throw 4; } catch (e) {}");
    // The same kind of throw and catch now leaves no trace, because the debugger is detached.
    EXPECT_EQ(debugger.events, "");
}

} // namespace
} // namespace VS
