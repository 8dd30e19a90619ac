// `vscript --profile[=N] FILE...`: runs the files as the shell does and, at exit, prints to standard
// error one row per function: calls, self time, total time, and the function as "name
// (file:line)", sorted by self time (the N slowest only with =N). Built on the engine agent's
// entry and exit notifications alone.
//
// A function is named by the context of its first statement; calls into host (native) functions
// are counted together as "(native)", and the top level of each file as "(program)". Total time
// counts a recursive function's outermost activations only, so it never exceeds the wall time.

#include "ShellCommand.h"
#include "ShellScripts.h"

#include <vcoreapplication.h>
#include <vscriptcontextinfo.h>
#include <vscriptengine.h>
#include <vscriptengineagent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

typedef std::chrono::steady_clock Clock;

class ShellProfiler : public VScriptEngineAgent {
public:
    explicit ShellProfiler(VScriptEngine *engine) : VScriptEngineAgent(engine) {}

    void scriptLoad(long long id, const VString &, const VString &fileName, int baseLineNumber) override
    {
        m_scripts[id] = fileName.toStdString() + ":" + std::to_string(baseLineNumber);
    }

    void functionEntry(long long scriptId) override
    {
        Activation activation;
        activation.scriptId = scriptId;
        if (scriptId == -1)
            activation.function = enter("(native)");
        activation.start = Clock::now();
        m_stack.push_back(activation);
    }

    void positionChange(long long, int, int) override
    {
        if (m_stack.empty() || m_stack.back().function)
            return;
        VScriptContextInfo info(engine()->currentContext());
        std::string name = info.functionName().toStdString();
        std::string label;
        if (info.functionStartLineNumber() == -1 && name.empty())
            label = "(program) (" + m_scripts[m_stack.back().scriptId] + ")";
        else
            label = (name.empty() ? std::string("(anonymous)") : name) + " (" +
                    info.fileName().toStdString() + ":" + std::to_string(info.functionStartLineNumber()) +
                    ")";
        m_stack.back().function = enter(label);
    }

    void functionExit(long long, const VScriptValue &) override
    {
        if (m_stack.empty())
            return;
        Activation activation = m_stack.back();
        m_stack.pop_back();
        double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - activation.start).count();
        // A function without statements never said who it was.
        if (!activation.function)
            activation.function = enter("(no statements) (" + m_scripts[activation.scriptId] + ")");
        Function &function = *activation.function;
        ++function.calls;
        function.selfTime += elapsed - activation.childTime;
        if (--function.active == 0)
            function.totalTime += elapsed;
        if (!m_stack.empty())
            m_stack.back().childTime += elapsed;
    }

    // The table, sorted by self time; `limit` rows at most (0: all).
    void report(FILE *out, size_t limit) const
    {
        std::vector<const Function *> rows;
        for (const auto &entry : m_functions)
            rows.push_back(&entry.second);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Function *a, const Function *b) { return a->selfTime > b->selfTime; });
        if (limit && rows.size() > limit)
            rows.resize(limit);
        std::fprintf(out, "%8s %12s %12s  %s\n", "calls", "self ms", "total ms", "function");
        for (const Function *row : rows)
            std::fprintf(out, "%8lld %12.3f %12.3f  %s\n", row->calls, row->selfTime, row->totalTime,
                         row->label.c_str());
    }

private:
    struct Function {
        std::string label;
        long long calls = 0;
        double selfTime = 0;
        double totalTime = 0;
        // Activations running now (recursion).
        int active = 0;
    };
    struct Activation {
        long long scriptId = -1;
        Function *function = nullptr;
        Clock::time_point start;
        double childTime = 0;
    };

    Function *enter(const std::string &label)
    {
        Function &function = m_functions[label];
        function.label = label;
        ++function.active;
        return &function;
    }

    std::map<long long, std::string> m_scripts;
    // Keyed by label; map nodes stay put, so activations may point at them.
    std::map<std::string, Function> m_functions;
    std::vector<Activation> m_stack;
};

int runProfiler(int argc, char **argv)
{
    size_t limit = 0;
    if (const char *equals = std::strchr(argv[0], '=')) {
        char *end = nullptr;
        long rows = std::strtol(equals + 1, &end, 10);
        if (!equals[1] || *end || rows <= 0) {
            std::fprintf(stderr, "vscript: --profile=N needs a positive number of rows\n");
            return 2;
        }
        limit = static_cast<size_t>(rows);
    }
    if (argc < 2) {
        std::fprintf(stderr, "vscript: --profile needs at least one FILE\n");
        return 2;
    }
    VCoreApplication application(argc, argv);
    PrintToStandardOutput printing;
    int status = 0;
    {
        VScriptEngine engine;
        ShellProfiler *profiler = new ShellProfiler(&engine); // the engine owns it
        engine.setAgent(profiler);
        for (int i = 1; i < argc && !status; ++i) {
            std::string program;
            if (!readScriptFile(argv[i], program)) {
                status = 2;
                break;
            }
            VScriptValue result = engine.evaluate(scriptText(program), VString(argv[i]), 1);
            if (reportUncaughtException(engine, argv[i], result))
                status = 1;
        }
        std::fflush(stdout);
        profiler->report(stderr, limit);
    }
    return status;
}

const ShellCommand
    profileCommand("--profile", "FILE...",
                   "run the files and print calls and times per function; --profile=N keeps the N slowest",
                   runProfiler);

} // namespace
