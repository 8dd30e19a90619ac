// Host functions: C++ functions that scripts call, with arguments, `this` and errors.

#include <vcoreapplication.h>
#include <vscriptcontext.h>
#include <vscriptengine.h>

#include <cstdio>

namespace {

// clamp(value, low, high): the context holds the call's arguments.
VScriptValue clamp(VScriptContext *context, VScriptEngine *engine)
{
    if (context->argumentCount() != 3)
        return context->throwError(VScriptContext::TypeErrorKind, VString("clamp() takes three numbers"));
    double value = context->argument(0).toNumber();
    double low = context->argument(1).toNumber();
    double high = context->argument(2).toNumber();
    return VScriptValue(engine, value < low ? low : value > high ? high : value);
}

// A function with host data: each call counts into the integer it was made with.
VScriptValue tick(VScriptContext *, VScriptEngine *engine, void *data)
{
    int *counter = static_cast<int *>(data);
    return VScriptValue(engine, ++*counter);
}

// A constructor: called with new, it fills in the object made for it.
VScriptValue Point(VScriptContext *context, VScriptEngine *)
{
    if (!context->isCalledAsConstructor())
        return context->throwError(VString("Point must be called with new"));
    VScriptValue self = context->thisObject();
    self.setProperty(VString("x"), context->argument(0));
    self.setProperty(VString("y"), context->argument(1));
    return self;
}

} // namespace

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    VScriptEngine engine;
    VScriptValue global = engine.globalObject();

    global.setProperty(VString("clamp"), engine.newFunction(clamp, 3));
    int ticks = 0;
    global.setProperty(VString("tick"), engine.newFunction(tick, &ticks));
    global.setProperty(VString("Point"), engine.newFunction(Point, 2));

    VScriptValue result =
        engine.evaluate(VString("tick(); tick();\n"
                                "Point.prototype.toString = function () {\n"
                                "    return '(' + this.x + ', ' + this.y + ')';\n"
                                "};\n"
                                "[clamp(12, 0, 10), clamp.length, new Point(1, 2)].join(' ')"));
    std::printf("%s; ticks: %d\n", result.toString().toUtf8().constData(), ticks);

    result = engine.evaluate(VString("try { clamp(1) } catch (e) { e.name + ': ' + e.message }"));
    std::printf("%s\n", result.toString().toUtf8().constData());
    result = engine.evaluate(VString("Point(1, 2)"));
    std::printf("uncaught: %s\n", result.toString().toUtf8().constData());
    return 0;
}
