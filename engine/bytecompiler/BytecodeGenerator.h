/*
 * Declares the interface through which syntax tree nodes emit their own code. A constructor binds
 * the generator to a node, a scope chain and a code block. generate() then drives the emission, in
 * which nodes call back into the emit methods, mostly passing a wanted destination register and
 * getting back the one that holds the result. Each instruction is appended to the code block's
 * word vector as an opcode followed by its operands, and jumps go through labels that may be bound
 * later. The pending scopes, the last opcode and the register references are shared by all
 * emitters, so pushes and pops must pair up and nest.
 */
#ifndef BytecodeGenerator_h
#define BytecodeGenerator_h

// Turns one scope node (a program, an eval text or a function body) into the instructions and
// tables of a code block. The generator hands out registers (variables first, then temporaries,
// reused in stack order as their references drop), pools constants by their encoded value,
// resolves names at compile time where the scope chain allows it, and tracks the with, catch and
// finally scopes and the loops, switches and labels that break, continue and return must leave.
// Generating never fails: what is wrong but parses compiles into code that throws when reached.
// One generator serves one generate() call.

#include "CodeBlock.h"
#include "CommonIdentifiers.h"
#include "Error.h"
#include "JSGlobalData.h"
#include "Label.h"
#include "LabelScope.h"
#include "Nodes.h"
#include "RegisterID.h"
#include "ScopeChain.h"
#include "SegmentedVector.h"

#include <climits>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace VS {

class Debugger;
class JSString;

// The methods below mostly return raw pointers, which hold no count. Store the result in one of
// these before emitting anything else that may allocate a register. The objects belong to the
// generator, so a reference must not outlive it: the destructor calls deref() on the object.
typedef CountedRef<RegisterID> RegisterRef;
typedef CountedRef<Label> LabelRef;
typedef CountedRef<LabelScope> LabelScopeRef;

enum DebugHookID {
    WillExecuteProgram = 0,
    DidExecuteProgram = 1,
    DidEnterCallFrame = 2,
    DidReachBreakpoint = 3,
    WillLeaveCallFrame = 4,
    WillExecuteStatement = 5
};

// An entry of m_scopeContextStack. The label and register matter only when isFinallyBlock is true.
// Both are plain pointers without a count, so whoever pushes the entry must keep them referenced
// until it is popped.
struct ControlFlowContext {
    bool isFinallyBlock;
    Label *finallyLabel;
    RegisterID *returnAddressRegister;
};

// Holds counted references, unlike ControlFlowContext, so the four registers cannot be reused as
// temporaries while the loop body is being emitted.
struct ForInContext {
    RegisterRef expectedSubscriptRegister;
    RegisterRef iterRegister;
    RegisterRef indexRegister;
    RegisterRef propertyRegister;
};

struct SwitchInfo {
    enum SwitchType { ImmediateSwitch = 1, CharacterSwitch = 2, StringSwitch = 3 };
    uint32_t bytecodeOffset;
    SwitchType switchType;
};

// The operand-types word of the arithmetic and bitwise instructions.
struct OperandTypes {
    // Packs the first type into the low byte and the second into the next one: bits 0x04 and 0x20
    // give 0x2004. A type must fit in eight bits, or the first would spill into the second.
    // Omitted types count as unknown.
    OperandTypes(ResultType first = ResultType::unknownType(), ResultType second = ResultType::unknownType())
        : bits(static_cast<int32_t>(first.bits()) | (static_cast<int32_t>(second.bits()) << 8))
    {
    }
    int32_t bits;
};

class BytecodeGenerator {
public:
    // Limit for m_emitNodeDepth. Emission recurses on the native stack, so deeper nesting has to
    // become code that throws instead of exhausting that stack.
    static constexpr int maxEmitNodeDepth = 5000;
    static constexpr int maxGlobalVariables = 8192;
    static constexpr int missingSymbolIndex = 2147483647;
    static constexpr int callFrameHeaderSize = 8;
    // Constants share the operand space with registers, starting here, so an instruction can name
    // either in the same word. Constant 3 is operand 0x40000003, and real register indexes must
    // stay below this value.
    static constexpr int firstConstantRegisterIndex = 0x40000000;

