#ifndef VSCRIPTCLASSPROPERTYITERATOR_H
#define VSCRIPTCLASSPROPERTYITERATOR_H

// VScriptClassPropertyIterator: the names a VScriptClass adds to an object's own properties when
// the object is enumerated (for-in, Object.keys, VScriptValueIterator). The host derives from it
// and answers it from VScriptClass::newIterator(); it moves like a bidirectional iterator whose
// position lies between names.

#include "vscriptglobal.h"
#include "vscriptstring.h"
#include "vscriptvalue.h"

#include <memory>

class VScriptClassPropertyIteratorPrivate;

class VSCRIPT_EXPORT VScriptClassPropertyIterator {
public:
    explicit VScriptClassPropertyIterator(const VScriptValue &object);
    virtual ~VScriptClassPropertyIterator();
    VScriptClassPropertyIterator(const VScriptClassPropertyIterator &) = delete;
    VScriptClassPropertyIterator &operator=(const VScriptClassPropertyIterator &) = delete;

    virtual bool hasNext() const = 0;
    virtual void next() = 0;
    virtual bool hasPrevious() const = 0;
    virtual void previous() = 0;
    virtual void toFront() = 0;
    virtual void toBack() = 0;
    // The name the last move passed over.
    virtual VScriptString name() const = 0;
    virtual uint id() const;
    // The default: the object's flags for name(), its prototype chain searched.
    virtual VScriptValue::PropertyFlags flags() const;

    // The object whose names are iterated.
    VScriptValue object() const;

protected:
    VScriptClassPropertyIterator(const VScriptValue &object, VScriptClassPropertyIteratorPrivate &dd);
    std::unique_ptr<VScriptClassPropertyIteratorPrivate> d_ptr;
};

#endif // VSCRIPTCLASSPROPERTYITERATOR_H
