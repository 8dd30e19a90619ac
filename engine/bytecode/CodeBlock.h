#ifndef CodeBlock_h
#define CodeBlock_h

// The compiled form of one program, eval text or function body: the instruction stream and the
// tables beside it. Instruction offsets, jump offsets and every table entry count instruction
// words, so they are the same on every word size. The position tables (expression ranges, lines,
// instanceof/construct sites) are appended in emission order and so stay sorted by offset;
// function and eval code blocks drop them after generation and have them regenerated, with
// identical offsets, when a position is first needed.

#include "Identifier.h"
#include "Instruction.h"
#include "JSValue.h"
#include "RefPtr.h"
#include "RegExp.h"
#include "SymbolTable.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace VS {

class Debugger;
class EvalExecutable;
class ExecState;
class FunctionExecutable;
class JSGlobalData;
class JSGlobalObject;
class MarkStack;
class ScopeChain;
class ScriptExecutable;
class SourceProvider;

enum CodeType { GlobalCode = 0, EvalCode = 1, FunctionCode = 2 };

// 12 bytes: the offset and the divot in 25 bits each, the start and end offsets in 7 bits each.
struct ExpressionRangeInfo {
    static constexpr uint32_t MaxOffset = (1u << 7) - 1;
    static constexpr uint32_t MaxDivot = (1u << 25) - 1;

    uint32_t instructionOffset : 25;
    uint32_t unused0 : 7;
    uint32_t divotPoint : 25;
    uint32_t startOffset : 7;
    uint32_t endOffset : 7;
    uint32_t unused1 : 25;
};
static_assert(sizeof(ExpressionRangeInfo) == 12, "expression range entries are three words");

struct LineInfo {
    int32_t instructionOffset;
    int32_t lineNumber;
};

struct GetByIdExceptionInfo {
    uint32_t bytecodeOffset : 31;
    uint32_t isOpConstruct : 1;
};

struct ExceptionInfo {
    std::vector<ExpressionRangeInfo> expressionInfo;
    std::vector<LineInfo> lineInfo;
    std::vector<GetByIdExceptionInfo> getByIdExceptionInfo;
};

struct HandlerInfo {
    int32_t start;
    int32_t end;
    int32_t target;
    int32_t scopeDepth;
};

struct SimpleJumpTable {
    std::vector<int32_t> branchOffsets;
    int32_t min = 0;

    int32_t offsetForValue(int32_t value, int32_t defaultOffset) const
    {
        // In 64 bits: the distance between two 32-bit values may not fit in 32.
        int64_t index = static_cast<int64_t>(value) - min;
        if (index >= 0 && static_cast<uint64_t>(index) < branchOffsets.size()) {
            int32_t offset = branchOffsets[static_cast<size_t>(index)];
            if (offset)
                return offset;
        }
        return defaultOffset;
    }
};

struct StringJumpTable {
    struct OffsetLocation {
        int32_t branchOffset;
    };
    // Keyed by content; the entries keep their texts alive.
    struct Entry {
        UString text;
        OffsetLocation location;
    };
    std::vector<Entry> entries;

    // The first entry wins for a repeated text.
    void add(const UString &text, int32_t offset);
    int32_t offsetForValue(const UString &value, int32_t defaultOffset) const;
};

// Source text → eval executable, for the short texts evaluated again and again by one code block.
class EvalCodeCache {
public:
    static constexpr int maxCacheableSourceLength = 255;
    static constexpr size_t maxCacheEntries = 64;

    // Null with `exception` set when the text does not compile. A text compiled here is compiled
    // with the debugger's hooks when one is given. The cached code blocks' constants stay marked
    // through the global object they were compiled for.
    RefPtr<EvalExecutable> get(ExecState *, const UString &source, const ScopeChain &, JSValue &exception,
                               Debugger * = nullptr);
    size_t size() const { return m_cache.size(); }
    void clear();

private:
    std::vector<std::pair<UString, RefPtr<EvalExecutable>>> m_cache;
};