    // The scope chain is kept by reference in all three constructors, so it must outlive the
    // generator.
    BytecodeGenerator(ProgramNode *, bool shouldEmitDebugHooks, const ScopeChain &, SymbolTable *,
                      ProgramCodeBlock *);
    BytecodeGenerator(FunctionBodyNode *, bool shouldEmitDebugHooks, const ScopeChain &, SymbolTable *,
                      CodeBlock *);
    BytecodeGenerator(EvalNode *, bool shouldEmitDebugHooks, const ScopeChain &, SymbolTable *,
                      EvalCodeBlock *);
    ~BytecodeGenerator();
    // Addresses of members such as m_thisRegister are handed out, so a copy would share pointers
    // into the first generator.
    BytecodeGenerator(const BytecodeGenerator &) = delete;
    BytecodeGenerator &operator=(const BytecodeGenerator &) = delete;

    // Regeneration of dropped position tables: the code must come out word for word as in
    // `original`, whatever globals have appeared since.
    void setRegeneratingForExceptionInfo(CodeBlock *original)
    {
        // Call this before generate(). The original block is held by plain pointer and must stay
        // alive until generation ends.
        m_regeneratingForExceptionInfo = true;
        m_codeBlockBeingRegeneratedFrom = original;
    }
    // The reference compile of the numeric compare function must not look for itself.
    void setCheckNumericCompare(bool value) { m_checkNumericCompare = value; }

    void generate();

    JSGlobalData *globalData() const { return m_globalData; }
    const CommonIdentifiers &propertyNames() const { return *m_globalData->propertyNames; }
    CodeType codeType() const { return m_codeType; }
    CodeBlock *codeBlock() const { return m_codeBlock; }
    bool isFunctionCode() const { return m_codeType == FunctionCode; }

    // Registers.
    RegisterID *newRegister();
    // The register comes back without a reference. Unless the caller holds it in a RegisterRef,
    // the next request may return the same register and overwrite its value.
    RegisterID *newTemporary();
    RegisterID *highestUsedRegister();
    RegisterID *registerFor(const Identifier &);
    RegisterID *registerFor(int index);
    RegisterID *constRegisterFor(const Identifier &);
    RegisterID *uncheckedRegisterForArguments();
    RegisterID *thisRegister() { return &m_thisRegister; }
    // A marker recognised by address: passing it as dst says the value is not wanted, whereas a
    // null dst only says the caller has no preference.
    RegisterID *ignoredResult() { return &m_ignoredResultRegister; }
    bool isLocal(const Identifier &);
    bool isLocalConstant(const Identifier &);
    bool willResolveToArguments(const Identifier &);
    // Inside a with or catch scope, or in eval code, a name may belong to an object found only at
    // run time, so it cannot be bound straight to a register.
    bool shouldOptimizeLocals() const { return m_codeType != EvalCode && !m_dynamicScopeDepth; }
    bool leftHandSideNeedsCopy(bool rightHasAssignments, bool rightIsPure) const
    {
        // Decides whether the left operand must be saved before the right one runs. In a + (a = 2)
        // the assignment would change a's register, so a copy is needed. In a + f() inside a
        // function that needs no full scope chain, f cannot reach the local and no copy is made;
        // in global code it could, so one is. A pure right side never needs a copy.
        return (m_codeType != FunctionCode || m_codeBlock->needsFullScopeChain() || rightHasAssignments) &&
               !rightIsPure;
    }
    // Returns a counted reference so that the left value survives while the right side is emitted.
    RegisterRef emitNodeForLeftHandSide(ExpressionNode *, bool rightHasAssignments, bool rightIsPure);
    // Arguments may reassign the variable holding the callee, as in f(f = g). The caller owns
    // `copy` and must keep it alive until the call is emitted.
    RegisterID *calleeBeforeArguments(RegisterRef &copy, RegisterID *func, ArgumentsNode *);

