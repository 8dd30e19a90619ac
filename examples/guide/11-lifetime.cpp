// Lifetime: what becomes of the host's handles when their engine is destroyed.

#include <vcoreapplication.h>
#include <vpointer.h>
#include <vscriptengine.h>
#include <vscriptprogram.h>

#include <cstdio>

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);

    VScriptValue object, number, unused("never stored"), stored("stored");
    VScriptProgram program(VString("1 + 1"), VString("sum.js"));
    VPointer<VObject> owned = new VObject, hosted = new VObject;
    {
        VScriptEngine engine;
        object = engine.newObject();
        number = VScriptValue(&engine, 3);
        engine.globalObject().setProperty(VString("label"), stored); // binds the handle to the engine
        engine.globalObject().setProperty(VString("owned"),
                                          engine.newVObject(owned, VScriptEngine::ScriptOwned));
        engine.globalObject().setProperty(VString("hosted"), engine.newVObject(hosted));
        std::printf("while alive: object %d, number %g, program %d\n", object.isObject(), number.toNumber(),
                    engine.evaluate(program).toInt32());
    }
    // The engine is gone: every handle is still safe to use, copy and destroy.
    std::printf("object valid: %d, engine null: %d\n", object.isValid(), object.engine() == nullptr);
    std::printf("number: valid %d, %g\n", number.isValid(), number.toNumber());
    std::printf("stored string: valid %d\n", stored.isValid());
    std::printf("string never used with an engine: valid %d, \"%s\"\n", unused.isValid(),
                unused.toString().toUtf8().constData());
    // Script-owned host objects go with their wrappers; host-owned ones stay the host's.
    std::printf("script-owned object deleted: %d, host-owned object deleted: %d\n", owned.isNull(),
                hosted.isNull());
    delete hosted.data();
    std::printf("program still holds its text: %s\n", program.sourceCode().toUtf8().constData());

    // A program compiled once runs in any later engine.
    VScriptEngine another;
    std::printf("in another engine: %d\n", another.evaluate(program).toInt32());
    return 0;
}
