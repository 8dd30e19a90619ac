#ifndef VSCRIPTSTRING_P_H
#define VSCRIPTSTRING_P_H

// The record shared by VScriptString handles: an identifier of one engine. A registered record is
// linked in its engine's `registeredStrings` while it has an engine; when the engine dies it
// loses both its engine and its identifier (released with the engine's table current).
//
// A record lent for an array index (VScript::LentHandleSet) carries the index alone and interns its
// name only when something needs the name itself (its hash, a copy, a comparison with a name of
// another engine): an indexed access through a script class then costs no name at all.

#include "vscriptstring.h"

#include "Identifier.h"

#include <atomic>

class VScriptEnginePrivate;

class VScriptStringPrivate {
public:
    enum AllocationKind : int32_t { StackAllocated = 0, HeapAllocated = 1 };

    VScriptStringPrivate(VScriptEnginePrivate *engine, const VS::Identifier &identifier, AllocationKind kind)
        : engine(engine), identifier(identifier), kind(kind)
    {
    }

    std::atomic<int> ref{0};
    VScriptEnginePrivate *engine;
    // Null while the name is only `pendingIndex` (an array index, below 2^32 - 1); use name().
    VS::Identifier identifier;
    AllocationKind kind;
    uint32_t pendingIndex = noPendingIndex;
    VScriptStringPrivate *prev = nullptr;
    VScriptStringPrivate *next = nullptr;

    static VScriptStringPrivate *get(const VScriptString &string) { return string.d_ptr; }
    static VScriptString handle(VScriptStringPrivate *record) { return VScriptString(record); }
    // Points `handle` at a temporary record without taking a reference: the record's owner holds
    // one, and calls forget() before the handle is destroyed. Copies of the handle are registered
    // records of their own.
    static void lend(VScriptString &handle, VScriptStringPrivate *record) { handle.d_ptr = record; }
    static void forget(VScriptString &handle) { handle.d_ptr = nullptr; }

    static constexpr uint32_t noPendingIndex = 0xFFFFFFFFu;

    bool hasPendingIndex() const { return pendingIndex != noPendingIndex; }
    // The interned name, made now if the record held only an index. The engine must be alive.
    const VS::Identifier &name();

    // Called at engine destruction, with the engine's identifier table current.
    void detach();
};

#endif // VSCRIPTSTRING_P_H
