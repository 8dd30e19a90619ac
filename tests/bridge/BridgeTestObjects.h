#ifndef BRIDGETESTOBJECTS_H
#define BRIDGETESTOBJECTS_H

// Host classes the bridge tests expose to scripts: a gadget with properties of several kinds,
// overloaded methods, signals and slots, and a subclass that redeclares one of its methods.

#include <vscriptable.h>
#include <vscriptcontext.h>
#include <vscriptcontextinfo.h>
#include <vscriptengine.h>

#include <vobject.h>
#include <vstring.h>

struct Opaque {
    int x = 0;
};

class Gadget : public VObject, public VScriptable {
    V_OBJECT(Gadget)
public:
    enum Mode { Up = 1, Down = 2 };

    explicit Gadget(VObject *parent = nullptr) : VObject(parent) {}
    ~Gadget() override;

    int value() const { return m_value; }
    void setValue(int value)
    {
        m_value = value;
        valueChanged(value);
    }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    VString label() const { return m_label; }
    void setLabel(const VString &label) { m_label = label; }
    int fixed() const { return 7; }
    int hidden() const { return 1; }

    int add(int a, int b) { return a + b; }
    VString describe(int) { return VString("int"); }
    VString describe(double) { return VString("double"); }
    VString describe(const VString &) { return VString("string"); }
    VString pick(int) { return VString("int"); }
    VString pick(const VString &) { return VString("string"); }
    VString modeName(Mode mode) { return VString(mode == Up ? "Up" : "Down"); }
    void takesOpaque(Opaque *) {}
    Opaque makesOpaque() { return Opaque(); }
    double scaled(double factor, int offset) { return m_value * factor + offset; }
    // What VScriptable shows during the call.
    int scriptArgumentCount(int, int) { return argumentCount(); }
    bool seesEngine() { return engine() != nullptr; }
    void deleteSelf() { delete this; }
    VObject *makeChild(const VString &name)
    {
        VObject *child = new Gadget(this);
        child->setObjectName(name);
        return child;
    }
    void increment() { setValue(m_value + 1); }
    // Snapshots of the calling frame.
    void snapshot(int) { lastInfo = VScriptContextInfo(context()); }
    void snapshot(const VString &) { lastInfo = VScriptContextInfo(context()); }
    // Throws "first", then snapshots while that exception is pending.
    void snapshotPending(const VString &)
    {
        context()->throwValue(VScriptValue(engine(), VString("first")));
        lastInfo = VScriptContextInfo(context());
    }
    int probed() const
    {
        lastInfo = VScriptContextInfo(context());
        return 3;
    }
    void secret() {}
    VString echo(const VVariant &value) { return VString("variant:") + value.toString(); }

    void valueChanged(int value) { vEmit(this, &Gadget::valueChanged, value); }
    void fired(const VString &text) { vEmit(this, &Gadget::fired, text); }
    void changed(int value) { vEmit(this, VOverload<int>::of(&Gadget::changed), value); }
    void changed(const VString &text) { vEmit(this, VOverload<const VString &>::of(&Gadget::changed), text); }
    void opaque(Opaque value) { vEmit(this, &Gadget::opaque, value); }
    void noted(int value, int extra = 0) { vEmit(this, &Gadget::noted, value, extra); }

    static int destroyedCount;
    static VScriptContextInfo lastInfo;

private:
    int m_value = 0;
    Mode m_mode = Up;
    VString m_label;
};

// A class whose name holds a message marker.
class OddName : public VObject {
    V_OBJECT(OddName)
public:
    void act() {}
};

// Says goodbye through a peer's signal when it is deleted.
class Noisy : public VObject {
    V_OBJECT(Noisy)
public:
    explicit Noisy(Gadget *peer) : m_peer(peer) {}
    ~Noisy() override { m_peer->fired(VString("bye")); }

private:
    Gadget *m_peer;
};

// Redeclares describe(int) and adds an own method.
class SubGadget : public Gadget {
    V_OBJECT(SubGadget)
public:
    explicit SubGadget(VObject *parent = nullptr) : Gadget(parent) {}
    VString describe(int) { return VString("sub int"); }
    VString own() { return VString("own"); }
};

#endif // BRIDGETESTOBJECTS_H
