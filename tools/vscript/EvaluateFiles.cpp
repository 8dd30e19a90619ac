// `vscript FILE...`, `vscript -`, `vscript -e TEXT`, `vscript -p TEXT`: evaluates the programs in
// order in one engine, through the public embedding interface. `--library-path DIR` adds DIR to
// the folders searched for extensions (in the order given); `--import NAME` imports the extension
// NAME at that point (status 1 when it fails). `--timeout MS` ends a program that
// runs longer than MS milliseconds through the engine's abort mechanism (status 1); `--stats`
// prints the engine's heap statistics to standard error at exit. "print" writes its line to standard
// output. Without arguments (the shell starts it only on a terminal) an interactive console reads
// programs line by line, prints each completion value or uncaught exception, and keeps going
// (`vscript -i` starts it after the files, also on piped input); on a terminal the interrupt key
// ends a runaway evaluation there instead of the shell.
// An uncaught exception prints "FILE:LINE: " and the exception's string form, then the
// backtrace, to standard error and ends the run with status 1; an unreadable file or bad usage
// ends it with status 2.

#include "Console.h"
#include "ShellCommand.h"
#include "ShellScripts.h"
#include "vscriptengine_p.h"

#include <vcoreapplication.h>
#include <vevent.h>
#include <vlogging.h>
#include <vobject.h>
#include <vscriptengine.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

int evaluateFiles(int argc, char **argv);

namespace {

// Set by the interrupt key while the console evaluates.
volatile std::sig_atomic_t interruptRequested = 0;

void requestInterrupt(int)
{
    interruptRequested = 1;
}

// Ends the engine's evaluation once it ran for the time limit (0: no limit), or when the interrupt
// key was pressed. The engine delivers the posted event while it evaluates; until then the watch
// posts itself again.
class TimeoutWatch : public VObject {
public:
    TimeoutWatch(VScriptEngine *engine, long milliseconds) : m_engine(engine), m_limit(milliseconds) {}

    void start()
    {
        fired = false;
        interrupted = false;
        m_start = std::chrono::steady_clock::now();
        VCoreApplication::postEvent(this, new VEvent(VEvent::User));
    }
    void stop() { VCoreApplication::removePostedEvents(this); }

    bool event(VEvent *event) override
    {
        if (event->type() != VEvent::User)
            return VObject::event(event);
        if (!m_engine->isEvaluating())
            return true;
        if (interruptRequested) {
            interruptRequested = 0;
            interrupted = true;
            m_engine->abortEvaluation(VScriptValue());
        } else if (m_limit &&
                   std::chrono::steady_clock::now() - m_start >= std::chrono::milliseconds(m_limit)) {
            fired = true;
            m_engine->abortEvaluation(VScriptValue());
        } else {
            VCoreApplication::postEvent(this, new VEvent(VEvent::User));
        }
        return true;
    }

    bool fired = false;
    bool interrupted = false;

private:
    VScriptEngine *m_engine;
    long m_limit;
    std::chrono::steady_clock::time_point m_start;
};

TimeoutWatch *timeoutWatch = nullptr;

// Evaluates `program` under the time limit, if one is set; false (with the message written and the
// engine's exception record cleared) when the limit stopped it.
bool evaluateWithinLimit(VScriptEngine &engine, const VString &program, const char *fileName,
                         VScriptValue &result)
{
    if (timeoutWatch)
        timeoutWatch->start();
    result = engine.evaluate(program, VString(fileName), 1);
    std::fflush(stdout);
    if (timeoutWatch) {
        timeoutWatch->stop();
        if (timeoutWatch->fired || timeoutWatch->interrupted) {
            std::fprintf(stderr, "vscript: %s: evaluation %s\n", fileName,
                         timeoutWatch->fired ? "stopped after the time limit" : "interrupted");
            engine.clearExceptions();
            return false;
        }
    }
    return true;
}

// A console evaluation on a terminal: the interrupt key ends the evaluation, not the shell.
bool evaluateInConsole(VScriptEngine &engine, const VString &program, VScriptValue &result,
                       std::unique_ptr<TimeoutWatch> &watch)
{
    if (!isatty(STDIN_FILENO))
        return evaluateWithinLimit(engine, program, "<console>", result);
    if (!timeoutWatch) {
        watch.reset(new TimeoutWatch(&engine, 0));
        timeoutWatch = watch.get();
    }
    if (engine.processEventsInterval() <= 0)
        engine.setProcessEventsInterval(50);
    struct sigaction interrupt = {}, previous = {};
    interrupt.sa_handler = requestInterrupt;
    sigemptyset(&interrupt.sa_mask);
    interruptRequested = 0;
    sigaction(SIGINT, &interrupt, &previous);
    bool ran = evaluateWithinLimit(engine, program, "<console>", result);
    sigaction(SIGINT, &previous, nullptr);
    interruptRequested = 0;
    return ran;
}

// 0 when the program ran, 1 when it ended with an uncaught exception or ran out of time.
int run(VScriptEngine &engine, const std::string &program, const char *fileName, bool printResult)
{
    VScriptValue result;
    if (!evaluateWithinLimit(engine, scriptText(program), fileName, result))
        return 1;
    if (reportUncaughtException(engine, fileName, result))
        return 1;
    if (printResult) {
        VByteArray text = result.toString().toLocal8Bit();
        std::printf("%s\n", text.constData());
    }
    return 0;
}

// `--import NAME`: 0 when the extension was imported, 1 (with the error written) otherwise.
int importExtension(VScriptEngine &engine, const char *name)
{
    VScriptValue result = engine.importExtension(VString::fromLocal8Bit(name));
    if (!engine.hasUncaughtException())
        return 0;
    std::fprintf(stderr, "vscript: --import %s: %s\n", name, result.toString().toLocal8Bit().constData());
    engine.clearExceptions();
    return 1;
}

} // namespace