class CodeBlock {
public:
    struct RareData {
        std::vector<HandlerInfo> exceptionHandlers;
        // Compiled when the code was generated; every evaluation of a literal shares its RegExp.
        std::vector<RefPtr<RegExp>> regexps;
        std::vector<SimpleJumpTable> immediateSwitchJumpTables;
        std::vector<SimpleJumpTable> characterSwitchJumpTables;
        std::vector<StringJumpTable> stringSwitchJumpTables;
        EvalCodeCache evalCodeCache;
    };

    CodeBlock(ScriptExecutable *owner, CodeType, RefPtr<SourceProvider>, unsigned sourceOffset, SymbolTable *,
              bool ownsSymbolTable);
    virtual ~CodeBlock();
    CodeBlock(const CodeBlock &) = delete;
    CodeBlock &operator=(const CodeBlock &) = delete;

    int m_numCalleeRegisters = 0;
    int m_numVars = 0;
    int m_numParameters = 0;

    ScriptExecutable *ownerExecutable() const { return m_ownerExecutable; }
    void setGlobalData(JSGlobalData *globalData) { m_globalData = globalData; }
    JSGlobalData *globalData() const { return m_globalData; }

    std::vector<Instruction> &instructions() { return m_instructions; }
    const std::vector<Instruction> &instructions() const { return m_instructions; }

    void setThisRegister(int index) { m_thisRegister = index; }
    int thisRegister() const { return m_thisRegister; }
    void setArgumentsRegister(int index) { m_argumentsRegister = index; }
    int argumentsRegister() const { return m_argumentsRegister; }
    void setActivationRegister(int index) { m_activationRegister = index; }
    int activationRegister() const { return m_activationRegister; }

    void setNeedsFullScopeChain(bool value) { m_needsFullScopeChain = value; }
    bool needsFullScopeChain() const { return m_needsFullScopeChain; }
    void setUsesEval(bool value) { m_usesEval = value; }
    // Compiled with the debug hooks: code regenerated for this block's position tables must be
    // too, whatever debugger is attached by then, or the offsets would not agree.
    void setHasDebugHooks(bool value) { m_hasDebugHooks = value; }
    bool hasDebugHooks() const { return m_hasDebugHooks; }
    bool usesEval() const { return m_usesEval; }
    void setUsesArguments(bool value) { m_usesArguments = value; }
    bool usesArguments() const { return m_usesArguments; }
    void setIsNumericCompareFunction(bool value) { m_isNumericCompareFunction = value; }
    bool isNumericCompareFunction() const { return m_isNumericCompareFunction; }

    CodeType codeType() const { return m_codeType; }
    SourceProvider *source() const { return m_source.get(); }
    unsigned sourceOffset() const { return m_sourceOffset; }

    void addPropertyAccessInstruction(unsigned offset) { m_propertyAccessInstructions.push_back(offset); }
    const std::vector<unsigned> &propertyAccessInstructions() const { return m_propertyAccessInstructions; }
    void addGlobalResolveInstruction(unsigned offset) { m_globalResolveInstructions.push_back(offset); }
    const std::vector<unsigned> &globalResolveInstructions() const { return m_globalResolveInstructions; }
    bool hasGlobalResolveInstructionAtBytecodeOffset(unsigned offset) const;

    void addJumpTarget(unsigned offset) { m_jumpTargets.push_back(offset); }
    unsigned numberOfJumpTargets() const { return static_cast<unsigned>(m_jumpTargets.size()); }
    unsigned lastJumpTarget() const { return m_jumpTargets.back(); }
    const std::vector<unsigned> &jumpTargets() const { return m_jumpTargets; }

    size_t addIdentifier(const Identifier &identifier)
    {
        m_identifiers.push_back(identifier);
        return m_identifiers.size() - 1;
    }
    const Identifier &identifier(int index) const { return m_identifiers[index]; }
    size_t numberOfIdentifiers() const { return m_identifiers.size(); }

    size_t addConstantRegister(JSValue value)
    {
        m_constantRegisters.push_back(value);
        return m_constantRegisters.size() - 1;
    }
    JSValue constantRegister(int index) const { return m_constantRegisters[index]; }
    size_t numberOfConstantRegisters() const { return m_constantRegisters.size(); }

