// A small host program built against an installed copy of the library: it evaluates a script,
// reads a value back, and calls a script function with host arguments.

#include <vcoreapplication.h>
#include <vscriptengine.h>
#include <vscriptvalue.h>

#include <cstdio>

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    VScriptEngine engine;

    VScriptValue result = engine.evaluate(VString("function area(w, h) { return w * h; }\n"
                                                  "var greeting = 'hello from a script';\n"
                                                  "area(6, 7);"),
                                          VString("host-example.js"));
    if (engine.hasUncaughtException()) {
        std::fprintf(stderr, "uncaught exception: %s\n", result.toString().toUtf8().constData());
        return 1;
    }
    std::printf("completion value: %g\n", result.toNumber());

    VScriptValue global = engine.globalObject();
    std::printf("greeting: %s\n", global.property(VString("greeting")).toString().toUtf8().constData());

    VScriptValue area = global.property(VString("area"));
    VScriptValueList arguments;
    arguments << VScriptValue(&engine, 2.5) << VScriptValue(&engine, 4);
    std::printf("area(2.5, 4) = %g\n", area.call(VScriptValue(), arguments).toNumber());
    return 0;
}
