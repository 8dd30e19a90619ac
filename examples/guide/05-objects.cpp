// Exposing a host object: its properties, slots and signals as script members.

#include <vcoreapplication.h>
#include <vlogging.h>
#include <vobject.h>
#include <vscriptengine.h>

#include <cstdio>

// A host class, described to the object model: scripts see what the description lists.
class Thermostat : public VObject {
    V_OBJECT(Thermostat)
public:
    double target() const { return m_target; }
    void setTarget(double target)
    {
        if (target == m_target)
            return;
        m_target = target;
        targetChanged(target);
    }
    void reset() { setTarget(20); }

    void targetChanged(double target) { vEmit(this, &Thermostat::targetChanged, target); }

private:
    double m_target = 20;
};

V_OBJECT_DESCRIPTION(Thermostat, VObject)
{
    meta.signal("targetChanged(double target)", &Thermostat::targetChanged);
    meta.slot("reset()", &Thermostat::reset);
    meta.property("double target", &Thermostat::target)
        .write(&Thermostat::setTarget)
        .notify("targetChanged(double)");
}

// The script function print() hands its line to the message logger as a debug message; this
// handler writes such lines to standard output (without one they go to standard error).
static void printToStandardOutput(VMsgType type, const VMessageLogContext &, const VString &message)
{
    std::printf("%s%s\n", type == VDebugMsg ? "" : "warning: ", message.toUtf8().constData());
}

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    vInstallMessageHandler(printToStandardOutput);
    VScriptEngine engine;

    Thermostat thermostat;
    thermostat.setObjectName(VString("hall"));
    // The host keeps ownership: the wrapper never deletes the object.
    engine.globalObject().setProperty(VString("thermostat"), engine.newVObject(&thermostat));

    // A script function connected to a signal runs whenever the host emits it.
    engine.evaluate(VString("thermostat.targetChanged.connect(function (t) {\n"
                            "    print(thermostat.objectName + ' set to ' + t);\n"
                            "});\n"
                            "thermostat.target = 22.5;"));
    std::printf("host sees %g\n", thermostat.target());
    thermostat.setTarget(18);
    engine.evaluate(VString("thermostat.reset()"));

    // The host can connect a script function too, with any object as `this`.
    VScriptValue receiver = engine.evaluate(VString("({ name: 'logger' })"));
    VScriptValue handler = engine.evaluate(VString("(function (t) { print(this.name + ': ' + t); })"));
    vScriptConnect(&thermostat, V_SIGNAL(targetChanged(double)), receiver, handler);
    thermostat.setTarget(21);
    return 0;
}
