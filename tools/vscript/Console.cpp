/*
 * Runs a read, evaluate and print loop. Each line goes from the reader into the input collector,
 * which hands back a text once it can be evaluated; that text is then run and its outcome printed.
 * The collector's state also selects the prompt.
 */
#include "Console.h"

#include "ConsoleInput.h"
#include "ConsoleLineReader.h"

#include <vscriptengine.h>

#include <cstdio>
#include <string>

namespace {

void evaluateAndShow(VScriptEngine &engine, const ConsoleEvaluator &evaluate, const VString &text)
{
    VScriptValue result;
    if (!evaluate(text, result))
        return;
    // Checked before the result, which holds the exception's text in this case.
    if (engine.hasUncaughtException()) {
        std::printf("Uncaught exception at line %d: %s\n", engine.uncaughtExceptionLineNumber(),
                    result.toString().toLocal8Bit().constData());
        // Otherwise the next text would find this exception still set and report it again.
        engine.clearExceptions();
    } else if (result.isValid() && !result.isUndefined()) {
        std::printf("%s\n", result.toString().toLocal8Bit().constData());
    }
    std::fflush(stdout);
}

} // namespace

int runConsole(VScriptEngine &engine, const ConsoleEvaluator &evaluate)
{
    ConsoleInput input;
    ConsoleLineReader reader;
    std::string line;
    for (;;) {
        if (!reader.readLine(input.isContinuing() ? "... " : "> ", line)) {
            if (input.isContinuing())
                evaluateAndShow(engine, evaluate, input.pending());
            if (reader.showsPrompts())
                std::fputc('\n', stdout);
            return 0;
        }
        reader.addToHistory(line);
        VString text;
        if (input.addLine(VString::fromUtf8(line.data(), static_cast<int>(line.size())), text))
            evaluateAndShow(engine, evaluate, text);
    }
}
