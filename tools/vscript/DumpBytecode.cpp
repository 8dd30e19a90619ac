// `vscript --dump-bytecode FILE`: compiles FILE (UTF-8) as a program and prints the code of the
// program and of every function in it, with operands, constants, identifiers, handlers and switch
// tables, in a stable form. A syntax error prints "FILE:LINE: Parse error" on standard error and
// exits with 1; an unreadable file exits with 2.

#include "JSGlobalData.h"
#include "ParserContext.h"
#include "ProgramDump.h"
#include "ShellCommand.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace VS;

bool readWholeFile(const char *fileName, std::string &contents)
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

int runDumpBytecode(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vscript --dump-bytecode FILE\n");
        return 2;
    }
    const char *fileName = argv[1];
    std::string contents;
    if (!readWholeFile(fileName, contents)) {
        std::fprintf(stderr, "vscript: cannot read %s\n", fileName);
        return 2;
    }

    RefPtr<JSGlobalData> globalData = JSGlobalData::create();
    int status;
    {
        UString text = UString::createFromUTF8(contents.data(), contents.size());
        ProgramDumpResult result = dumpProgramBytecode(globalData.get(), text, UString(fileName));
        if (!result.parsed) {
            std::fprintf(stderr, "%s:%d: %s\n", fileName, result.errorLine, result.errorMessage.ascii());
            status = 1;
        } else {
            std::fwrite(result.text.data(), 1, result.text.size(), stdout);
            status = 0;
        }
    }
    releaseFrontEnd(globalData.get());
    return status;
}

ShellCommand dumpBytecode("--dump-bytecode", "FILE", "print the bytecode of FILE and of its functions",
                          runDumpBytecode);

} // namespace
