#ifndef LookupInlines_h
#define LookupInlines_h

// The lookups of classes whose properties come from a static table. Function tables are consulted
// after the parent class's own lookup (a materialised function is then an own property); value
// tables before it, and their rows are never stored.

#include "JSObject.h"
#include "Lookup.h"
#include "PropertyDescriptor.h"
#include "PropertySlot.h"

namespace VS {

// Function tables, consulted after the parent class's own lookup.
template <class ParentImp>
bool getStaticFunctionSlot(ExecState *exec, const HashTable *table, JSObject *thisObject,
                           const Identifier &propertyName, PropertySlot &slot)
{
    if (static_cast<ParentImp *>(thisObject)->ParentImp::getOwnPropertySlot(exec, propertyName, slot))
        return true;
    const HashEntry *entry = table->entry(exec, propertyName);
    if (!entry || thisObject->structure()->hasDeletedStaticFunctions())
        return false;
    setUpStaticFunctionSlot(exec, entry, thisObject, propertyName, slot);
    return true;
}

// Value tables, consulted before the parent class's own lookup.
template <class ThisImp, class ParentImp>
bool getStaticValueSlot(ExecState *exec, const HashTable *table, ThisImp *thisObject,
                        const Identifier &propertyName, PropertySlot &slot)
{
    const HashEntry *entry = table->entry(exec, propertyName);
    if (!entry || ((entry->attributes() & Function) && thisObject->structure()->hasDeletedStaticFunctions()))
        return thisObject->ParentImp::getOwnPropertySlot(exec, propertyName, slot);
    // A function row among value rows is materialised like those of function tables.
    if (entry->attributes() & Function)
        setUpStaticFunctionSlot(exec, entry, thisObject, propertyName, slot);
    else
        slot.setCustom(thisObject, entry->propertyGetter());
    return true;
}

template <class ParentImp>
bool getStaticFunctionDescriptor(ExecState *exec, const HashTable *table, JSObject *thisObject,
                                 const Identifier &propertyName, PropertyDescriptor &descriptor)
{
    if (static_cast<ParentImp *>(thisObject)
            ->ParentImp::getOwnPropertyDescriptor(exec, propertyName, descriptor))
        return true;
    const HashEntry *entry = table->entry(exec, propertyName);
    if (!entry || thisObject->structure()->hasDeletedStaticFunctions())
        return false;
    descriptor.setDescriptor(setUpStaticFunction(exec, entry, thisObject, propertyName), entry->attributes());
    return true;
}

template <class ThisImp, class ParentImp>
bool getStaticValueDescriptor(ExecState *exec, const HashTable *table, ThisImp *thisObject,
                              const Identifier &propertyName, PropertyDescriptor &descriptor)
{
    const HashEntry *entry = table->entry(exec, propertyName);
    if (!entry || ((entry->attributes() & Function) && thisObject->structure()->hasDeletedStaticFunctions()))
        return thisObject->ParentImp::getOwnPropertyDescriptor(exec, propertyName, descriptor);
    if (entry->attributes() & Function) {
        descriptor.setDescriptor(setUpStaticFunction(exec, entry, thisObject, propertyName),
                                 entry->attributes());
        return true;
    }
    PropertySlot slot(thisObject);
    slot.setCustom(thisObject, entry->propertyGetter());
    descriptor.setDescriptor(slot.getValue(exec, propertyName), entry->attributes());
    return true;
}

} // namespace VS

#endif // LookupInlines_h