    RegisterID *finalDestination(RegisterID *dst, RegisterID *temp = nullptr);
    RegisterID *tempDestination(RegisterID *dst)
    {
        // Never yields a variable's register. If dst is the local x, a new temporary is returned,
        // so x keeps its old value while the expression is still being computed.
        return (dst && dst != ignoredResult() && dst->isTemporary()) ? dst : newTemporary();
    }
    RegisterID *destinationForAssignResult(RegisterID *dst);
    RegisterID *moveToDestinationIfNeeded(RegisterID *dst, RegisterID *src);
    void createArgumentsIfNecessary();

    // Nodes.
    RegisterID *emitNode(RegisterID *dst, Node *);
    RegisterID *emitNode(Node *node) { return emitNode(nullptr, node); }
    // fallThroughMeansTrue tells which target is placed directly after this code, so that the jump
    // to it can be left out.
    void emitNodeInConditionContext(ExpressionNode *, Label *trueTarget, Label *falseTarget,
                                    bool fallThroughMeansTrue);
    void emitExpressionInfo(unsigned divot, unsigned startOffset, unsigned endOffset);
    RegisterID *emitThrowExpressionTooDeepException();
    RegisterID *emitThrowError(ErrorType, const UString &message);
    void recordGetByIdExceptionInfo(bool isConstruct);

    // Constants.
    unsigned addConstant(const Identifier &);
    RegisterID *addConstantValue(JSValue);
    unsigned addRegExp(RefPtr<RegExp>);
    RegisterID *emitLoad(RegisterID *dst, bool);
    RegisterID *emitLoad(RegisterID *dst, double);
    RegisterID *emitLoad(RegisterID *dst, const Identifier &);
    RegisterID *emitLoad(RegisterID *dst, JSValue);

    // Simple instructions.
    RegisterID *emitMove(RegisterID *dst, RegisterID *src);
    RegisterID *emitUnaryOp(OpcodeID, RegisterID *dst, RegisterID *src);
    RegisterID *emitBinaryOp(OpcodeID, RegisterID *dst, RegisterID *src1, RegisterID *src2, OperandTypes);
    RegisterID *emitEqualityOp(OpcodeID, RegisterID *dst, RegisterID *src1, RegisterID *src2);
    void emitUnaryNoDstOp(OpcodeID, RegisterID *src);
    RegisterID *emitPreInc(RegisterID *srcDst);
    RegisterID *emitPreDec(RegisterID *srcDst);
    // srcDst is read and written, while dst receives the old value as a number: with 5 in srcDst,
    // dst gets 5 and srcDst becomes 6.
    RegisterID *emitPostInc(RegisterID *dst, RegisterID *srcDst);
    RegisterID *emitPostDec(RegisterID *dst, RegisterID *srcDst);
    RegisterID *emitToPrimitive(RegisterID *dst, RegisterID *src);
    // Takes only the first register and a count, so the operands must sit in consecutive
    // registers.
    RegisterID *emitStrcat(RegisterID *dst, RegisterID *src, int count);
    RegisterID *emitInstanceOf(RegisterID *dst, RegisterID *value, RegisterID *base,
                               RegisterID *basePrototype);
    RegisterID *emitTypeOf(RegisterID *dst, RegisterID *src) { return emitUnaryOp(op_type_of, dst, src); }
    RegisterID *emitIn(RegisterID *dst, RegisterID *property, RegisterID *base)
    {
        // The property comes first, as in the source expression; emitElementKey passes the base
        // first. Swapping either pair would change the meaning.
        return emitBinaryOp(op_has_property, dst, property, base, OperandTypes());
    }

    RegisterID *emitNewObject(RegisterID *dst);
    // The elements before the first hole, at most maxElements of them.
    RegisterID *emitNewArray(RegisterID *dst, ElementNode *, unsigned maxElements = UINT_MAX);
    RegisterID *emitNewFunctionExpression(RegisterID *dst, FuncExprNode *);
    RegisterID *emitNewRegExp(RegisterID *dst, RefPtr<RegExp>);
    RegisterID *emitNewError(RegisterID *dst, ErrorType, JSValue message);

