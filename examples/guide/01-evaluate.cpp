// Creating an engine and evaluating a program: the completion value comes back to the host.

#include <vcoreapplication.h>
#include <vscriptengine.h>

#include <cstdio>

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv); // before the first engine
    VScriptEngine engine;

    VScriptValue result = engine.evaluate(VString("var sides = [3, 4, 5];\n"
                                                  "sides.reduce(function (a, b) { return a + b; }, 0);"));
    std::printf("perimeter: %g\n", result.toNumber());

    // Variables declared by a program are properties of the global object.
    VScriptValue sides = engine.globalObject().property(VString("sides"));
    std::printf("sides: %s (an array: %s)\n", sides.toString().toUtf8().constData(),
                sides.isArray() ? "yes" : "no");
    return 0;
}
