// A script class: objects whose properties the host computes on demand.

#include <vcoreapplication.h>
#include <vscriptclass.h>
#include <vscriptengine.h>

#include <cstdio>

// Objects of this class answer every index below their length (held in their data) with its
// square, and "length" itself; the values are never stored.
class Squares : public VScriptClass {
public:
    explicit Squares(VScriptEngine *engine) : VScriptClass(engine) {}

    QueryFlags queryProperty(const VScriptValue &object, const VScriptString &name, QueryFlags flags,
                             uint *id) override
    {
        bool isIndex = false;
        quint32 index = name.toArrayIndex(&isIndex);
        if (isIndex && index < object.data().toUInt32()) {
            *id = index;
            return flags & ReadAccessHandled; // reading only: writes go to the object itself
        }
        if (name.toString() == VString("length")) {
            *id = 0xffffffff;
            return flags & ReadAccessHandled;
        }
        return 0;
    }

    VScriptValue property(const VScriptValue &object, const VScriptString &, uint id) override
    {
        if (id == 0xffffffff)
            return object.data();
        return VScriptValue(double(id) * id);
    }

    VScriptValue::PropertyFlags propertyFlags(const VScriptValue &, const VScriptString &, uint) override
    {
        return VScriptValue::ReadOnlyProperty | VScriptValue::UndeletableProperty;
    }

    VString name() const override { return VString("Squares"); }
};

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    VScriptEngine engine;
    Squares squares(&engine); // lives as long as the engine and its objects

    engine.globalObject().setProperty(VString("squares"), engine.newObject(&squares, VScriptValue(1000)));
    VScriptValue result = engine.evaluate(VString("var s = 0;\n"
                                                  "for (var i = 0; i < squares.length; ++i)\n"
                                                  "    s += squares[i];\n"
                                                  "[squares[12], squares[1000] === undefined, s].join(' ')"));
    std::printf("%s\n", result.toString().toUtf8().constData());
    return 0;
}
