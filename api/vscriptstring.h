#ifndef VSCRIPTSTRING_H
#define VSCRIPTSTRING_H

/// \class VScriptString vscriptstring.h
///
/// VScriptString: a property name interned in one engine (VScriptEngine::toStringHandle), cheap to
/// compare and to reuse for property access. Handles share one reference-counted record.
///
/// Invariant: a valid handle's name is a member of its engine's identifier table, so two handles
/// of one engine are equal exactly when their names are. When the engine is destroyed every
/// handle turns invalid (and stays safe to copy, compare and destroy).

#include "vscriptglobal.h"

#include <vstring.h>

class VScriptStringPrivate;

class VSCRIPT_EXPORT VScriptString {
public:
    /// The invalid handle.
    VScriptString();
    ///@{
    /// Another handle to the same interned name.
    VScriptString(const VScriptString &other);
    VScriptString &operator=(const VScriptString &other);
    ///@}
    ~VScriptString();

    /// True while the handle is bound to a living engine.
    bool isValid() const;

    ///@{
    /// Equal when both name the same interned string; two invalid handles are equal.
    bool operator==(const VScriptString &other) const;
    bool operator!=(const VScriptString &other) const { return !(*this == other); }
    ///@}

    /// The name read as a canonical array index (decimal, no sign, no leading zero, below
    /// 2^32 - 1); otherwise, and for an invalid handle, -1 with *ok false.
    quint32 toArrayIndex(bool *ok = nullptr) const;

    ///@{
    /// The name; the null string when the handle is invalid.
    VString toString() const;
    operator VString() const;
    ///@}

private:
    explicit VScriptString(VScriptStringPrivate *record);

    VScriptStringPrivate *d_ptr;

    friend class VScriptStringPrivate;
};

/// Derived from the identity of the interned name; 0 for an invalid handle.
/// \relates VScriptString
VSCRIPT_EXPORT uint vHash(const VScriptString &key);

#endif // VSCRIPTSTRING_H
