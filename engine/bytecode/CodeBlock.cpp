#include "CodeBlock.h"

#include "Executable.h"
#include "JSGlobalObject.h"
#include "MarkStack.h"
#include "PolymorphicAccessStructureList.h"
#include "ScopeChain.h"
#include "SourceProvider.h"
#include "Structure.h"

#include <algorithm>

namespace VS {

void StringJumpTable::add(const UString &text, int32_t offset)
{
    for (const Entry &entry : entries) {
        if (entry.text == text)
            return;
    }
    entries.push_back(Entry{text, OffsetLocation{offset}});
}

// A stored offset is returned even when it is 0, unlike SimpleJumpTable, where 0 marks a gap and
// gives the default.
int32_t StringJumpTable::offsetForValue(const UString &value, int32_t defaultOffset) const
{
    for (const Entry &entry : entries) {
        if (entry.text == value)
            return entry.location.branchOffset;
    }
    return defaultOffset;
}

void EvalCodeCache::clear()
{
    m_cache.clear();
}

RefPtr<EvalExecutable> EvalCodeCache::get(ExecState *exec, const UString &source,
                                          const ScopeChain &scopeChain, JSValue &exception,
                                          Debugger *debugger)
{
    // Only code running directly in an activation or the global object may share an executable:
    // an eval compiled under a catch or function-name scope bakes that scope's depth into its
    // handlers, which would be wrong for the next caller.
    bool cacheable =
        source.size() <= maxCacheableSourceLength && scopeChain.links().front().isActivationOrGlobalObject();
    if (cacheable) {
        for (const auto &entry : m_cache) {
            if (entry.first == source)
                return entry.second;
        }
    }

    RefPtr<EvalExecutable> evalExecutable = EvalExecutable::create(exec->globalData().runtimeSource(source));
    if (JSObject *error = evalExecutable->compile(exec, scopeChain, debugger)) {
        exception = JSValue(error);
        return RefPtr<EvalExecutable>();
    }
    if (cacheable && m_cache.size() < maxCacheEntries)
        m_cache.emplace_back(source, evalExecutable);
    return evalExecutable;
}

CodeBlock::CodeBlock(ScriptExecutable *owner, CodeType codeType, RefPtr<SourceProvider> source,
                     unsigned sourceOffset, SymbolTable *symbolTable, bool ownsSymbolTable)
    : m_ownerExecutable(owner), m_codeType(codeType), m_source(std::move(source)),
      m_sourceOffset(sourceOffset), m_symbolTable(symbolTable), m_ownsSymbolTable(ownsSymbolTable),
      m_exceptionInfo(new ExceptionInfo)
{
}

CodeBlock::~CodeBlock()
{
    // The recorded offsets index m_instructions and must name the first word of an instruction,
    // since derefStructures() reads the opcode there. An instruction still in its uncached form
    // matches no case and releases nothing.
    for (unsigned offset : m_globalResolveInstructions)
        derefStructures(&m_instructions[offset]);
    for (unsigned offset : m_propertyAccessInstructions)
        derefStructures(&m_instructions[offset]);
    if (m_ownsSymbolTable)
        delete m_symbolTable;
}

namespace {

Structure *structureIn(const Instruction &word)
{
    return reinterpret_cast<Structure *>(word.cell);
}
StructureChain *chainIn(const Instruction &word)
{
    return reinterpret_cast<StructureChain *>(word.cell);
}

} // namespace

// The opcode decides which operand words hold structures and which hold a chain, so the cached
// opcode and its operands must be in place before this call. Each case here needs its exact mirror
// in derefStructures(), or counts leak or drop too far. Polymorphic lists and global lookups are
// not counted here.
void CodeBlock::refStructures(Instruction *vPC) const
{
    switch (opcodeIDFor(vPC[0].opcode)) {
    case op_prop_read_own_cached:
    case op_prop_write_existing_cached:
        structureIn(vPC[4])->ref();
        break;
    case op_prop_read_proto_cached:
        structureIn(vPC[4])->ref();
        structureIn(vPC[5])->ref();
        break;
    case op_prop_read_chain_cached:
        structureIn(vPC[4])->ref();
        chainIn(vPC[5])->ref();
        break;
    case op_prop_write_adding_cached:
        structureIn(vPC[4])->ref();
        structureIn(vPC[5])->ref();
        chainIn(vPC[6])->ref();
        break;
    default:
        break;
    }
}

void CodeBlock::derefStructures(Instruction *vPC) const
{
    switch (opcodeIDFor(vPC[0].opcode)) {
    case op_prop_read_own_cached:
    case op_prop_write_existing_cached:
        structureIn(vPC[4])->deref();
        break;
    case op_prop_read_proto_cached:
        structureIn(vPC[4])->deref();
        structureIn(vPC[5])->deref();
        break;
    case op_prop_read_chain_cached:
        structureIn(vPC[4])->deref();
        chainIn(vPC[5])->deref();
        break;
    case op_prop_write_adding_cached:
        structureIn(vPC[4])->deref();
        structureIn(vPC[5])->deref();
        chainIn(vPC[6])->deref();
        break;
    case op_name_lookup_global:
        // Installed by the global lookup itself; only released here.
        if (vPC[4].cell)
            structureIn(vPC[4])->deref();
        break;
    case op_prop_read_own_polymorphic:
    case op_prop_read_proto_polymorphic:
    case op_prop_write_polymorphic:
        // The list goes with its references; the cache word must not keep pointing at it.
        if (PolymorphicAccessStructureList *list = vPC[4].polymorphicStructures) {
            list->derefStructures(static_cast<int>(vPC[5].operand));
            delete list;
            vPC[4].polymorphicStructures = nullptr;
        }
        break;
    default:
        break;
    }
}

bool CodeBlock::hasGlobalResolveInstructionAtBytecodeOffset(unsigned offset) const
{
    // Binary search needs ascending offsets, and addGlobalResolveInstruction() only appends, so
    // callers must record them in increasing order.
    return std::binary_search(m_globalResolveInstructions.begin(), m_globalResolveInstructions.end(), offset);
}

// The returned index is the one functionDecl() takes. It stays valid because entries are only ever
// appended.
unsigned CodeBlock::addFunctionDecl(RefPtr<FunctionExecutable> executable)
{
    m_functionDecls.push_back(std::move(executable));
    return static_cast<unsigned>(m_functionDecls.size() - 1);
}

unsigned CodeBlock::addFunctionExpr(RefPtr<FunctionExecutable> executable)
{
    m_functionExprs.push_back(std::move(executable));
    return static_cast<unsigned>(m_functionExprs.size() - 1);
}

unsigned CodeBlock::addRegExp(RefPtr<RegExp> regexp)
{
    RareData &rareData = createRareDataIfNecessary();
    rareData.regexps.push_back(std::move(regexp));
    return static_cast<unsigned>(rareData.regexps.size() - 1);
}

// The scan stops at the first match, so where ranges nest, the inner one must be stored first.
// With [10, 20] stored before [0, 50], offset 20 gives the first handler and 21 the second.
const HandlerInfo *CodeBlock::handlerForBytecodeOffset(unsigned offset) const
{
    if (!m_rareData)
        return nullptr;
    for (const HandlerInfo &handler : m_rareData->exceptionHandlers) {
        if (static_cast<unsigned>(handler.start) <= offset && offset <= static_cast<unsigned>(handler.end))
            return &handler;
    }
    return nullptr;
}

// The reference points into a vector, so adding another table of the same kind may move the
// storage and invalidate it. Fill the table before adding the next, or fetch it again by index.
// The same holds for the two functions below.
SimpleJumpTable &CodeBlock::addImmediateSwitchJumpTable()
{
    RareData &rareData = createRareDataIfNecessary();
    rareData.immediateSwitchJumpTables.emplace_back();
    return rareData.immediateSwitchJumpTables.back();
}

SimpleJumpTable &CodeBlock::addCharacterSwitchJumpTable()
{
    RareData &rareData = createRareDataIfNecessary();
    rareData.characterSwitchJumpTables.emplace_back();
    return rareData.characterSwitchJumpTables.back();
}

StringJumpTable &CodeBlock::addStringSwitchJumpTable()
{
    RareData &rareData = createRareDataIfNecessary();
    rareData.stringSwitchJumpTables.emplace_back();
    return rareData.stringSwitchJumpTables.back();
}

CodeBlock::RareData &CodeBlock::createRareDataIfNecessary()
{
    if (!m_rareData)
        m_rareData.reset(new RareData);
    return *m_rareData;
}

bool CodeBlock::reparseForExceptionInfoIfNecessary(ExecState *, const ScopeChain &scopeChain)
{
    if (m_exceptionInfo)
        return true;
    if (!m_ownerExecutable)
        return false;

    // The chain the code was compiled for: the running chain less the scopes the code itself
    // pushed; function code also had no activation of its own yet.
    ScopeChain compileChain = scopeChain;
    // An eval with a local depth of 3 and a base depth of 1 drops 2 scopes, keeping the one it was
    // compiled under. A function with a local depth of 0 still drops 1, its own activation. The
    // cast relies on EvalCode being used only for EvalCodeBlock objects.
    if (m_needsFullScopeChain) {
        int depth = scopeChain.localDepth();
        if (m_codeType == EvalCode)
            depth -= static_cast<EvalCodeBlock *>(this)->baseScopeDepth();
        if (m_codeType == FunctionCode)
            depth += 1;
        compileChain.dropInnermost(depth);
    }
    // The result is kept, so later queries return at the top. A null result is reported as false
    // and tried again on the next query.
    m_exceptionInfo = m_ownerExecutable->reparseExceptionInfo(m_globalData, compileChain, this);
    return static_cast<bool>(m_exceptionInfo);
}

int CodeBlock::lineNumberForBytecodeOffset(ExecState *exec, const ScopeChain &scopeChain, unsigned offset)
{
    if (!reparseForExceptionInfoIfNecessary(exec, scopeChain) || m_exceptionInfo->lineInfo.empty())
        return m_ownerExecutable ? m_ownerExecutable->lineNo() : 0;
    const std::vector<LineInfo> &lines = m_exceptionInfo->lineInfo;
    auto after =
        std::upper_bound(lines.begin(), lines.end(), offset, [](unsigned value, const LineInfo &info) {
            return value < static_cast<unsigned>(info.instructionOffset);
        });
    if (after == lines.begin())
        return m_ownerExecutable ? m_ownerExecutable->lineNo() : 0;
    return (after - 1)->lineNumber;
}

int CodeBlock::expressionRangeForBytecodeOffset(ExecState *exec, const ScopeChain &scopeChain,
                                                unsigned offset, int &divot, int &startOffset, int &endOffset)
{
    divot = 0;
    startOffset = 0;
    endOffset = 0;
    int line = lineNumberForBytecodeOffset(exec, scopeChain, offset);
    if (!m_exceptionInfo)
        return line;
    const std::vector<ExpressionRangeInfo> &ranges = m_exceptionInfo->expressionInfo;
    auto after = std::upper_bound(
        ranges.begin(), ranges.end(), offset,
        [](unsigned value, const ExpressionRangeInfo &info) { return value < info.instructionOffset; });
    if (after == ranges.begin())
        return line;
    const ExpressionRangeInfo &found = *(after - 1);
    divot = static_cast<int>(found.divotPoint + m_sourceOffset);
    startOffset = found.startOffset;
    endOffset = found.endOffset;
    return line;
}

bool CodeBlock::getByIdExceptionInfoForBytecodeOffset(ExecState *exec, const ScopeChain &scopeChain,
                                                      unsigned offset, OpcodeID &opcodeID)
{
    if (!reparseForExceptionInfoIfNecessary(exec, scopeChain))
        return false;
    const std::vector<GetByIdExceptionInfo> &infos = m_exceptionInfo->getByIdExceptionInfo;
    auto found = std::lower_bound(
        infos.begin(), infos.end(), offset,
        [](const GetByIdExceptionInfo &info, unsigned value) { return info.bytecodeOffset < value; });
    if (found == infos.end() || found->bytecodeOffset != offset)
        return false;
    opcodeID = found->isOpConstruct ? op_construct : op_instance_of;
    return true;
}

// Shrinking may reallocate, so pointers into the instruction stream and references to jump tables
// taken earlier must not be used afterwards.
void CodeBlock::shrinkToFit()
{
    m_instructions.shrink_to_fit();
    m_propertyAccessInstructions.shrink_to_fit();
    m_globalResolveInstructions.shrink_to_fit();
    m_jumpTargets.shrink_to_fit();
    m_identifiers.shrink_to_fit();
    m_constantRegisters.shrink_to_fit();
    m_functionDecls.shrink_to_fit();
    m_functionExprs.shrink_to_fit();
    if (m_exceptionInfo) {
        m_exceptionInfo->expressionInfo.shrink_to_fit();
        m_exceptionInfo->lineInfo.shrink_to_fit();
        m_exceptionInfo->getByIdExceptionInfo.shrink_to_fit();
    }
    if (m_rareData) {
        m_rareData->exceptionHandlers.shrink_to_fit();
        m_rareData->regexps.shrink_to_fit();
        m_rareData->immediateSwitchJumpTables.shrink_to_fit();
        m_rareData->characterSwitchJumpTables.shrink_to_fit();
        m_rareData->stringSwitchJumpTables.shrink_to_fit();
    }
}

// Constants that are not cells need no marking. Structures named by cached instructions are not
// visited, as refStructures() keeps them alive by counting.
void CodeBlock::markAggregate(MarkStack &markStack)
{
    for (JSValue constant : m_constantRegisters) {
        if (constant.isCell())
            markStack.append(constant);
    }
    for (const auto &function : m_functionDecls)
        function->markAggregate(markStack);
    for (const auto &function : m_functionExprs)
        function->markAggregate(markStack);
    for (JSCell *cell : m_embeddedCells)
        markStack.append(cell);
}

GlobalCodeBlock::GlobalCodeBlock(ScriptExecutable *owner, CodeType codeType, RefPtr<SourceProvider> source,
                                 unsigned sourceOffset, JSGlobalObject *globalObject,
                                 SymbolTable *globalSymbolTable)
    : CodeBlock(owner, codeType, std::move(source), sourceOffset,
                globalSymbolTable ? globalSymbolTable : new SymbolTable, !globalSymbolTable),
      m_globalObject(globalObject)
{
    if (m_globalObject)
        m_globalObject->codeBlocks().insert(this);
}

GlobalCodeBlock::~GlobalCodeBlock()
{
    // After clearGlobalObject() the pointer is null, which keeps this from reaching into a global
    // object that is already gone.
    if (m_globalObject)
        m_globalObject->codeBlocks().erase(this);
}

ProgramCodeBlock::ProgramCodeBlock(ScriptExecutable *owner, JSGlobalObject *globalObject,
                                   SymbolTable *globalSymbolTable, RefPtr<SourceProvider> source)
    : GlobalCodeBlock(owner, GlobalCode, std::move(source), 0, globalObject, globalSymbolTable)
{
}

EvalCodeBlock::EvalCodeBlock(ScriptExecutable *owner, JSGlobalObject *globalObject,
                             RefPtr<SourceProvider> source, int baseScopeDepth)
    : GlobalCodeBlock(owner, EvalCode, std::move(source), 0, globalObject, nullptr),
      m_baseScopeDepth(baseScopeDepth)
{
}

EvalCodeBlock::~EvalCodeBlock() = default;

FunctionCodeBlock::FunctionCodeBlock(ScriptExecutable *owner, RefPtr<SourceProvider> source,
                                     unsigned sourceOffset)
    : FunctionCodeBlock(owner, std::move(source), sourceOffset, SharedSymbolTable::create())
{
}

FunctionCodeBlock::FunctionCodeBlock(ScriptExecutable *owner, RefPtr<SourceProvider> source,
                                     unsigned sourceOffset, RefPtr<SharedSymbolTable> symbolTable)
    : CodeBlock(owner, FunctionCode, std::move(source), sourceOffset, symbolTable.get(), false),
      m_sharedSymbolTable(std::move(symbolTable))
{
}

} // namespace VS