    // Names.
    bool findScopedProperty(const Identifier &, int &index, size_t &depth, bool forWriting,
                            JSObject *&globalObject);
    RegisterID *emitResolve(RegisterID *dst, const Identifier &);
    RegisterID *emitGetScopedVar(RegisterID *dst, size_t depth, int index, JSObject *globalObject);
    RegisterID *emitPutScopedVar(size_t depth, int index, RegisterID *value, JSObject *globalObject);
    RegisterID *emitResolveBase(RegisterID *dst, const Identifier &);
    RegisterID *emitResolveWithBase(RegisterID *baseDst, RegisterID *propDst, const Identifier &);

    // Properties.
    RegisterID *emitGetById(RegisterID *dst, RegisterID *base, const Identifier &);
    RegisterID *emitPutById(RegisterID *base, const Identifier &, RegisterID *value);
    RegisterID *emitDeleteById(RegisterID *dst, RegisterID *base, const Identifier &);
    RegisterID *emitGetByVal(RegisterID *dst, RegisterID *base, RegisterID *property);
    RegisterID *emitPutByVal(RegisterID *base, RegisterID *property, RegisterID *value);
    RegisterID *emitDeleteByVal(RegisterID *dst, RegisterID *base, RegisterID *property);
    // The key of an element that is both read and written, converted once for the two accesses.
    RegisterID *emitElementKey(RegisterID *dst, RegisterID *base, RegisterID *property)
    {
        return emitBinaryOp(op_elem_key, dst, base, property, OperandTypes());
    }
    RegisterID *emitPutByIndex(RegisterID *base, unsigned index, RegisterID *value);
    RegisterID *emitPutGetter(RegisterID *base, const Identifier &, RegisterID *value);
    RegisterID *emitPutSetter(RegisterID *base, const Identifier &, RegisterID *value);
    void emitMethodCheck();

    // Calls.
    RegisterID *emitCall(RegisterID *dst, RegisterID *func, RegisterID *thisRegister, ArgumentsNode *,
                         unsigned divot, unsigned startOffset, unsigned endOffset);
    RegisterID *emitCallEval(RegisterID *dst, RegisterID *func, RegisterID *thisRegister, ArgumentsNode *,
                             unsigned divot, unsigned startOffset, unsigned endOffset);
    RegisterID *emitCallVarargs(RegisterID *dst, RegisterID *func, RegisterID *thisRegister,
                                RegisterID *argCountRegister, unsigned divot, unsigned startOffset,
                                unsigned endOffset);
    // Must run before emitCallVarargs, which takes the count written here as its argCountRegister.
    RegisterID *emitLoadVarargs(RegisterID *argCountDst, RegisterID *arguments);
    RegisterID *emitConstruct(RegisterID *dst, RegisterID *func, ArgumentsNode *, unsigned divot,
                              unsigned startOffset, unsigned endOffset);
    RegisterID *emitReturn(RegisterID *src);

    // Control flow.
    LabelRef newLabel();
    Label *emitLabel(Label *);
    // The stored offset is relative to the jump's opcode word. A jump at 40 back to a label at 12
    // stores -28. If the label is still unbound, 0 is stored and later patched, to 25 if the label
    // lands at 65.
    Label *emitJump(Label *target);
    Label *emitJumpIfTrue(RegisterID *cond, Label *target);
    Label *emitJumpIfFalse(RegisterID *cond, Label *target);
    Label *emitJumpIfNotFunctionCall(RegisterID *cond, Label *target);
    Label *emitJumpIfNotFunctionApply(RegisterID *cond, Label *target);
    // Leaves as many contexts as scopeDepth() exceeds targetScopeDepth: from depth 3 to depth 1,
    // the two innermost are left before the jump.
    Label *emitJumpScopes(Label *target, int targetScopeDepth);
    // Saves where to resume in returnAddress and enters the finally code, which ends with
    // emitSubroutineReturn on the same register. One copy of the block can thus serve several
    // exits.
    Label *emitJumpSubroutine(RegisterID *returnAddress, Label *finally);
    void emitSubroutineReturn(RegisterID *returnAddress);

    RegisterID *emitGetPropertyNames(RegisterID *dst, RegisterID *base, RegisterID *index, RegisterID *size,
                                     Label *breakTarget);
    RegisterID *emitNextPropertyName(RegisterID *dst, RegisterID *base, RegisterID *index, RegisterID *size,
                                     RegisterID *iter, Label *target);