    unsigned addFunctionDecl(RefPtr<FunctionExecutable>);
    FunctionExecutable *functionDecl(int index) const { return m_functionDecls[index].get(); }
    size_t numberOfFunctionDecls() const { return m_functionDecls.size(); }
    unsigned addFunctionExpr(RefPtr<FunctionExecutable>);
    FunctionExecutable *functionExpr(int index) const { return m_functionExprs[index].get(); }
    size_t numberOfFunctionExprs() const { return m_functionExprs.size(); }

    // Cells written into instructions as operands (the global object of a global access, the
    // call / apply functions a spread call is checked against). The code block marks them: a
    // cell it compares against must not be collected and its address reused while the code lives.
    void addEmbeddedCell(JSCell *cell)
    {
        if (cell && std::find(m_embeddedCells.begin(), m_embeddedCells.end(), cell) == m_embeddedCells.end())
            m_embeddedCells.push_back(cell);
    }
    const std::vector<JSCell *> &embeddedCells() const { return m_embeddedCells; }

    unsigned addRegExp(RefPtr<RegExp>);
    RegExp *regexp(int index) const { return m_rareData->regexps[index].get(); }
    size_t numberOfRegExps() const { return m_rareData ? m_rareData->regexps.size() : 0; }

    void addExceptionHandler(const HandlerInfo &handler)
    {
        createRareDataIfNecessary().exceptionHandlers.push_back(handler);
    }
    const std::vector<HandlerInfo> *exceptionHandlers() const
    {
        return m_rareData ? &m_rareData->exceptionHandlers : nullptr;
    }
    // The first handler in table order whose range, both ends included, holds the offset.
    const HandlerInfo *handlerForBytecodeOffset(unsigned offset) const;

    SimpleJumpTable &addImmediateSwitchJumpTable();
    SimpleJumpTable &addCharacterSwitchJumpTable();
    StringJumpTable &addStringSwitchJumpTable();
    size_t numberOfImmediateSwitchJumpTables() const
    {
        return m_rareData ? m_rareData->immediateSwitchJumpTables.size() : 0;
    }
    size_t numberOfCharacterSwitchJumpTables() const
    {
        return m_rareData ? m_rareData->characterSwitchJumpTables.size() : 0;
    }
    size_t numberOfStringSwitchJumpTables() const
    {
        return m_rareData ? m_rareData->stringSwitchJumpTables.size() : 0;
    }
    SimpleJumpTable &immediateSwitchJumpTable(int index)
    {
        return m_rareData->immediateSwitchJumpTables[index];
    }
    SimpleJumpTable &characterSwitchJumpTable(int index)
    {
        return m_rareData->characterSwitchJumpTables[index];
    }
    StringJumpTable &stringSwitchJumpTable(int index) { return m_rareData->stringSwitchJumpTables[index]; }
    EvalCodeCache &evalCodeCache() { return createRareDataIfNecessary().evalCodeCache; }

    SymbolTable &symbolTable() { return *m_symbolTable; }
    const SymbolTable &symbolTable() const { return *m_symbolTable; }

    ExceptionInfo *exceptionInfo() const { return m_exceptionInfo.get(); }
    bool hasExceptionInfo() const { return static_cast<bool>(m_exceptionInfo); }
    std::unique_ptr<ExceptionInfo> extractExceptionInfo() { return std::move(m_exceptionInfo); }
    void clearExceptionInfo() { m_exceptionInfo.reset(); }
    void addExpressionInfo(const ExpressionRangeInfo &info)
    {
        m_exceptionInfo->expressionInfo.push_back(info);
    }
    void addLineInfo(const LineInfo &info) { m_exceptionInfo->lineInfo.push_back(info); }
    void addGetByIdExceptionInfo(const GetByIdExceptionInfo &info)
    {
        m_exceptionInfo->getByIdExceptionInfo.push_back(info);
    }
    const std::vector<LineInfo> &lineInfo() const { return m_exceptionInfo->lineInfo; }
    bool lastLineIs(int line) const
    {
        return !m_exceptionInfo->lineInfo.empty() && m_exceptionInfo->lineInfo.back().lineNumber == line;
    }

