/*
 * Pairs textual signatures with member pointers so that the three classes can be examined and
 * called at run time. Signals, slots and methods share one numbering that follows the order of the
 * entries here, after the inherited ones, and MetaObjectTest.cpp checks those absolute numbers, so
 * inserting or moving an entry shifts its expectations.
 */
#include "Hierarchy.h"

V_OBJECT_DESCRIPTION(Shape, VObject)
{
    meta.classInfo("author", "tests");
    meta.classInfo("version", "1");
    meta.enumerator<Shape::Mode>(
        "Mode", {{"Outline", Shape::Outline}, {"Filled", Shape::Filled}, {"Hatched", Shape::Hatched}});
    meta.flags<Shape::Option>("Options",
                              {{"Shadow", Shape::Shadow}, {"Glow", Shape::Glow}, {"Border", Shape::Border}});
    meta.signal("changed()", &Shape::changed);
    meta.signal("valueChanged(int value)", &Shape::valueChanged);
    meta.signal("modeChanged(Mode)", &Shape::modeChanged);
    meta.slot("setValue(int value)", &Shape::setValue);
    meta.slot("resetValue()", &Shape::resetValue);
    // The trailing 2 and 3 are defaults for b and c. Each one adds a cloned entry with one
    // parameter fewer: sum(int,int,int) is method 8, sum(int,int) 9 and sum(int) 10.
    meta.method("int sum(int a, int b, int c)", &Shape::sum, 2, 3);
    meta.method("kind()", &Shape::kind);
    meta.constructor<VObject *>("Shape(VObject *parent)", nullptr);
    meta.property("int value", &Shape::value)
        .write(&Shape::setValue)
        .reset(&Shape::resetValue)
        .notify("valueChanged(int)");
    meta.property("Mode mode", &Shape::mode).write(&Shape::setMode);
    meta.property("Options options", &Shape::options).write(&Shape::setOptions).designable(false);
}

V_OBJECT_DESCRIPTION(Polygon, Shape)
{
    meta.signal("textChanged(const VString &text)", &Polygon::textChanged);
    // Registers the inherited function again, so the same signature has index 7 in Shape and 13
    // here.
    meta.slot("resetValue()", &Shape::resetValue);
    // The bare name corners is overloaded, so VOverload has to pick the member by its parameter
    // type.
    meta.method("corners(int)", VOverload<int>::of(&Polygon::corners));
    meta.method("corners(VString)", VOverload<const VString &>::of(&Polygon::corners));
    meta.property("VString value", &Polygon::polygonValue);
}

V_OBJECT_DESCRIPTION(Square, Polygon)
{
    meta.classInfo("version", "2");
    meta.method("echo(VVariant)", &Square::echo);
    meta.method("half(double)", &Square::half);
    meta.method("Mode flip(Mode)", &Square::flip);
    meta.method("adopt(VObject *child)", &Square::adopt);
    meta.method("self()", &Square::self);
    meta.method("record(long long big, unsigned int u, bool flag)", &Square::record);
    meta.method("hidden()", &Square::side).access(VMetaMethod::Private);
    meta.method("qint64 widen(qint64)", &Square::widen);
    meta.constructor<>("Square()");
    meta.constructor<int, VObject *>("Square(int side, VObject *parent)", nullptr);
    meta.property("int side", &Square::side).scriptable(&Square::sideIsScriptable);
}
