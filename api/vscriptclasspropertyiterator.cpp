/*
 * Keeps the iterated object in a private record and supplies the defaults for id() and flags();
 * moving and naming are left to the subclass.
 */
#include "vscriptclasspropertyiterator.h"

class VScriptClassPropertyIteratorPrivate {
public:
    // Virtual because the iterator deletes extended records through this base type.
    virtual ~VScriptClassPropertyIteratorPrivate() = default;

    VScriptValue object;
};

VScriptClassPropertyIterator::VScriptClassPropertyIterator(const VScriptValue &object)
    : VScriptClassPropertyIterator(object, *new VScriptClassPropertyIteratorPrivate)
{
}

VScriptClassPropertyIterator::VScriptClassPropertyIterator(const VScriptValue &object,
                                                           VScriptClassPropertyIteratorPrivate &dd)
    : d_ptr(&dd)
{
    d_ptr->object = object;
}

VScriptClassPropertyIterator::~VScriptClassPropertyIterator() = default;

uint VScriptClassPropertyIterator::id() const
{
    return 0;
}

VScriptValue::PropertyFlags VScriptClassPropertyIterator::flags() const
{
    // Depends on the subclass's name(), so it is meaningful only after a move.
    return d_ptr->object.propertyFlags(name(), VScriptValue::ResolveViaPrototype);
}

VScriptValue VScriptClassPropertyIterator::object() const
{
    return d_ptr->object;
}