    // Regenerates the position tables when they were dropped; `scopeChain` is the chain the code
    // runs in (its local depth decides the chain the code was compiled for).
    bool reparseForExceptionInfoIfNecessary(ExecState *, const ScopeChain &);
    int lineNumberForBytecodeOffset(ExecState *, const ScopeChain &, unsigned offset);
    int expressionRangeForBytecodeOffset(ExecState *, const ScopeChain &, unsigned offset, int &divot,
                                         int &startOffset, int &endOffset);
    bool getByIdExceptionInfoForBytecodeOffset(ExecState *, const ScopeChain &, unsigned offset, OpcodeID &);

    void shrinkToFit();
    void markAggregate(MarkStack &);

    // The references a cached property access holds on structures and structure chains: taken
    // when the interpreter installs a cache, released when it removes one and, for every
    // recorded access and global lookup, when the code block dies.
    void refStructures(Instruction *vPC) const;
    void derefStructures(Instruction *vPC) const;

protected:
    RareData &createRareDataIfNecessary();

private:
    ScriptExecutable *m_ownerExecutable;
    JSGlobalData *m_globalData = nullptr;
    std::vector<Instruction> m_instructions;
    int m_thisRegister = 0;
    int m_argumentsRegister = 0;
    int m_activationRegister = 0;
    bool m_needsFullScopeChain = false;
    bool m_usesEval = false;
    bool m_hasDebugHooks = false;
    bool m_usesArguments = false;
    bool m_isNumericCompareFunction = false;
    CodeType m_codeType;
    RefPtr<SourceProvider> m_source;
    unsigned m_sourceOffset;
    std::vector<unsigned> m_propertyAccessInstructions;
    std::vector<unsigned> m_globalResolveInstructions;
    std::vector<unsigned> m_jumpTargets;
    std::vector<Identifier> m_identifiers;
    std::vector<JSValue> m_constantRegisters;
    std::vector<RefPtr<FunctionExecutable>> m_functionDecls;
    std::vector<RefPtr<FunctionExecutable>> m_functionExprs;
    std::vector<JSCell *> m_embeddedCells;
    SymbolTable *m_symbolTable;
    bool m_ownsSymbolTable;
    std::unique_ptr<ExceptionInfo> m_exceptionInfo;
    std::unique_ptr<RareData> m_rareData;
};

// Program and eval code: the global object it was compiled for marks its constants while both
// live (the code block registers itself there; see JSGlobalObject::codeBlocks).
class GlobalCodeBlock : public CodeBlock {
public:
    GlobalCodeBlock(ScriptExecutable *owner, CodeType, RefPtr<SourceProvider>, unsigned sourceOffset,
                    JSGlobalObject *, SymbolTable *globalSymbolTable);
    ~GlobalCodeBlock() override;
    JSGlobalObject *globalObject() const { return m_globalObject; }
    // Called by the global object's destructor when this code block outlives it.
    void clearGlobalObject() { m_globalObject = nullptr; }

private:
    JSGlobalObject *m_globalObject;
};

class ProgramCodeBlock : public GlobalCodeBlock {
public:
    ProgramCodeBlock(ScriptExecutable *owner, JSGlobalObject *, SymbolTable *globalSymbolTable,
                     RefPtr<SourceProvider>);
};

class EvalCodeBlock : public GlobalCodeBlock {
public:
    EvalCodeBlock(ScriptExecutable *owner, JSGlobalObject *, RefPtr<SourceProvider>, int baseScopeDepth);
    ~EvalCodeBlock() override;
    int baseScopeDepth() const { return m_baseScopeDepth; }
    const std::vector<Identifier> &variables() const { return m_variables; }
    void adoptVariables(std::vector<Identifier> &variables) { m_variables.swap(variables); }

private:
    int m_baseScopeDepth;
    std::vector<Identifier> m_variables;
};

class FunctionCodeBlock : public CodeBlock {
public:
    FunctionCodeBlock(ScriptExecutable *owner, RefPtr<SourceProvider>, unsigned sourceOffset);
    SharedSymbolTable *sharedSymbolTable() const { return m_sharedSymbolTable.get(); }

private:
    FunctionCodeBlock(ScriptExecutable *owner, RefPtr<SourceProvider>, unsigned sourceOffset,
                      RefPtr<SharedSymbolTable>);

    RefPtr<SharedSymbolTable> m_sharedSymbolTable;
};

} // namespace VS

#endif // CodeBlock_h
