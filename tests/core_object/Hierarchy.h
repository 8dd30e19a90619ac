/*
 * Defines small classes whose methods return or store simple values, so that a call sent to the
 * wrong place or with the wrong arguments shows up in a comparison. The members are called
 * directly or through the tables described in Hierarchy.cpp. Signals are ordinary members that
 * hand their own address to vEmit. State sits in public fields, which lets a test set or check it
 * without a property.
 */
#ifndef CORE_OBJECT_HIERARCHY_H
#define CORE_OBJECT_HIERARCHY_H

// A three-level class hierarchy shared by the object-model tests: Shape (enums, flags, defaults,
// signals with and without arguments), Polygon (a redeclared slot and property, overloads) and
// Square (every argument kind, constructors, a per-object scriptable property).

#include <vobject.h>
#include <vstring.h>
#include <vvariant.h>

class Shape : public VObject {
    V_OBJECT(Shape)
public:
    // The gap before 4 leaves 3 without a key, which the tests use for a failed value lookup.
    enum Mode { Outline = 0, Filled = 1, Hatched = 4 };
    enum Option { Shadow = 0x1, Glow = 0x2, Border = 0x4 };

    explicit Shape(VObject *parent = nullptr) : VObject(parent) {}

    int value() const { return m_value; }
    void setValue(int v)
    {
        m_value = v;
        valueChanged(v);
    }
    // Uses -1 rather than the initial 0, so a reset object differs from a fresh one.
    void resetValue() { m_value = -1; }
    Mode mode() const { return m_mode; }
    void setMode(Mode m) { m_mode = m; }
    int options() const { return m_options; }
    void setOptions(int o) { m_options = o; }
    // Gives each argument its own decimal place: sum(1, 2, 9) is 129, so a swapped or defaulted
    // argument is visible.
    int sum(int a, int b, int c) { return a * 100 + b * 10 + c; }
    virtual VString kind() const { return VString::fromLatin1("shape"); }

    void changed() { vEmit(this, &Shape::changed); }
    void valueChanged(int v) { vEmit(this, &Shape::valueChanged, v); }
    void modeChanged(Mode m) { vEmit(this, &Shape::modeChanged, m); }

    int m_value = 0;
    Mode m_mode = Outline;
    int m_options = 0;
};

class Polygon : public Shape {
    V_OBJECT(Polygon)
public:
    explicit Polygon(VObject *parent = nullptr) : Shape(parent) {}

    VString kind() const override { return VString::fromLatin1("polygon"); }
    VString polygonValue() const { return VString::number(m_value); }
    int corners(int n) { return n; }
    VString corners(const VString &s) { return s + VString::fromLatin1("!"); }
    void textChanged(const VString &text) { vEmit(this, &Polygon::textChanged, text); }
};

class Square : public Polygon {
    V_OBJECT(Square)
public:
    Square() : Polygon(nullptr) {}
    explicit Square(VObject *parent) : Polygon(parent) {}
    // The parent has no default in C++; the one in the description is what yields the Square(int)
    // constructor.
    Square(int side, VObject *parent) : Polygon(parent), m_side(side) {}

    VVariant echo(const VVariant &v) { return v; }
    double half(double d) { return d / 2; }
    Mode flip(Mode m) { return m == Filled ? Outline : Filled; }
    VObject *adopt(VObject *child)
    {
        child->setParent(this);
        return child;
    }
    Square *self() { return this; }
    void record(long long big, uint u, bool flag)
    {
        m_recorded =
            VString::number(big) + VString::fromLatin1(":") + VString::number(u) + (flag ? "T" : "F");
    }
    qint64 widen(qint64 v) { return v * 2; }
    int side() const { return m_side; }
    bool sideIsScriptable() const { return m_side > 0; }

    int m_side = 0;
    // Lets a test check the arguments of record(), which returns nothing.
    VString m_recorded;
};

#endif
