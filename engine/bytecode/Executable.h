#ifndef Executable_h
#define Executable_h

// An executable owns the source range of one program, eval text or function body and, once
// compiled, its code block. Compilation is lazy; a function executable parses its body again
// from the source range, because the enclosing parse kept only a placeholder. The parameter count
// is -1 exactly while no code block exists.

#include "CodeBlock.h"
#include "Nodes.h"
#include "RefPtr.h"
#include "SourceCode.h"

#include <memory>

namespace VS {

class Debugger;
class ExecState;
class JSObject;
class ScopeChain;

class ExecutableBase : public RefCounted<ExecutableBase> {
public:
    static constexpr int NUM_PARAMETERS_NOT_COMPILED = -1;

    virtual ~ExecutableBase() = default;
    bool isCompiled() const { return m_numParameters != NUM_PARAMETERS_NOT_COMPILED; }

protected:
    int m_numParameters = NUM_PARAMETERS_NOT_COMPILED;
};

class ScriptExecutable : public ExecutableBase {
public:
    explicit ScriptExecutable(const SourceCode &source) : m_source(source) {}

    // Null unless this is eval code.
    virtual class EvalExecutable *asEvalExecutable() { return nullptr; }

    const SourceCode &source() const { return m_source; }
    intptr_t sourceID() const { return m_source.provider()->asID(); }
    const UString &sourceURL() const { return m_source.provider()->url(); }
    int lineNo() const { return m_firstLine; }
    int lastLine() const { return m_lastLine; }
    CodeFeatures features() const { return m_features; }
    bool usesEval() const { return m_features & FeatureEval; }
    bool usesArguments() const { return m_features & FeatureArguments; }
    bool needsActivation() const
    {
        return m_features & (FeatureEval | FeatureClosure | FeatureWith | FeatureCatch);
    }

    // Fresh position tables for `codeBlock`, made by compiling the source again for the chain the
    // code was compiled for; none for programs, which never drop theirs.
    virtual std::unique_ptr<ExceptionInfo> reparseExceptionInfo(JSGlobalData *, const ScopeChain &,
                                                                CodeBlock *) = 0;

protected:
    void recordParse(CodeFeatures features, int firstLine, int lastLine)
    {
        m_features = features;
        m_firstLine = firstLine;
        m_lastLine = lastLine;
    }

    SourceCode m_source;
    CodeFeatures m_features = 0;
    int m_firstLine = 0;
    int m_lastLine = 0;
};

class ProgramExecutable : public ScriptExecutable {
public:
    static RefPtr<ProgramExecutable> create(const SourceCode &source)
    {
        return adoptRef(new ProgramExecutable(source));
    }
    ~ProgramExecutable() override;

    // Null on success, otherwise a syntax-error object; nothing is compiled then. The debugger
    // (hears of the parse, and makes the code carry debug hooks) is the scope chain's unless given.
    JSObject *compile(ExecState *, const ScopeChain &, Debugger * = nullptr);
    JSObject *checkSyntax(ExecState *);
    ProgramCodeBlock *codeBlock() const { return m_programCodeBlock.get(); }

    std::unique_ptr<ExceptionInfo> reparseExceptionInfo(JSGlobalData *, const ScopeChain &,
                                                        CodeBlock *) override;

private:
    explicit ProgramExecutable(const SourceCode &source) : ScriptExecutable(source) {}

    std::unique_ptr<ProgramCodeBlock> m_programCodeBlock;
};

class EvalExecutable : public ScriptExecutable {
public:
    EvalExecutable *asEvalExecutable() override { return this; }
    static RefPtr<EvalExecutable> create(const SourceCode &source)
    {
        return adoptRef(new EvalExecutable(source));
    }
    ~EvalExecutable() override;

    JSObject *compile(ExecState *, const ScopeChain &, Debugger * = nullptr);
    EvalCodeBlock *codeBlock() const { return m_evalCodeBlock.get(); }

    std::unique_ptr<ExceptionInfo> reparseExceptionInfo(JSGlobalData *, const ScopeChain &,
                                                        CodeBlock *) override;

private:
    explicit EvalExecutable(const SourceCode &source) : ScriptExecutable(source) {}

    std::unique_ptr<EvalCodeBlock> m_evalCodeBlock;
};

class FunctionExecutable : public ScriptExecutable {
public:
    static RefPtr<FunctionExecutable> create(const Identifier &name, const SourceCode &source,
                                             bool forceUsesArguments, RefPtr<FunctionParameters> parameters,
                                             int firstLine, int lastLine)
    {
        return adoptRef(new FunctionExecutable(name, source, forceUsesArguments, std::move(parameters),
                                               firstLine, lastLine));
    }
    // The function of a text made by the Function constructor: the program must be exactly one
    // expression statement holding a function expression. Null otherwise (with the parse error's
    // line and message when the text did not parse).
    static RefPtr<FunctionExecutable> fromGlobalCode(const Identifier &name, ExecState *, Debugger *,
                                                     const SourceCode &, int *errorLine,
                                                     UString *errorMessage);
    ~FunctionExecutable() override;

    const Identifier &name() const { return m_name; }
    size_t parameterCount() const { return m_parameters ? m_parameters->size() : 0; }
    UString paramString() const;
    int variableCount() const { return m_numVariables; }

    // Compiles when necessary; the code block lives as long as the executable or until recompile().
    FunctionCodeBlock &bytecode(ExecState *, const ScopeChain &);
    void compile(ExecState *, const ScopeChain &);
    void recompile();
    FunctionCodeBlock *codeBlock() const { return m_codeBlock.get(); }
    void markAggregate(MarkStack &);

    std::unique_ptr<ExceptionInfo> reparseExceptionInfo(JSGlobalData *, const ScopeChain &,
                                                        CodeBlock *) override;

private:
    FunctionExecutable(const Identifier &name, const SourceCode &source, bool forceUsesArguments,
                       RefPtr<FunctionParameters> parameters, int firstLine, int lastLine)
        : ScriptExecutable(source), m_forceUsesArguments(forceUsesArguments),
          m_parameters(std::move(parameters)), m_name(name)
    {
        m_firstLine = firstLine;
        m_lastLine = lastLine;
    }

    friend std::vector<Instruction> numericCompareFunctionInstructions(JSGlobalData *, const ScopeChain &);
    RefPtr<FunctionBodyNode> parseBody(JSGlobalData *);

    bool m_forceUsesArguments;
    RefPtr<FunctionParameters> m_parameters;
    std::unique_ptr<FunctionCodeBlock> m_codeBlock;
    // Code dropped by recompile() that frames may still be running; kept while the executable lives.
    std::vector<std::unique_ptr<FunctionCodeBlock>> m_retiredCodeBlocks;
    Identifier m_name;
    int m_numVariables = 0;
};

// The instruction words of "(function (v1, v2) { return v1 - v2; })": a function compiling to
// exactly these is marked as a numeric compare function, which array sorting recognises.
std::vector<Instruction> numericCompareFunctionInstructions(JSGlobalData *, const ScopeChain &);

} // namespace VS

#endif // Executable_h
