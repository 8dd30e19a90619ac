/*
 * Walks an object's property names by keeping a host-side list of them and two iterators into it,
 * one for the position and one for the current item. Moves and tests go through ensureNames(),
 * which fills the list the first time, while reads and writes go through hasCurrent(). Both check
 * the engine again on each call, so an iterator turns inert as soon as its object's record loses
 * its engine. Values and flags are not stored: they are looked up in the object by name when asked
 * for.
 */
#include "vscriptvalueiterator.h"

#include "vscriptengine_p.h"

#include "JSObject.h"
#include "PropertyNameArray.h"

#include <list>

using namespace VS;
using VScript::APIShim;

// The names are kept as host strings, not as identifiers: an iterator may outlive its engine, and
// identifiers must not outlive their table.
class VScriptValueIteratorPrivate {
public:
    explicit VScriptValueIteratorPrivate(const VScriptValue &object) : object(object) {}

    // Null for an empty handle, a record without an engine or a value that is not an object. The
    // record is tested first because the handle may hold none.
    VScriptEnginePrivate *engine() const
    {
        VScriptValuePrivate *record = VScriptValuePrivate::get(object);
        return record && record->engine && record->isObject() ? record->engine : nullptr;
    }

    // Takes the names on first use; false when the iterator is inert.
    bool ensureNames()
    {
        VScriptEnginePrivate *e = engine();
        if (!e)
            return false;
        if (initialized)
            return true;
        initialized = true;
        APIShim shim(e);
        ExecState *exec = e->currentFrame;
        PropertyNameArray propertyNames(exec);
        asObject(VScriptValuePrivate::get(object)->engineValue)
            ->getOwnPropertyNames(exec, propertyNames, AllProperties);
        for (const Identifier &name : propertyNames)
            names.push_back(toVString(name.ustring()));
        // Set only after the list is filled: begin() of an empty std::list is end(), and would
        // stay there as names were appended.
        position = names.begin();
        current = names.end();
        return true;
    }

    // The order matters: until the names are taken, current is a default-constructed iterator that
    // must not be compared with end().
    bool hasCurrent() const { return initialized && engine() && current != names.end(); }

    VScriptValue object;
    std::list<VString> names;
    std::list<VString>::iterator position;
    std::list<VString>::iterator current;
    bool initialized = false;
};

VScriptValueIterator::VScriptValueIterator(const VScriptValue &object)
    : d_ptr(new VScriptValueIteratorPrivate(object))
{
}

VScriptValueIterator::~VScriptValueIterator()
{
    delete d_ptr;
}

VScriptValueIterator &VScriptValueIterator::operator=(VScriptValue &object)
{
    delete d_ptr;
    d_ptr = new VScriptValueIteratorPrivate(object);
    return *this;
}

bool VScriptValueIterator::hasNext() const
{
    return d_ptr->ensureNames() && d_ptr->position != d_ptr->names.end();
}

void VScriptValueIterator::next()
{
    if (!hasNext())
        return;
    d_ptr->current = d_ptr->position;
    ++d_ptr->position;
}

bool VScriptValueIterator::hasPrevious() const
{
    return d_ptr->ensureNames() && d_ptr->position != d_ptr->names.begin();
}

void VScriptValueIterator::previous()
{
    if (!hasPrevious())
        return;
    // Steps back before reading, so with names a, b and the position at the end, previous() makes
    // b current and a following next() yields b again.
    --d_ptr->position;
    d_ptr->current = d_ptr->position;
}

void VScriptValueIterator::toFront()
{
    if (!d_ptr->ensureNames())
        return;
    d_ptr->position = d_ptr->names.begin();
}

void VScriptValueIterator::toBack()
{
    if (!d_ptr->ensureNames())
        return;
    d_ptr->position = d_ptr->names.end();
}

VString VScriptValueIterator::name() const
{
    return d_ptr->hasCurrent() ? *d_ptr->current : VString();
}

VScriptString VScriptValueIterator::scriptName() const
{
    if (!d_ptr->hasCurrent())
        return VScriptString();
    return d_ptr->object.engine()->toStringHandle(*d_ptr->current);
}

VScriptValue VScriptValueIterator::value() const
{
    if (!d_ptr->hasCurrent())
        return VScriptValue();
    return d_ptr->object.property(*d_ptr->current, VScriptValue::ResolveViaPrototype);
}

void VScriptValueIterator::setValue(const VScriptValue &value)
{
    if (!d_ptr->hasCurrent())
        return;
    d_ptr->object.setProperty(*d_ptr->current, value, VScriptValue::KeepExistingProperty);
}

VScriptValue::PropertyFlags VScriptValueIterator::flags() const
{
    if (!d_ptr->hasCurrent())
        return 0;
    return d_ptr->object.propertyFlags(*d_ptr->current, VScriptValue::ResolveViaPrototype);
}

void VScriptValueIterator::remove()
{
    if (!d_ptr->hasCurrent())
        return;
    // Writing the invalid value deletes the property.
    d_ptr->object.setProperty(*d_ptr->current, VScriptValue());
    // After previous() both iterators name the same node, and erasing it would leave position
    // dangling. After next() position is already one further, and a std::list erase leaves other
    // iterators valid.
    if (d_ptr->position == d_ptr->current)
        ++d_ptr->position;
    d_ptr->names.erase(d_ptr->current);
    d_ptr->current = d_ptr->names.end();
}
