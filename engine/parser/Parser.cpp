#include "Parser.h"

#include "Debugger.h"
#include "Lexer.h"
#include "ParserContext.h"

extern int vsyyparse(void *globalData);

namespace VS {

void Parser::parse(JSGlobalData *globalData, bool insideFunction, int *errorLine, UString *errorMessage)
{
    m_sourceElements = nullptr;
    *errorLine = -1;
    *errorMessage = UString();
    m_earlyErrors.reset(insideFunction);

    Lexer &lexer = lexerOf(globalData);
    lexer.setCode(*m_source, m_arena);

    int parseError = vsyyparse(globalData);
    bool lexError = lexer.hadError();
    int lineNumber = lexer.currentLine();
    lexer.clear();

    if (parseError || lexError) {
        *errorLine = lineNumber;
        *errorMessage = UString("Parse error");
        m_sourceElements = nullptr;
    } else if (m_earlyErrors.hadError()) {
        *errorLine = m_earlyErrors.line();
        *errorMessage = m_earlyErrors.message();
        m_sourceElements = nullptr;
    }
}

void Parser::didFinishParsing(SourceElements *sourceElements,
                              ParserArenaData<DeclarationStacks::VarStack> *varDeclarations,
                              ParserArenaData<DeclarationStacks::FunctionStack> *funcDeclarations,
                              CodeFeatures features, int lastLine, int numConstants)
{
    m_sourceElements = sourceElements;
    m_varDeclarations = varDeclarations;
    m_funcDeclarations = funcDeclarations;
    m_features = features;
    m_lastLine = lastLine;
    m_numConstants = numConstants;
}

void reportSourceParsed(Debugger *debugger, ExecState *exec, const SourceCode &source, int errorLine,
                        const UString &errorMessage)
{
    debugger->sourceParsed(exec, source, errorLine, errorMessage);
}

} // namespace VS
