#ifndef VSCRIPTVALUE_P_H
#define VSCRIPTVALUE_P_H

// The record shared by VScriptValue handles.
//
// Invariants:
// - A record is linked in its engine's `registeredValues` exactly when `engine` is set; its
//   `kind` is then JavaScript and its value (if a cell) is a collection root.
// - A record without an engine holds an immediate (or nothing, once detached) when JavaScript,
//   else its number or string payload.
// - Number and string records become JavaScript records bound to an engine, in place, when they
//   are first handed to one; every handle sharing the record sees the change.
// - A borrowed record (BorrowedValue) is bound to its engine without being registered: it lives on
//   the native stack for one host callback, no handle counts a reference to it, and a copy of a
//   handle to it is an ordinary registered record.

#include "vscriptvalue.h"

#include "JSValue.h"

#include <atomic>

class VScriptEnginePrivate;

class VScriptValuePrivate {
public:
    enum Kind : int32_t { JavaScript = 0, Number = 1, String = 2 };

    std::atomic<int> ref{0};
    VScriptEnginePrivate *engine = nullptr;
    Kind kind = JavaScript;
    VS::JSValue engineValue;
    double numberValue = 0;
    VString stringValue;
    VScriptValuePrivate *prev = nullptr;
    VScriptValuePrivate *next = nullptr;
    bool borrowed = false;

    static VScriptValuePrivate *get(const VScriptValue &value) { return value.d_ptr; }
    // A handle taking one reference on `record` (which may be null).
    static VScriptValue handle(VScriptValuePrivate *record) { return VScriptValue(record); }

    // An engine-free record.
    static VScriptValuePrivate *createImmediate(VS::JSValue value);
    static VScriptValuePrivate *createNumber(double value);
    static VScriptValuePrivate *createString(const VString &value);
    // A record bound to `engine` holding `value` (already usable: see toUsableValue).
    static VScriptValuePrivate *createBound(VScriptEnginePrivate *engine, VS::JSValue value);

    void ref_() { ref.fetch_add(1, std::memory_order_relaxed); }
    static void deref(VScriptValuePrivate *record);

    // Called at engine destruction: the record forgets its engine and its engine value.
    void detach();

    bool isJavaScript() const { return kind == JavaScript; }
    bool isCell() const { return kind == JavaScript && engineValue.isCell(); }
    bool isObject() const { return kind == JavaScript && engineValue.isObject(); }

private:
    friend class BorrowedValue;
    static void lend(VScriptValue &handle, VScriptValuePrivate *record) { handle.d_ptr = record; }
    static void forget(VScriptValue &handle) { handle.d_ptr = nullptr; }
};

// An engine value handed to host code for the span of one callback (the object and the value of a
// script-class access): the record lives here, on the native stack, so the handle costs neither a
// pooled record nor its registration. The value stays reachable meanwhile, from the frame of the
// access and from this record, which the collector's stack scan covers. A host that keeps the
// handle keeps a registered copy; one that assigns another value to it (a non-const handle) gets
// that value's record released normally.
class BorrowedValue {
public:
    enum Origin { AnyValue, NotTheGlobalObject };

    // `value` may be empty (the handle is then invalid).
    BorrowedValue(VScriptEnginePrivate *engine, VS::JSValue value, Origin origin = AnyValue)
    {
        if (!value)
            return;
        m_record.engine = engine;
        // Handles never hold the original global object itself.
        m_record.engineValue = origin == AnyValue && value.isObject() ? usableValue(engine, value) : value;
        m_record.borrowed = true;
        VScriptValuePrivate::lend(m_handle, &m_record);
    }
    ~BorrowedValue()
    {
        if (VScriptValuePrivate::get(m_handle) == &m_record)
            VScriptValuePrivate::forget(m_handle);
    }
    BorrowedValue(const BorrowedValue &) = delete;
    BorrowedValue &operator=(const BorrowedValue &) = delete;

    VScriptValue &handle() { return m_handle; }

private:
    static VS::JSValue usableValue(VScriptEnginePrivate *engine, VS::JSValue value);

    VScriptValuePrivate m_record;
    VScriptValue m_handle;
};

#endif // VSCRIPTVALUE_P_H
