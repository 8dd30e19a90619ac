#ifndef VSCRIPTVALUEITERATOR_H
#define VSCRIPTVALUEITERATOR_H

/// \class VScriptValueIterator vscriptvalueiterator.h
///
/// VScriptValueIterator: a bidirectional walk over an object's own properties, hidden ones
/// included, in the order the object reports them. The position lies between two names: next()
/// steps over the name after it, previous() over the name before it, and the name stepped over
/// becomes the current item that name(), value(), flags(), setValue() and remove() act on.
///
/// The names are taken once, on the first move or test; later changes of the object do not change
/// them (a name removed from the object meanwhile reads as an invalid value). An iterator over a
/// value that is not an object, or whose engine is gone, is inert: every test answers false and
/// every read an invalid value.

#include "vscriptglobal.h"
#include "vscriptvalue.h"

class VScriptString;
class VScriptValueIteratorPrivate;

class VSCRIPT_EXPORT VScriptValueIterator {
public:
    /// An iterator over the own properties of `object`, positioned before the first name.
    explicit VScriptValueIterator(const VScriptValue &object);
    ~VScriptValueIterator();
    VScriptValueIterator(const VScriptValueIterator &) = delete;
    /// Walks `object` from the front, as a new iterator would.
    VScriptValueIterator &operator=(VScriptValue &object);

    /// Whether there is a name after the position.
    bool hasNext() const;
    /// Steps over the next name, which becomes the current item.
    void next();
    /// Whether there is a name before the position.
    bool hasPrevious() const;
    /// Steps back over the previous name, which becomes the current item.
    void previous();
    /// Moves before the first name; there is no current item.
    void toFront();
    /// Moves after the last name; there is no current item.
    void toBack();

    ///@{
    /// The null string before the first move and after remove().
    VString name() const;
    VScriptString scriptName() const;
    ///@}
    /// Read with the prototype chain searched; invalid when there is no such property.
    VScriptValue value() const;
    /// Writes the current property, keeping its attributes; nothing without a current item.
    void setValue(const VScriptValue &value);
    /// The current property's attributes, the prototype chain searched; 0 without a current item.
    VScriptValue::PropertyFlags flags() const;
    /// Deletes the property from the object and drops its name from the walk.
    void remove();

private:
    VScriptValueIteratorPrivate *d_ptr;
};

#endif // VSCRIPTVALUEITERATOR_H
