/*
 * Turns a parsed program, function body or eval text into the instruction stream and side tables
 * of a CodeBlock. One of three constructors lays out the registers and emits the entry code;
 * generate() then lets the syntax tree drive the emit methods, which append words to the shared
 * instruction vector and mostly answer the register that holds the result. m_lastOpcodeID
 * remembers the latest instruction so that a test and the branch on it can be fused, and emitLabel
 * resets it where control may enter. Scopes, finally blocks and switches are kept on stacks, whose
 * pushes and pops must nest as the source does.
 */
#include "BytecodeGenerator.h"

#include "Executable.h"
#include "JSFunction.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "ScopeChainNode.h"
#include "Structure.h"

#include <cmath>
#include <cstring>

namespace VS {

namespace {

// Makes the key of the number map from the representation instead of comparing with ==. 0.0 and
// -0.0 compare equal but differ in bits, so each gets its own constant, while a NaN, unequal to
// itself, is still found again by the same bits.
uint64_t bitsOf(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

// Code for a program. Functions are declared before variables, so a var with the name of a
// function finds it present and leaves it alone. The new globals go, as one group, either into
// registers named by the symbol table or into properties of the global object. m_generationRoots
// makes the code block a marking root before the constructor's body allocates anything.
BytecodeGenerator::BytecodeGenerator(ProgramNode *programNode, bool shouldEmitDebugHooks,
                                     const ScopeChain &scopeChain, SymbolTable *symbolTable,
                                     ProgramCodeBlock *codeBlock)
    : m_shouldEmitDebugHooks(shouldEmitDebugHooks), m_scopeChain(scopeChain), m_symbolTable(symbolTable),
      m_scopeNode(programNode), m_codeBlock(codeBlock),
      m_globalData(&scopeChain.globalObject()->globalData()), m_codeType(GlobalCode),
      m_generationRoots(m_globalData, codeBlock)
{
    m_codeBlock->setHasDebugHooks(m_shouldEmitDebugHooks);
    if (m_shouldEmitDebugHooks)
        m_codeBlock->setNeedsFullScopeChain(true);
    m_thisRegister.setIndex(-callFrameHeaderSize - 1);

    emitOpcode(op_frame_enter);
    m_codeBlock->setGlobalData(m_globalData);
    m_shouldEmitProfileHooks = scopeChain.globalObject()->supportsProfiling();
    m_codeBlock->m_numParameters = 1;

    // Globals live below the program's frame, after the registers already in use.
    m_globalVarStorageOffset = -callFrameHeaderSize - 1 - scopeChain.registersInUse();

    size_t existingGlobals = symbolTable->size();
    m_globals.grow(existingGlobals);
    symbolTable->forEach([&](const Identifier &, SymbolTableEntry entry) {
        int index = entry.getIndex();
        if (index < 0 && static_cast<size_t>(-index - 1) < m_globals.size())
            m_globals[-index - 1].setIndex(index + m_globalVarStorageOffset);
    });

    JSGlobalObject *globalObject = scopeChain.globalObject();
    ExecState *exec = globalObject->globalExec();
    const ScopeNode::VarStack &varStack = programNode->varStack();
    const ScopeNode::FunctionStack &functionStack = programNode->functionStack();

    // Many properties may come and go below; a dictionary takes them without a transition each.
    bool madeDictionary = !globalObject->structure()->isDictionary();
    if (madeDictionary)
        globalObject->setStructure(Structure::toCacheableDictionaryTransition(globalObject->structure()));

    // Repeated names are counted each time, so the sum may overestimate the registers needed but
    // not underestimate them. Reaching maxGlobalVariables exactly already selects properties.
    const bool globalsInRegisters =
        scopeChain.globalSymbolTable() &&
        existingGlobals + functionStack.size() + varStack.size() < static_cast<size_t>(maxGlobalVariables);
    if (globalsInRegisters) {
        m_nextGlobalIndex = -static_cast<int>(m_globals.size()) - 1;

        for (FunctionBodyNode *function : functionStack) {
            globalObject->deleteProperty(exec, function->ident());
            RegisterID *r = nullptr;
            // Functions declared twice share a register: addGlobalVar answers the existing one,
            // and the later op_function_new overwrites the earlier value.
            addGlobalVar(function->ident(), false, r);
            m_functions.insert(function->ident().rep());
            emitOpcode(op_function_new);
            emitOperand(r->index());
            emitOperand(m_codeBlock->addFunctionDecl(makeFunction(function)));
        }

        std::vector<RegisterID *> newVars;
        for (const auto &var : varStack) {
            // Only a name found neither as a property nor in the table is collected for
            // initialisation, so a var statement for an existing global does not reset it to
            // undefined.
            if (!globalObject->hasProperty(exec, *var.first) && !symbolTable->contains(*var.first)) {
                RegisterID *r = nullptr;
                if (addGlobalVar(*var.first, var.second & DeclarationStacks::IsConstant, r))
                    newVars.push_back(r);
            }
        }
        preserveLastVar();
        for (RegisterID *r : newVars)
            emitLoad(r, jsUndefined());
    } else {
        // Too many globals for registers, or global names resolved dynamically: they become
        // ordinary don't-delete properties of the global object, defined now, the functions
        // included, so the code holds no declarations.
        ScopeChainNode *functionScope = m_scopeChain.runtimeNode();
        if (functionScope)
            functionScope->ref();
        else
            functionScope = new ScopeChainNode(nullptr, globalObject, m_globalData, globalObject,
                                               globalObject->toThisObject(exec));
        for (FunctionBodyNode *function : functionStack) {
            JSFunction *functionObject = new (exec) JSFunction(exec, makeFunction(function), functionScope);
            globalObject->putWithAttributes(exec, function->ident(), JSValue(functionObject), DontDelete);
        }
        functionScope->deref();
        // The functions are in place already, so hasProperty finds a var that shares a function's
        // name and the function survives.
        for (const auto &var : varStack) {
            if (globalObject->hasProperty(exec, *var.first))
                continue;
            unsigned attributes = DontDelete;
            if (var.second & DeclarationStacks::IsConstant)
                attributes |= ReadOnly;
            globalObject->putWithAttributes(exec, *var.first, jsUndefined(), attributes);
        }
        preserveLastVar();
    }

    if (madeDictionary)
        globalObject->flattenDictionaryObject();
}

// Code for a function. The order of the steps fixes the register numbers: arguments gets register
// 0 when it is used, then come the activation, the nested functions and the vars. Parameters are
// named last and overwrite the table entry of a var with the same name, so such a var reads the
// passed value; a nested function of that name keeps its entry.
BytecodeGenerator::BytecodeGenerator(FunctionBodyNode *functionBody, bool shouldEmitDebugHooks,
                                     const ScopeChain &scopeChain, SymbolTable *symbolTable,
                                     CodeBlock *codeBlock)
    : m_shouldEmitDebugHooks(shouldEmitDebugHooks), m_scopeChain(scopeChain), m_symbolTable(symbolTable),
      m_scopeNode(functionBody), m_codeBlock(codeBlock),
      m_globalData(&scopeChain.globalObject()->globalData()), m_codeType(FunctionCode),
      m_generationRoots(m_globalData, codeBlock)
{
    m_codeBlock->setHasDebugHooks(m_shouldEmitDebugHooks);
    if (m_shouldEmitDebugHooks)
        m_codeBlock->setNeedsFullScopeChain(true);
    m_codeBlock->setGlobalData(m_globalData);
    m_shouldEmitProfileHooks = scopeChain.globalObject()->supportsProfiling();

    bool usesArguments = functionBody->usesArguments();
    m_codeBlock->setUsesArguments(usesArguments);
    if (usesArguments) {
        m_argumentsRegister.setIndex(-1);
        m_codeBlock->setArgumentsRegister(-1);
        RegisterID *argumentsRegister = nullptr;
        addVar(propertyNames().arguments, false, argumentsRegister);
    }

    // The choice of entry instruction depends on this flag, so whatever sets it, such as the debug
    // hooks above, has to come earlier. The activation has no name and bypasses addVar, hence the
    // variable count raised by hand.
    if (m_codeBlock->needsFullScopeChain()) {
        ++m_codeBlock->m_numVars;
        m_activationRegisterIndex = newRegister()->index();
        m_codeBlock->setActivationRegister(m_activationRegisterIndex);
        emitOpcode(op_frame_enter_activation);
        emitOperand(m_activationRegisterIndex);
    } else {
        emitOpcode(op_frame_enter);
    }

    // Without debug hooks, op_arguments_make is left to the places that use the name, through
    // createArgumentsIfNecessary; with them it is emitted at entry too.
    if (usesArguments) {
        emitOpcode(op_arguments_clear);
        if (m_shouldEmitDebugHooks)
            emitOpcode(op_arguments_make);
    }

    for (FunctionBodyNode *function : functionBody->functionStack()) {
        const Identifier &ident = function->ident();
        m_functions.insert(ident.rep());
        RegisterID *r = nullptr;
        addVar(ident, false, r);
        emitOpcode(op_function_new);
        emitOperand(r->index());
        emitOperand(m_codeBlock->addFunctionDecl(makeFunction(function)));
    }

    // A name declared twice, or declared as a function already, changes nothing: addVar finds it
    // in the table and keeps its register.
    for (const auto &var : functionBody->varStack()) {
        RegisterID *r = nullptr;
        addVar(*var.first, var.second & DeclarationStacks::IsConstant, r);
    }

    FunctionParameters *parameters = functionBody->parameters();
    size_t parameterCount = parameters ? parameters->size() : 0;
    // Parameters lie below the frame header, with this lowest. For two parameters, this is at
    // -callFrameHeaderSize - 3, the first at -callFrameHeaderSize - 2 and the second at
    // -callFrameHeaderSize - 1; m_parameters holds them in that order from slot 0.
    m_nextParameterIndex = -callFrameHeaderSize - static_cast<int>(parameterCount) - 1;
    m_parameters.append(m_nextParameterIndex++);
    m_thisRegister.setIndex(m_parameters.last().index());
    m_codeBlock->m_numParameters = 1;
    if (functionBody->usesThis() || m_shouldEmitDebugHooks) {
        emitOpcode(op_this_to_object);
        emitOperand(m_thisRegister.index());
    }
    for (size_t i = 0; i < parameterCount; ++i)
        addParameter((*parameters)[i]);
    preserveLastVar();
}

// Code for an eval text. Its declarations get no registers: the functions and the variable names
// are handed to the EvalCodeBlock as lists. A base scope depth other than zero forces the full
// scope chain and is added to handler depths in emitCatch.
BytecodeGenerator::BytecodeGenerator(EvalNode *evalNode, bool shouldEmitDebugHooks,
                                     const ScopeChain &scopeChain, SymbolTable *symbolTable,
                                     EvalCodeBlock *codeBlock)
    : m_shouldEmitDebugHooks(shouldEmitDebugHooks), m_scopeChain(scopeChain), m_symbolTable(symbolTable),
      m_scopeNode(evalNode), m_codeBlock(codeBlock), m_globalData(&scopeChain.globalObject()->globalData()),
      m_codeType(EvalCode), m_generationRoots(m_globalData, codeBlock)
{
    m_codeBlock->setHasDebugHooks(m_shouldEmitDebugHooks);
    m_baseScopeDepth = codeBlock->baseScopeDepth();
    if (m_shouldEmitDebugHooks || m_baseScopeDepth)
        m_codeBlock->setNeedsFullScopeChain(true);
    m_thisRegister.setIndex(-callFrameHeaderSize - 1);

    emitOpcode(op_frame_enter);
    m_codeBlock->setGlobalData(m_globalData);
    m_shouldEmitProfileHooks = scopeChain.globalObject()->supportsProfiling();
    m_codeBlock->m_numParameters = 1;

    for (FunctionBodyNode *function : evalNode->functionStack())
        m_codeBlock->addFunctionDecl(makeFunction(function));

    std::vector<Identifier> variables;
    for (const auto &var : evalNode->varStack())
        variables.push_back(*var.first);
    codeBlock->adoptVariables(variables);
    preserveLastVar();
}

BytecodeGenerator::~BytecodeGenerator() = default;

// Links this generation into the global data's list of marking roots for its own lifetime. One
// generation can start inside another, so the previous head is kept and the list works as a stack.
BytecodeGenerator::GenerationRoots::GenerationRoots(JSGlobalData *globalData, CodeBlock *codeBlock)
    : m_globalData(globalData), m_codeBlock(codeBlock), m_previous(globalData->reparsingCodeBlockRoots)
{
    globalData->reparsingCodeBlockRoots = this;
}

// Generators have to be destroyed in the reverse order of their construction; otherwise a
// generation still running would be unlinked and one already gone would stay in the list.
BytecodeGenerator::GenerationRoots::~GenerationRoots()
{
    ASSERT(m_globalData->reparsingCodeBlockRoots == this);
    m_globalData->reparsingCodeBlockRoots = m_previous;
}

void BytecodeGenerator::GenerationRoots::markRoots(Heap &heap, MarkStack &markStack)
{
    m_codeBlock->markAggregate(markStack);
    if (m_previous)
        m_previous->markRoots(heap, markStack);
}

// Lets the tree emit the body, then finishes the code block. The comparison below needs the
// complete instruction stream, and shrinkToFit comes last because the steps before it still change
// the code block.
void BytecodeGenerator::generate()
{
    m_codeBlock->setThisRegister(m_thisRegister.index());
    m_scopeNode->emitBytecode(*this);

    // These names were needed to resolve variables while generating. Functions with a full scope
    // chain or an arguments object keep their table, and so does program code, whose table
    // describes the globals that later programs build on.
    if ((m_codeType == FunctionCode && !m_codeBlock->needsFullScopeChain() &&
         !m_codeBlock->usesArguments()) ||
        m_codeType == EvalCode)
        m_symbolTable->clear();

    if (m_checkNumericCompare && m_codeType == FunctionCode)
        markNumericCompareIfSo();

    // A run made to regenerate exception info has to keep what it produced. Program code keeps it
    // in either case.
    if (!m_regeneratingForExceptionInfo && (m_codeType == FunctionCode || m_codeType == EvalCode))
        m_codeBlock->clearExceptionInfo();

    m_codeBlock->shrinkToFit();
}

// Finds out whether this function is the plain numeric comparison by generating a reference and
// comparing the two streams word by word. The parameter count to look for is 3, as this is counted
// too. The tests on count and length come first and can spare the second compilation.
void BytecodeGenerator::markNumericCompareIfSo()
{
    // Only two-parameter functions can be the reference; compiling it is cheap and happens only then.
    if (m_codeBlock->m_numParameters != 3)
        return;
    const std::vector<Instruction> &mine = m_codeBlock->instructions();
    if (mine.size() > 32)
        return;
    std::vector<Instruction> reference = numericCompareFunctionInstructions(m_globalData, m_scopeChain);
    if (reference.size() != mine.size())
        return;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (mine[i].operand != reference[i].operand)
            return;
    }
    m_codeBlock->setIsNumericCompareFunction(true);
}

// ---------------------------------------------------------------------------------------------
// Registers

bool BytecodeGenerator::addVar(const Identifier &ident, bool isConstant, RegisterID *&r0)
{
    // Answers true when the name is new. The index is taken before the register exists, and
    // newRegister appends, so the register gets precisely this index. For a known name nothing is
    // allocated, isConstant has no effect, and r0 is the register the name has already.
    int index = static_cast<int>(m_calleeRegisters.size());
    SymbolTableEntry newEntry(index, isConstant ? static_cast<unsigned>(ReadOnly) : 0u);
    if (!m_symbolTable->add(ident, newEntry)) {
        r0 = registerFor(m_symbolTable->get(ident).getIndex());
        return false;
    }
    ++m_codeBlock->m_numVars;
    r0 = newRegister();
    return true;
}

// Like addVar, but globals count downwards, and the table gets the frame-independent index while
// the register id gets the shifted one. With three globals present the next index is -4, kept in
// m_globals slot 3, where registerFor(-4) finds it. The counter moves only for a new name.
bool BytecodeGenerator::addGlobalVar(const Identifier &ident, bool isConstant, RegisterID *&r0)
{
    int index = m_nextGlobalIndex;
    SymbolTableEntry newEntry(index, isConstant ? static_cast<unsigned>(ReadOnly) : 0u);
    if (!m_symbolTable->add(ident, newEntry)) {
        index = m_symbolTable->get(ident).getIndex();
        r0 = registerFor(index);
        return false;
    }
    --m_nextGlobalIndex;
    m_globals.append(index + m_globalVarStorageOffset);
    r0 = &m_globals.last();
    return true;
}

// A slot is used up with or without a table entry, because arguments are passed by position. If a
// nested function has the name, the table keeps the function and the answer is null. set()
// replaces, so in function (a, a) the name ends at the second slot.
RegisterID *BytecodeGenerator::addParameter(const Identifier &ident)
{
    RegisterID *result = nullptr;
    int index = m_nextParameterIndex;
    if (!m_functions.count(ident.rep())) {
        m_symbolTable->set(ident, SymbolTableEntry(index));
        m_parameters.append(index);
        result = &m_parameters.last();
    } else {
        m_parameters.append(index);
    }
    ++m_nextParameterIndex;
    ++m_codeBlock->m_numParameters;
    return result;
}

// newTemporary trims unreferenced registers from the end of the list. The last variable is
// recorded once the variables are laid out, because a variable trimmed there would have its index
// handed out again for a temporary.
void BytecodeGenerator::preserveLastVar()
{
    if (!m_calleeRegisters.isEmpty())
        m_lastVar = &m_calleeRegisters.last();
}

// Appends a register whose index equals its position and raises the frame's high-water mark, which
// stays up when temporaries are released. Pointers to earlier registers remain in use, so the
// container must not move its elements.
RegisterID *BytecodeGenerator::newRegister()
{
    m_calleeRegisters.append(static_cast<int>(m_calleeRegisters.size()));
    m_codeBlock->m_numCalleeRegisters =
        std::max<int>(m_codeBlock->m_numCalleeRegisters, static_cast<int>(m_calleeRegisters.size()));
    return &m_calleeRegisters.last();
}

// Drops unreferenced registers from the end before adding one, so their indexes are reused. A free
// register below one still held stays until that one goes too. Temporaries taken in a row and held
// therefore have consecutive indexes, which calls and argument lists rely on. The result carries
// no reference yet: hold it before asking for another.
RegisterID *BytecodeGenerator::newTemporary()
{
    while (!m_calleeRegisters.isEmpty() && !m_calleeRegisters.last().refCount())
        m_calleeRegisters.removeLast();
    RegisterID *result = newRegister();
    result->setTemporary();
    return result;
}

// Grows the list back to the high-water mark, so the answer is the highest register the code has
// used so far. At least one register must have been allocated before.
RegisterID *BytecodeGenerator::highestUsedRegister()
{
    size_t count = m_codeBlock->m_numCalleeRegisters;
    while (m_calleeRegisters.size() < count)
        newRegister();
    return &m_calleeRegisters.last();
}

// Maps a table index to its register id. With two parameters m_parameters has three entries, so
// the first parameter, at -callFrameHeaderSize - 2, gives slot 1, behind this in slot 0. Where
// there are no parameter entries, negative indexes are globals, and -3 gives slot 2.
RegisterID *BytecodeGenerator::registerFor(int index)
{
    if (index >= 0)
        return &m_calleeRegisters[index];
    // Only function code has an arguments slot; in program code -1 is the first global.
    if (index == -1 && m_codeType == FunctionCode)
        return &m_argumentsRegister;
    if (m_parameters.size()) {
        ASSERT(!m_globals.size());
        return &m_parameters[index + m_parameters.size() + callFrameHeaderSize];
    }
    return &m_globals[-index - 1];
}

// Answers null when the name has no register that may be used directly and must be looked up
// through the scopes. Asking for arguments emits code: op_arguments_make goes out first, ahead of
// the instruction that will use the register.
RegisterID *BytecodeGenerator::registerFor(const Identifier &ident)
{
    if (ident == propertyNames().thisIdentifier)
        return &m_thisRegister;
    if (!shouldOptimizeLocals())
        return nullptr;
    SymbolTableEntry entry = m_symbolTable->get(ident);
    if (entry.isNull())
        return nullptr;
    if (ident == propertyNames().arguments)
        createArgumentsIfNecessary();
    return registerFor(entry.getIndex());
}

// Unlike registerFor, this neither asks shouldOptimizeLocals nor emits op_arguments_make, so it
// can answer a register where registerFor answers null.
RegisterID *BytecodeGenerator::constRegisterFor(const Identifier &ident)
{
    if (m_codeType == EvalCode)
        return nullptr;
    SymbolTableEntry entry = m_symbolTable->get(ident);
    if (entry.isNull())
        return nullptr;
    return registerFor(entry.getIndex());
}

// The local variable "arguments" itself, without creating the object: an empty register tells
// the argument-spreading instruction to take the frame's own arguments.
RegisterID *BytecodeGenerator::uncheckedRegisterForArguments()
{
    ASSERT(willResolveToArguments(propertyNames().arguments));
    SymbolTableEntry entry = m_symbolTable->get(propertyNames().arguments);
    ASSERT(!entry.isNull());
    return registerFor(entry.getIndex());
}

bool BytecodeGenerator::isLocal(const Identifier &ident)
{
    if (ident == propertyNames().thisIdentifier)
        return true;
    return shouldOptimizeLocals() && m_symbolTable->contains(ident);
}

bool BytecodeGenerator::isLocalConstant(const Identifier &ident)
{
    return m_symbolTable->get(ident).isReadOnly();
}

bool BytecodeGenerator::willResolveToArguments(const Identifier &ident)
{
    if (ident != propertyNames().arguments)
        return false;
    if (!shouldOptimizeLocals())
        return false;
    if (m_symbolTable->get(ident).isNull())
        return false;
    return m_codeBlock->usesArguments() && m_codeType == FunctionCode;
}

// No record is kept of earlier ones, so a function that names arguments repeatedly gets the
// instruction each time.
void BytecodeGenerator::createArgumentsIfNecessary()
{
    if (m_codeType == FunctionCode && m_codeBlock->usesArguments())
        emitOpcode(op_arguments_make);
}

// Evaluates the left operand so that the right one cannot change it. In a + (a = 2) the left side
// is the register of the variable itself, and the assignment would overwrite it before the
// addition reads it; a copy in a temporary keeps the old value.
RegisterRef BytecodeGenerator::emitNodeForLeftHandSide(ExpressionNode *node, bool rightHasAssignments,
                                                       bool rightIsPure)
{
    if (leftHandSideNeedsCopy(rightHasAssignments, rightIsPure)) {
        RegisterRef dst = newTemporary();
        emitNode(dst.get(), node);
        return dst;
    }
    return emitNode(node);
}

// Picks where a result goes: the caller's destination, else an operand's temporary that may be
// overwritten, else a new one. ignoredResult() only signals that the value is not wanted, so it
// counts as no destination.
RegisterID *BytecodeGenerator::finalDestination(RegisterID *dst, RegisterID *temp)
{
    if (dst && dst != ignoredResult())
        return dst;
    if (temp && temp->isTemporary())
        return temp;
    return newTemporary();
}

RegisterID *BytecodeGenerator::destinationForAssignResult(RegisterID *dst)
{
    if (!dst || dst == ignoredResult() || !m_codeBlock->needsFullScopeChain())
        return nullptr;
    return dst->isTemporary() ? dst : newTemporary();
}

// No move is emitted when the value is in place already or no destination was given; src itself is
// then the answer. Null comes back just for an ignored result.
RegisterID *BytecodeGenerator::moveToDestinationIfNeeded(RegisterID *dst, RegisterID *src)
{
    if (dst == ignoredResult())
        return nullptr;
    if (dst && dst != src)
        return emitMove(dst, src);
    return src;
}

// ---------------------------------------------------------------------------------------------
// Nodes and positions

RegisterID *BytecodeGenerator::emitNode(RegisterID *dst, Node *node)
{
    // A line entry is added only when the line changes, and ahead of the node's code, so that it
    // starts at the offset where that code begins. The depth counter bounds the recursion: at
    // maxEmitNodeDepth the node is not visited, and code that throws when it runs takes its place.
    if (m_codeBlock->hasExceptionInfo() && !m_codeBlock->lastLineIs(node->lineNo()))
        m_codeBlock->addLineInfo(LineInfo{static_cast<int32_t>(currentOffset()), node->lineNo()});
    if (m_emitNodeDepth >= maxEmitNodeDepth)
        return emitThrowExpressionTooDeepException();
    ++m_emitNodeDepth;
    RegisterID *result = node->emitBytecode(*this, dst);
    --m_emitNodeDepth;
    return result;
}

// The counterpart of emitNode for conditions: the node jumps to one of the labels instead of
// producing a value. Past the depth limit neither label is used, since the throw emitted instead
// ends that path.
void BytecodeGenerator::emitNodeInConditionContext(ExpressionNode *node, Label *trueTarget,
                                                   Label *falseTarget, bool fallThroughMeansTrue)
{
    if (m_codeBlock->hasExceptionInfo() && !m_codeBlock->lastLineIs(node->lineNo()))
        m_codeBlock->addLineInfo(LineInfo{static_cast<int32_t>(currentOffset()), node->lineNo()});
    if (m_emitNodeDepth >= maxEmitNodeDepth) {
        emitThrowExpressionTooDeepException();
        return;
    }
    ++m_emitNodeDepth;
    node->emitBytecodeInConditionContext(*this, trueTarget, falseTarget, fallThroughMeansTrue);
    --m_emitNodeDepth;
}

// Ties a source range to the next instruction, so it must be called right before that instruction
// is emitted. The divot is stored relative to the start of this code's source. What does not fit
// is given up step by step: an oversized divot clears all three values, an oversized start clears
// start and end, an oversized end clears only itself.
void BytecodeGenerator::emitExpressionInfo(unsigned divot, unsigned startOffset, unsigned endOffset)
{
    if (!m_codeBlock->hasExceptionInfo())
        return;
    divot -= m_codeBlock->sourceOffset();
    if (divot > ExpressionRangeInfo::MaxDivot) {
        divot = 0;
        startOffset = 0;
        endOffset = 0;
    } else if (startOffset > ExpressionRangeInfo::MaxOffset) {
        startOffset = 0;
        endOffset = 0;
    } else if (endOffset > ExpressionRangeInfo::MaxOffset) {
        endOffset = 0;
    }
    ExpressionRangeInfo info{};
    info.instructionOffset = currentOffset();
    info.divotPoint = divot;
    info.startOffset = startOffset;
    info.endOffset = endOffset;
    m_codeBlock->addExpressionInfo(info);
}

void BytecodeGenerator::recordGetByIdExceptionInfo(bool isConstruct)
{
    if (!m_codeBlock->hasExceptionInfo())
        return;
    GetByIdExceptionInfo info;
    info.bytecodeOffset = currentOffset();
    info.isOpConstruct = isConstruct;
    m_codeBlock->addGetByIdExceptionInfo(info);
}

RegisterID *BytecodeGenerator::emitThrowExpressionTooDeepException()
{
    emitExpressionInfo(0, 0, 0);
    return emitThrowError(SyntaxError, UString("Expression too deep"));
}

// The error is made and thrown when the code runs. Generation goes on behind it, and the register
// answered lets the caller continue as if the expression had produced a value.
RegisterID *BytecodeGenerator::emitThrowError(ErrorType type, const UString &message)
{
    RegisterID *exception = emitNewError(newTemporary(), type, jsOwnedString(m_globalData, message));
    emitThrow(exception);
    return exception;
}

// ---------------------------------------------------------------------------------------------
// Constants

unsigned BytecodeGenerator::addConstant(const Identifier &ident)
{
    auto found = m_identifierMap.find(ident.rep());
    if (found != m_identifierMap.end())
        return found->second;
    unsigned index = static_cast<unsigned>(m_codeBlock->addIdentifier(Identifier(m_globalData, ident.rep())));
    m_identifierMap.emplace(ident.rep(), index);
    return index;
}

RegisterID *BytecodeGenerator::addConstantValue(JSValue value)
{
    // Values with equal encodings share one constant. Constants are addressed like registers, from
    // firstConstantRegisterIndex up: the third distinct value gets that index plus 2. Our list and
    // the code block's constants must grow together, as emitEqualityOp subtracts the base to get
    // from a register index back to the value.
    EncodedJSValue encoded = JSValue::encode(value);
    auto found = m_jsValueMap.find(encoded);
    if (found != m_jsValueMap.end())
        return &m_constantRegisters[found->second];
    unsigned index = static_cast<unsigned>(m_constantRegisters.size());
    m_constantRegisters.append(firstConstantRegisterIndex + static_cast<int>(index));
    m_codeBlock->addConstantRegister(value);
    m_jsValueMap.emplace(encoded, index);
    return &m_constantRegisters.last();
}

unsigned BytecodeGenerator::addRegExp(RefPtr<RegExp> regexp)
{
    return m_codeBlock->addRegExp(std::move(regexp));
}

RegisterID *BytecodeGenerator::emitLoad(RegisterID *dst, bool b)
{
    return emitLoad(dst, jsBoolean(b));
}

RegisterID *BytecodeGenerator::emitLoad(RegisterID *dst, double number)
{
    // Infinities are made afresh every time: their number cells are never shared.
    if (std::isinf(number))
        return emitLoad(dst, jsNumber(m_globalData, number));
    // Going through the map gives equal numbers the same JSValue, and with it the same constant in
    // addConstantValue, even if jsNumber makes a new cell on each call.
    auto found = m_numberMap.find(bitsOf(number));
    JSValue value;
    if (found == m_numberMap.end()) {
        value = jsNumber(m_globalData, number);
        m_numberMap.emplace(bitsOf(number), value);
    } else {
        value = found->second;
    }
    return emitLoad(dst, value);
}

JSString *BytecodeGenerator::stringFor(const Identifier &ident)
{
    auto found = m_stringMap.find(ident.rep());
    if (found != m_stringMap.end())
        return found->second;
    JSString *string = jsOwnedString(m_globalData, ident.ustring());
    m_stringMap.emplace(ident.rep(), string);
    return string;
}

RegisterID *BytecodeGenerator::emitLoad(RegisterID *dst, const Identifier &ident)
{
    return emitLoad(dst, JSValue(stringFor(ident)));
}

// Without a destination no instruction is emitted and the constant's own register is the answer.
// That register is shared by the other uses of the value, so callers must not write to it.
RegisterID *BytecodeGenerator::emitLoad(RegisterID *dst, JSValue value)
{
    RegisterID *constant = addConstantValue(value);
    if (dst)
        return emitMove(dst, constant);
    return constant;
}

// ---------------------------------------------------------------------------------------------
// Instructions

void BytecodeGenerator::emitOpcode(OpcodeID opcodeID)
{
    instructions().push_back(Instruction(getOpcode(opcodeID)));
    m_lastOpcodeID = opcodeID;
}

// Reads the operands from the end of the stream, laid out as opcode, dst, src1, src2. That fits
// four-word instructions such as op_less_than. Arithmetic from emitBinaryOp has a fifth word, so
// m_lastOpcodeID must be checked before this is called.
void BytecodeGenerator::retrieveLastBinaryOp(int &dstIndex, int &src1Index, int &src2Index)
{
    size_t size = instructions().size();
    dstIndex = static_cast<int>(instructions()[size - 3].operand);
    src1Index = static_cast<int>(instructions()[size - 2].operand);
    src2Index = static_cast<int>(instructions()[size - 1].operand);
}

void BytecodeGenerator::retrieveLastUnaryOp(int &dstIndex, int &srcIndex)
{
    size_t size = instructions().size();
    dstIndex = static_cast<int>(instructions()[size - 2].operand);
    srcIndex = static_cast<int>(instructions()[size - 1].operand);
}

// Takes the four words back. What stands before them is not known any more, so the last opcode
// becomes op_program_end, which no fusing test matches.
void BytecodeGenerator::rewindBinaryOp()
{
    instructions().resize(instructions().size() - 4);
    m_lastOpcodeID = op_program_end;
}

void BytecodeGenerator::rewindUnaryOp()
{
    instructions().resize(instructions().size() - 3);
    m_lastOpcodeID = op_program_end;
}

RegisterID *BytecodeGenerator::emitMove(RegisterID *dst, RegisterID *src)
{
    emitOpcode(op_copy);
    emitOperand(dst->index());
    emitOperand(src->index());
    return dst;
}

RegisterID *BytecodeGenerator::emitUnaryOp(OpcodeID opcodeID, RegisterID *dst, RegisterID *src)
{
    emitOpcode(opcodeID);
    emitOperand(dst->index());
    emitOperand(src->index());
    return dst;
}

void BytecodeGenerator::emitUnaryNoDstOp(OpcodeID opcodeID, RegisterID *src)
{
    emitOpcode(opcodeID);
    emitOperand(src->index());
}

// Arithmetic and bit operations carry the operand types as an extra word. Comparisons do not, and
// the four-word rewind in the jump methods depends on that.
RegisterID *BytecodeGenerator::emitBinaryOp(OpcodeID opcodeID, RegisterID *dst, RegisterID *src1,
                                            RegisterID *src2, OperandTypes types)
{
    emitOpcode(opcodeID);
    emitOperand(dst->index());
    emitOperand(src1->index());
    emitOperand(src2->index());
    if (opcodeID == op_or_bits || opcodeID == op_and_bits || opcodeID == op_xor_bits || opcodeID == op_add ||
        opcodeID == op_multiply || opcodeID == op_subtract || opcodeID == op_divide)
        emitOperand(types.bits);
    return dst;
}

// Fuses a comparison of typeof with a known type name. For typeof x == "number" the stream ends in
// op_type_of t, x; these three words are removed and op_test_number dst, x takes their place. The
// left side must be that temporary and the right side a string constant; a string that is not in
// the list gets the ordinary comparison. The opcode passed in plays no part in the fused form, so
// this method must not be used for inequality.
RegisterID *BytecodeGenerator::emitEqualityOp(OpcodeID opcodeID, RegisterID *dst, RegisterID *src1,
                                              RegisterID *src2)
{
    if (m_lastOpcodeID == op_type_of) {
        int dstIndex;
        int srcIndex;
        retrieveLastUnaryOp(dstIndex, srcIndex);
        if (src1->index() == dstIndex && src1->isTemporary() && src2->index() >= firstConstantRegisterIndex) {
            JSValue constant = m_codeBlock->constantRegister(src2->index() - firstConstantRegisterIndex);
            if (constant.isString()) {
                UString value = asString(constant)->tryGetValue();
                static const struct {
                    const char *text;
                    OpcodeID opcode;
                } tests[] = {{"undefined", op_test_undefined}, {"boolean", op_test_boolean},
                             {"number", op_test_number},       {"string", op_test_string},
                             {"object", op_test_object},       {"function", op_test_function}};
                for (const auto &test : tests) {
                    if (value == test.text) {
                        rewindUnaryOp();
                        emitOpcode(test.opcode);
                        emitOperand(dst->index());
                        emitOperand(srcIndex);
                        return dst;
                    }
                }
            }
        }
    }
    emitOpcode(opcodeID);
    emitOperand(dst->index());
    emitOperand(src1->index());
    emitOperand(src2->index());
    return dst;
}

RegisterID *BytecodeGenerator::emitPreInc(RegisterID *srcDst)
{
    emitOpcode(op_increment);
    emitOperand(srcDst->index());
    return srcDst;
}

RegisterID *BytecodeGenerator::emitPreDec(RegisterID *srcDst)
{
    emitOpcode(op_decrement);
    emitOperand(srcDst->index());
    return srcDst;
}

RegisterID *BytecodeGenerator::emitPostInc(RegisterID *dst, RegisterID *srcDst)
{
    return emitUnaryOp(op_increment_post, dst, srcDst);
}
RegisterID *BytecodeGenerator::emitPostDec(RegisterID *dst, RegisterID *srcDst)
{
    return emitUnaryOp(op_decrement_post, dst, srcDst);
}
RegisterID *BytecodeGenerator::emitToPrimitive(RegisterID *dst, RegisterID *src)
{
    return emitUnaryOp(op_primitive_of, dst, src);
}

RegisterID *BytecodeGenerator::emitStrcat(RegisterID *dst, RegisterID *src, int count)
{
    emitOpcode(op_concat_strings);
    emitOperand(dst->index());
    emitOperand(src->index());
    emitOperand(count);
    return dst;
}

RegisterID *BytecodeGenerator::emitInstanceOf(RegisterID *dst, RegisterID *value, RegisterID *base,
                                              RegisterID *basePrototype)
{
    emitOpcode(op_instance_of);
    emitOperand(dst->index());
    emitOperand(value->index());
    emitOperand(base->index());
    emitOperand(basePrototype->index());
    return dst;
}

RegisterID *BytecodeGenerator::emitNewObject(RegisterID *dst)
{
    emitOpcode(op_object_new);
    emitOperand(dst->index());
    return dst;
}

RegisterID *BytecodeGenerator::emitNewArray(RegisterID *dst, ElementNode *elements, unsigned maxElements)
{
    // Elements go to consecutive temporaries, held by argv so that none is reused. The loop stops
    // at maxElements or at the first element behind a hole: for [1, 2, , 4] only 1 and 2 are
    // emitted here, and the rest is left to the caller. With no elements the first register
    // operand is 0 and the count says to read none.
    std::vector<RegisterRef> argv;
    for (ElementNode *n = elements; n && argv.size() < maxElements; n = n->next()) {
        if (n->elision())
            break;
        argv.emplace_back(newTemporary());
        emitNode(argv.back().get(), n->value());
    }
    emitOpcode(op_array_new);
    emitOperand(dst->index());
    emitOperand(argv.empty() ? 0 : argv[0]->index());
    emitOperand(static_cast<int32_t>(argv.size()));
    return dst;
}

RefPtr<FunctionExecutable> BytecodeGenerator::makeFunction(FunctionBodyNode *body)
{
    return FunctionExecutable::create(body->ident(), body->source(), body->usesArguments(),
                                      body->parameters(), body->firstLine(), body->lastLine());
}

RegisterID *BytecodeGenerator::emitNewFunctionExpression(RegisterID *dst, FuncExprNode *node)
{
    unsigned index = m_codeBlock->addFunctionExpr(makeFunction(node->body()));
    emitOpcode(op_function_expr_new);
    emitOperand(dst->index());
    emitOperand(index);
    return dst;
}

RegisterID *BytecodeGenerator::emitNewRegExp(RegisterID *dst, RefPtr<RegExp> regexp)
{
    unsigned index = addRegExp(std::move(regexp));
    emitOpcode(op_regexp_new);
    emitOperand(dst->index());
    emitOperand(index);
    return dst;
}

RegisterID *BytecodeGenerator::emitNewError(RegisterID *dst, ErrorType type, JSValue message)
{
    emitOpcode(op_error_new);
    emitOperand(dst->index());
    emitOperand(static_cast<int32_t>(type));
    emitOperand(addConstantValue(message)->index());
    return dst;
}

// ---------------------------------------------------------------------------------------------
// Names

bool BytecodeGenerator::findScopedProperty(const Identifier &property, int &index, size_t &stackDepth,
                                           bool forWriting, JSObject *&globalObject)
{
    // Works out at compile time where a name lives. True with an index: the variable is in that
    // slot, stackDepth links out. True with missingSymbolIndex: stackDepth links are ruled out and
    // a lookup can start behind them. False: no slot and nothing to skip. In a function whose
    // chain is an activation without x and a global object with x at -4, x gives depth 1, index -4
    // and the global object.
    globalObject = nullptr;
    const std::vector<ScopeChainLink> &links = m_scopeChain.links();

    // A scope pushed at run time, or a name added by eval, could hide an outer variable, so such
    // code gets no static answer.
    if (m_codeType == FunctionCode && !m_dynamicScopeDepth && !m_codeBlock->usesEval() &&
        property != propertyNames().arguments) {
        size_t depth = 0;
        size_t i = 0;
        for (; i < links.size(); ++i) {
            const ScopeChainLink &link = links[i];
            // A link without a table has names that are known only at run time, so the lookup has
            // to begin at this link.
            if (!link.symbolTable)
                break;
            bool isLast = i + 1 == links.size();
            SymbolTableEntry entry = link.symbolTable->get(property);
            if (!entry.isNull()) {
                // A write to a read-only variable must not be turned into a direct store, so no
                // slot is reported for it.
                if (entry.isReadOnly() && forWriting) {
                    stackDepth = 0;
                    index = missingSymbolIndex;
                    if (isLast)
                        globalObject = link.object;
                    return false;
                }
                stackDepth = depth;
                index = entry.getIndex();
                if (isLast)
                    globalObject = link.object;
                return true;
            }
            // A hit in the table counts in a dynamic scope too, but a miss does not prove the name
            // absent. The walk stops before depth is raised, so this link is not skipped.
            if (link.isDynamicScope)
                break;
            ++depth;
        }
        stackDepth = depth;
        index = missingSymbolIndex;
        if (i + 1 == links.size())
            globalObject = links[i].object;
        return true;
    }

    stackDepth = 0;
    index = missingSymbolIndex;
    // The answer stays false, yet the global object is given; emitResolve then emits the global
    // lookup instead of the general one.
    if (m_codeType == GlobalCode && shouldOptimizeLocals())
        globalObject = links.back().object;
    return false;
}

// Tells whether the code being regenerated had a global lookup at this offset. The name may have
// got a register since, but op_global_var_read takes four words and op_name_lookup_global six, so
// switching would shift the offsets that follow and they would no longer match the running code.
bool BytecodeGenerator::shouldForceGlobalResolve() const
{
    return m_regeneratingForExceptionInfo && m_codeBlockBeingRegeneratedFrom &&
           m_codeBlockBeingRegeneratedFrom->hasGlobalResolveInstructionAtBytecodeOffset(currentOffset());
}

// Uses the most direct read that findScopedProperty allows: a slot, a lookup in the global object
// alone, a lookup that skips the links ruled out, or the general one through the whole chain.
RegisterID *BytecodeGenerator::emitResolve(RegisterID *dst, const Identifier &property)
{
    size_t depth = 0;
    int index = 0;
    JSObject *globalObject = nullptr;
    if (!findScopedProperty(property, index, depth, false, globalObject) && !globalObject) {
        emitOpcode(op_name_lookup);
        emitOperand(dst->index());
        emitOperand(addConstant(property));
        return dst;
    }

    if (globalObject) {
        bool forceGlobalResolve = shouldForceGlobalResolve();
        if (index != missingSymbolIndex && !forceGlobalResolve)
            return emitGetScopedVar(dst, depth, index, globalObject);
        // Noted before the opcode is appended, so that it is the offset of the instruction itself,
        // which is what shouldForceGlobalResolve asks for. The two zero operands belong to the
        // instruction's fixed length.
        m_codeBlock->addGlobalResolveInstruction(currentOffset());
        emitOpcode(op_name_lookup_global);
        emitOperand(dst->index());
        emitCell(globalObject);
        emitOperand(addConstant(property));
        emitOperand(0);
        emitOperand(0);
        return dst;
    }

    if (index != missingSymbolIndex)
        return emitGetScopedVar(dst, depth, index, nullptr);

    emitOpcode(op_name_lookup_skipping);
    emitOperand(dst->index());
    emitOperand(addConstant(property));
    emitOperand(static_cast<int32_t>(depth));
    return dst;
}

RegisterID *BytecodeGenerator::emitGetScopedVar(RegisterID *dst, size_t depth, int index,
                                                JSObject *globalObject)
{
    if (globalObject) {
        emitOpcode(op_global_var_read);
        emitOperand(dst->index());
        emitCell(globalObject);
        emitOperand(index);
        return dst;
    }
    emitOpcode(op_scope_var_read);
    emitOperand(dst->index());
    emitOperand(index);
    emitOperand(static_cast<int32_t>(depth));
    return dst;
}

RegisterID *BytecodeGenerator::emitPutScopedVar(size_t depth, int index, RegisterID *value,
                                                JSObject *globalObject)
{
    if (globalObject) {
        emitOpcode(op_global_var_write);
        emitCell(globalObject);
        emitOperand(index);
        emitOperand(value->index());
        return value;
    }
    emitOpcode(op_scope_var_write);
    emitOperand(index);
    emitOperand(static_cast<int32_t>(depth));
    emitOperand(value->index());
    return value;
}

// Only the object that holds the name is wanted. When that is known to be the global object, it is
// loaded as a constant and nothing is looked up at run time.
RegisterID *BytecodeGenerator::emitResolveBase(RegisterID *dst, const Identifier &property)
{
    size_t depth = 0;
    int index = 0;
    JSObject *globalObject = nullptr;
    findScopedProperty(property, index, depth, false, globalObject);
    if (!globalObject) {
        emitOpcode(op_name_base_lookup);
        emitOperand(dst->index());
        emitOperand(addConstant(property));
        return dst;
    }
    return emitLoad(dst, JSValue(globalObject));
}

RegisterID *BytecodeGenerator::emitResolveWithBase(RegisterID *baseDst, RegisterID *propDst,
                                                   const Identifier &property)
{
    size_t depth = 0;
    int index = 0;
    JSObject *globalObject = nullptr;
    // Unlike in emitResolve, a false answer is enough for the general lookup even if the global
    // object is given, so program code takes this path.
    if (!findScopedProperty(property, index, depth, false, globalObject) || !globalObject) {
        emitOpcode(op_name_lookup_with_base);
        emitOperand(baseDst->index());
        emitOperand(propDst->index());
        emitOperand(addConstant(property));
        return baseDst;
    }

    // The base is loaded first, so the forced-resolve check must look at where the read will be.
    emitLoad(baseDst, JSValue(globalObject));
    if (index != missingSymbolIndex && !shouldForceGlobalResolve()) {
        emitGetScopedVar(propDst, depth, index, globalObject);
        return baseDst;
    }
    m_codeBlock->addGlobalResolveInstruction(currentOffset());
    emitOpcode(op_name_lookup_global);
    emitOperand(propDst->index());
    emitCell(globalObject);
    emitOperand(addConstant(property));
    emitOperand(0);
    emitOperand(0);
    return baseDst;
}

// ---------------------------------------------------------------------------------------------
// Properties

RegisterID *BytecodeGenerator::emitGetById(RegisterID *dst, RegisterID *base, const Identifier &property)
{
    // The offset has to be recorded before the opcode is appended. The four zero words bring the
    // instruction to its fixed length of eight.
    m_codeBlock->addPropertyAccessInstruction(currentOffset());
    emitOpcode(op_prop_read);
    emitOperand(dst->index());
    emitOperand(base->index());
    emitOperand(addConstant(property));
    for (int i = 0; i < 4; ++i)
        emitOperand(0);
    return dst;
}

RegisterID *BytecodeGenerator::emitPutById(RegisterID *base, const Identifier &property, RegisterID *value)
{
    m_codeBlock->addPropertyAccessInstruction(currentOffset());
    emitOpcode(op_prop_write);
    emitOperand(base->index());
    emitOperand(addConstant(property));
    emitOperand(value->index());
    for (int i = 0; i < 4; ++i)
        emitOperand(0);
    return value;
}

RegisterID *BytecodeGenerator::emitDeleteById(RegisterID *dst, RegisterID *base, const Identifier &property)
{
    emitOpcode(op_prop_delete);
    emitOperand(dst->index());
    emitOperand(base->index());
    emitOperand(addConstant(property));
    return dst;
}

RegisterID *BytecodeGenerator::emitGetByVal(RegisterID *dst, RegisterID *base, RegisterID *property)
{
    // Searches the active for-in loops from the innermost out. If the subscript is the loop's own
    // property register, as in for (k in o) o[k], the instruction also gets the loop's expected
    // subscript, iterator and index. Identity of the RegisterID decides, so a copy of k takes the
    // ordinary path.
    for (size_t i = m_forInContextStack.size(); i > 0; --i) {
        ForInContext &context = m_forInContextStack[i - 1];
        if (context.propertyRegister.get() == property) {
            emitOpcode(op_elem_read_enumerated);
            emitOperand(dst->index());
            emitOperand(base->index());
            emitOperand(property->index());
            emitOperand(context.expectedSubscriptRegister->index());
            emitOperand(context.iterRegister->index());
            emitOperand(context.indexRegister->index());
            return dst;
        }
    }
    emitOpcode(op_elem_read);
    emitOperand(dst->index());
    emitOperand(base->index());
    emitOperand(property->index());
    return dst;
}

RegisterID *BytecodeGenerator::emitPutByVal(RegisterID *base, RegisterID *property, RegisterID *value)
{
    emitOpcode(op_elem_write);
    emitOperand(base->index());
    emitOperand(property->index());
    emitOperand(value->index());
    return value;
}

RegisterID *BytecodeGenerator::emitDeleteByVal(RegisterID *dst, RegisterID *base, RegisterID *property)
{
    emitOpcode(op_elem_delete);
    emitOperand(dst->index());
    emitOperand(base->index());
    emitOperand(property->index());
    return dst;
}

RegisterID *BytecodeGenerator::emitPutByIndex(RegisterID *base, unsigned index, RegisterID *value)
{
    emitOpcode(op_elem_write_index);
    emitOperand(base->index());
    emitOperand(static_cast<int32_t>(index));
    emitOperand(value->index());
    return value;
}

RegisterID *BytecodeGenerator::emitPutGetter(RegisterID *base, const Identifier &property, RegisterID *value)
{
    emitOpcode(op_define_getter);
    emitOperand(base->index());
    emitOperand(addConstant(property));
    emitOperand(value->index());
    return value;
}

RegisterID *BytecodeGenerator::emitPutSetter(RegisterID *base, const Identifier &property, RegisterID *value)
{
    emitOpcode(op_define_setter);
    emitOperand(base->index());
    emitOperand(addConstant(property));
    emitOperand(value->index());
    return value;
}

void BytecodeGenerator::emitMethodCheck()
{
    emitOpcode(op_method_marker);
}

// ---------------------------------------------------------------------------------------------
// Calls

RegisterID *BytecodeGenerator::emitCall(RegisterID *dst, RegisterID *func, RegisterID *thisRegister,
                                        ArgumentsNode *argumentsNode, unsigned divot, unsigned startOffset,
                                        unsigned endOffset)
{
    return emitCallInternal(op_call, dst, func, thisRegister, argumentsNode, divot, startOffset, endOffset);
}

RegisterID *BytecodeGenerator::emitCallEval(RegisterID *dst, RegisterID *func, RegisterID *thisRegister,
                                            ArgumentsNode *argumentsNode, unsigned divot,
                                            unsigned startOffset, unsigned endOffset)
{
    return emitCallInternal(op_call_possible_eval, dst, func, thisRegister, argumentsNode, divot, startOffset,
                            endOffset);
}

// The callee of a call or new is the value its expression had before the arguments ran: a variable's
// register that an argument may assign (f(f = g)) is read into a temporary first. The copy must come
// before the registers of the outgoing arguments are allocated.
RegisterID *BytecodeGenerator::calleeBeforeArguments(RegisterRef &copy, RegisterID *func,
                                                     ArgumentsNode *argumentsNode)
{
    if (func->isTemporary())
        return func;
    for (ArgumentListNode *n = argumentsNode ? argumentsNode->list() : nullptr; n; n = n->next()) {
        if (!n->expression()->isPure(*this)) {
            copy = emitMove(newTemporary(), func);
            return copy.get();
        }
    }
    return func;
}

RegisterID *BytecodeGenerator::emitCallInternal(OpcodeID opcodeID, RegisterID *dst, RegisterID *func,
                                                RegisterID *thisRegister, ArgumentsNode *argumentsNode,
                                                unsigned divot, unsigned startOffset, unsigned endOffset)
{
    ASSERT(opcodeID == op_call || opcodeID == op_call_possible_eval);
    ASSERT(func->refCount());
    ASSERT(thisRegister->refCount());

    RegisterRef movedThisRegister;
    if (m_shouldEmitProfileHooks && dst == func) {
        // The callee must survive the call for the exit notification.
        movedThisRegister = emitMove(newTemporary(), thisRegister);
        // The old register of this now holds the callee's copy. The moved this is a new temporary
        // at the end of the list, so the arguments still follow it directly.
        func = emitMove(thisRegister, func);
        thisRegister = movedThisRegister.get();
    }

    // The callee finds this and its arguments by position, so they must be consecutive. argv holds
    // references, which keep the earlier ones from being reused while later arguments are
    // evaluated.
    std::vector<RegisterRef> argv;
    argv.emplace_back(thisRegister);
    for (ArgumentListNode *n = argumentsNode ? argumentsNode->list() : nullptr; n; n = n->next()) {
        argv.emplace_back(newTemporary());
        emitNode(argv.back().get(), n);
    }

    // Reserves the callee's frame header directly above the arguments.
    std::vector<RegisterRef> callFrame;
    for (int i = 0; i < callFrameHeaderSize; ++i)
        callFrame.emplace_back(newTemporary());

    if (m_shouldEmitProfileHooks) {
        emitOpcode(op_profile_call_begin);
        emitOperand(func->index());
    }

    emitExpressionInfo(divot, startOffset, endOffset);

    int argCount = static_cast<int>(argv.size());
    emitOpcode(opcodeID);
    emitOperand(dst->index());
    emitOperand(func->index());
    emitOperand(argCount);
    // The callee's frame base relative to this frame. With this in register 5 and two arguments in
    // 6 and 7, argCount is 3 and the base is 8 + callFrameHeaderSize; the callee's this, at
    // -callFrameHeaderSize - 3 from there, is register 5 again.
    emitOperand(argv[0]->index() + argCount + callFrameHeaderSize);

    if (m_shouldEmitProfileHooks) {
        emitOpcode(op_profile_call_end);
        emitOperand(func->index());
    }
    return dst;
}

RegisterID *BytecodeGenerator::emitLoadVarargs(RegisterID *argCountDst, RegisterID *arguments)
{
    emitOpcode(op_spread_arguments);
    emitOperand(argCountDst->index());
    emitOperand(arguments->index());
    return argCountDst;
}

RegisterID *BytecodeGenerator::emitCallVarargs(RegisterID *dst, RegisterID *func, RegisterID *thisRegister,
                                               RegisterID *argCountRegister, unsigned divot,
                                               unsigned startOffset, unsigned endOffset)
{
    if (m_shouldEmitProfileHooks) {
        emitOpcode(op_profile_call_begin);
        emitOperand(func->index());
    }
    emitExpressionInfo(divot, startOffset, endOffset);
    emitOpcode(op_call_spread);
    emitOperand(dst->index());
    emitOperand(func->index());
    emitOperand(argCountRegister->index());
    // The number of arguments is known only at run time, from argCountRegister, so this offset
    // covers just the header.
    emitOperand(thisRegister->index() + callFrameHeaderSize);
    if (m_shouldEmitProfileHooks) {
        emitOpcode(op_profile_call_end);
        emitOperand(func->index());
    }
    return dst;
}

// Works like a call, but reads the callee's prototype property into funcProto once the arguments
// have run, and leaves the slot for this unwritten for op_construct. The check behind it gets both
// the result and that slot, because new yields the created object unless the constructor returns
// an object of its own.
RegisterID *BytecodeGenerator::emitConstruct(RegisterID *dst, RegisterID *func, ArgumentsNode *argumentsNode,
                                             unsigned divot, unsigned startOffset, unsigned endOffset)
{
    ASSERT(func->refCount());
    RegisterRef calleeCopy;
    func = calleeBeforeArguments(calleeCopy, func, argumentsNode);
    RegisterRef movedFunc;
    if (m_shouldEmitProfileHooks && dst == func) {
        movedFunc = emitMove(newTemporary(), func);
        func = movedFunc.get();
    }

    // Taken ahead of argv: a temporary allocated between the arguments and the header slots would
    // break the run of consecutive registers.
    RegisterRef funcProto = newTemporary();
    std::vector<RegisterRef> argv;
    argv.emplace_back(newTemporary()); // `this`
    for (ArgumentListNode *n = argumentsNode ? argumentsNode->list() : nullptr; n; n = n->next()) {
        argv.emplace_back(newTemporary());
        emitNode(argv.back().get(), n);
    }

    if (m_shouldEmitProfileHooks) {
        emitOpcode(op_profile_call_begin);
        emitOperand(func->index());
    }

    // Both records belong to the property read that follows; the construct instruction gets its
    // own expression info further down.
    emitExpressionInfo(divot, startOffset, endOffset);
    recordGetByIdExceptionInfo(true);
    emitGetById(funcProto.get(), func, propertyNames().prototype);

    std::vector<RegisterRef> callFrame;
    for (int i = 0; i < callFrameHeaderSize; ++i)
        callFrame.emplace_back(newTemporary());

    emitExpressionInfo(divot, startOffset, endOffset);
    int argCount = static_cast<int>(argv.size());
    emitOpcode(op_construct);
    emitOperand(dst->index());
    emitOperand(func->index());
    emitOperand(argCount);
    emitOperand(argv[0]->index() + argCount + callFrameHeaderSize);
    emitOperand(funcProto->index());
    emitOperand(argv[0]->index());

    emitOpcode(op_construct_result_check);
    emitOperand(dst->index());
    emitOperand(argv[0]->index());

    if (m_shouldEmitProfileHooks) {
        emitOpcode(op_profile_call_end);
        emitOperand(func->index());
    }
    return dst;
}

RegisterID *BytecodeGenerator::emitReturn(RegisterID *src)
{
    // Detaching has to come before op_return gives up the registers, since an activation or
    // arguments object may outlive the call. Without an activation, the arguments case is skipped
    // for a function that declares no parameters, where m_numParameters is 1.
    if (m_codeBlock->needsFullScopeChain()) {
        emitOpcode(op_activation_detach);
        emitOperand(m_activationRegisterIndex);
    } else if (m_codeBlock->usesArguments() && m_codeBlock->m_numParameters > 1) {
        emitOpcode(op_arguments_detach);
    }
    emitUnaryNoDstOp(op_return, src);
    return src;
}

// ---------------------------------------------------------------------------------------------
// Control flow

LabelRef BytecodeGenerator::newLabel()
{
    // Only unreferenced labels at the end are dropped, so a caller must hold its LabelRef for as
    // long as the label may still be placed or jumped to.
    while (!m_labels.isEmpty() && !m_labels.last().refCount())
        m_labels.removeLast();
    m_labels.append(m_codeBlock);
    return &m_labels.last();
}

Label *BytecodeGenerator::emitLabel(Label *l0)
{
    // A second label at the same offset adds no jump target, and the first one has cleared
    // m_lastOpcodeID already. Code before a label is not rewound afterwards, so the targets
    // recorded here ascend without duplicates.
    unsigned newLabelIndex = currentOffset();
    l0->setLocation(newLabelIndex);
    if (m_codeBlock->numberOfJumpTargets() && m_codeBlock->lastJumpTarget() == newLabelIndex)
        return l0;
    m_codeBlock->addJumpTarget(newLabelIndex);
    // A jump may land here: nothing before may be fused with what follows.
    m_lastOpcodeID = op_program_end;
    return l0;
}

Label *BytecodeGenerator::emitJump(Label *target)
{
    // A label without a location lies ahead; one already placed lies behind, which makes this a
    // loop edge with its own opcode. bind takes the instruction's offset, from which the distance
    // counts, and the position of the operand.
    int begin = static_cast<int>(currentOffset());
    emitOpcode(target->isForward() ? op_jump : op_loop_back);
    emitOperand(target->bind(begin, begin + 1));
    return target;
}

// Fuses a comparison with the branch on it. For i < n and a forward target, op_less_than t, i, n
// is taken back and op_branch_less i, n, target emitted, four words instead of seven. This needs t
// to be a temporary without references, because t is no longer written.
Label *BytecodeGenerator::emitJumpIfTrue(RegisterID *cond, Label *target)
{
    if (cond->isTemporary() && !cond->refCount()) {
        if (m_lastOpcodeID == op_less_than || (m_lastOpcodeID == op_less_equal && !target->isForward())) {
            int dstIndex, src1Index, src2Index;
            retrieveLastBinaryOp(dstIndex, src1Index, src2Index);
            if (cond->index() == dstIndex) {
                // Chosen before the rewind, which resets m_lastOpcodeID. A forward <= is not fused
                // and gets op_branch_true below.
                OpcodeID fused = m_lastOpcodeID == op_less_equal ? op_loop_back_less_equal
                                 : target->isForward()           ? op_branch_less
                                                                 : op_loop_back_less;
                rewindBinaryOp();
                return emitBranch(fused, src1Index, src2Index, target);
            }
        } else if ((m_lastOpcodeID == op_equal_null || m_lastOpcodeID == op_not_equal_null) &&
                   target->isForward()) {
            int dstIndex, srcIndex;
            retrieveLastUnaryOp(dstIndex, srcIndex);
            if (cond->index() == dstIndex) {
                OpcodeID fused = m_lastOpcodeID == op_equal_null ? op_branch_null : op_branch_not_null;
                rewindUnaryOp();
                return emitBranch(fused, srcIndex, target);
            }
        }
    }
    return emitBranch(target->isForward() ? op_branch_true : op_loop_back_true, cond->index(), target);
}

// The mirror image of emitJumpIfTrue. The fused opcodes negate the comparison instead of reversing
// it, because with NaN both a < b and a >= b are false. A logical not is removed and the branch
// turned round, for forward and backward targets alike.
Label *BytecodeGenerator::emitJumpIfFalse(RegisterID *cond, Label *target)
{
    if (cond->isTemporary() && !cond->refCount()) {
        if ((m_lastOpcodeID == op_less_than || m_lastOpcodeID == op_less_equal) && target->isForward()) {
            int dstIndex, src1Index, src2Index;
            retrieveLastBinaryOp(dstIndex, src1Index, src2Index);
            if (cond->index() == dstIndex) {
                OpcodeID fused =
                    m_lastOpcodeID == op_less_than ? op_branch_not_less : op_branch_not_less_equal;
                rewindBinaryOp();
                return emitBranch(fused, src1Index, src2Index, target);
            }
        } else if (m_lastOpcodeID == op_logical_not) {
            int dstIndex, srcIndex;
            retrieveLastUnaryOp(dstIndex, srcIndex);
            if (cond->index() == dstIndex) {
                rewindUnaryOp();
                return emitBranch(target->isForward() ? op_branch_true : op_loop_back_true, srcIndex, target);
            }
        } else if ((m_lastOpcodeID == op_equal_null || m_lastOpcodeID == op_not_equal_null) &&
                   target->isForward()) {
            int dstIndex, srcIndex;
            retrieveLastUnaryOp(dstIndex, srcIndex);
            if (cond->index() == dstIndex) {
                OpcodeID fused = m_lastOpcodeID == op_equal_null ? op_branch_not_null : op_branch_null;
                rewindUnaryOp();
                return emitBranch(fused, srcIndex, target);
            }
        }
    }
    return emitBranch(target->isForward() ? op_branch_false : op_loop_back_false, cond->index(), target);
}

Label *BytecodeGenerator::emitBranch(OpcodeID opcodeID, int operand, Label *target)
{
    int begin = static_cast<int>(currentOffset());
    emitOpcode(opcodeID);
    emitOperand(operand);
    emitOperand(target->bind(begin, begin + 2));
    return target;
}

Label *BytecodeGenerator::emitBranch(OpcodeID opcodeID, int operand1, int operand2, Label *target)
{
    int begin = static_cast<int>(currentOffset());
    emitOpcode(opcodeID);
    emitOperand(operand1);
    emitOperand(operand2);
    emitOperand(target->bind(begin, begin + 3));
    return target;
}

// Code behind this branch may take cond to be this global object's own call function, whose cell
// is embedded in the instruction.
Label *BytecodeGenerator::emitJumpIfNotFunctionCall(RegisterID *cond, Label *target)
{
    int begin = static_cast<int>(currentOffset());
    emitOpcode(op_branch_not_same_cell);
    emitOperand(cond->index());
    emitCell(m_scopeChain.callFunction());
    emitOperand(target->bind(begin, begin + 3));
    return target;
}

Label *BytecodeGenerator::emitJumpIfNotFunctionApply(RegisterID *cond, Label *target)
{
    int begin = static_cast<int>(currentOffset());
    emitOpcode(op_branch_not_same_cell);
    emitOperand(cond->index());
    emitCell(m_scopeChain.applyFunction());
    emitOperand(target->bind(begin, begin + 3));
    return target;
}

// Keeps the stack's size equal to m_dynamicScopeDepth + m_finallyDepth, which emitJumpScopes
// relies on to turn a difference in depth into stack positions. A jump that leaves the block finds
// its label and return register here.
void BytecodeGenerator::pushFinallyContext(Label *target, RegisterID *returnAddress)
{
    m_scopeContextStack.push_back(ControlFlowContext{true, target, returnAddress});
    ++m_finallyDepth;
}

void BytecodeGenerator::popFinallyContext()
{
    ASSERT(!m_scopeContextStack.empty() && m_scopeContextStack.back().isFinallyBlock);
    m_scopeContextStack.pop_back();
    --m_finallyDepth;
}

// Runs a finally block as a subroutine: the return address goes into the given register, and
// emitSubroutineReturn goes back through it, so one copy of the block can serve several exits.
Label *BytecodeGenerator::emitJumpSubroutine(RegisterID *returnAddress, Label *finally)
{
    int begin = static_cast<int>(currentOffset());
    emitOpcode(op_finally_enter);
    emitOperand(returnAddress->index());
    emitOperand(finally->bind(begin, begin + 2));
    // The subroutine returns here: nothing may be fused across this point.
    emitLabel(newLabel().get());
    return finally;
}

void BytecodeGenerator::emitSubroutineReturn(RegisterID *returnAddress)
{
    emitOpcode(op_finally_leave);
    emitOperand(returnAddress->index());
}

// Leaves contexts from the inside out, popping each run of plain scopes with one instruction and
// entering a finally block only after the scopes inside it are gone. With scope A, finally F,
// scope B and scope C on the stack, outermost first, the code pops 2, runs F, then pops 1 while
// jumping to the target.
void BytecodeGenerator::emitComplexJumpScopes(Label *target, size_t topContext, size_t bottomContext)
{
    // Contexts are indexes into m_scopeContextStack; topContext is the innermost, bottomContext the
    // first one that stays.
    while (topContext > bottomContext) {
        int nNormalScopes = 0;
        while (topContext > bottomContext && !m_scopeContextStack[topContext - 1].isFinallyBlock) {
            --topContext;
            ++nNormalScopes;
        }
        if (nNormalScopes) {
            int begin = static_cast<int>(currentOffset());
            emitOpcode(op_jump_popping_scopes);
            emitOperand(nNormalScopes);
            // The last run of scopes jumps straight to the target. Before a finally block, the
            // jump goes merely to the next instruction and serves just to pop.
            if (topContext == bottomContext) {
                emitOperand(target->bind(begin, begin + 2));
                return;
            }
            LabelRef nextInsn = newLabel();
            emitOperand(nextInsn->bind(begin, begin + 2));
            emitLabel(nextInsn.get());
        }
        while (topContext > bottomContext && m_scopeContextStack[topContext - 1].isFinallyBlock) {
            const ControlFlowContext &context = m_scopeContextStack[topContext - 1];
            emitJumpSubroutine(context.returnAddressRegister, context.finallyLabel);
            --topContext;
        }
    }
    emitJump(target);
}

// Jumps to a label at an outer scope depth, leaving the contexts in between. A finally block
// anywhere on the stack selects the complex form, even when none lies on the way; with plain
// scopes only, that form emits the same single instruction.
Label *BytecodeGenerator::emitJumpScopes(Label *target, int targetScopeDepth)
{
    ASSERT(scopeDepth() - targetScopeDepth >= 0);
    ASSERT(target->isForward());
    size_t scopeDelta = scopeDepth() - targetScopeDepth;
    if (!scopeDelta)
        return emitJump(target);
    if (m_finallyDepth) {
        emitComplexJumpScopes(target, m_scopeContextStack.size(), m_scopeContextStack.size() - scopeDelta);
        return target;
    }
    int begin = static_cast<int>(currentOffset());
    emitOpcode(op_jump_popping_scopes);
    emitOperand(static_cast<int32_t>(scopeDelta));
    emitOperand(target->bind(begin, begin + 2));
    return target;
}

RegisterID *BytecodeGenerator::emitGetPropertyNames(RegisterID *dst, RegisterID *base, RegisterID *index,
                                                    RegisterID *size, Label *breakTarget)
{
    // The label comes behind the opcode and four registers, hence begin + 5. emitNextPropertyName
    // has one register more and uses begin + 6; these positions must change together with the
    // operands.
    int begin = static_cast<int>(currentOffset());
    emitOpcode(op_enum_begin);
    emitOperand(dst->index());
    emitOperand(base->index());
    emitOperand(index->index());
    emitOperand(size->index());
    emitOperand(breakTarget->bind(begin, begin + 5));
    return dst;
}

RegisterID *BytecodeGenerator::emitNextPropertyName(RegisterID *dst, RegisterID *base, RegisterID *index,
                                                    RegisterID *size, RegisterID *iter, Label *target)
{
    int begin = static_cast<int>(currentOffset());
    emitOpcode(op_enum_next);
    emitOperand(dst->index());
    emitOperand(base->index());
    emitOperand(index->index());
    emitOperand(size->index());
    emitOperand(iter->index());
    emitOperand(target->bind(begin, begin + 6));
    return dst;
}

// start and end must be placed already, because their locations are stored right away. The
// handler's entry is the op_catch_take emitted next. Its depth adds the scopes pushed by this code
// to the base depth of an eval, so it describes the chain in force at this point.
RegisterID *BytecodeGenerator::emitCatch(RegisterID *targetRegister, Label *start, Label *end)
{
    HandlerInfo info{start->location(), end->location(), static_cast<int32_t>(currentOffset()),
                     m_dynamicScopeDepth + m_baseScopeDepth};
    m_codeBlock->addExceptionHandler(info);
    emitOpcode(op_catch_take);
    emitOperand(targetRegister->index());
    return targetRegister;
}

// The context is entered on the stack so that jumps out of the scope pop it. The arguments object
// is made before the push, because inside the scope names may be looked up at run time, past
// registerFor, which would otherwise see to it.
RegisterID *BytecodeGenerator::emitPushScope(RegisterID *scope)
{
    m_scopeContextStack.push_back(ControlFlowContext{false, nullptr, nullptr});
    ++m_dynamicScopeDepth;
    createArgumentsIfNecessary();
    emitUnaryNoDstOp(op_scope_push, scope);
    return scope;
}

void BytecodeGenerator::emitPopScope()
{
    ASSERT(!m_scopeContextStack.empty() && !m_scopeContextStack.back().isFinallyBlock);
    emitOpcode(op_scope_pop);
    m_scopeContextStack.pop_back();
    --m_dynamicScopeDepth;
}

void BytecodeGenerator::emitPushNewScope(RegisterID *dst, const Identifier &property, RegisterID *value)
{
    m_scopeContextStack.push_back(ControlFlowContext{false, nullptr, nullptr});
    ++m_dynamicScopeDepth;
    createArgumentsIfNecessary();
    emitOpcode(op_scope_push_named);
    emitOperand(dst->index());
    emitOperand(addConstant(property));
    emitOperand(value->index());
}

void BytecodeGenerator::emitDebugHook(DebugHookID debugHookID, int firstLine, int lastLine)
{
    if (!m_shouldEmitDebugHooks)
        return;
    emitOpcode(op_debug_event);
    emitOperand(debugHookID);
    emitOperand(firstLine);
    emitOperand(lastLine);
}

// The loop stays in force for emitGetByVal until its entry is popped, and nested loops are found
// before the ones around them.
void BytecodeGenerator::pushOptimisedForIn(RegisterID *expectedSubscript, RegisterID *iter, RegisterID *index,
                                           RegisterID *property)
{
    m_forInContextStack.push_back(ForInContext{expectedSubscript, iter, index, property});
}

// Label scopes are released lazily, when no references are left, and only from the end. The
// searches below call this first, so that a finished loop is not taken for a target.
void BytecodeGenerator::releaseLabelScopes()
{
    while (!m_labelScopes.isEmpty() && !m_labelScopes.last().refCount())
        m_labelScopes.removeLast();
}

LabelScopeRef BytecodeGenerator::newLabelScope(LabelScope::Type type, const Identifier *name)
{
    releaseLabelScopes();
    LabelRef breakLabel = newLabel();
    LabelRef continueLabel;
    if (type == LabelScope::LoopScope)
        continueLabel = newLabel();
    m_labelScopes.append(type, name, scopeDepth(), breakLabel.get(), continueLabel.get());
    return &m_labelScopes.last();
}

// Without a name, the innermost scope that is more than a label is the target; with one, the scope
// that carries it. Null means there is no such target, and the caller has to deal with that.
LabelScope *BytecodeGenerator::breakTarget(const Identifier &name)
{
    releaseLabelScopes();
    if (m_labelScopes.isEmpty())
        return nullptr;
    if (name.isEmpty()) {
        for (size_t i = m_labelScopes.size(); i > 0; --i) {
            LabelScope *scope = &m_labelScopes[i - 1];
            if (scope->type() != LabelScope::LabelledScope)
                return scope;
        }
        return nullptr;
    }
    for (size_t i = m_labelScopes.size(); i > 0; --i) {
        LabelScope *scope = &m_labelScopes[i - 1];
        if (scope->name() && *scope->name() == name)
            return scope;
    }
    return nullptr;
}

LabelScope *BytecodeGenerator::continueTarget(const Identifier &name)
{
    releaseLabelScopes();
    if (m_labelScopes.isEmpty())
        return nullptr;
    if (name.isEmpty()) {
        for (size_t i = m_labelScopes.size(); i > 0; --i) {
            LabelScope *scope = &m_labelScopes[i - 1];
            if (scope->type() == LabelScope::LoopScope)
                return scope;
        }
        return nullptr;
    }
    // Where a label is a scope of its own around the loop, the walk must remember the last loop it
    // passed. For a: while (x) while (y) continue a; the stack is label, outer loop, inner loop;
    // result becomes the inner loop, then the outer one, and is answered when the label is
    // reached.
    LabelScope *result = nullptr;
    for (size_t i = m_labelScopes.size(); i > 0; --i) {
        LabelScope *scope = &m_labelScopes[i - 1];
        if (scope->type() == LabelScope::LoopScope)
            result = scope;
        if (scope->name() && *scope->name() == name)
            return result;
    }
    return nullptr;
}

// Emits the switch with zeros for its table index and default offset and remembers its position
// for endSwitch. The array is indexed by SwitchType and must follow the order of that enumeration.
// Switches can nest, hence the stack.
void BytecodeGenerator::beginSwitch(RegisterID *scrutinee, SwitchInfo::SwitchType type)
{
    m_switchContextStack.push_back(SwitchInfo{currentOffset(), type});
    static const OpcodeID opcodes[] = {op_switch_integer, op_switch_integer, op_switch_char, op_switch_text};
    emitOpcode(opcodes[type]);
    emitOperand(0); // table index
    emitOperand(0); // default offset
    emitOperand(scrutinee->index());
}

// Completes the innermost open switch and builds its table, with offsets that count from the
// switch instruction. The case labels must be placed by now: their offsets are copied into the
// table, not the stream, so a location found later would not reach them.
void BytecodeGenerator::endSwitch(uint32_t clauseCount, LabelRef *labels, ExpressionNode **nodes,
                                  Label *defaultLabel, int32_t min, int32_t max)
{
    SwitchInfo switchInfo = m_switchContextStack.back();
    m_switchContextStack.pop_back();
    int32_t switchAddress = static_cast<int32_t>(switchInfo.bytecodeOffset);
    std::vector<Instruction> &code = instructions();
    code[switchAddress + 2] =
        Instruction(static_cast<int32_t>(defaultLabel->bind(switchAddress, switchAddress + 2)));

    switch (switchInfo.switchType) {
    case SwitchInfo::ImmediateSwitch:
    case SwitchInfo::CharacterSwitch: {
        bool isImmediate = switchInfo.switchType == SwitchInfo::ImmediateSwitch;
        size_t tableIndex = isImmediate ? m_codeBlock->numberOfImmediateSwitchJumpTables()
                                        : m_codeBlock->numberOfCharacterSwitchJumpTables();
        code[switchAddress + 1] = Instruction(static_cast<int32_t>(tableIndex));
        SimpleJumpTable &table = isImmediate ? m_codeBlock->addImmediateSwitchJumpTable()
                                             : m_codeBlock->addCharacterSwitchJumpTable();
        table.min = min;
        // One entry for each value from min to max: cases 3, 5 and 7 need five entries, and case 5
        // is at index 2. Zero marks a value without a case; it cannot be a real offset, since the
        // clauses come after the switch. The size is computed in 64 bits because max - min may
        // exceed int32_t.
        table.branchOffsets.assign(static_cast<size_t>(static_cast<int64_t>(max) - min + 1), 0);
        for (uint32_t i = 0; i < clauseCount; ++i) {
            int32_t key;
            if (isImmediate) {
                key = static_cast<int32_t>(static_cast<NumberNode *>(nodes[i])->value());
            } else {
                // The first character alone is the key, so the clauses must be strings of one
                // character.
                key = static_cast<StringNode *>(nodes[i])->value().ustring()[0];
            }
            int32_t &entry = table.branchOffsets[key - min];
            // The first of duplicate cases wins.
            if (!entry)
                entry = labels[i]->bind(switchAddress, switchAddress + 3);
        }
        break;
    }
    case SwitchInfo::StringSwitch: {
        code[switchAddress + 1] =
            Instruction(static_cast<int32_t>(m_codeBlock->numberOfStringSwitchJumpTables()));
        // Strings have no range, so min and max are not used here, and repeated cases are left to
        // the table's add.
        StringJumpTable &table = m_codeBlock->addStringSwitchJumpTable();
        for (uint32_t i = 0; i < clauseCount; ++i)
            table.add(static_cast<StringNode *>(nodes[i])->value().ustring(),
                      labels[i]->bind(switchAddress, switchAddress + 3));
        break;
    }
    }
}

} // namespace VS
