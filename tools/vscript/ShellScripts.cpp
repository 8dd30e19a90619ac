/*
 * Routes script "print" output, loads script files and reports exceptions for the shell's runners.
 * While a PrintToStandardOutput exists, printHandler writes debug messages to standard output and
 * passes the rest to the handler saved in previousHandler. A runner reads a file's bytes, converts
 * them to engine text, evaluates it, then asks for the exception report.
 */
#include "ShellScripts.h"

#include <vscriptengine.h>

#include <cerrno>
#include <cstring>

namespace {

// One slot for the whole program, so keep at most one PrintToStandardOutput alive: a second would
// save printHandler here as its own predecessor.
VMessageHandler previousHandler = nullptr;

void printHandler(VMsgType type, const VMessageLogContext &context, const VString &message)
{
    if (type == VDebugMsg) {
        VByteArray text = message.toLocal8Bit();
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
        std::fputc('\n', stdout);
        // Each line is out before the script goes on, so a run that is killed or crashes still
        // shows everything it printed.
        std::fflush(stdout);
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

PrintToStandardOutput::PrintToStandardOutput()
{
    previousHandler = vInstallMessageHandler(printHandler);
}

PrintToStandardOutput::~PrintToStandardOutput()
{
    vInstallMessageHandler(previousHandler);
}

bool readStream(FILE *file, std::string &contents)
{
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        contents.append(buffer, count);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    return !std::ferror(file);
}

bool readScriptFile(const char *path, std::string &contents)
{
    FILE *file = std::fopen(path, "rb");
    bool read = file && readStream(file, contents);
    // Reported before fclose, which could change errno.
    if (!read)
        std::fprintf(stderr, "vscript: cannot read %s: %s\n", path, std::strerror(errno));
    if (file)
        std::fclose(file);
    return read;
}

VString scriptText(const std::string &contents)
{
    return VString::fromUtf8(contents.data(), static_cast<int>(contents.size()));
}

bool reportUncaughtException(VScriptEngine &engine, const char *fileName, const VScriptValue &result)
{
    if (!engine.hasUncaughtException())
        return false;
    VByteArray text = result.toString().toLocal8Bit();
    std::fprintf(stderr, "%s:%d: %s\n", fileName, engine.uncaughtExceptionLineNumber(), text.constData());
    for (const VString &line : engine.uncaughtExceptionBacktrace())
        std::fprintf(stderr, "    %s\n", line.toLocal8Bit().constData());
    // Cleared last, since the line number and backtrace above are read from the engine's pending
    // exception.
    engine.clearExceptions();
    return true;
}
