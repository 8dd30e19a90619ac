#ifndef VSCRIPTCONNECTIONMANAGER_P_H
#define VSCRIPTCONNECTIONMANAGER_P_H

// Signal connections to script functions. Each host object whose signals are connected has one
// connection manager (owned by its VObjectData): a VObject whose meta-call serves one dynamic slot
// per connection, so that the core's signal dispatch calls into it and it calls the function.
//
// Invariants:
// - Slot ids only grow and are never reused: a record is found again by its id after a handler
//   ran, whatever the handler connected or disconnected meanwhile.
// - A manager is deleted only when no handler of it runs (see dispose()).
// - After a collection every remaining record is marked: records the collection left unmarked
//   are removed at once, as their functions may be reclaimed.

#include "vscriptvobject_p.h"

namespace VScript {

// A host object with one dynamic slot per connection: the core's signal dispatch calls the slot,
// which calls the connection's script function.
class VObjectConnectionManager : public VObject {
    V_OBJECT(VObjectConnectionManager)
public:
    explicit VObjectConnectionManager(VScriptEnginePrivate *engine) : m_engine(engine) {}

    int vx_metacall(VMetaObject::Call call, int index, void **argv) override;

    [[nodiscard]] bool addSignalHandler(VObject *sender, int signalIndex, VS::JSValue receiver,
                                        VS::JSValue function, VS::JSValue senderWrapper, int type);
    [[nodiscard]] bool removeSignalHandler(VObject *sender, int signalIndex, VS::JSValue receiver,
                                           VS::JSValue function);

    void clearMarkBits();
    int mark(VS::MarkStack &markStack);
    // After marking: the connections left unmarked belong to a sender wrapper that is not kept,
    // so their functions may be reclaimed; they go now, before anything could call them.
    void removeUnmarkedConnections(VObject *sender);

    // Deletes the manager now, or at the end of the handler run in progress.
    void dispose();

private:
    struct Connection {
        uint32_t slotIdAndMark; // slot id << 1 | mark bit
        VS::JSValue receiver;
        VS::JSValue function;
        VS::JSValue senderWrapper;
        int slotId() const { return int(slotIdAndMark >> 1); }
        bool isMarked() const { return slotIdAndMark & 1; }
    };
    struct Signal {
        std::vector<Connection> connections;
        // The meta-type ids of the signal's parameters, found on first emission; 0 for types the
        // core library does not know (looked up again on every emission).
        std::vector<int> parameterTypes;
        bool parameterTypesKnown = false;
    };

    void execute(int slotId, void **argv);
    [[nodiscard]] bool findConnection(int slotId, int &signalIndex, size_t &position) const;
    void removeConnection(VObject *sender, int signalIndex, int slotId);
    bool isLive(const Connection &connection) const;

    VScriptEnginePrivate *m_engine;
    int m_slotCounter = 0;
    std::vector<Signal> m_signals;
    int m_executing = 0;
    bool m_disposePending = false;
};

// Signal connections made by script or host.
[[nodiscard]] bool scriptConnect(VScriptEnginePrivate *engine, VObject *sender, int signalIndex,
                                 VS::JSValue receiver, VS::JSValue function, VS::JSValue senderWrapper,
                                 int type);
[[nodiscard]] bool scriptDisconnect(VScriptEnginePrivate *engine, VObject *sender, int signalIndex,
                                    VS::JSValue receiver, VS::JSValue function);
// "connect" and "disconnect" on Function.prototype.
void installSignalFunctions(VScriptEnginePrivate *engine, VS::ExecState *exec);

} // namespace VScript

#endif // VSCRIPTCONNECTIONMANAGER_P_H
