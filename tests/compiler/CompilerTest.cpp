/*
 * Compiles small JavaScript texts to bytecode and checks the code blocks that come out, without
 * running the scripts. A test usually hands a text to the fixture, which compiles it against a
 * scope chain standing in for the run-time one, then walks the instruction words to find an opcode
 * and asks the code block about that offset. Function and eval code hold no source positions after
 * compiling, so the first position query generates the code again; those tests depend on passing a
 * chain that leads to the same instruction layout. Other tests build code blocks, jump tables and
 * structure lists by hand to check lookup order and reference counts.
 */
#include "CodeBlock.h"
#include "Executable.h"
#include "JSFunction.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSObject.h"
#include "JSString.h"
#include "ParserContext.h"
#include "PolymorphicAccessStructureList.h"
#include "ProgramDump.h"
#include "ScopeChain.h"
#include "Structure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace VS;

namespace {

// Gives each test its own engine instance, global object and compile-time scope chain. The chain
// points at globalSymbols, so a test can change what later compilations see by adding to or
// clearing that table.
class CompilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        globalData = JSGlobalData::create();
        // Identifiers are looked up in the current table, so this instance's table has to be
        // installed before the global object or a test creates names. The former table is kept for
        // TearDown to put back.
        previousIdentifierTable = setCurrentIdentifierTable(globalData->identifierTable);
        globalObject = new (globalData.get()) JSGlobalObject(globalData.get());
        // The fixture's plain pointer does not keep the global object alive through a collection;
        // protecting it does.
        globalData->heap.protect(globalObject);
        exec = globalObject->globalExec();
        chain.reset(new ScopeChain(globalObject, &globalSymbols));
    }
    void TearDown() override
    {
        // The order matters: executables and the chain go while the global data they were built
        // with still exists, and the identifier table is switched back last, after everything that
        // may still release identifiers.
        programs.clear();
        chain.reset();
        releaseFrontEnd(globalData.get());
        globalObject = nullptr;
        globalData = nullptr;
        setCurrentIdentifierTable(previousIdentifierTable);
    }

    // The returned block belongs to an executable held in programs, so the reference stays good
    // until TearDown, even when later calls make the vector grow. The text has to parse: a failed
    // compile leaves no code block to return.
    ProgramCodeBlock &compile(const std::string &text)
    {
        programs.push_back(ProgramExecutable::create(makeSource(UString(text.c_str()))));
        // compile() hands back the error object, so null means success.
        EXPECT_EQ(programs.back()->compile(exec, *chain), nullptr) << text;
        return *programs.back()->codeBlock();
    }

    // The code of the program's first declared function, compiled as on its first call.
    FunctionCodeBlock &firstFunction(const std::string &text)
    {
        ProgramCodeBlock &program = compile(text);
        // Index 0 exists only while the globals fit in registers. A program with too many of them
        // has its functions made at compile time and lists no declarations.
        return program.functionDecl(0)->bytecode(exec, *chain);
    }

    // Takes a separate route from compile(): only the global data is passed, so the fixture's
    // chain and globalSymbols play no part. The text is returned even if the parse check fails.
    std::string dump(const std::string &text)
    {
        ProgramDumpResult result =
            dumpProgramBytecode(globalData.get(), UString(text.c_str()), UString("test.js"));
        EXPECT_TRUE(result.parsed) << text;
        return result.text;
    }

    // Lists the offset and opcode of each instruction in code order. Offsets count instruction
    // words, the same unit that the position and handler queries take.
    static std::vector<std::pair<unsigned, OpcodeID>> instructionsOf(const CodeBlock &codeBlock)
    {
        std::vector<std::pair<unsigned, OpcodeID>> result;
        const std::vector<Instruction> &code = codeBlock.instructions();
        // Operands and opcodes share one word type and cannot be told apart by looking, so the
        // walk must start at 0 and step by the full length of each instruction.
        for (unsigned offset = 0; offset < code.size();
             offset += opcodeLength(opcodeIDFor(code[offset].opcode)))
            result.emplace_back(offset, opcodeIDFor(code[offset].opcode));
        return result;
    }

    // Finds the first instruction with the opcode; later ones are ignored, so test programs are
    // written to make the first one the interesting one. If there is none, the failure is recorded
    // and 0 is returned to let the test go on.
    static unsigned offsetOf(const CodeBlock &codeBlock, OpcodeID opcode)
    {
        for (const auto &instruction : instructionsOf(codeBlock)) {
            if (instruction.second == opcode)
                return instruction.first;
        }
        ADD_FAILURE() << "no " << opcodeName(opcode);
        return 0;
    }

    RefPtr<JSGlobalData> globalData;
    IdentifierTable *previousIdentifierTable = nullptr;
    JSGlobalObject *globalObject = nullptr;
    ExecState *exec = nullptr;
    // Shared by all compilations of one test: the globals declared by one program are still here
    // for the next unless the test clears the table.
    SymbolTable globalSymbols;
    std::unique_ptr<ScopeChain> chain;
    // Owns the compiled programs, and through them the code blocks that tests hold by reference.
    std::vector<RefPtr<ProgramExecutable>> programs;
};

