// Contexts: looking at the calling frame from a host function, and pushing a frame of one's own.

#include <vcoreapplication.h>
#include <vscriptcontext.h>
#include <vscriptengine.h>

#include <cstdio>

namespace {

// where(): the frames of the script that called it, innermost first.
VScriptValue where(VScriptContext *context, VScriptEngine *engine)
{
    for (VScriptContext *frame = context->parentContext(); frame; frame = frame->parentContext())
        std::printf("  %s\n", frame->toString().toUtf8().constData());
    return engine->undefinedValue();
}

} // namespace

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    VScriptEngine engine;
    engine.globalObject().setProperty(VString("where"), engine.newFunction(where));

    std::printf("frames:\n");
    engine.evaluate(VString("function inner(a) { where(); }\n"
                            "function outer() { inner(7); }\n"
                            "outer();"),
                    VString("frames.js"));

    // A pushed context gives evaluate() a scope of its own: its variables stay in the frame's
    // activation object, and `this` is whatever the host sets.
    VScriptContext *context = engine.pushContext();
    context->activationObject().setProperty(VString("limit"), VScriptValue(3));
    context->setThisObject(engine.evaluate(VString("({ name: 'panel' })")));
    VScriptValue result = engine.evaluate(VString("var local = limit * 2; this.name + ' ' + local"));
    engine.popContext();
    std::printf("%s; local in the global object: %s\n", result.toString().toUtf8().constData(),
                engine.globalObject().property(VString("local")).isValid() ? "yes" : "no");
    return 0;
}
