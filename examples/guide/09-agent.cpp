// The agent: an observer of script execution that counts calls and sees exceptions.

#include <vcoreapplication.h>
#include <vscriptengine.h>
#include <vscriptengineagent.h>

#include <cstdio>

class CallCounter : public VScriptEngineAgent {
public:
    explicit CallCounter(VScriptEngine *engine) : VScriptEngineAgent(engine) {}

    void scriptLoad(long long, const VString &, const VString &fileName, int baseLineNumber) override
    {
        std::printf("loaded %s from line %d\n", fileName.toUtf8().constData(), baseLineNumber);
    }
    void functionEntry(long long scriptId) override
    {
        if (scriptId != -1) // -1: a host function
            ++entries;
    }
    void exceptionThrow(long long, const VScriptValue &exception, bool hasHandler) override
    {
        std::printf("thrown: %s (%s)\n", exception.toString().toUtf8().constData(),
                    hasHandler ? "caught in script" : "uncaught");
    }

    int entries = 0;
};

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    VScriptEngine engine;
    CallCounter *counter = new CallCounter(&engine); // the engine deletes it
    engine.setAgent(counter);

    engine.evaluate(VString("function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }\n"
                            "fib(10);\n"
                            "try { null.x; } catch (e) {}"),
                    VString("fib.js"));
    // The evaluation itself counts as one entry, each call of fib as another.
    std::printf("entries: %d\n", counter->entries);
    return 0;
}
