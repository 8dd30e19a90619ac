#ifndef VSCRIPTABLE_H
#define VSCRIPTABLE_H

/// \class VScriptable vscriptable.h
///
/// VScriptable: a mix-in for host classes whose methods and property accessors want to know the
/// script call they serve. While a script calls a method of the object (or reads or writes one of
/// its properties), engine() answers the calling engine and context() the frame of that call;
/// outside such a call they answer null. Nested calls see the innermost engine.
///
/// A class takes part by deriving from VScriptable next to VObject and declaring the interface in
/// its description:
///
///     class Document : public VObject, public VScriptable { V_OBJECT(Document) ... };
///     V_OBJECT_DESCRIPTION(Document, VObject) { meta.interface<VScriptable>("VScriptable"); ... }

#include "vscriptglobal.h"
#include "vscriptvalue.h"

class VScriptContext;
class VScriptEngine;

class VSCRIPT_EXPORT VScriptable {
public:
    VScriptable();
    ~VScriptable();
    VScriptable(const VScriptable &) = delete;
    VScriptable &operator=(const VScriptable &) = delete;

    /// The engine of the script call being served; null outside a script call.
    VScriptEngine *engine() const;
    /// The context of the script call being served; null outside a script call.
    VScriptContext *context() const;
    ///@{
    /// Invalid outside a script call.
    VScriptValue thisObject() const;
    VScriptValue argument(int index) const;
    ///@}
    /// -1 outside a script call.
    int argumentCount() const;

private:
    friend class VScriptablePrivate;
    VScriptEngine *m_engine = nullptr;
};

#endif // VSCRIPTABLE_H
