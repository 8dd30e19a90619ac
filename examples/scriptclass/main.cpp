// A host program giving scripts a class of its own: fixed-size byte buffers with indexed access,
// a read-only length, enumeration of their indices, methods on their prototype, and a "Buffer"
// constructor that is itself a script-class object (see bytebuffer.h). Built against an installed
// copy of the library; README.md shows what it prints.

#include "bytebuffer.h"

#include <vcoreapplication.h>
#include <vscriptengine.h>

#include <cstdio>

namespace {

// Evaluates `program` and prints "label: result", or the exception it raised.
bool show(VScriptEngine &engine, const char *label, const char *program)
{
    VScriptValue result = engine.evaluate(VString(program), VString("scriptclass-example.js"));
    bool failed = engine.hasUncaughtException();
    std::printf("%s: %s%s\n", label, failed ? "uncaught " : "", result.toString().toUtf8().constData());
    return !failed;
}

} // namespace

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    VScriptEngine engine;
    // Declared after the engine, the classes go before it when main returns; no script uses
    // their objects by then.
    ByteBufferClass buffers(&engine);
    BufferConstructorClass constructor(&engine, &buffers);
    engine.globalObject().setProperty("Buffer", constructor.newConstructor());

    bool ok = show(engine, "typeof Buffer", "typeof Buffer");
    ok &= show(engine, "bytes",
               "var b = new Buffer(4);"
               "b[0] = 72; b[1] = 105; b[2] = 300; b[3] = -1; b[4] = 9;"
               "[b[0], b[1], b[2], b[3], typeof b[4]].join(' ')");
    ok &= show(engine, "length", "b.length = 10; b.length");
    ok &= show(engine, "indices", "var keys = []; for (var key in b) keys.push(key); keys.join(',')");
    ok &= show(engine, "delete b[0]", "delete b[0]");
    ok &= show(engine, "sum", "b.sum()");
    ok &= show(engine, "filled", "String(Buffer(3).fill(7))");
    ok &= show(engine, "instanceof",
               "[b instanceof Buffer, ({}) instanceof Buffer, b.constructor === Buffer].join(' ')");
    ok &= show(engine, "too large", "try { new Buffer(1e9); } catch (e) { e.name + ': ' + e.message }");

    // The host sees the same bytes through its own handle.
    VScriptValue b = engine.globalObject().property("b");
    std::printf("from the host: b[1] = %d, %d bytes\n", b.property(1).toInt32(),
                int(buffers.bytes(b)->size()));
    return ok ? 0 : 1;
}
