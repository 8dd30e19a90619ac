// Values: engine-free values, objects and arrays made by the host, conversions both ways.

#include <vcoreapplication.h>
#include <vscriptengine.h>

#include <cstdio>

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    VScriptEngine engine;

    // Numbers, strings and booleans need no engine until they are stored in one.
    VScriptValue width(640), title("Übersicht");
    VScriptValue settings = engine.newObject();
    settings.setProperty(VString("width"), width);
    settings.setProperty(VString("title"), title);
    settings.setProperty(VString("version"), VScriptValue(2), VScriptValue::ReadOnlyProperty);

    VScriptValue sizes = engine.newArray();
    // The elements are 8, 16 and 32, shifted left from 8 by the index.
    for (int i = 0; i < 3; ++i)
        sizes.setProperty(static_cast<quint32>(i), VScriptValue(8 << i));
    settings.setProperty(VString("sizes"), sizes);
    engine.globalObject().setProperty(VString("settings"), settings);

    // The statement's value is the completion value: 640 * 3 / 4 is 480 and the version stays 2,
    // giving "Übersicht 640x480 v2 [8/16/32]".
    VScriptValue text =
        engine.evaluate(VString("settings.version = 3; // read-only: ignored\n"
                                "settings.title + ' ' + settings.width + 'x' + settings.width * 3 / 4 +"
                                " ' v' + settings.version + ' [' + settings.sizes.join('/') + ']'"));
    std::printf("%s\n", text.toString().toUtf8().constData());

    // ECMAScript conversions, and host types through the meta-type system.
    VScriptValue value = engine.evaluate(VString("'42.5'"));
    // The string converts to the number 42.5; toInt32() drops the fraction and gives 42, and
    // toBool() is true because the string is not empty.
    std::printf("toNumber %g, toInt32 %d, toBool %d\n", value.toNumber(), value.toInt32(), value.toBool());
    // Each array element is converted to int, so the list has 3 entries and ends with 3.
    VList<int> list = engine.fromScriptValue<VList<int>>(engine.evaluate(VString("[1, 2, 3]")));
    std::printf("list of %d, last %d\n", list.size(), list.last());
    VScriptValue back = engine.toScriptValue(list);
    std::printf("back in script: %s, array: %d\n", back.toString().toUtf8().constData(), back.isArray());
    // The parentheses make the braces an object literal; without them the program would start with
    // a block. Its properties a and b become the map's two entries.
    VVariant variant = engine.evaluate(VString("({ a: 1, b: 'two' })")).toVariant();
    std::printf("an object becomes a variant map of %d entries\n", variant.toMap().size());
    return 0;
}
