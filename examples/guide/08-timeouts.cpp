// Ending a runaway script: the engine delivers posted events while it runs, and a watchdog object
// aborts the evaluation once its time is up.

#include <vcoreapplication.h>
#include <vevent.h>
#include <vobject.h>
#include <vscriptengine.h>

#include <chrono>
#include <cstdio>

class Watchdog : public VObject {
public:
    Watchdog(VScriptEngine *engine, std::chrono::milliseconds limit) : m_engine(engine), m_limit(limit) {}

    void start()
    {
        m_start = std::chrono::steady_clock::now();
        VCoreApplication::postEvent(this, new VEvent(VEvent::User));
    }

    bool event(VEvent *event) override
    {
        if (event->type() != VEvent::User)
            return VObject::event(event);
        if (std::chrono::steady_clock::now() - m_start >= m_limit)
            m_engine->abortEvaluation(VScriptValue(VString("stopped by the watchdog")));
        else
            VCoreApplication::postEvent(this, new VEvent(VEvent::User)); // look again later
        return true;
    }

private:
    VScriptEngine *m_engine;
    std::chrono::milliseconds m_limit;
    std::chrono::steady_clock::time_point m_start;
};

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    VScriptEngine engine;

    // Every 10 ms of evaluation the engine processes the events posted so far.
    engine.setProcessEventsInterval(10);
    Watchdog watchdog(&engine, std::chrono::milliseconds(100));
    watchdog.start();

    VScriptValue result = engine.evaluate(VString("var n = 0; for (;;) ++n;"));
    // An abort is not an exception: evaluate() returns the value given to abortEvaluation().
    std::printf("%s; exception: %s; looped: %s\n", result.toString().toUtf8().constData(),
                engine.hasUncaughtException() ? "yes" : "no",
                engine.globalObject().property(VString("n")).toNumber() > 0 ? "yes" : "no");

    // The engine is ready for the next program.
    std::printf("next: %d\n", engine.evaluate(VString("6 * 7")).toInt32());
    return 0;
}