// The check looks at the shape of the code, not at parameter names: two parameters, first minus
// second. Swapped operands, another operator or a third, unused parameter each rule it out.
TEST_F(CompilerTest, OnlyTheSubtractionOfTheTwoParametersIsANumericCompareFunction)
{
    struct Case {
        const char *text;
        bool numericCompare;
    };
    const Case cases[] = {
        {"function f(v1, v2) { return v1 - v2; }", true}, {"function f(a, b) { return a - b; }", true},
        {"function f(a, b) { return b - a; }", false},    {"function f(a, b) { return a + b; }", false},
        {"function f(a, b, c) { return a - b; }", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstFunction(c.text).isNumericCompareFunction(), c.numericCompare) << c.text;
}

TEST_F(CompilerTest, FunctionCodeRegeneratesDroppedPositionsAtTheSameOffsets)
{
    const char *text = "function f() {\n"
                       "    later;\n"
                       "    null.x;\n"
                       "}\n";
    FunctionCodeBlock &codeBlock = firstFunction(text);
    // Function code drops its positions once compiled; the first query below is what brings them
    // back.
    EXPECT_FALSE(codeBlock.hasExceptionInfo());
    unsigned lookup = offsetOf(codeBlock, op_name_lookup_global);
    unsigned read = offsetOf(codeBlock, op_prop_read);

    // The global appears after compilation; the regenerated code must still have the 6-word lookup
    // where the original has it, or every later position would be off.
    globalSymbols.add(Identifier(exec, UString("later")), SymbolTableEntry(-1));
    // This query triggers the regeneration, now with a chain on which later is a known global.
    // null.x stands on the third line of the text.
    EXPECT_EQ(codeBlock.lineNumberForBytecodeOffset(exec, *chain, read), 3);
    EXPECT_EQ(codeBlock.lineNumberForBytecodeOffset(exec, *chain, lookup), 2);
    ASSERT_TRUE(codeBlock.hasExceptionInfo());
    // Looks for an entry at exactly the offset of the read. The line number alone is a weaker
    // check, since several neighbouring instructions can belong to one line.
    bool foundRead = false;
    for (const ExpressionRangeInfo &info : codeBlock.exceptionInfo()->expressionInfo)
        foundRead |= info.instructionOffset == read;
    EXPECT_TRUE(foundRead);

    int divot, start, end;
    codeBlock.expressionRangeForBytecodeOffset(exec, *chain, read, divot, start, end);
    // The divot is an offset into the whole source text, with start counting back from it and end
    // counting forward. The range therefore begins at divot - start and is start + end characters
    // long.
    EXPECT_EQ(std::string(text).substr(divot - start, start + end), "null.x");
}

TEST_F(CompilerTest, FunctionCodeForADebuggerCarriesItsHooks)
{
    // The generator only asks whether there is a debugger; the function body is parsed without it.
    static char debuggerStandIn;
    // Works on a copy so that the fixture's own chain stays without a debugger.
    ScopeChain debugged = *chain;
    debugged.setDebugger(reinterpret_cast<Debugger *>(&debuggerStandIn));

    int errorLine = -1;
    UString errorMessage;
    RefPtr<FunctionExecutable> function = FunctionExecutable::fromGlobalCode(
        Identifier(exec, UString("f")), exec, nullptr,
        makeSource(UString("(function (a) {\n var x = arguments;\n return x;\n})")), &errorLine,
        &errorMessage);
    ASSERT_TRUE(function);
    FunctionCodeBlock &codeBlock = function->bytecode(exec, debugged);
    // The source has no closure, eval or with, yet the function gets an activation when it is
    // compiled for a debugger.
    EXPECT_TRUE(codeBlock.needsFullScopeChain());

    std::vector<OpcodeID> opcodes;
    std::vector<std::vector<int>> hooks;
    for (const auto &instruction : instructionsOf(codeBlock)) {
        opcodes.push_back(instruction.second);
        if (instruction.second == op_debug_event) {
            // The operands follow the opcode word: the kind of hook, then the first and last line
            // it covers. The call entry of this four-line function thus reads 2, 1, 4.
            const Instruction *operands = &codeBlock.instructions()[instruction.first + 1];
            hooks.push_back({static_cast<int>(operands[0].operand), static_cast<int>(operands[1].operand),
                             static_cast<int>(operands[2].operand)});
        }
    }
    // op_arguments_make occurs twice, once on entry before any hook and once where the second line
    // reads arguments. The copy after it stores into x. The activation is detached only after the
    // return hook.
    const std::vector<OpcodeID> expectedOpcodes = {op_frame_enter_activation,
                                                   op_arguments_clear,
                                                   op_arguments_make,
                                                   op_this_to_object,
                                                   op_debug_event,
                                                   op_debug_event,
                                                   op_arguments_make,
                                                   op_copy,
                                                   op_debug_event,
                                                   op_debug_event,
                                                   op_activation_detach,
                                                   op_return};
    EXPECT_EQ(opcodes, expectedOpcodes);
    // Call entry, then a statement, a statement, the return; with the lines of each.
    const std::vector<std::vector<int>> expectedHooks = {{2, 1, 4}, {5, 2, 2}, {5, 3, 3}, {4, 3, 3}};
    EXPECT_EQ(hooks, expectedHooks);

    // Regenerated positions come from code with the same hooks, so they fall on the same offsets.
    unsigned copy = offsetOf(codeBlock, op_copy);
    // The debugged chain has to be passed again, because the generator takes the debugger from it;
    // without the hooks the copy would sit at a smaller offset.
    EXPECT_EQ(codeBlock.lineNumberForBytecodeOffset(exec, debugged, copy), 2);
}

TEST_F(CompilerTest, EvalCodeDeclaresByNameAndResolvesEverythingDynamically)
{
    RefPtr<EvalExecutable> eval =
        EvalExecutable::create(makeSource(UString("var x = 1; function g() {} const c = 2; x;")));
    ASSERT_EQ(eval->compile(exec, *chain), nullptr);
    EvalCodeBlock &codeBlock = *eval->codeBlock();

    // Variables and constants are listed in source order; g is counted among the function
    // declarations instead.
    ASSERT_EQ(codeBlock.variables().size(), 2u);
    EXPECT_EQ(std::string(codeBlock.variables()[0].ascii()), "x");
    EXPECT_EQ(std::string(codeBlock.variables()[1].ascii()), "c");
    // Functions are declared by the interpreter when the eval runs, not by instructions.
    EXPECT_EQ(codeBlock.numberOfFunctionDecls(), 1u);
    // No name gets a register: the variables live as properties found by name, which is why the
    // table stays empty.
    EXPECT_TRUE(codeBlock.symbolTable().isEmpty());
    EXPECT_FALSE(codeBlock.hasExceptionInfo());

    std::vector<OpcodeID> opcodes;
    for (const auto &instruction : instructionsOf(codeBlock))
        opcodes.push_back(instruction.second);
    // The initialisers of x and c each become a base lookup and a property write, and the final x
    // becomes a lookup by name. Nothing is emitted for g.
    const std::vector<OpcodeID> expected = {
        op_frame_enter,      op_copy,       op_name_base_lookup, op_prop_write,
        op_name_base_lookup, op_prop_write, op_name_lookup,      op_program_end};
    EXPECT_EQ(opcodes, expected);

    // Eval code regenerates its dropped positions too.
    RefPtr<EvalExecutable> failing = EvalExecutable::create(makeSource(UString("x;\n\nnull.y;")));
    ASSERT_EQ(failing->compile(exec, *chain), nullptr);
    EvalCodeBlock &failingBlock = *failing->codeBlock();
    EXPECT_FALSE(failingBlock.hasExceptionInfo());
    EXPECT_EQ(failingBlock.lineNumberForBytecodeOffset(exec, *chain, offsetOf(failingBlock, op_prop_read)),
              3);
}

TEST_F(CompilerTest, ClosuresRegeneratePositionsForTheChainTheyWereCompiledFor)
{
    // The inner function reads v before the with block, so the offset of null.x depends on how v
    // is resolved, and that depends on the chain used for compiling.
    FunctionCodeBlock &outer = firstFunction("function outer(o) {\n"
                                             "    var v;\n"
                                             "    return function inner() { v; with (o) {\n"
                                             "        null.x; } };\n"
                                             "}\n");
    ASSERT_TRUE(outer.needsFullScopeChain());
    // Rebuilds the chain that a closure made by outer would carry: the activation of outer, with
    // its real symbol table, in front of the global object.
    ScopeChain closureChain = *chain;
    ScopeChainLink outerActivation;
    outerActivation.kind = ScopeChainLink::Activation;
    outerActivation.symbolTable = &outer.symbolTable();
    closureChain.push(outerActivation);

    FunctionCodeBlock &inner = outer.functionExpr(0)->bytecode(exec, closureChain);
    ASSERT_TRUE(inner.needsFullScopeChain());
    unsigned read = offsetOf(inner, op_prop_read);

    // Thrown inside the with: the running chain has the with object and inner's own activation in
    // front of outer's; only those two are dropped to find the compile-time chain.
    ScopeChain running = closureChain;
    // This link has no symbol table, which is enough here because it is to be dropped before the
    // regeneration resolves any name.
    ScopeChainLink innerActivation;
    innerActivation.kind = ScopeChainLink::Activation;
    running.push(innerActivation);
    ScopeChainLink withObject;
    running.push(withObject);
    EXPECT_EQ(inner.lineNumberForBytecodeOffset(exec, running, read), 4);
    // With the chain cut at the wrong depth, v could become an instruction of another length and
    // the read would move, so the exact offset is checked as well as the line.
    bool foundRead = false;
    for (const ExpressionRangeInfo &info : inner.exceptionInfo()->expressionInfo)
        foundRead |= info.instructionOffset == read;
    EXPECT_TRUE(foundRead);
}

TEST_F(CompilerTest, ProgramCodeKeepsPositionsAndClampsLongRanges)
{
    // A range offset has 7 bits, so 127 is the largest that fits; 130 characters are just beyond
    // it.
    std::string longName(130, 'n');
    ProgramCodeBlock &codeBlock = compile("x;\n" + longName + ";\n");
    // Unlike function and eval code, program code has its positions straight after compiling.
    ASSERT_TRUE(codeBlock.hasExceptionInfo());
    std::vector<unsigned> lookups;
    for (const auto &instruction : instructionsOf(codeBlock)) {
        if (instruction.second == op_name_lookup_global)
            lookups.push_back(instruction.first);
    }
    ASSERT_EQ(lookups.size(), 2u);
    int divot, start, end;
    // The return value is the line. For x the divot is 1, just past the name, and start is 1, so
    // the range begins at offset 0.
    EXPECT_EQ(codeBlock.expressionRangeForBytecodeOffset(exec, *chain, lookups[0], divot, start, end), 1);
    EXPECT_EQ(divot, 1);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(codeBlock.expressionRangeForBytecodeOffset(exec, *chain, lookups[1], divot, start, end), 2);
    // A start offset beyond 7 bits is dropped with the end offset; the divot stays.
    EXPECT_EQ(divot, 3 + 130);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

// These statements pass the parser, so compile() succeeds; the generator puts instructions in
// their place that create the error and throw it when reached.
TEST_F(CompilerTest, GeneratorErrorsThrowFromTheirOwnLineAndRange)
{
    struct Case {
        const char *statement;
        const char *range;
        const char *message;
    };
    const Case cases[] = {
        // (A misplaced break, continue or return, a literal target and an invalid regular
        // expression in program code fail the parse instead.)
        {"f() = 2;", "f() = 2", "Left side of assignment is not a reference."},
        {"f()++;", "f()++", "Postfix ++ operator applied to value that is not a reference."},
        {"--f();", "--f()", "Prefix -- operator applied to value that is not a reference."},
    };
    for (const Case &c : cases) {
        std::string text = std::string("var a;\n\n") + c.statement + "\n";
        ProgramCodeBlock &codeBlock = compile(text);
        unsigned offset = offsetOf(codeBlock, op_error_new);
        // The throw must follow directly, with nothing between creating the error and raising it.
        EXPECT_EQ(opcodeIDFor(codeBlock.instructions()[offset + opcodeLength(op_error_new)].opcode), op_throw)
            << c.statement;
        // The third operand names the register of the message. Constants are numbered from
        // 0x40000000 upwards in operands, so 0x40000002 would mean constant 2.
        int message = static_cast<int>(codeBlock.instructions()[offset + 3].operand) - 0x40000000;
        EXPECT_EQ(std::string(asString(codeBlock.constantRegister(message))->tryGetValue().ascii()),
                  c.message)
            << c.statement;
        int divot, start, end;
        EXPECT_EQ(codeBlock.expressionRangeForBytecodeOffset(exec, *chain, offset, divot, start, end), 3)
            << c.statement;
        EXPECT_EQ(text.substr(divot - start, start + end), c.range) << c.statement;
    }
}

TEST_F(CompilerTest, TooManyGlobalsBecomePropertiesOfTheGlobalObject)
{
    // Declares g0 up to g(count - 1) and a function h, then assigns to g1. That last assignment is
    // what shows whether globals are registers or properties.
    auto declarations = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "var g" + std::to_string(i) + ";";
        return text + "function h() {} g1 = 1;";
    };

    auto writesProperty = [](const std::vector<std::pair<unsigned, OpcodeID>> &instructions) {
        for (const auto &instruction : instructions) {
            if (instruction.second == op_prop_write)
                return true;
        }
        return false;
    };

    // Program globals are registers: the assignment is a plain copy.
    ProgramCodeBlock &few = compile(declarations(100));
    // 100 variables and the function h.
    EXPECT_EQ(globalSymbols.size(), 101u);
    EXPECT_FALSE(writesProperty(instructionsOf(few)));

    // Removes the globals of the first program; otherwise the table could not be empty after the
    // second one.
    globalSymbols.clear();
    ProgramCodeBlock &many = compile(declarations(9000));
    // Once there are too many, all of the program's globals become properties, not just those
    // beyond the limit.
    EXPECT_TRUE(globalSymbols.isEmpty());
    EXPECT_TRUE(writesProperty(instructionsOf(many)));
    // The program has only been compiled, so the property must have been declared during
    // compilation.
    EXPECT_TRUE(globalObject->hasOwnProperty(exec, Identifier(exec, UString("g8999"))));
    // The function object itself is defined before the code runs; the code creates none.
    JSValue h = globalObject->get(exec, Identifier(exec, UString("h")));
    EXPECT_TRUE(isJSFunction(h));
    EXPECT_EQ(many.numberOfFunctionDecls(), 0u);
    for (const auto &instruction : instructionsOf(many))
        EXPECT_NE(instruction.second, op_function_new);
}

TEST_F(CompilerTest, DyingCodeBlockReleasesAndFreesPolymorphicStructureLists)
{
    RefPtr<Structure> own = Structure::create(jsNull(), TypeInfo(ObjectType));
    RefPtr<Structure> base = Structure::create(jsNull(), TypeInfo(ObjectType));
    RefPtr<Structure> prototype = Structure::create(jsNull(), TypeInfo(ObjectType));
    // A chain of structures, which hides the fixture's scope chain inside this test.
    RefPtr<StructureChain> chain = StructureChain::create(base.get());

    // Each list entry holds its own references, as the cache that filled it would have taken.
    auto listOf =
        [](std::initializer_list<std::function<void(PolymorphicAccessStructureList::Entry &)>> fills) {
            // Allocated with new and never deleted here: the code block takes over the list
            // through the instruction that points to it.
            PolymorphicAccessStructureList *list = new PolymorphicAccessStructureList;
            int i = 0;
            for (const auto &fill : fills)
                fill(list->entries[i++]);
            return list;
        };
    // Appends a property read of 8 words by hand, with the list in word 4 and its entry count in
    // word 5. The count tells the code block how many entries hold references to release.
    auto appendRead = [](CodeBlock &codeBlock, OpcodeID opcode, PolymorphicAccessStructureList *list,
                         int count) {
        std::vector<Instruction> &code = codeBlock.instructions();
        // Registered before the words are pushed, while the size is still the offset of the coming
        // opcode. The code block finds the instructions it has to clean up through these offsets.
        codeBlock.addPropertyAccessInstruction(static_cast<unsigned>(code.size()));
        code.push_back(Instruction(getOpcode(opcode)));
        code.push_back(Instruction(0));
        code.push_back(Instruction(1));
        code.push_back(Instruction(0));
        code.push_back(Instruction(list));
        code.push_back(Instruction(count));
        code.push_back(Instruction(0));
        code.push_back(Instruction(0));
    };

    auto *codeBlock = new FunctionCodeBlock(nullptr, nullptr, 0);
    appendRead(*codeBlock, op_prop_read_own_polymorphic,
               listOf({[&](PolymorphicAccessStructureList::Entry &e) { own->ref(), e.set(own.get()); },
                       [&](PolymorphicAccessStructureList::Entry &e) { base->ref(), e.set(base.get()); }}),
               2);
    appendRead(*codeBlock, op_prop_read_proto_polymorphic,
               listOf({[&](PolymorphicAccessStructureList::Entry &e) {
                           base->ref(), prototype->ref(), e.set(base.get(), prototype.get());
                       },
                       [&](PolymorphicAccessStructureList::Entry &e) {
                           own->ref(), chain->ref(), e.set(own.get(), chain.get());
                       }}),
               2);
    // One reference from this test and one from each of the two lists.
    EXPECT_EQ(own->refCount(), 3u);
    EXPECT_EQ(base->refCount(), 4u); // the chain holds one too
    EXPECT_EQ(prototype->refCount(), 2u);
    EXPECT_EQ(chain->refCount(), 2u);

    // Removing one cache releases its list at once, and the code block's end does not again.
    codeBlock->derefStructures(&codeBlock->instructions()[0]);
    EXPECT_EQ(codeBlock->instructions()[4].polymorphicStructures, nullptr);
    EXPECT_EQ(own->refCount(), 2u);
    EXPECT_EQ(base->refCount(), 3u);

    // Only the second list is left to release. It gives back one reference to each of the four
    // objects, and base ends at 2: this test's and the chain's.
    delete codeBlock;
    EXPECT_EQ(own->refCount(), 1u);
    EXPECT_EQ(base->refCount(), 2u);
    EXPECT_EQ(prototype->refCount(), 1u);
    EXPECT_EQ(chain->refCount(), 1u);
}

TEST_F(CompilerTest, NestingBeyondTheLimitCompilesToAThrow)
{
    struct Case {
        const char *prefix;
        const char *suffix;
    };
    // A value, and a condition: conditions stop at the limit the same way.
    const Case cases[] = {{"x = ", "y;"}, {"if (", "y) z = 1;"}, {"while (", "y) ;"}};
    for (const Case &c : cases) {
        // The two depths lie on either side of the limit of 5000 without pinning down the exact
        // step. Both must still parse, as dump() checks.
        for (int depth : {4000, 5100}) {
            std::string text = dump(c.prefix + std::string(depth, '!') + c.suffix);
            EXPECT_EQ(text.find("\"Expression too deep\"") != std::string::npos, depth > 5000)
                << c.prefix << depth;
        }
    }
}

// The first matching entry wins, so a nested range has to be added before the one that encloses
// it. Offset 20 lies in both ranges and goes to 30; 21 is past the inclusive end of the first and
// goes to 40; 26 is in neither.
TEST_F(CompilerTest, HandlersAreFoundInTableOrderWithInclusiveEnds)
{
    FunctionCodeBlock codeBlock(nullptr, nullptr, 0);
    codeBlock.addExceptionHandler(HandlerInfo{10, 20, 30, 0});
    codeBlock.addExceptionHandler(HandlerInfo{5, 25, 40, 1});
    struct Case {
        unsigned offset;
        int target;
    };
    const Case cases[] = {{4, -1}, {5, 40}, {10, 30}, {20, 30}, {21, 40}, {25, 40}, {26, -1}};
    for (const Case &c : cases) {
        const HandlerInfo *handler = codeBlock.handlerForBytecodeOffset(c.offset);
        EXPECT_EQ(handler ? handler->target : -1, c.target) << c.offset;
    }
}

// Index 0 of the table stands for min, so the entries cover -2, -1 and 0. A stored offset of 0
// marks a hole: -1 finds 0 and takes the default 99. For the largest int32_t, value minus min does
// not fit in 32 bits, so the range check must cope with that too.
TEST(SimpleJumpTable, MissesAndHolesTakeTheDefault)
{
    SimpleJumpTable table;
    table.min = -2;
    table.branchOffsets = {7, 0, 9};
    struct Case {
        int32_t value;
        int32_t offset;
    };
    const Case cases[] = {
        {-3, 99}, {-2, 7}, {-1, 99}, {0, 9}, {1, 99}, {2147483647, 99}, {-2147483647 - 1, 99}};
    for (const Case &c : cases)
        EXPECT_EQ(table.offsetForValue(c.value, 99), c.offset) << c.value;
}

TEST_F(CompilerTest, EvalCacheSharesOnlyShortTextsRunInAnActivationOrTheGlobalObject)
{
    EvalCodeCache cache;
    JSValue exception;
    UString shortText("1 + 1");
    // 257 characters that still form a valid program, so only the length keeps this text out of
    // the cache.
    UString longText(std::string(256, ' ').append("1").c_str());

    RefPtr<EvalExecutable> first = cache.get(exec, shortText, *chain, exception);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.get(exec, shortText, *chain, exception).get(), first.get());
    // Both results stay alive until the comparison is done, so the second cannot reuse the address
    // of a freed first one and look equal.
    EXPECT_NE(cache.get(exec, longText, *chain, exception).get(),
              cache.get(exec, longText, *chain, exception).get());

    // Under a catch or function-name scope the eval is compiled for that scope alone: sharing it
    // would give the next caller handlers of the wrong depth.
    SymbolTable catchVariable;
    catchVariable.add(Identifier(exec, UString("e")), SymbolTableEntry(-1));
    ScopeChain underCatch = *chain;
    ScopeChainLink catchScope;
    catchScope.kind = ScopeChainLink::StaticScope;
    catchScope.symbolTable = &catchVariable;
    underCatch.push(catchScope);
    UString otherText("2 + 2");
    EXPECT_NE(cache.get(exec, otherText, underCatch, exception).get(),
              cache.get(exec, otherText, underCatch, exception).get());

    // An empty table will do, as the evaluated text uses no names.
    SymbolTable locals;
    ScopeChain inFunction = *chain;
    ScopeChainLink activation;
    activation.kind = ScopeChainLink::Activation;
    activation.symbolTable = &locals;
    inFunction.push(activation);
    RefPtr<EvalExecutable> inActivation = cache.get(exec, otherText, inFunction, exception);
    EXPECT_EQ(cache.get(exec, otherText, inFunction, exception).get(), inActivation.get());
    // Scopes count from the first activation: none were pushed in front of it.
    EXPECT_EQ(inActivation->codeBlock()->baseScopeDepth(), 0);
    ScopeChainLink withScope;
    withScope.kind = ScopeChainLink::OtherObject;
    ScopeChain inWith = inFunction;
    inWith.push(withScope);
    // The text is new to the cache, so the depth comes from a compilation under this chain. The
    // with scope in front of the activation counts as one.
    EXPECT_EQ(cache.get(exec, UString("3 + 3"), inWith, exception)->codeBlock()->baseScopeDepth(), 1);

    // At most 64 texts are kept; later ones compile every time.
    for (int i = cache.size(); i < 64; ++i)
        cache.get(exec, UString(std::to_string(i).c_str()), *chain, exception);
    EXPECT_EQ(cache.size(), 64u);
    EXPECT_NE(cache.get(exec, UString("65"), *chain, exception).get(),
              cache.get(exec, UString("65"), *chain, exception).get());
    // A full cache still serves what it has; nothing was evicted to make room.
    EXPECT_EQ(cache.get(exec, shortText, *chain, exception).get(), first.get());

    // A text that does not parse gives a null result and leaves the error object in exception.
    EXPECT_EQ(cache.get(exec, UString("1 +"), *chain, exception).get(), nullptr);
    EXPECT_TRUE(exception.isObject());
}

