// Signal handlers never run while the heap is busy, in either busy state: a collection, or a
// finaliser run lazily inside an allocation. An engine cell whose finaliser emits a host signal
// shows both.

#include "ApiTestSupport.h"
#include "BridgeTestObjects.h"

#include "vscriptengine_p.h"

#include "JSGlobalObject.h"

#include <vpointer.h>

namespace {

using namespace VS;

// Cells left at the engine's end are finalised after the fixture's gadget is gone: the peer is
// held weakly.
class EmittingCell : public JSObject {
public:
    EmittingCell(RefPtr<Structure> structure, Gadget *peer) : JSObject(std::move(structure)), m_peer(peer) {}
    ~EmittingCell() override
    {
        if (Gadget *peer = m_peer.data())
            peer->fired(VString("late"));
    }

private:
    VPointer<Gadget> m_peer;
};

class GcGuardTest : public EngineTest {
protected:
    void makeEmittingCells(int count)
    {
        VScriptEnginePrivate *d = VScriptEnginePrivate::get(&engine);
        VScript::APIShim shim(d);
        for (int i = 0; i < count; ++i)
            new (d->currentFrame) EmittingCell(d->scriptObjectStructure, &gadget);
    }
    int refusals() const
    {
        int count = 0;
        for (const LoggedMessage &message : MessageCapture::messages()) {
            if (message.text == "VxScript: can't execute signal handler during GC") {
                EXPECT_EQ(message.file, "bridge/vscriptvobject.cpp");
                EXPECT_EQ(message.category, "default");
                ++count;
            }
        }
        return count;
    }

    Gadget gadget;
};

TEST_F(GcGuardTest, HandlersAreRefusedDuringACollection)
{
    engine.globalObject().setProperty(VString("g"), engine.newVObject(&gadget));
    engine.evaluate(VString("var ran = 0; g.fired.connect(function () { ran++; });"));
    makeEmittingCells(50);
    engine.collectGarbage();
    EXPECT_GT(refusals(), 0);
    EXPECT_EQ(engine.evaluate(VString("ran")).toInt32(), 0);
}

TEST_F(GcGuardTest, HandlersAreRefusedDuringLazyFinalisation)
{
    engine.globalObject().setProperty(VString("g"), engine.newVObject(&gadget));
    engine.evaluate(VString("var ran = 0; g.fired.connect(function () { ran++; });"));
    makeEmittingCells(50);
    // Marks without sweeping; the allocations after it finalise the dead cells one by one.
    for (int i = 0; i < 20 && !refusals(); ++i)
        engine.evaluate(VString("for (var i = 0; i < 20000; ++i) ({ n: i });"));
    EXPECT_GT(refusals(), 0);
    EXPECT_EQ(engine.evaluate(VString("ran")).toInt32(), 0);
}

} // namespace
