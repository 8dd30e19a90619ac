#include "Executable.h"

#include "BytecodeGenerator.h"
#include "Error.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "Parser.h"
#include "ParserContext.h"
#include "ScopeChain.h"

namespace VS {

namespace {

JSObject *syntaxErrorFor(ExecState *exec, int errorLine, const UString &errorMessage,
                         const SourceCode &source)
{
    return Error::create(exec, SyntaxError, errorMessage, errorLine, source.provider()->asID(),
                         source.provider()->url());
}

// Callers run this before constructing the generator, so the flags are in place while code is
// emitted. One feature can set several flags: FeatureEval alone turns on both the full scope chain
// and uses-eval.
void setFlagsFromFeatures(CodeBlock &codeBlock, CodeFeatures features)
{
    codeBlock.setNeedsFullScopeChain(features & (FeatureEval | FeatureClosure | FeatureWith | FeatureCatch));
    codeBlock.setUsesEval(features & FeatureEval);
    codeBlock.setUsesArguments(features & FeatureArguments);
}

// Drops a code block whose generation did not finish (std::bad_alloc left it half-built), so
// that the executable compiles afresh next time rather than running it. Declared before the
// generator, so that the block goes only after the generator that refers to it.
template <typename Block> class DropUnlessGenerated {
public:
    explicit DropUnlessGenerated(std::unique_ptr<Block> &block) : m_block(block) {}
    DropUnlessGenerated(const DropUnlessGenerated &) = delete;
    DropUnlessGenerated &operator=(const DropUnlessGenerated &) = delete;
    ~DropUnlessGenerated()
    {
        if (!m_generated)
            m_block.reset();
    }
    void generated() { m_generated = true; }

private:
    std::unique_ptr<Block> &m_block;
    bool m_generated = false;
};

} // namespace

ProgramExecutable::~ProgramExecutable() = default;

JSObject *ProgramExecutable::compile(ExecState *exec, const ScopeChain &scopeChain, Debugger *debugger)
{
    if (!debugger)
        debugger = scopeChain.debugger();
    JSGlobalData *globalData = &exec->globalData();
    int errorLine = -1;
    UString errorMessage;
    RefPtr<ProgramNode> programNode =
        parserOf(globalData)
            .parse<ProgramNode>(globalData, debugger, exec, m_source, &errorLine, &errorMessage);
    if (!programNode)
        return syntaxErrorFor(exec, errorLine, errorMessage, m_source);
    recordParse(programNode->features(), programNode->firstLine(), programNode->lastLine());

    m_programCodeBlock.reset(new ProgramCodeBlock(this, scopeChain.globalObject(),
                                                  scopeChain.globalSymbolTable(), m_source.provider()));
    setFlagsFromFeatures(*m_programCodeBlock, m_features);
    DropUnlessGenerated<ProgramCodeBlock> dropUnlessGenerated(m_programCodeBlock);
    BytecodeGenerator generator(programNode.get(), debugger != nullptr, scopeChain,
                                &m_programCodeBlock->symbolTable(), m_programCodeBlock.get());
    generator.generate();
    dropUnlessGenerated.generated();
    m_numParameters = m_programCodeBlock->m_numParameters;

    programNode->destroyData();
    return nullptr;
}

JSObject *ProgramExecutable::checkSyntax(ExecState *exec)
{
    JSGlobalData *globalData = &exec->globalData();
    int errorLine = -1;
    UString errorMessage;
    RefPtr<ProgramNode> programNode =
        parserOf(globalData)
            .parse<ProgramNode>(globalData, nullptr, nullptr, m_source, &errorLine, &errorMessage);
    if (!programNode)
        return syntaxErrorFor(exec, errorLine, errorMessage, m_source);
    return nullptr;
}

std::unique_ptr<ExceptionInfo> ProgramExecutable::reparseExceptionInfo(JSGlobalData *, const ScopeChain &,
                                                                       CodeBlock *)
{
    // Program code blocks keep their position tables.
    return nullptr;
}

EvalExecutable::~EvalExecutable() = default;

JSObject *EvalExecutable::compile(ExecState *exec, const ScopeChain &scopeChain, Debugger *debugger)
{
    if (!debugger)
        debugger = scopeChain.debugger();
    JSGlobalData *globalData = &exec->globalData();
    int errorLine = -1;
    UString errorMessage;
    RefPtr<EvalNode> evalNode =
        parserOf(globalData).parse<EvalNode>(globalData, debugger, exec, m_source, &errorLine, &errorMessage);
    if (!evalNode)
        return syntaxErrorFor(exec, errorLine, errorMessage, m_source);
    recordParse(evalNode->features(), evalNode->firstLine(), evalNode->lastLine());

    m_evalCodeBlock.reset(
        new EvalCodeBlock(this, scopeChain.globalObject(), m_source.provider(), scopeChain.localDepth()));
    setFlagsFromFeatures(*m_evalCodeBlock, m_features);
    DropUnlessGenerated<EvalCodeBlock> dropUnlessGenerated(m_evalCodeBlock);
    BytecodeGenerator generator(evalNode.get(), debugger != nullptr, scopeChain,
                                &m_evalCodeBlock->symbolTable(), m_evalCodeBlock.get());
    generator.generate();
    dropUnlessGenerated.generated();
    m_numParameters = m_evalCodeBlock->m_numParameters;

    evalNode->destroyData();
    return nullptr;
}

std::unique_ptr<ExceptionInfo> EvalExecutable::reparseExceptionInfo(JSGlobalData *globalData,
                                                                    const ScopeChain &scopeChain,
                                                                    CodeBlock *codeBlock)
{
    RefPtr<EvalNode> evalNode = parserOf(globalData).parse<EvalNode>(globalData, nullptr, nullptr, m_source);
    if (!evalNode)
        return nullptr;
    EvalCodeBlock newCodeBlock(this, scopeChain.globalObject(), m_source.provider(), scopeChain.localDepth());
    setFlagsFromFeatures(newCodeBlock, evalNode->features());
    // With the debug hooks exactly when the first compilation had them: offsets must agree.
    BytecodeGenerator generator(evalNode.get(), codeBlock->hasDebugHooks(), scopeChain,
                                &newCodeBlock.symbolTable(), &newCodeBlock);
    generator.setRegeneratingForExceptionInfo(codeBlock);
    generator.generate();
    return newCodeBlock.extractExceptionInfo();
}

FunctionExecutable::~FunctionExecutable() = default;

RefPtr<FunctionBodyNode> FunctionExecutable::parseBody(JSGlobalData *globalData)
{
    RefPtr<FunctionBodyNode> body =
        parserOf(globalData).parse<FunctionBodyNode>(globalData, nullptr, nullptr, m_source);
    // The enclosing parse validated the body, and source text never changes.
    ASSERT(body);
    if (!body)
        return body;
    if (m_forceUsesArguments)
        body->setUsesArguments();
    body->finishParsing(m_parameters, m_name);
    return body;
}

void FunctionExecutable::compile(ExecState *exec, const ScopeChain &scopeChain)
{
    JSGlobalData *globalData = &exec->globalData();
    RefPtr<FunctionBodyNode> body = parseBody(globalData);
    if (!body)
        return;
    recordParse(body->features(), body->firstLine(), body->lastLine());

    m_codeBlock.reset(
        new FunctionCodeBlock(this, m_source.provider(), static_cast<unsigned>(m_source.startOffset())));
    setFlagsFromFeatures(*m_codeBlock, m_features);
    // The body is parsed without the debugger (it heard of the enclosing parse), but the code
    // carries its hooks.
    DropUnlessGenerated<FunctionCodeBlock> dropUnlessGenerated(m_codeBlock);
    BytecodeGenerator generator(body.get(), scopeChain.debugger() != nullptr, scopeChain,
                                &m_codeBlock->symbolTable(), m_codeBlock.get());
    generator.generate();
    dropUnlessGenerated.generated();
    m_numParameters = m_codeBlock->m_numParameters;
    m_numVariables = m_codeBlock->m_numVars;

    body->destroyData();
}

// Compiles on first use and on the first use after recompile; otherwise exec and scopeChain are
// ignored. recompile moves the block to the retired list instead of freeing it, so a reference
// obtained here outlasts that call.
FunctionCodeBlock &FunctionExecutable::bytecode(ExecState *exec, const ScopeChain &scopeChain)
{
    if (!m_codeBlock)
        compile(exec, scopeChain);
    return *m_codeBlock;
}

void FunctionExecutable::recompile()
{
    // A debugger may drop compiled code from inside a call of this very function: the frames
    // running the old code keep using it until they return.
    if (m_codeBlock)
        m_retiredCodeBlocks.push_back(std::move(m_codeBlock));
    // Nothing is compiled here. The count reads as "not compiled" until the next bytecode call
    // finds m_codeBlock null and compiles again.
    m_numParameters = NUM_PARAMETERS_NOT_COMPILED;
}

void FunctionExecutable::markAggregate(MarkStack &markStack)
{
    if (m_codeBlock)
        m_codeBlock->markAggregate(markStack);
    // Frames may still be running retired blocks, so the cells these refer to must be marked too,
    // or the collector could free values still in use.
    for (const auto &retired : m_retiredCodeBlocks)
        retired->markAggregate(markStack);
}

std::unique_ptr<ExceptionInfo> FunctionExecutable::reparseExceptionInfo(JSGlobalData *globalData,
                                                                        const ScopeChain &scopeChain,
                                                                        CodeBlock *codeBlock)
{
    RefPtr<FunctionBodyNode> body = parseBody(globalData);
    if (!body)
        return nullptr;
    FunctionCodeBlock newCodeBlock(this, m_source.provider(), static_cast<unsigned>(m_source.startOffset()));
    setFlagsFromFeatures(newCodeBlock, body->features());
    BytecodeGenerator generator(body.get(), codeBlock->hasDebugHooks(), scopeChain,
                                &newCodeBlock.symbolTable(), &newCodeBlock);
    generator.setRegeneratingForExceptionInfo(codeBlock);
    generator.setCheckNumericCompare(false);
    generator.generate();
    return newCodeBlock.extractExceptionInfo();
}

// Puts the separator before each name but the first, so two parameters give "a, b" with nothing
// trailing. A missing or empty list gives a text of length zero.
UString FunctionExecutable::paramString() const
{
    std::vector<UChar> text;
    if (m_parameters) {
        for (size_t i = 0; i < m_parameters->size(); ++i) {
            if (i) {
                text.push_back(',');
                text.push_back(' ');
            }
            const Identifier &name = (*m_parameters)[i];
            text.insert(text.end(), name.data(), name.data() + name.size());
        }
    }
    return UString(text.data(), static_cast<int>(text.size()));
}

RefPtr<FunctionExecutable> FunctionExecutable::fromGlobalCode(const Identifier &name, ExecState *exec,
                                                              Debugger *debugger, const SourceCode &source,
                                                              int *errorLine, UString *errorMessage)
{
    JSGlobalData *globalData = &exec->globalData();
    RefPtr<ProgramNode> program =
        parserOf(globalData).parse<ProgramNode>(globalData, debugger, exec, source, errorLine, errorMessage);
    if (!program)
        return RefPtr<FunctionExecutable>();

    StatementNode *exprStatement = program->singleStatement();
    if (!exprStatement || !exprStatement->isExprStatement())
        return RefPtr<FunctionExecutable>();
    ExpressionNode *funcExpr = static_cast<ExprStatementNode *>(exprStatement)->expr();
    if (!funcExpr || !funcExpr->isFuncExprNode())
        return RefPtr<FunctionExecutable>();
    FunctionBodyNode *body = static_cast<FuncExprNode *>(funcExpr)->body();
    return FunctionExecutable::create(name, body->source(), body->usesArguments(), body->parameters(),
                                      body->firstLine(), body->lastLine());
}

std::vector<Instruction> numericCompareFunctionInstructions(JSGlobalData *globalData,
                                                            const ScopeChain &scopeChain)
{
    SourceCode source = makeSource(UString("(function (v1, v2) { return v1 - v2; })"));
    RefPtr<ProgramNode> program =
        parserOf(globalData).parse<ProgramNode>(globalData, nullptr, nullptr, source);
    if (!program)
        return {};
    StatementNode *statement = program->singleStatement();
    FunctionBodyNode *placeholder =
        static_cast<FuncExprNode *>(static_cast<ExprStatementNode *>(statement)->expr())->body();
    RefPtr<FunctionExecutable> executable = FunctionExecutable::create(
        placeholder->ident(), placeholder->source(), placeholder->usesArguments(), placeholder->parameters(),
        placeholder->firstLine(), placeholder->lastLine());
    RefPtr<FunctionBodyNode> body = executable->parseBody(globalData);
    ScopeChain globalOnly(scopeChain.globalObject(), scopeChain.globalSymbolTable());
    FunctionCodeBlock codeBlock(executable.get(), source.provider(),
                                static_cast<unsigned>(placeholder->source().startOffset()));
    setFlagsFromFeatures(codeBlock, body->features());
    BytecodeGenerator generator(body.get(), false, globalOnly, &codeBlock.symbolTable(), &codeBlock);
    generator.setCheckNumericCompare(false);
    generator.generate();
    return codeBlock.instructions();
}

} // namespace VS