TEST_F(CompilerTest, FunctionFromGlobalCodeNeedsExactlyOneFunctionExpression)
{
    int errorLine = -1;
    UString errorMessage;
    RefPtr<FunctionExecutable> function = FunctionExecutable::fromGlobalCode(
        Identifier(exec, UString("anonymous")), exec, nullptr,
        makeSource(UString("(function (a, b) { return a-b; })")), &errorLine, &errorMessage);
    ASSERT_TRUE(function);
    EXPECT_EQ(std::string(function->paramString().ascii()), "a, b");
    // The name comes from the argument, since the function expression in the source has none.
    EXPECT_EQ(std::string(function->name().ascii()), "anonymous");
    // Creating the function only parses it. Code is generated by the first bytecode() call, and
    // recompile() merely drops it, leaving the next call to generate it again.
    EXPECT_FALSE(function->isCompiled());
    function->bytecode(exec, *chain);
    EXPECT_TRUE(function->isCompiled());
    function->recompile();
    EXPECT_FALSE(function->isCompiled());

    // Each of these parses but is more or other than a single function expression: an extra
    // statement, a declaration, and a function used as an operand.
    for (const char *text : {"1; (function () {})", "function f() {}", "(function () {}) + 1"})
        EXPECT_FALSE(FunctionExecutable::fromGlobalCode(Identifier(exec, UString("f")), exec, nullptr,
                                                        makeSource(UString(text)), &errorLine, &errorMessage))
            << text;
    EXPECT_FALSE(FunctionExecutable::fromGlobalCode(Identifier(exec, UString("f")), exec, nullptr,
                                                    makeSource(UString("\n(function (")), &errorLine,
                                                    &errorMessage));
    // The source opens with a line break, so the error is on the second line.
    EXPECT_EQ(errorLine, 2);
}

TEST_F(CompilerTest, SyntaxErrorsCompileNothing)
{
    RefPtr<ProgramExecutable> program = ProgramExecutable::create(makeSource(UString("var = 1;")));
    JSObject *error = program->compile(exec, *chain);
    ASSERT_NE(error, nullptr);
    // A failed compile leaves the executable as it was, with no partial code block behind.
    EXPECT_EQ(program->codeBlock(), nullptr);
    EXPECT_FALSE(program->isCompiled());
}

} // namespace
