#ifndef Parser_h
#define Parser_h

// The parse driver. One Parser belongs to each engine; parses never nest, so the single arena is
// empty between parses. A parse runs the generated grammar over one SourceCode; on success the
// arena moves into the new scope node, on failure it is reset. Every syntax or lexical error is
// reported the same way: a null result, the lexer's line, and the message "Parse error"; an early
// error (EarlyErrors.h) with its own line and message.

#include "EarlyErrors.h"
#include "Nodes.h"
#include "ParserArena.h"
#include "SourceCode.h"

namespace VS {

class Debugger;
class ExecState;

// Tells an attached debugger about a parsed program or eval text (successful or not).
void reportSourceParsed(Debugger *, ExecState *, const SourceCode &, int errorLine,
                        const UString &errorMessage);

class Parser {
public:
    Parser() = default;
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;

    template <class ParsedNode>
    RefPtr<ParsedNode> parse(JSGlobalData *, Debugger *, ExecState *, const SourceCode &,
                             int *errorLine = nullptr, UString *errorMessage = nullptr);

    // Called by the grammar when it accepts a program.
    void didFinishParsing(SourceElements *, ParserArenaData<DeclarationStacks::VarStack> *,
                          ParserArenaData<DeclarationStacks::FunctionStack> *, CodeFeatures, int lastLine,
                          int numConstants);

    ParserArena &arena() { return m_arena; }
    EarlyErrors &earlyErrors() { return m_earlyErrors; }

private:
    void parse(JSGlobalData *, bool insideFunction, int *errorLine, UString *errorMessage);

    ParserArena m_arena;
    EarlyErrors m_earlyErrors;
    const SourceCode *m_source = nullptr;
    SourceElements *m_sourceElements = nullptr;
    ParserArenaData<DeclarationStacks::VarStack> *m_varDeclarations = nullptr;
    ParserArenaData<DeclarationStacks::FunctionStack> *m_funcDeclarations = nullptr;
    CodeFeatures m_features = NoFeatures;
    int m_lastLine = 0;
    int m_numConstants = 0;
};

template <class ParsedNode> struct ParsedNodeIsReported {
    static constexpr bool value = true;
};
template <> struct ParsedNodeIsReported<FunctionBodyNode> {
    static constexpr bool value = false;
};
template <class ParsedNode> struct ParsedNodeIsFunctionBody {
    static constexpr bool value = false;
};
template <> struct ParsedNodeIsFunctionBody<FunctionBodyNode> {
    static constexpr bool value = true;
};

template <class ParsedNode>
RefPtr<ParsedNode> Parser::parse(JSGlobalData *globalData, Debugger *debugger, ExecState *debuggerExecState,
                                 const SourceCode &source, int *errorLine, UString *errorMessage)
{
    int localErrorLine;
    UString localErrorMessage;
    if (!errorLine)
        errorLine = &localErrorLine;
    if (!errorMessage)
        errorMessage = &localErrorMessage;

    m_source = &source;
    parse(globalData, ParsedNodeIsFunctionBody<ParsedNode>::value, errorLine, errorMessage);

    RefPtr<ParsedNode> result;
    if (m_sourceElements) {
        result = ParsedNode::create(
            globalData, m_sourceElements, m_varDeclarations ? &m_varDeclarations->data : nullptr,
            m_funcDeclarations ? &m_funcDeclarations->data : nullptr, source, m_features, m_numConstants);
        result->setLoc(source.firstLine(), m_lastLine);
    }

    m_arena.reset();
    m_source = nullptr;
    m_sourceElements = nullptr;
    m_varDeclarations = nullptr;
    m_funcDeclarations = nullptr;

    if (ParsedNodeIsReported<ParsedNode>::value && debugger)
        reportSourceParsed(debugger, debuggerExecState, source, *errorLine, *errorMessage);
    return result;
}

} // namespace VS

#endif // Parser_h
