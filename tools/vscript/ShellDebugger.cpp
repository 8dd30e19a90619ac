// `vscript --debug FILE...`: a command-line debugger for the programs in FILE..., run in order in
// one engine. It is an engine agent like any host could write: everything it knows comes from the
// agent's notifications and the public embedding interface.
//
// Commands are read at the "(vsdb) " prompt (with line editing on a terminal; from piped input
// too, without prompts), first before the programs start and then whenever execution stops: at a
// breakpoint, after a step, at a `debugger` statement, or at an exception (uncaught ones by
// default). The end of the command input lets the programs run to their end without stopping.

#include "ConsoleLineReader.h"
#include "ShellCommand.h"
#include "ShellScripts.h"

#include <vcoreapplication.h>
#include <vscriptcontext.h>
#include <vscriptcontextinfo.h>
#include <vscriptengine.h>
#include <vscriptengineagent.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char *const helpText =
    "Commands (abbreviations in brackets):\n"
    "  break FILE:LINE | break LINE | break FUNCTION   [b]  stop there\n"
    "  delete N                                        remove breakpoint N\n"
    "  info breakpoints                                list the breakpoints\n"
    "  catch all | catch uncaught | catch none         which exceptions stop (default: uncaught)\n"
    "  run | continue                                  [c]  run to the next stop\n"
    "  step                                            [s]  run to the next statement\n"
    "  next                                            [n]  run to the next statement in this function or "
    "its callers\n"
    "  finish                                               run until this function returns\n"
    "  backtrace                                       [bt] show the frames\n"
    "  frame N                                         [f]  select frame N\n"
    "  print EXPR                                      [p]  evaluate EXPR in the selected frame\n"
    "  info locals                                     the variables of the selected frame\n"
    "  list                                            [l]  the source around the selected frame's line\n"
    "  quit                                            [q]  end the session\n";

