#ifndef ParserTestSupport_h
#define ParserTestSupport_h

// A fresh engine per test, with helpers that parse a program and answer its dumped tree or the
// error line, and that run the lexer alone over a text.

#include "Grammar.h"
#include "JSGlobalData.h"
#include "Lexer.h"
#include "NodeDumper.h"
#include "Nodes.h"
#include "Parser.h"
#include "ParserArena.h"
#include "ParserContext.h"

#include <gtest/gtest.h>

#include <string>

namespace VS {

class FrontEndTest : public ::testing::Test {
protected:
    // Identifiers leave the current thread's table when they die, so the engine's table is
    // current for the whole test (as the embedding layer's entry scope makes it).
    void SetUp() override
    {
        m_globalData = JSGlobalData::create();
        m_previousIdentifierTable = setCurrentIdentifierTable(m_globalData->identifierTable);
    }
    void TearDown() override
    {
        releaseFrontEnd(m_globalData.get());
        m_globalData = nullptr;
        setCurrentIdentifierTable(m_previousIdentifierTable);
    }

    JSGlobalData *globalData() const { return m_globalData.get(); }
    Parser &parser() const { return parserOf(m_globalData.get()); }
    Lexer &lexer() const { return lexerOf(m_globalData.get()); }

    static UString text(const std::u16string &source)
    {
        return UString(source.data(), static_cast<int>(source.size()));
    }

    struct ParseResult {
        bool ok;
        int errorLine;
        std::string message;
        std::string tree;
    };

    ParseResult parse(const std::u16string &source, int firstLine = 1,
                      NodeDumper::Options options = NodeDumper::Options(), bool dumpTree = true)
    {
        SourceCode code = makeSource(text(source), UString("test.js"), firstLine);
        ParseResult result;
        int errorLine = 0;
        UString errorMessage;
        RefPtr<ProgramNode> program =
            parser().parse<ProgramNode>(globalData(), nullptr, nullptr, code, &errorLine, &errorMessage);
        result.ok = program.get() != nullptr;
        result.errorLine = errorLine;
        result.message = errorMessage.isNull() ? std::string("(null)") : std::string(errorMessage.ascii());
        if (program && dumpTree)
            result.tree = NodeDumper::dump(*program, options);
        return result;
    }

    // The tree without its first line (the program header), for short expectations.
    std::string body(const std::u16string &source)
    {
        ParseResult result = parse(source);
        if (!result.ok)
            return "error at line " + std::to_string(result.errorLine);
        return result.tree.substr(result.tree.find('\n') + 1);
    }

    struct Token {
        int kind;
        VSYYSTYPE value;
        VSYYLTYPE location;
    };

    // Lexes the whole text; the last token is 0 (end) or -1 (error).
    std::vector<Token> lexAll(const SourceCode &code, ParserArena &arena)
    {
        std::vector<Token> tokens;
        lexer().setCode(code, arena);
        while (true) {
            Token token;
            std::memset(&token, 0, sizeof(token));
            token.kind = lexer().lex(&token.value, &token.location);
            tokens.push_back(token);
            if (token.kind <= 0 || tokens.size() > 100000)
                break;
        }
        return tokens;
    }

private:
    RefPtr<JSGlobalData> m_globalData;
    IdentifierTable *m_previousIdentifierTable = nullptr;
};

} // namespace VS

#endif // ParserTestSupport_h