    RegisterID *emitCatch(RegisterID *dst, Label *start, Label *end);
    void emitThrow(RegisterID *exception) { emitUnaryNoDstOp(op_throw, exception); }
    // Pair with emitPopScope on every path. Jumps out of the scope work out their pops from the
    // tracked depth, so an unbalanced push would leave the run-time chain wrong.
    RegisterID *emitPushScope(RegisterID *scope);
    void emitPopScope();
    void emitPushNewScope(RegisterID *dst, const Identifier &, RegisterID *value);
    void emitDebugHook(DebugHookID, int firstLine, int lastLine);

    // Counts both kinds of context: a with inside a try that has a finally gives 2.
    int scopeDepth() const { return m_dynamicScopeDepth + m_finallyDepth; }
    bool hasFinaliser() const { return m_finallyDepth != 0; }
    void pushFinallyContext(Label *target, RegisterID *returnAddress);
    void popFinallyContext();
    void pushOptimisedForIn(RegisterID *expectedSubscript, RegisterID *iter, RegisterID *index,
                            RegisterID *property);
    // Destroying the entry drops its four register references. The stack must not be empty.
    void popOptimisedForIn() { m_forInContextStack.pop_back(); }

    LabelScopeRef newLabelScope(LabelScope::Type, const Identifier *name = nullptr);
    LabelScope *breakTarget(const Identifier &);
    LabelScope *continueTarget(const Identifier &);

    // Opens an entry that endSwitch closes. The instruction's offset is remembered because its
    // jump targets are known only after the clauses have been emitted.
    void beginSwitch(RegisterID *scrutinee, SwitchInfo::SwitchType);
    // labels and nodes run in parallel, with clauseCount entries each.
    void endSwitch(uint32_t clauseCount, LabelRef *labels, ExpressionNode **nodes, Label *defaultLabel,
                   int32_t min, int32_t max);

    RefPtr<FunctionExecutable> makeFunction(FunctionBodyNode *);

private:
    void emitOpcode(OpcodeID);
    void emitOperand(int32_t value) { instructions().push_back(Instruction(value)); }
    void emitCell(JSCell *cell)
    {
        // Heap pointers go through here, not emitOperand, which takes only 32 bits. The block also
        // records the cell, so that it is known without decoding the instructions.
        instructions().push_back(Instruction(cell));
        m_codeBlock->addEmbeddedCell(cell);
    }
    std::vector<Instruction> &instructions() { return m_codeBlock->instructions(); }
    // Counted in instruction words, not bytes, which is the unit labels use.
    unsigned currentOffset() const { return static_cast<unsigned>(m_codeBlock->instructions().size()); }

    // Reads back the operands of the instruction just emitted so that a comparison and the branch
    // on it can become one. Valid only while m_lastOpcodeID is such an opcode, and it must come
    // before the rewind, which removes those words. The comparison's result is then never stored,
    // so nothing else may read that register.
    void retrieveLastBinaryOp(int &dstIndex, int &src1Index, int &src2Index);
    void retrieveLastUnaryOp(int &dstIndex, int &srcIndex);
    // Shortens the instruction vector, so take the offset of the replacing instruction only
    // afterwards.
    void rewindBinaryOp();
    void rewindUnaryOp();

    // A conditional jump on one register, or on the two operands of a comparison; the offset last.
    Label *emitBranch(OpcodeID, int operand, Label *target);
    Label *emitBranch(OpcodeID, int operand1, int operand2, Label *target);
    RegisterID *emitCallInternal(OpcodeID, RegisterID *dst, RegisterID *func, RegisterID *thisRegister,
                                 ArgumentsNode *, unsigned divot, unsigned startOffset, unsigned endOffset);
    // Handles exits that cross finally blocks. The contexts must be left from the innermost
    // outwards: for a scope within a finally within another scope, pop one, run the finally code,
    // then pop the other, so that the finally code sees the scope chain of its own level.
    void emitComplexJumpScopes(Label *target, size_t topContext, size_t bottomContext);
    RegisterID *addParameter(const Identifier &);
    bool addVar(const Identifier &, bool isConstant, RegisterID *&);
    bool addGlobalVar(const Identifier &, bool isConstant, RegisterID *&);
    // Sets up m_lastVar once the variables have their registers and before temporaries are handed
    // out.
    void preserveLastVar();
    bool shouldForceGlobalResolve() const;
    void releaseLabelScopes();
    JSString *stringFor(const Identifier &);
    void markNumericCompareIfSo();

