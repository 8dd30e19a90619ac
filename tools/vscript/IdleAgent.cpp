// `vscript --idle-agent FILE...`: runs the files as the shell does with an engine agent attached
// that does nothing, so that the cost of the notifications themselves can be measured.

#include "ShellCommand.h"
#include "ShellScripts.h"

#include <vcoreapplication.h>
#include <vscriptengine.h>
#include <vscriptengineagent.h>

#include <string>

namespace {

int runWithIdleAgent(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    PrintToStandardOutput printing;
    VScriptEngine engine;
    engine.setAgent(new VScriptEngineAgent(&engine)); // the engine owns it
    for (int i = 1; i < argc; ++i) {
        std::string program;
        if (!readScriptFile(argv[i], program))
            return 2;
        VScriptValue result = engine.evaluate(scriptText(program), VString(argv[i]), 1);
        if (reportUncaughtException(engine, argv[i], result))
            return 1;
    }
    return 0;
}

const ShellCommand
    idleAgentCommand("--idle-agent", "FILE...",
                     "run the files with an agent attached that does nothing (measures its cost)",
                     runWithIdleAgent);

} // namespace
