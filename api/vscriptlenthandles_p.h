#ifndef VSCRIPTLENTHANDLES_P_H
#define VSCRIPTLENTHANDLES_P_H

// Handles lent to host code for the span of one callback: the object of a script-class access,
// the value it writes and the property's name. Their records belong to the engine and are reused
// from one callback to the next (one set per nesting level, as callbacks re-enter the engine),
// so a callback costs neither pooled records, nor their registration, nor name records of its own.
//
// Invariants:
// - A lent record is never registered and no handle counts a reference to it: a copy the host
//   makes is an ordinary registered record, and a handle the host assigns another value to holds
//   that value's record, released normally when the callback ends.
// - Between callbacks a set holds no engine value and no name.
// - What the callbacks in progress were lent is marked by the engine (a root, as a registered
//   handle would be).

#include "vscriptstring_p.h"
#include "vscriptvalue_p.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace VS {
class Identifier;
class MarkStack;
} // namespace VS

namespace VScript {

class LentHandleSet {
public:
    explicit LentHandleSet(VScriptEnginePrivate *engine);
    ~LentHandleSet();
    LentHandleSet(const LentHandleSet &) = delete;
    LentHandleSet &operator=(const LentHandleSet &) = delete;

    // `object` is a host-bridge object, never the global object itself.
    VScriptValue &lendObject(VS::JSValue object) { return lend(m_object, m_objectRecord, object); }
    // Any value; empty gives the invalid handle.
    const VScriptValue &lendValue(VS::JSValue value)
    {
        // Handles never hold the original global object itself.
        return lend(m_value, m_valueRecord, value.isObject() ? usableValue(value) : value);
    }
    const VScriptString &lendName(const VS::Identifier &name);
    // `index` must be an array index (below 2^32 - 1); it is interned only if the host asks.
    const VScriptString &lendName(uint32_t index)
    {
        m_nameRecord.pendingIndex = index;
        VScriptStringPrivate::lend(m_name, &m_nameRecord);
        return m_name;
    }

    // Ends a callback: everything lent is taken back.
    void reclaim()
    {
        reclaim(m_object, m_objectRecord);
        reclaim(m_value, m_valueRecord);
        if (VScriptStringPrivate::get(m_name)) {
            VScriptStringPrivate::forget(m_name);
            if (!m_nameRecord.identifier.isNull())
                releaseName();
            m_nameRecord.pendingIndex = VScriptStringPrivate::noPendingIndex;
        }
    }
    void mark(VS::MarkStack &markStack);

private:
    static VScriptValue &lend(VScriptValue &handle, VScriptValuePrivate &record, VS::JSValue value)
    {
        record.engineValue = value;
        if (value)
            VScriptValuePrivate::lend(handle, &record);
        return handle;
    }
    static void reclaim(VScriptValue &handle, VScriptValuePrivate &record)
    {
        VScriptValuePrivate *held = VScriptValuePrivate::get(handle);
        if (held == &record)
            VScriptValuePrivate::forget(handle);
        else if (held)
            releaseAssigned(handle);
        record.engineValue = VS::JSValue();
    }
    VS::JSValue usableValue(VS::JSValue value) const;
    // What the host assigned to a handle it was lent.
    static void releaseAssigned(VScriptValue &handle);
    void releaseName();

    VScriptValuePrivate m_objectRecord;
    VScriptValuePrivate m_valueRecord;
    VScriptStringPrivate m_nameRecord;
    VScriptValue m_object;
    VScriptValue m_value;
    VScriptString m_name;
};

// The sets of one engine, one per nesting level of callbacks.
class LentHandleStack {
public:
    LentHandleSet &acquire(VScriptEnginePrivate *engine)
    {
        if (m_depth == m_sets.size())
            m_sets.push_back(std::make_unique<LentHandleSet>(engine));
        return *m_sets[m_depth++];
    }
    void release() { --m_depth; }
    // The values lent to the callbacks in progress: as roots they stay as safe as registered
    // handles would keep them, wherever else they live.
    void mark(VS::MarkStack &markStack);

private:
    std::vector<std::unique_ptr<LentHandleSet>> m_sets;
    size_t m_depth = 0;
};

// The handles of one callback, taken back when the scope ends.
class LentHandles {
public:
    // `stack` is the engine's own (VScriptEnginePrivate::lentHandles).
    LentHandles(VScriptEnginePrivate *engine, LentHandleStack &stack)
        : m_stack(stack), m_set(stack.acquire(engine))
    {
    }
    ~LentHandles()
    {
        m_set.reclaim();
        m_stack.release();
    }
    LentHandles(const LentHandles &) = delete;
    LentHandles &operator=(const LentHandles &) = delete;

    LentHandleSet *operator->() { return &m_set; }

private:
    LentHandleStack &m_stack;
    LentHandleSet &m_set;
};

} // namespace VScript

#endif // VSCRIPTLENTHANDLES_P_H
