#ifndef VSCRIPTTYPEINFO_P_H
#define VSCRIPTTYPEINFO_P_H

// What the host configured for one meta-type in one engine: conversion functions and the default
// prototype of objects made from its data. Kept in the engine's `typeInfos`, deleted with it; the
// prototype is a collection root while the entry lives.

#include "vscriptengine.h"

#include <vbytearray.h>

#include "JSValue.h"

class VScriptTypeInfo {
public:
    // Reserved: never filled.
    VByteArray signature;
    // Host data to value and value to host data; null when the host gave none. A typed pair
    // (vScriptRegisterMetaType) goes through its adapters, which call the host's own functions.
    VScriptEngine::MarshalFunction marshal = nullptr;
    VScriptEngine::DemarshalFunction demarshal = nullptr;
    VS::JSValue prototype;
    VScriptEngine::MarshalAdapter marshalAdapter = nullptr;
    VScriptEngine::GenericFunction typedMarshal = nullptr;
    VScriptEngine::DemarshalAdapter demarshalAdapter = nullptr;
    VScriptEngine::GenericFunction typedDemarshal = nullptr;

    bool hasMarshal() const { return marshal || marshalAdapter; }
    bool hasDemarshal() const { return demarshal || demarshalAdapter; }
    VScriptValue callMarshal(VScriptEngine *engine, const void *data) const
    {
        return marshalAdapter ? marshalAdapter(engine, data, typedMarshal) : marshal(engine, data);
    }
    void callDemarshal(const VScriptValue &value, void *data) const
    {
        if (demarshalAdapter)
            demarshalAdapter(value, data, typedDemarshal);
        else
            demarshal(value, data);
    }
};

#endif // VSCRIPTTYPEINFO_P_H
