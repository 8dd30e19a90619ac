#include "JSPropertyNameIterator.h"

#include "ExecState.h"
#include "JSObject.h"
#include "JSString.h"
#include "MarkStack.h"
#include "PropertyNameArray.h"

namespace VS {

static_assert(sizeof(JSPropertyNameIterator) <= 8 * sizeof(void *), "an iterator fits a heap cell");

JSPropertyNameIterator::JSPropertyNameIterator(ExecState *exec, uint32_t numNames)
    : JSCell(exec->globalData().propertyNameIteratorStructure.get()), m_numNames(numNames),
      m_names(new JSValue[numNames ? numNames : 1])
{
}

JSPropertyNameIterator::~JSPropertyNameIterator()
{
    // Only reached while still cached when the whole heap goes away before the structure.
    if (m_cachedStructure && m_cachedStructure->enumerationCache() == this)
        m_cachedStructure->clearEnumerationCache();
}

// Every script-made shape carries the custom-names flag, but plain objects (Object.prototype
// included) list exactly the names of their structure; anything else may list names the structure
// does not show (array indices, static table rows, variables, arguments) and is never cached.
static bool namesFollowFromStructure(JSObject *object)
{
    return !(object->structure()->typeInfo().flags() & CustomPropertyNames) ||
           object->classInfo() == &JSObject::info;
}

JSPropertyNameIterator *JSPropertyNameIterator::create(ExecState *exec, JSObject *object)
{
    PropertyNameArray names(exec);
    object->getPropertyNames(exec, names, EnumerableOnly);
    uint32_t count = static_cast<uint32_t>(names.size());
    JSPropertyNameIterator *iterator = new (exec) JSPropertyNameIterator(exec, count);
    for (uint32_t i = 0; i < count; ++i)
        iterator->m_names[i] = JSValue(jsString(exec, names[i].ustring()));

    Structure *structure = object->structure();
    bool ownNamesFollowFromStructure = namesFollowFromStructure(object);
    // Own values can be read by position only when the names list every storage slot in order.
    if (ownNamesFollowFromStructure && !structure->isUncacheableDictionary() &&
        !structure->hasNonEnumerableProperties() && !structure->hasGetterSetterProperties() &&
        !structure->anonymousSlotCount())
        iterator->m_cacheableSlots = structure->propertyStorageSize();
    if (structure->isDictionary() || !ownNamesFollowFromStructure)
        return iterator;

    // The prototypes must keep their names as long as they keep their structures, so none may be
    // a dictionary (which changes in place) or list names of its own.
    for (JSValue prototype = structure->prototypeForLookup(exec); prototype.isObject();) {
        JSObject *prototypeObject = asObject(prototype);
        if (prototypeObject->structure()->isDictionary())
            prototypeObject->flattenDictionaryObject();
        if (!namesFollowFromStructure(prototypeObject))
            return iterator;
        prototype = prototypeObject->structure()->prototypeForLookup(exec);
    }

    iterator->m_cachedPrototypeChain = structure->prototypeChain(exec);
    iterator->m_cachedStructure = structure;
    structure->setEnumerationCache(iterator);
    return iterator;
}

JSValue JSPropertyNameIterator::get(ExecState *exec, JSObject *base, unsigned index)
{
    JSValue name = m_names[index];
    if (m_cachedStructure && base->structure() == m_cachedStructure &&
        base->structure()->prototypeChain(exec) == m_cachedPrototypeChain.get())
        return name;
    if (base->hasProperty(exec, Identifier(exec, asString(name)->value(exec))))
        return name;
    return JSValue();
}

void JSPropertyNameIterator::markChildren(MarkStack &markStack)
{
    for (uint32_t i = 0; i < m_numNames; ++i) {
        if (m_names[i])
            markStack.append(m_names[i]);
    }
}

} // namespace VS