// Evaluates the programs named by argv[1...]; then, when `interactive` is set and nothing failed,
// runs the console in the same engine.
static int runShell(int argc, char **argv, bool interactive)
{
    VCoreApplication application(argc, argv);
    int status = 0;
    PrintToStandardOutput printing;
    {
        VScriptEngine engine;
        bool printStatistics = false;
        std::unique_ptr<TimeoutWatch> watch;
        for (int i = 1; i < argc && !status; ++i) {
            const char *argument = argv[i];
            if (!std::strcmp(argument, "--stats")) {
                printStatistics = true;
                continue;
            }
            if (!std::strcmp(argument, "--timeout")) {
                char *end = nullptr;
                long milliseconds = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
                if (i + 1 >= argc || !*argv[i + 1] || *end || milliseconds <= 0) {
                    std::fprintf(stderr, "vscript: --timeout needs a positive number of milliseconds\n");
                    status = 2;
                    break;
                }
                ++i;
                watch.reset(new TimeoutWatch(&engine, milliseconds));
                timeoutWatch = watch.get();
                // Events are looked at a few times within the limit, so the watch ends a
                // runaway program soon after its time is up.
                long interval = milliseconds / 4;
                engine.setProcessEventsInterval(static_cast<int>(interval < 1     ? 1
                                                                 : interval > 100 ? 100
                                                                                  : interval));
                continue;
            }
            if (!std::strcmp(argument, "--library-path") || !std::strcmp(argument, "--import")) {
                if (i + 1 >= argc || !*argv[i + 1]) {
                    std::fprintf(stderr, "vscript: %s needs %s\n", argument,
                                 argument[2] == 'l' ? "a directory" : "an extension name");
                    status = 2;
                    break;
                }
                const char *value = argv[++i];
                if (argument[2] == 'l')
                    VCoreApplication::setLibraryPaths(VCoreApplication::libraryPaths()
                                                      << VString::fromLocal8Bit(value));
                else
                    status = importExtension(engine, value);
                continue;
            }
            if (!std::strcmp(argument, "-e") || !std::strcmp(argument, "-p")) {
                if (i + 1 >= argc) {
                    std::fprintf(stderr, "vscript: %s needs a program text\n", argument);
                    status = 2;
                    break;
                }
                status = run(engine, argv[++i], argument, argument[1] == 'p');
                continue;
            }
            if (argument[0] == '-' && argument[1]) {
                std::fprintf(stderr, "vscript: unknown option %s (see vscript --help)\n", argument);
                status = 2;
                break;
            }
            std::string contents;
            bool fromInput = !std::strcmp(argument, "-");
            FILE *file = fromInput ? stdin : std::fopen(argument, "rb");
            if (!file || !readStream(file, contents)) {
                std::fprintf(stderr, "vscript: cannot read %s: %s\n", fromInput ? "standard input" : argument,
                             std::strerror(errno));
                if (file && !fromInput)
                    std::fclose(file);
                status = 2;
                break;
            }
            if (!fromInput)
                std::fclose(file);
            status = run(engine, contents, fromInput ? "-" : argument, false);
        }
        if (interactive && !status)
            status = runConsole(engine, [&engine, &watch](const VString &text, VScriptValue &result) {
                return evaluateInConsole(engine, text, result, watch);
            });
        timeoutWatch = nullptr;
        if (printStatistics) {
            // The shell links the engine statically and may look at its heap.
            VS::Heap &heap = VScriptEnginePrivate::get(&engine)->globalData->heap;
            VS::Heap::Statistics statistics = heap.statistics();
            std::fprintf(stderr,
                         "heap: %zu bytes in %zu blocks, %zu bytes free, %zu live cells, %zu protected\n",
                         statistics.size, heap.blockCount(), statistics.free, heap.objectCount(),
                         heap.protectedObjectCount());
        }
    }
    std::fflush(stdout);
    return status;
}

int evaluateFiles(int argc, char **argv)
{
    return runShell(argc, argv, argc == 1);
}

namespace {

// `vscript -i [FILE...]`: the console also when standard input is not a terminal, after the files.
int runInteractive(int argc, char **argv)
{
    return runShell(argc, argv, true);
}

const ShellCommand
    interactiveCommand("-i", "[options] [FILE...]",
                       "evaluate the files, then read programs from standard input as the console does",
                       runInteractive);

} // namespace
