// Uncaught exceptions, their line numbers and backtraces, and syntax checks before running.

#include <vcoreapplication.h>
#include <vscriptengine.h>

#include <cstdio>

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    VScriptEngine engine;

    VScriptValue result = engine.evaluate(VString("function check(n) {\n"
                                                  "    if (n < 0)\n"
                                                  "        throw new RangeError('negative: ' + n);\n"
                                                  "    return n;\n"
                                                  "}\n"
                                                  "check(-2);\n"),
                                          VString("check.js"));
    if (engine.hasUncaughtException()) {
        // The result is the thrown value; the engine remembers where it was thrown.
        std::printf("check.js:%d: %s\n", engine.uncaughtExceptionLineNumber(),
                    result.toString().toUtf8().constData());
        for (const VString &frame : engine.uncaughtExceptionBacktrace())
            std::printf("    %s\n", frame.toUtf8().constData());
        engine.clearExceptions();
    }

    // A program can be checked without running it; canEvaluate() tells an incomplete one apart.
    VScriptSyntaxCheckResult check = VScriptEngine::checkSyntax(VString("var x = [1, 2;"));
    if (check.state() == VScriptSyntaxCheckResult::ErrorState)
        std::printf("syntax error at %d:%d: %s\n", check.errorLineNumber(), check.errorColumnNumber(),
                    check.errorMessage().toUtf8().constData());
    std::printf("'if (x) {' can be evaluated: %s\n",
                engine.canEvaluate(VString("if (x) {")) ? "yes" : "no, it is incomplete");
    return 0;
}
