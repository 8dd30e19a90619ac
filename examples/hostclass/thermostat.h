#ifndef HOSTCLASS_THERMOSTAT_H
#define HOSTCLASS_THERMOSTAT_H

// A small host class declared for the object model: a property with a notify signal, an
// enumeration property, an invokable method with a default argument, a signal and a slot.

#include <vobject.h>

class Thermostat : public VObject {
    V_OBJECT(Thermostat)
public:
    enum Unit { Celsius, Fahrenheit };

    explicit Thermostat(VObject *parent = nullptr) : VObject(parent) {}

    int target() const { return m_target; }
    void setTarget(int degrees)
    {
        if (degrees == m_target)
            return;
        m_target = degrees;
        targetChanged(degrees);
    }
    Unit unit() const { return m_unit; }
    void setUnit(Unit unit) { m_unit = unit; }

    // Invokable: the sum of the target and `offset` times `factor`.
    int project(int offset, int factor) const { return m_target + offset * factor; }

    void targetChanged(int degrees) { vEmit(this, &Thermostat::targetChanged, degrees); } // signal

private:
    int m_target = 20;
    Unit m_unit = Celsius;
};

class Display : public VObject {
    V_OBJECT(Display)
public:
    void show(int degrees); // slot
};

#endif
