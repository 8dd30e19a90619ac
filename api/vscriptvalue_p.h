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
// - A borrowed record (VScript::LentHandleSet) is bound to its engine without being registered: it
//   is lent to host code for one callback, no handle counts a reference to it, and a copy of a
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

    // Points `handle` at a borrowed record without taking a reference; forget() before the handle
    // is destroyed.
    static void lend(VScriptValue &handle, VScriptValuePrivate *record) { handle.d_ptr = record; }
    static void forget(VScriptValue &handle) { handle.d_ptr = nullptr; }
};

#endif // VSCRIPTVALUE_P_H
