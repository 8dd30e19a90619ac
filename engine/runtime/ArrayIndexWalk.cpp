#include "ArrayIndexWalk.h"

#include "ArrayPrototype.h"
#include "ExecState.h"
#include "JSArray.h"
#include "PropertyDescriptor.h"
#include "PropertyNameArray.h"
#include <algorithm>

namespace VS {

namespace {

// Shorter ranges are walked index by index, however sparse.
constexpr double shortestSparseRange = 65536;

// Objects whose own properties are exactly the names they enumerate and whose reads run no code
// but an accessor's.
bool hasOrdinaryIndexes(JSObject *object)
{
    const ClassInfo *info = object->classInfo();
    return info == &JSArray::info || info == &ArrayPrototype::info || info == &JSObject::info;
}

// A cheap upper bound on the properties an object holds, to leave dense ones to the plain walk.
double storedCountBound(JSObject *object)
{
    double count = object->structure()->propertyStorageSize();
    if (object->inherits(&JSArray::info)) {
        JSArray *array = static_cast<JSArray *>(object);
        count += array->numValuesInVector() + array->sparseMapSize();
    }
    return count;
}

} // namespace

bool StoredIndexes::collect(ExecState *exec, JSObject *object, double begin, double end)
{
    m_indexes.clear();
    m_holdsObjects = false;
    // Positions from 2^32 - 1 on are names, not indexes: an array-like that long is walked plainly.
    if (end - begin < shortestSparseRange || end > 4294967295.0)
        return false;
    double bound = 0;
    for (JSValue current = object; current.isObject(); current = asObject(current)->prototype()) {
        JSObject *link = asObject(current);
        if (!hasOrdinaryIndexes(link))
            return false;
        bound += storedCountBound(link);
    }
    if (bound * 8 > end - begin)
        return false;

    for (JSValue current = object; current.isObject(); current = asObject(current)->prototype()) {
        JSObject *link = asObject(current);
        PropertyNameArray names(exec);
        link->getOwnPropertyNames(exec, names, AllProperties);
        for (size_t i = 0; i < names.size(); ++i) {
            bool isIndex;
            uint32_t index = names[i].toArrayIndex(&isIndex);
            if (!isIndex || index < begin || index >= end)
                continue;
            PropertyDescriptor descriptor;
            if (!link->getOwnPropertyDescriptor(exec, names[i], descriptor))
                continue;
            if (descriptor.isAccessorDescriptor()) {
                m_indexes.clear();
                return false;
            }
            m_holdsObjects = m_holdsObjects || descriptor.value().isObject();
            m_indexes.append(index);
        }
    }
    std::sort(m_indexes.begin(), m_indexes.end());
    m_indexes.shrink(
        static_cast<size_t>(std::unique(m_indexes.begin(), m_indexes.end()) - m_indexes.begin()));
    return true;
}

unsigned StoredIndexCursor::nextFrom(double position)
{
    // Reading the indexes again after each step is quadratic in their number.
    constexpr size_t mostIndexesReadAgain = 1024;
    if (m_stored.collect(m_exec, m_object, position, m_length) &&
        m_stored.indexes().size() <= mostIndexesReadAgain)
        return m_stored.indexes().isEmpty() ? m_length : m_stored.indexes()[0];
    m_sparse = false;
    return static_cast<unsigned>(position);
}

} // namespace VS
