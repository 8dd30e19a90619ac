#ifndef BRIDGEFIXTURE_H
#define BRIDGEFIXTURE_H

// An engine with a host gadget exposed as the global "g"; run() answers the completion value's
// text, or "Name: message" of an uncaught exception.

#include "ApiTestSupport.h"
#include "BridgeTestObjects.h"

#include <vpointer.h>

#include <string>

class BridgeTest : public EngineTest {
protected:
    BridgeTest()
    {
        gadget.setObjectName(VString("gadget"));
        engine.globalObject().setProperty(VString("g"), engine.newVObject(&gadget));
    }

    std::string run(const char *program)
    {
        VScriptValue result = engine.evaluate(VString(program));
        return result.toString().toUtf8().constData();
    }
    void expose(const char *name, const VScriptValue &value)
    {
        engine.globalObject().setProperty(VString(name), value);
    }
    void collect()
    {
        engine.evaluate(VString(""));
        engine.collectGarbage();
    }

    Gadget gadget;
};

#endif // BRIDGEFIXTURE_H
