// Drives the embedding interface with a byte-chosen sequence of calls over a small pool of values:
// evaluating, making objects and host functions, reading and writing properties, calling,
// constructing, converting, comparing, pushing and popping contexts, collecting, and ending the
// engine while handles to its values live on. No sequence may crash; misuse only warns.

#include "FuzzApplication.h"

#include <vscriptcontext.h>
#include <vscriptengine.h>
#include <vscriptstring.h>
#include <vscriptvalue.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// One input byte modulo the table's length picks the entry, so adding, removing or moving an entry
// changes what a saved input replays. The set mixes accessors, conversions that throw, text that
// does not parse and recursion without an end.
const char *const programs[] = {
    "({a: 1, b: 'two', c: [1, 2, 3]})",
    "(function (x, y) { return x + y; })",
    "(function () { throw new TypeError('no'); })",
    "[].concat(new Array(5), 'x')",
    "new Date(0)",
    "/a(b)*/g",
    "Object.create(null)",
    "(function F() { this.v = 1; })",
    "({ get g() { return this; }, set s(v) { throw v; } })",
    "(function () { return arguments; })(1, 2)",
    "syntax error here (",
    "({ toString: function () { throw 1; }, valueOf: function () { return {}; } })",
    "(function r() { return r(); })",
    "JSON",
    "Math.max",
    "'text'",
};
// These serve both as property names and, through operation 17, as string values. Names that
// built-in objects already use stand beside plain ones, so writes land on inherited and special
// properties too.
const char *const names[] = {"a",        "b",       "length", "prototype", "constructor",
                             "toString", "valueOf", "0",      "",          "__proto__"};

// Few slots make it likely that an operation meets a value stored by an earlier one, or the same
// slot as both target and operand.
constexpr size_t poolSize = 8;

// The byte stream; reads past its end answer 0.
struct Input {
    const uint8_t *data;
    size_t size;
    size_t position = 0;
    bool atEnd() const { return position >= size; }
    // At the end it answers 0 without moving the position, so an operation cut short still runs,
    // with zeros for its remaining operands.
    uint8_t next() { return position < size ? data[position++] : 0; }
};

VScriptValue hostFunction(VScriptContext *context, VScriptEngine *engine)
{
    // A host function that calls back into script with its own arguments.
    VScriptValue callee = context->argument(0);
    if (callee.isFunction() && context->argumentCount() > 1)
        return callee.call(context->thisObject(), VScriptValueList() << context->argument(1));
    // The pool's own calls pass two arguments, so this branch needs a caller that passes three or
    // more and a first argument that is not a function.
    if (context->argumentCount() > 2)
        return context->throwError(context->argument(2).toString());
    return VScriptValue(engine, context->argumentCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication();
    Input input{data, size};
    auto engine = std::make_unique<VScriptEngine>();
    // Declared after the engine, so on return the handles go first and the engine last; operation
    // 19 tries the opposite order.
    VScriptValue pool[poolSize];
    // Counts pushes that succeeded and are not yet popped, so that each pop has a matching push.
    int pushedContexts = 0;
    auto value = [&]() -> VScriptValue & { return pool[input.next() % poolSize]; };
    auto name = [&]() { return VString(names[input.next() % (sizeof(names) / sizeof(names[0]))]); };

    // Each step takes one byte for the operation and one for the target slot, then its operands.
    // Bytes 21 and 10 give 21 % 20 = 1 and 10 % 8 = 2: a new object in slot 2.
    for (int steps = 0; !input.atEnd() && steps < 256; ++steps) {
        uint8_t operation = input.next();
        VScriptValue &target = value();
        switch (operation % 20) {
        case 0:
            // Without an engine the program byte is not read, so the next step starts at that
            // byte.
            target = engine ? engine->evaluate(
                                  VString(programs[input.next() % (sizeof(programs) / sizeof(programs[0]))]))
                            : VScriptValue();
            break;
        case 1:
            if (engine)
                target = engine->newObject();
            break;
        case 2:
            target.setProperty(name(), value());
            break;
        case 3:
            target = value().property(name());
            break;
        case 4:
            target.setProperty(input.next(), value());
            break;
        case 5: {
            // Separate statements fix the order in which the bytes are read: callee first, then
            // the this value.
            VScriptValue callee = value();
            VScriptValue self = value();
            target = callee.call(self, VScriptValueList() << value() << value());
            break;
        }
        case 6:
            target = value().construct(VScriptValueList() << value());
            break;
        // The results are dropped because the conversions themselves are under test: they can run
        // script, such as a toString that throws.
        case 7:
            (void)target.toString();
            (void)target.toNumber();
            (void)target.toBool();
            (void)target.toVariant();
            (void)target.toDateTime();
            break;
        case 8:
            (void)target.equals(value());
            (void)target.strictlyEquals(value());
            (void)target.lessThan(value());
            (void)target.instanceOf(value());
            break;
        case 9:
            target.setPrototype(value());
            break;
        case 10:
            if (engine)
                target = engine->newFunction(hostFunction, input.next() % 4);
            break;
        case 11:
            if (engine)
                engine->collectGarbage();
            break;
        case 12:
            if (engine && engine->pushContext())
                ++pushedContexts;
            break;
        case 13:
            if (engine && pushedContexts) {
                engine->popContext();
                --pushedContexts;
            }
            break;
        case 14:
            if (engine)
                target = engine->toObject(value());
            break;
        case 15:
            if (engine) {
                (void)engine->uncaughtExceptionBacktrace();
                engine->clearExceptions();
            }
            break;
        case 16:
            // Maps the byte range 0 to 255 onto -128 to 127, so negative numbers occur as well.
            target = VScriptValue(static_cast<int>(input.next()) - 128);
            break;
        case 17:
            target = VScriptValue(name());
            break;
        case 18:
            target.setData(value());
            target = target.data();
            break;
        case 19:
            // Ending the engine detaches every handle; the pool must stay safe to use.
            if (input.next() % 8 == 0) {
                // Reached by a byte divisible by 8, and also when the input has run out, since
                // next() then answers 0. Pushed contexts are popped while the engine still exists.
                while (engine && pushedContexts) {
                    engine->popContext();
                    --pushedContexts;
                }
                engine.reset();
            }
            break;
        }
    }
    // The old count is tested before the decrement, so 2 left means two pops. An engine already
    // ended skips the loop.
    while (engine && pushedContexts--)
        engine->popContext();
    return 0;
}
