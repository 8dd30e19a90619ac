// `vscript --check FILE...`: checks the syntax of each file without running it.
//
// Prints "FILE: ok" or "FILE:LINE:COLUMN: MESSAGE" per file on standard output. Exit status: 0 when
// every file is a complete program, 1 when one is wrong or ends too early, 2 for bad usage or an
// unreadable file (reported on standard error with the system's reason; the other files are still
// checked).

#include "ShellCommand.h"

#include "vscriptsyntaxcheckresult_p.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool readFile(const char *path, std::string &contents, int &error)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file) {
        error = errno;
        return false;
    }
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        contents.append(buffer, count);
    bool failed = std::ferror(file) != 0;
    error = failed ? errno : 0;
    std::fclose(file);
    // Script text is indexed with 32-bit positions.
    if (!failed && contents.size() > static_cast<size_t>(INT_MAX)) {
        error = EFBIG;
        failed = true;
    }
    return !failed;
}

// The checker leaves the message empty when too many tokens could have followed; a person reading
// the report still wants to be told something.
std::string describe(const VScriptSyntaxCheckResult &result)
{
    VByteArray message = result.errorMessage().toUtf8();
    if (message.size() > 0)
        return std::string(message.constData(), static_cast<size_t>(message.size()));
    if (result.state() == VScriptSyntaxCheckResult::IntermediateState)
        return "Unexpected end of input";
    return "Syntax error";
}

int runCheck(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "vscript: --check needs at least one file\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const char *path = argv[i];
        std::string contents;
        int error = 0;
        if (!readFile(path, contents, error)) {
            std::fprintf(stderr, "vscript: cannot read %s: %s\n", path, std::strerror(error));
            status = 2;
            continue;
        }
        VScriptSyntaxCheckResult result =
            vScriptCheckSyntax(VString::fromUtf8(contents.data(), static_cast<int>(contents.size())));
        if (result.state() == VScriptSyntaxCheckResult::ValidState) {
            std::printf("%s: ok\n", path);
            continue;
        }
        // A regular-expression literal that does not scan leaves no position.
        if (result.errorLineNumber() < 0)
            std::printf("%s: %s\n", path, describe(result).c_str());
        else
            std::printf("%s:%d:%d: %s\n", path, result.errorLineNumber(), result.errorColumnNumber(),
                        describe(result).c_str());
        if (status == 0)
            status = 1;
    }
    std::fflush(stdout);
    return status;
}

ShellCommand checkCommand("--check", "FILE...", "check the syntax of each FILE without running it", runCheck);

} // namespace