    // The constants of the code block being filled live only in its vectors until it has an
    // owner the collector can see, so the generator makes the block a root while it runs.
    class GenerationRoots : public HeapRootMarker {
    public:
        GenerationRoots(JSGlobalData *, CodeBlock *);
        ~GenerationRoots() override;
        void markRoots(Heap &, MarkStack &) override;

    private:
        JSGlobalData *m_globalData;
        CodeBlock *m_codeBlock;
        // Restores the earlier marker when this one goes away, so nested generators must end in
        // reverse order of their start.
        HeapRootMarker *m_previous;
    };

    bool m_shouldEmitDebugHooks;
    bool m_shouldEmitProfileHooks = false;
    const ScopeChain &m_scopeChain;
    SymbolTable *m_symbolTable;
    ScopeNode *m_scopeNode;
    CodeBlock *m_codeBlock;
    JSGlobalData *m_globalData;
    CodeType m_codeType;
    // Members are initialised in declaration order, so this must stay below m_globalData and
    // m_codeBlock, which it is built from.
    GenerationRoots m_generationRoots;

    RegisterID m_ignoredResultRegister;
    RegisterID m_thisRegister;
    RegisterID m_argumentsRegister;
    int m_activationRegisterIndex = 0;
    // Pointers to the elements are handed out, so growth must not move them.
    SegmentedVector<RegisterID, 32> m_calleeRegisters;
    SegmentedVector<RegisterID, 32> m_parameters;
    SegmentedVector<RegisterID, 32> m_globals;
    SegmentedVector<RegisterID, 32> m_constantRegisters;
    // A Label can be neither copied nor moved, so it has to stay where it was created.
    SegmentedVector<Label, 32> m_labels;
    SegmentedVector<LabelScope, 8> m_labelScopes;
    // Pins the last variable's register. Unused registers are reclaimed from the top down, so with
    // variables in 0 to 4 a reference on 4 protects all five. Declared after m_calleeRegisters, it
    // is destroyed first, while the register it releases still exists.
    RegisterRef m_lastVar;
    int m_finallyDepth = 0;
    int m_dynamicScopeDepth = 0;
    int m_baseScopeDepth = 0;
    int m_globalVarStorageOffset = 0;
    int m_nextGlobalIndex = -1;
    int m_nextParameterIndex = 0;
    std::vector<ControlFlowContext> m_scopeContextStack;
    std::vector<SwitchInfo> m_switchContextStack;
    // Its entries hold register references, so it too must stay below m_calleeRegisters.
    std::vector<ForInContext> m_forInContextStack;

    // Keyed by string address without holding a reference. The strings must stay alive while the
    // map is used, or a reused address would match the wrong name.
    std::unordered_map<UStringImpl *, unsigned> m_identifierMap;
    std::unordered_map<EncodedJSValue, unsigned> m_jsValueMap;
    // Keyed by a 64-bit pattern and not by double, since comparing doubles would merge 0 with -0
    // and never find NaN.
    std::unordered_map<uint64_t, JSValue> m_numberMap;
    // Lets repeated uses of one identifier as a string share a single JSString.
    std::unordered_map<UStringImpl *, JSString *> m_stringMap;
    std::unordered_set<UStringImpl *> m_functions;

    // Tells the jump emitters whether the previous instruction can be merged with the branch.
    // Merging is sound only if no label was bound in between, as a jump could otherwise land
    // between the two.
    OpcodeID m_lastOpcodeID = op_program_end;
    // Nesting depth of node emission, checked against maxEmitNodeDepth; it must go down again on
    // every way out.
    int m_emitNodeDepth = 0;
    bool m_regeneratingForExceptionInfo = false;
    bool m_checkNumericCompare = true;
    CodeBlock *m_codeBlockBeingRegeneratedFrom = nullptr;
};

} // namespace VS

#endif // BytecodeGenerator_h