// The carriage return counts as blank, so command input with CRLF line ends works too. Text of
// blanks alone gives an empty string.
std::string trimmed(const std::string &text)
{
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string baseName(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool parseNumber(const std::string &text, int &number)
{
    // Only digits pass, so signs and empty text are refused. Nine digits at most keep the value at
    // 999999999 or below, which fits an int, and `number` stays untouched on failure.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return false;
    number = std::atoi(text.c_str());
    return true;
}

// A value as the debugger shows it: strings quoted, everything else in its string form.
std::string describe(const VScriptValue &value)
{
    // The quotes keep the string "5" apart from the number 5; quotes inside the text are not
    // escaped.
    if (!value.isValid())
        return "(no value)";
    if (value.isString())
        return "\"" + value.toString().toStdString() + "\"";
    return value.toString().toStdString();
}

// The engine calls the notification methods while it runs a program, and they decide whether to
// stop. A stop is simply a notification that does not return: stop() reads commands in a loop, and
// the program stands still until that loop ends. The resuming command leaves its intent in m_mode
// and m_resumeDepth, which later notifications compare with m_depth.
class ShellDebugger : public VScriptEngineAgent {
public:
    explicit ShellDebugger(VScriptEngine *engine) : VScriptEngineAgent(engine) {}

    // Reads the commands given before the programs start; false when the session was ended.
    bool prepare()
    {
        // Commands run here with `running` false, so breakpoints and the catch mode can be set
        // while commands that need a frame are refused. A `step` given here makes the first
        // statement of the first program stop. When the input ends, the programs still run, only
        // without stops.
        while (true) {
            std::string line;
            if (!readCommand(line)) {
                m_detached = true;
                return true;
            }
            Resume resume = execute(line, false);
            if (resume == Quit)
                return false;
            if (resume == Resumed)
                return true;
        }
    }

    void scriptLoad(long long id, const VString &program, const VString &fileName,
                    int baseLineNumber) override
    {
        // The text is kept by script id because later notifications carry only the id; matchesFile
        // and printLine look it up here.
        Script &script = m_scripts[id];
        script.fileName = fileName.toStdString();
        script.baseLine = baseLineNumber;
        std::istringstream lines(program.toStdString());
        for (std::string line; std::getline(lines, line);)
            script.lines.push_back(line);
    }

    void functionEntry(long long) override
    {
        // Entries caused by the debugger's own evaluations are ignored here and in functionExit
        // alike, so m_depth stays balanced. Counting them would also leave m_justEntered set for a
        // statement of the program that starts no function.
        if (m_busy)
            return;
        ++m_depth;
        // The next positionChange takes this as the mark of the function's first statement.
        m_justEntered = true;
    }

    void functionExit(long long, const VScriptValue &returnValue) override
    {
        if (m_busy)
            return;
        // The test comes before the decrement, while m_depth still counts the function being left.
        // After `finish` at depth 3, calls at depth 4 come and go unnoticed, and leaving depth 3
        // prints the value. Switching to Step then stops at the next statement reported, normally
        // in the caller.
        if (m_mode == Finish && m_depth == m_resumeDepth) {
            std::printf("Returned %s\n", describe(returnValue).c_str());
            m_mode = Step;
        }
        --m_depth;
    }

    void positionChange(long long scriptId, int lineNumber, int) override
    {
        if (m_busy || m_detached)
            return;
        std::string reason;
        // Breakpoints by name are tested only at the first statement after an entry, so they stop
        // once per call and not at each statement of the body.
        if (m_justEntered) {
            m_justEntered = false;
            std::string name = VScriptContextInfo(engine()->currentContext()).functionName().toStdString();
            for (const Breakpoint &breakpoint : m_breakpoints) {
                // Line breakpoints have an empty `function` and so may unnamed functions; without
                // the test for an empty name the two would match each other.
                if (!name.empty() && breakpoint.function == name) {
                    reason = "Breakpoint " + std::to_string(breakpoint.number) + ", " + name + "()";
                    break;
                }
            }
        }
        if (reason.empty()) {
            // Line breakpoints are looked at whatever the mode is, so they also stop a `next` or
            // `finish` that is still under way.
            for (const Breakpoint &breakpoint : m_breakpoints) {
                if (breakpoint.function.empty() && breakpoint.line == lineNumber &&
                    matchesFile(breakpoint.file, scriptId)) {
                    reason = "Breakpoint " + std::to_string(breakpoint.number);
                    break;
                }
            }
        }
        // After `next` at depth 2, statements of a called function at depth 3 are passed over,
        // while those at depth 2, or at 1 once the function has returned, stop. Continue and
        // Finish do not stop here without a breakpoint.
        if (reason.empty() && !(m_mode == Step || (m_mode == Next && m_depth <= m_resumeDepth)))
            return;
        stop(reason);
    }

    void exceptionThrow(long long, const VScriptValue &exception, bool hasHandler) override
    {
        // The mode plays no part, so an exception can stop the program even after `continue`. With
        // the default setting, one that a handler will catch passes silently.
        if (m_busy || m_detached || m_catchMode == CatchNone || (m_catchMode == CatchUncaught && hasHandler))
            return;
        stop(std::string(hasHandler ? "Exception thrown" : "Uncaught exception") + ": " +
             exception.toString().toStdString());
    }

    bool supportsExtension(Extension extension) const override
    {
        // Goes together with extension(), which stops for this one kind and leaves the result of
        // every call to the base class.
        return extension == DebuggerInvocationExtension;
    }

    VVariant extension(Extension extension, const VVariant &argument) override
    {
        if (extension == DebuggerInvocationExtension && !m_busy && !m_detached)
            stop("debugger statement");
        return VScriptEngineAgent::extension(extension, argument);
    }

private:
    // Finish causes no stop of its own in positionChange; functionExit turns it into Step once the
    // chosen function returns.
    enum Mode { Continue, Step, Next, Finish };
    enum CatchMode { CatchNone, CatchUncaught, CatchAll };
    // What a command means for the loop that read it: Stay asks for the next command, Resumed lets
    // the program go on, and Quit ends the session.
    enum Resume { Stay, Resumed, Quit };

    struct Script {
        std::string fileName;
        // The number of the text's first line: lines[0] is line `baseLine`.
        int baseLine = 1;
        std::vector<std::string> lines;
    };
    // Holds either a file and line or a function name. An empty `function` marks the first kind,
    // and the notifications and location() tell them apart by it.
    struct Breakpoint {
        int number;
        std::string file; // empty: the file of the first program
        int line = 0;
        std::string function; // set for a breakpoint by function name
    };

    bool readCommand(std::string &line)
    {
        // Output of the program and the debugger must be out before the prompt appears or the read
        // blocks.
        std::fflush(stdout);
        if (!m_reader.readLine("(vsdb) ", line))
            return false;
        m_reader.addToHistory(line);
        return true;
    }

    bool matchesFile(const std::string &file, long long scriptId) const
    {
        auto found = m_scripts.find(scriptId);
        if (found == m_scripts.end())
            return false;
        const std::string &name = found->second.fileName;
        // Directories do not tell files apart: a breakpoint at "lib/a.js" also matches a script
        // loaded as "/tmp/a.js".
        return name == file || baseName(name) == file || baseName(name) == baseName(file);
    }

    // Execution stands still here until a command resumes it.
    void stop(const std::string &reason)
    {
        // A frame number counts from the innermost frame of one particular stop, so a selection
        // from an earlier stop means nothing here.
        m_selectedFrame = 0;
        VScriptContextInfo info(engine()->currentContext());
        std::string where = info.fileName().toStdString() + ":" + std::to_string(info.lineNumber());
        std::printf("%s at %s\n", reason.empty() ? "Stopped" : reason.c_str(), where.c_str());
        printLine(info.scriptId(), info.lineNumber(), false);
        while (true) {
            std::string line;
            if (!readCommand(line)) {
                // With no more commands to come, later stops would have nobody to resume them; the
                // flag makes the notifications pass without stopping.
                m_detached = true;
                return;
            }
            Resume resume = execute(line, true);
            if (resume == Quit) {
                std::fflush(stdout);
                std::fflush(stderr);
                // The evaluation is still on the stack below this notification, so the process
                // ends on the spot. _Exit runs no destructors and need not flush the streams,
                // hence the two flushes before it.
                std::_Exit(0);
            }
            if (resume == Resumed)
                return;
        }
    }

    Resume execute(const std::string &text, bool running)
    {
        std::string line = trimmed(text);
        // An empty line repeats the last step or next, even when other commands came in between:
        // after "s" and "print x", Enter steps again. Before any such command it does nothing.
        if (line.empty())
            line = m_lastCommand;
        if (line.empty())
            return Stay;
        // Splits at the first space: "b a.js:3" gives "b" and "a.js:3". Without a space, find
        // returns npos and the whole line is the command.
        std::string command = line.substr(0, line.find(' '));
        std::string argument =
            trimmed(line.size() > command.size() ? line.substr(command.size()) : std::string());
        if (command == "step" || command == "s" || command == "next" || command == "n")
            m_lastCommand = command;

        if (command == "help" || command == "h") {
            std::fputs(helpText, stdout);
            return Stay;
        }
        if (command == "quit" || command == "q")
            return Quit;
        if (command == "break" || command == "b") {
            addBreakpoint(argument);
            return Stay;
        }
        if (command == "delete" || command == "d") {
            deleteBreakpoint(argument);
            return Stay;
        }
        if (command == "catch") {
            if (argument == "all")
                m_catchMode = CatchAll;
            else if (argument == "uncaught")
                m_catchMode = CatchUncaught;
            else if (argument == "none")
                m_catchMode = CatchNone;
            else
                std::printf("Usage: catch all | catch uncaught | catch none\n");
            return Stay;
        }
        if (command == "info" && argument == "breakpoints") {
            listBreakpoints();
            return Stay;
        }
        if (command == "run" || command == "r" || command == "continue" || command == "c")
            return resume(Continue);
        if (command == "step" || command == "s")
            return resume(Step);
        if (command == "next" || command == "n")
            return resume(Next);
        if (command == "finish" || command == "fin") {
            if (!running) {
                std::printf("The program is not running.\n");
                return Stay;
            }
            return resume(Finish);
        }

        // These commands need a stopped program's contexts. They are singled out first so that a
        // misspelled command is reported as unknown even before the programs start.
        bool frameCommand = command == "backtrace" || command == "bt" || command == "where" ||
                            command == "frame" || command == "f" || command == "print" || command == "p" ||
                            command == "list" || command == "l" ||
                            (command == "info" && argument == "locals");
        if (!frameCommand) {
            std::printf("Unknown command \"%s\"; try \"help\".\n", line.c_str());
            return Stay;
        }
        if (!running) {
            std::printf("The program is not running.\n");
            return Stay;
        }
        if (command == "backtrace" || command == "bt" || command == "where")
            backtrace();
        else if (command == "frame" || command == "f")
            selectFrame(argument);
        else if (command == "print" || command == "p")
            print(argument);
        else if (command == "list" || command == "l")
            list();
        else
            printLocals();
        return Stay;
    }

    // Only records the intent; the program moves on when the command loop sees Resumed and
    // returns. Stopped at depth 5 with frame 2 selected, m_resumeDepth becomes 3: `next` then
    // stops at depth 3 or less, and `finish` waits for the exit at exactly 3.
    Resume resume(Mode mode)
    {
        m_mode = mode;
        // Next and finish count from the selected frame's function: frames above it are skipped.
        m_resumeDepth = m_depth - m_selectedFrame;
        return Resumed;
    }

    void addBreakpoint(const std::string &argument)
    {
        Breakpoint breakpoint;
        // The number is taken in advance and given back below when the argument is unusable, so
        // mistakes leave no gaps. Deleting does not lower the count, so a number is not given out
        // twice.
        breakpoint.number = ++m_breakpointCount;
        size_t colon = argument.rfind(':');
        int line = 0;
        if (colon != std::string::npos && parseNumber(argument.substr(colon + 1), line)) {
            breakpoint.file = argument.substr(0, colon);
            breakpoint.line = line;
        } else if (parseNumber(argument, line)) {
            // A bare number means the first program's file, even when execution is stopped in
            // another one.
            breakpoint.file = m_defaultFile;
            breakpoint.line = line;
        } else if (!argument.empty() && argument.find_first_of(" :") == std::string::npos) {
            breakpoint.function = argument;
        } else {
            --m_breakpointCount;
            std::printf("Usage: break FILE:LINE | break LINE | break FUNCTION\n");
            return;
        }
        m_breakpoints.push_back(breakpoint);
        std::printf("Breakpoint %d set at %s\n", breakpoint.number, location(breakpoint).c_str());
    }

    static std::string location(const Breakpoint &breakpoint)
    {
        return breakpoint.function.empty() ? breakpoint.file + ":" + std::to_string(breakpoint.line)
                                           : breakpoint.function + "()";
    }

    void deleteBreakpoint(const std::string &argument)
    {
        int number = 0;
        if (parseNumber(argument, number)) {
            for (auto it = m_breakpoints.begin(); it != m_breakpoints.end(); ++it) {
                if (it->number == number) {
                    // Erasing makes the iterator invalid, so the method returns without going on
                    // with the loop.
                    m_breakpoints.erase(it);
                    std::printf("Deleted breakpoint %d\n", number);
                    return;
                }
            }
        }
        std::printf("No breakpoint %s\n", argument.c_str());
    }

    void listBreakpoints() const
    {
        if (m_breakpoints.empty())
            std::printf("No breakpoints.\n");
        for (const Breakpoint &breakpoint : m_breakpoints)
            std::printf("%d  %s\n", breakpoint.number, location(breakpoint).c_str());
    }

    // The contexts from the innermost (frame 0) outwards.
    std::vector<VScriptContext *> frames() const
    {
        std::vector<VScriptContext *> contexts;
        // The pointers are collected anew for each command, since the chain of contexts changes
        // whenever the program moves on.
        for (VScriptContext *context = engine()->currentContext(); context;
             context = context->parentContext())
            contexts.push_back(context);
        return contexts;
    }

    void backtrace() const
    {
        std::vector<VScriptContext *> contexts = frames();
        for (size_t i = 0; i < contexts.size(); ++i)
            std::printf("%s#%zu  %s\n", static_cast<int>(i) == m_selectedFrame ? "=>" : "  ", i,
                        contexts[i]->toString().toStdString().c_str());
    }

    void selectFrame(const std::string &argument)
    {
        std::vector<VScriptContext *> contexts = frames();
        int number = 0;
        // parseNumber lets no sign through, so only the upper bound needs a test. With three
        // frames, 0 to 2 are accepted; a refused number leaves the selection as it was.
        if (!parseNumber(argument, number) || number >= static_cast<int>(contexts.size())) {
            std::printf("No frame %s; frames go from 0 to %zu.\n", argument.c_str(), contexts.size() - 1);
            return;
        }
        m_selectedFrame = number;
        std::printf("#%d  %s\n", number,
                    contexts[static_cast<size_t>(number)]->toString().toStdString().c_str());
        VScriptContextInfo info(contexts[static_cast<size_t>(number)]);
        printLine(info.scriptId(), info.lineNumber(), false);
    }

    VScriptContext *selectedContext() const
    {
        std::vector<VScriptContext *> contexts = frames();
        // An index beyond the present frames falls back to the innermost one.
        return contexts[static_cast<size_t>(m_selectedFrame) < contexts.size()
                            ? static_cast<size_t>(m_selectedFrame)
                            : 0];
    }

    // Runs `program` in the scope of the selected frame; notifications it causes are not acted on.
    VScriptValue evaluateInFrame(const VString &program, bool &threw)
    {
        VScriptEngine *scriptEngine = engine();
        // While this is set the agent ignores entries, statements and exceptions, so a breakpoint
        // inside a function called by the expression does not open a second prompt within this
        // one.
        m_busy = true;
        VScriptValue result;
        if (m_selectedFrame == 0) {
            // The current context is the stopped frame: the text runs in its scope.
            result = scriptEngine->evaluate(program, VString("<debugger>"));
        } else {
            VScriptContext *frame = selectedContext();
            // The last entry is the global object, so the loop starts one before it and works
            // inwards. With inner, outer and global it pushes outer and then inner, which leaves
            // the innermost scope on top, where names are looked up first. The same number of
            // scopes is popped before the context goes.
            VScriptValueList scopes = frame->scopeChain();
            VScriptContext *context = scriptEngine->pushContext();
            context->setThisObject(frame->thisObject());
            // The global object is the pushed context's own outermost scope already.
            for (int i = scopes.size() - 2; i >= 0; --i)
                context->pushScope(scopes.at(i));
            result = scriptEngine->evaluate(program, VString("<debugger>"));
            for (int i = scopes.size() - 2; i >= 0; --i)
                context->popScope();
            scriptEngine->popContext();
        }
        // The result is then the exception, which print() labels as such. The engine's record must
        // be cleared, or the debugged program would go on with an exception that is not its own.
        threw = scriptEngine->hasUncaughtException();
        if (threw)
            scriptEngine->clearExceptions();
        m_busy = false;
        return result;
    }

    void print(const std::string &expression)
    {
        if (expression.empty()) {
            std::printf("Usage: print EXPR\n");
            return;
        }
        bool threw = false;
        VScriptValue result =
            evaluateInFrame(VString::fromUtf8(expression.data(), static_cast<int>(expression.size())), threw);
        // Turning an object into text can call its own toString, which is script code again, so
        // notifications are held off here too.
        m_busy = true;
        std::string text = describe(result);
        m_busy = false;
        std::printf("%s%s\n", threw ? "Exception: " : "", text.c_str());
    }

    void printLocals()
    {
        VScriptValue variables = selectedContext()->activationObject();
        if (!variables.isObject()) {
            std::printf("No locals.\n");
            return;
        }
        // Stays set until all values are shown, because reading a property can run a getter and
        // describing an object its toString.
        m_busy = true;
        // Own names only: the global frame lists its own globals, not the built-ins it inherits.
        VScriptValue names = engine()
                                 ->evaluate("(function (o) { return Object.getOwnPropertyNames(o); })")
                                 .call(VScriptValue(), VScriptValueList() << variables);
        int count = names.property(VString("length")).toInt32();
        for (int i = 0; i < count; ++i) {
            VString name = names.property(static_cast<quint32>(i)).toString();
            std::string value = describe(variables.property(name));
            std::printf("%s = %s\n", name.toStdString().c_str(), value.c_str());
        }
        // A getter or toString that threw must not leave its exception behind in the stopped
        // program.
        if (engine()->hasUncaughtException())
            engine()->clearExceptions();
        m_busy = false;
        if (!count)
            std::printf("No locals.\n");
    }

    void list()
    {
        VScriptContextInfo info(selectedContext());
        int line = info.lineNumber();
        for (int l = line - 5 < 1 ? 1 : line - 5; l <= line + 5; ++l)
            printLine(info.scriptId(), l, l == line ? 2 : 1);
    }

    // One line of a loaded text: "LINE\tTEXT", marked "=>" when `marked` is 2 and indented when 1;
    // nothing when the text has no such line.
    void printLine(long long scriptId, int line, int marked) const
    {
        // A frame whose script was never loaded here, such as one of a native function, has no
        // text to show.
        auto found = m_scripts.find(scriptId);
        if (found == m_scripts.end())
            return;
        const Script &script = found->second;
        int index = line - script.baseLine;
        if (index < 0 || index >= static_cast<int>(script.lines.size()))
            return;
        std::printf("%s%d\t%s\n",
                    marked == 2   ? "=> "
                    : marked == 1 ? "   "
                                  : "",
                    line, script.lines[static_cast<size_t>(index)].c_str());
    }

public:
    // The file a bare line number refers to.
    void setDefaultFile(const std::string &file) { m_defaultFile = file; }

private:
    ConsoleLineReader m_reader;
    std::map<long long, Script> m_scripts;
    std::vector<Breakpoint> m_breakpoints;
    // The last number given out, not how many breakpoints exist now.
    int m_breakpointCount = 0;
    std::string m_defaultFile;
    std::string m_lastCommand;
    Mode m_mode = Continue;
    CatchMode m_catchMode = CatchUncaught;
    // Functions (and evaluations) entered and not yet left.
    int m_depth = 0;
    // The value of m_depth that Next and Finish compare with; the other modes ignore it.
    int m_resumeDepth = 0;
    // An index into frames(), 0 being the innermost. resume() subtracts it from m_depth.
    int m_selectedFrame = 0;
    bool m_justEntered = false;
    // Set while the debugger itself runs script code, and once the commands have run out.
    bool m_busy = false;
    // Once set it stays set: the rest of the session runs without stops.
    bool m_detached = false;
};

int runDebugger(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "vscript: --debug needs at least one FILE\n");
        return 2;
    }
    VCoreApplication application(argc, argv);
    PrintToStandardOutput printing;
    // All files are read before the engine exists, so an unreadable one ends with status 2 before
    // any program has had an effect.
    std::vector<std::string> programs(static_cast<size_t>(argc - 1));
    for (int i = 1; i < argc; ++i) {
        if (!readScriptFile(argv[i], programs[static_cast<size_t>(i - 1)]))
            return 2;
    }
    int status = 0;
    {
        VScriptEngine engine;
        ShellDebugger *debugger = new ShellDebugger(&engine); // the engine owns it
        debugger->setDefaultFile(argv[1]);
        // The agent is attached before the first evaluation so that it hears of each program's
        // text and can list it. prepare() also comes first, so breakpoints are in place from the
        // first statement on.
        engine.setAgent(debugger);
        if (!debugger->prepare())
            return 0;
        // The programs share the engine and its globals. The first uncaught exception ends the
        // loop, and the programs after it do not run.
        for (int i = 1; i < argc && !status; ++i) {
            VScriptValue result =
                engine.evaluate(scriptText(programs[static_cast<size_t>(i - 1)]), VString(argv[i]), 1);
            std::fflush(stdout);
            if (reportUncaughtException(engine, argv[i], result))
                status = 1;
        }
    }
    std::fflush(stdout);
    return status;
}

const ShellCommand debugCommand("--debug", "FILE...",
                                "run the files under the command-line debugger (type help at its prompt)",
                                runDebugger);

} // namespace
