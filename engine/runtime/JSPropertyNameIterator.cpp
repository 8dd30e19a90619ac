#include "JSPropertyNameIterator.h"

#include "ExecState.h"
#include "JSObject.h"
#include "JSString.h"
#include "MarkStack.h"
#include "PropertyNameArray.h"

namespace VS {

static_assert(sizeof(JSPropertyNameIterator) <= 8 * sizeof(void *), "an iterator fits a heap cell");

JSPropertyNameIterator::JSPropertyNameIterator(ExecState *exec, uint32_t numNames)
    : JSCell(exec->globalData().propertyNameIteratorStructure.get()), m_numNames(numNames), m_names(new JSValue[numNames ? numNames : 1])
{
}

JSPropertyNameIterator::~JSPropertyNameIterator() = default;

JSPropertyNameIterator *JSPropertyNameIterator::create(ExecState *exec, JSObject *object)
{
    PropertyNameArray names(exec);
    object->getPropertyNames(exec, names, EnumerableOnly);
    uint32_t count = static_cast<uint32_t>(names.size());
    JSPropertyNameIterator *iterator = new (exec) JSPropertyNameIterator(exec, count);
    for (uint32_t i = 0; i < count; ++i)
        iterator->m_names[i] = JSValue(jsString(exec, names[i].ustring()));

    Structure *structure = object->structure();
    const TypeInfo &typeInfo = structure->typeInfo();
    bool customNames = typeInfo.flags() & CustomPropertyNames;
    if (structure->isDictionary() || structure->hasNonEnumerableProperties() || structure->hasGetterSetterProperties() || structure->anonymousSlotCount())
        return iterator;
    // Objects that list names of their own (functions, arguments, variable objects) are read by name.
    if (customNames && object->classInfo() != &JSObject::info)
        return iterator;
    iterator->m_cacheableSlots = structure->propertyStorageSize();
    iterator->m_cachedStructure = structure;
    iterator->m_cachedPrototypeChain = structure->prototypeChain(exec);
    return iterator;
}

JSValue JSPropertyNameIterator::get(ExecState *exec, JSObject *base, unsigned index)
{
    JSValue name = m_names[index];
    if (m_cachedStructure && base->structure() == m_cachedStructure.get() && base->structure()->prototypeChain(exec) == m_cachedPrototypeChain.get())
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
