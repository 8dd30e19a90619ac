// Declares two host classes, connects a signal to a slot by signature, emits, and calls an
// invokable method and a property through the meta-object.

#include "thermostat.h"

#include <vvariant.h>

#include <cstdio>

V_OBJECT_DESCRIPTION(Thermostat, VObject)
{
    meta.classInfo("purpose", "example host class");
    meta.enumerator<Thermostat::Unit>(
        "Unit", {{"Celsius", Thermostat::Celsius}, {"Fahrenheit", Thermostat::Fahrenheit}});
    // The signature text is the lookup key: main connects with targetChanged(int), type only,
    // though the parameter is named here.
    meta.signal("targetChanged(int degrees)", &Thermostat::targetChanged);
    meta.slot("setTarget(int degrees)", &Thermostat::setTarget);
    // The trailing 1 is the default for factor, which is why main can look the method up as
    // project(int).
    meta.method("int project(int offset, int factor)", &Thermostat::project, 1);
    meta.property("int target", &Thermostat::target)
        .write(&Thermostat::setTarget)
        .notify("targetChanged(int)");
    meta.property("Unit unit", &Thermostat::unit).write(&Thermostat::setUnit);
}

V_OBJECT_DESCRIPTION(Display, VObject)
{
    meta.slot("show(int degrees)", &Display::show);
}

void Display::show(int degrees)
{
    std::printf("value changed to %d (from %s)\n", degrees, sender()->metaObject()->className());
}

int main()
{
    Thermostat thermostat;
    Display display;
    // Connecting has to precede the first setProperty, or the change to 42 would go unprinted.
    if (!VObject::connect(&thermostat, V_SIGNAL(targetChanged(int)), &display, V_SLOT(show(int))))
        return 1;

    // The thermostat starts at 20, so 42 gets past the equality check in setTarget; writing 20
    // would emit nothing.
    thermostat.setProperty("target", VVariant(42)); // emits targetChanged(42)
    thermostat.setProperty("unit", VVariant("Fahrenheit"));

    const VMetaObject *meta = thermostat.metaObject();
    int result = 0, offset = -30;
    void *argv[] = {&result, &offset}; // project(int) uses the default factor 1
    // Slot 0 of argv receives the result and slot 1 points at offset, so this computes 42 + -30 *
    // 1 = 12.
    meta->method(meta->indexOfMethod("project(int)")).invoke(&thermostat, argv);
    std::printf("sum %d\n", result);
    std::printf("unit %d, %d methods, %d properties\n", thermostat.property("unit").toInt(),
                meta->methodCount(), meta->propertyCount());
    std::printf("done\n");
    return 0;
}
