// `vscript --dump-ast [--positions] [--functions] FILE`: parses FILE (UTF-8) as a program and
// prints its syntax tree. --positions adds the error positions of nodes that can throw;
// --functions also parses every function body again from its source range and prints that tree.
// A syntax error prints "FILE:LINE: Parse error" on standard error and exits with 1; an unreadable
// file exits with 2.

#include "JSGlobalData.h"
#include "NodeDumper.h"
#include "Nodes.h"
#include "Parser.h"
#include "ParserContext.h"
#include "ShellCommand.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace VS;

bool readFile(const char *fileName, std::string &contents)
{
    FILE *file = std::fopen(fileName, "rb");
    if (!file)
        return false;
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        contents.append(buffer, count);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// UTF-8 to UTF-16, leniently: a byte that starts no valid sequence stands for itself, and an
// encoded surrogate becomes that lone code unit, so that test files can hold any code unit.
std::vector<UChar> decodeUTF8(const std::string &text)
{
    std::vector<UChar> out;
    out.reserve(text.size());
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *end = p + text.size();
    while (p < end) {
        unsigned lead = *p;
        size_t length = lead < 0x80         ? 1
                        : (lead >> 5) == 6  ? 2
                        : (lead >> 4) == 14 ? 3
                        : (lead >> 3) == 30 ? 4
                                            : 0;
        if (length == 0 || static_cast<size_t>(end - p) < length) {
            out.push_back(static_cast<UChar>(lead));
            ++p;
            continue;
        }
        unsigned c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = true;
        for (size_t i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (!valid || c > 0x10FFFF) {
            out.push_back(static_cast<UChar>(lead));
            ++p;
            continue;
        }
        p += length;
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<UChar>(0xD800 | (c >> 10)));
            out.push_back(static_cast<UChar>(0xDC00 | (c & 0x3FF)));
        } else {
            out.push_back(static_cast<UChar>(c));
        }
    }
    return out;
}

int runDumpAst(int argc, char **argv)
{
    NodeDumper::Options options;
    bool reparseFunctions = false;
    const char *fileName = nullptr;
    int fileCount = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--positions") == 0)
            options.positions = true;
        else if (std::strcmp(argv[i], "--functions") == 0)
            reparseFunctions = true;
        else
            fileName = argv[i], ++fileCount;
    }
    if (fileCount != 1) {
        std::fprintf(stderr, "usage: vscript --dump-ast [--positions] [--functions] FILE\n");
        return 2;
    }

    std::string contents;
    if (!readFile(fileName, contents)) {
        std::fprintf(stderr, "vscript: cannot read %s\n", fileName);
        return 2;
    }
    // Text positions are 32-bit.
    if (contents.size() > static_cast<size_t>(UStringImpl::maxLength)) {
        std::fprintf(stderr, "vscript: %s is too large\n", fileName);
        return 2;
    }
    std::vector<UChar> characters = decodeUTF8(contents);

    RefPtr<JSGlobalData> globalData = JSGlobalData::create();
    IdentifierTableScope identifierTableScope(globalData->identifierTable);
    int status;
    {
        SourceCode source =
            makeSource(UString(characters.data(), static_cast<int>(characters.size())), UString(fileName), 1);
        int errorLine = -1;
        UString errorMessage;
        RefPtr<ProgramNode> program =
            parserOf(globalData.get())
                .parse<ProgramNode>(globalData.get(), nullptr, nullptr, source, &errorLine, &errorMessage);
        if (!program) {
            std::fprintf(stderr, "%s:%d: %s\n", fileName, errorLine, errorMessage.ascii());
            status = 1;
        } else {
            if (reparseFunctions)
                options.reparseFunctionsWith = globalData.get();
            NodeDumper::dump(*program, options, std::cout);
            std::cout.flush();
            status = std::cout ? 0 : 1;
        }
    }
    // The lexer's keyword table holds identifiers of this engine: release it while the engine lives.
    releaseFrontEnd(globalData.get());
    globalData = nullptr;
    return status;
}

ShellCommand dumpAst("--dump-ast", "[--positions] [--functions] FILE", "print the syntax tree of FILE",
                     runDumpAst);

} // namespace
