#ifndef VSCRIPTVALUEITERATOR_H
#define VSCRIPTVALUEITERATOR_H

// VScriptValueIterator: a bidirectional walk over an object's own properties, hidden ones
// included, in the order the object reports them. The position lies between two names: next()
// steps over the name after it, previous() over the name before it, and the name stepped over
// becomes the current item that name(), value(), flags(), setValue() and remove() act on.
//
// The names are taken once, on the first move or test; later changes of the object do not change
// them (a name removed from the object meanwhile reads as an invalid value). An iterator over a
// value that is not an object, or whose engine is gone, is inert: every test answers false and
// every read an invalid value.

#include "vscriptglobal.h"
#include "vscriptvalue.h"

class VScriptString;
class VScriptValueIteratorPrivate;

class VSCRIPT_EXPORT VScriptValueIterator {
public:
    explicit VScriptValueIterator(const VScriptValue &object);
    ~VScriptValueIterator();
    VScriptValueIterator(const VScriptValueIterator &) = delete;
    // Walks `object` from the front, as a new iterator would.
    VScriptValueIterator &operator=(VScriptValue &object);

    bool hasNext() const;
    void next();
    bool hasPrevious() const;
    void previous();
    void toFront();
    void toBack();

    // The null string before the first move and after remove().
    VString name() const;
    VScriptString scriptName() const;
    // Read with the prototype chain searched; invalid when there is no such property.
    VScriptValue value() const;
    void setValue(const VScriptValue &value);
    VScriptValue::PropertyFlags flags() const;
    // Deletes the property from the object and drops its name from the walk.
    void remove();

private:
    VScriptValueIteratorPrivate *d_ptr;
};

#endif // VSCRIPTVALUEITERATOR_H
