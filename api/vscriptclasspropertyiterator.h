#ifndef VSCRIPTCLASSPROPERTYITERATOR_H
#define VSCRIPTCLASSPROPERTYITERATOR_H

/// \class VScriptClassPropertyIterator vscriptclasspropertyiterator.h
///
/// VScriptClassPropertyIterator: the names a VScriptClass adds to an object's own properties when
/// the object is enumerated (for-in, Object.keys, VScriptValueIterator). The host derives from it
/// and answers it from VScriptClass::newIterator(); it moves like a bidirectional iterator whose
/// position lies between names.

#include "vscriptglobal.h"
#include "vscriptstring.h"
#include "vscriptvalue.h"

#include <memory>

class VScriptClassPropertyIteratorPrivate;

class VSCRIPT_EXPORT VScriptClassPropertyIterator {
public:
    /// An iterator over the names the class adds to `object`, positioned before the first one.
    explicit VScriptClassPropertyIterator(const VScriptValue &object);
    virtual ~VScriptClassPropertyIterator();
    VScriptClassPropertyIterator(const VScriptClassPropertyIterator &) = delete;
    VScriptClassPropertyIterator &operator=(const VScriptClassPropertyIterator &) = delete;

    /// Whether there is a name after the position.
    virtual bool hasNext() const = 0;
    /// Steps over the next name.
    virtual void next() = 0;
    /// Whether there is a name before the position.
    virtual bool hasPrevious() const = 0;
    /// Steps back over the previous name.
    virtual void previous() = 0;
    /// Moves before the first name.
    virtual void toFront() = 0;
    /// Moves after the last name.
    virtual void toBack() = 0;
    /// The name the last move passed over.
    virtual VScriptString name() const = 0;
    /// The id of name() handed to the class's callbacks when the enumeration reads the property;
    /// the default is 0.
    virtual uint id() const;
    /// The default: the object's flags for name(), its prototype chain searched.
    virtual VScriptValue::PropertyFlags flags() const;

    /// The object whose names are iterated.
    VScriptValue object() const;

protected:
    /// For iterators of the library that extend the private record `dd`, which the iterator adopts.
    VScriptClassPropertyIterator(const VScriptValue &object, VScriptClassPropertyIteratorPrivate &dd);
    /// The private record.
    std::unique_ptr<VScriptClassPropertyIteratorPrivate> d_ptr;
};

#endif // VSCRIPTCLASSPROPERTYITERATOR_H
