// The three sorts of an exact array: the default string sort, the numeric sort chosen for the
// recognised `a - b` comparator, and the stable comparator sort. The values being sorted are held
// in marked buffers while script code (toString, the comparator) runs, because that code may
// change or empty the array; results are written back through the storage as it is after the
// last call.

#include "Error.h"
#include "ExecState.h"
#include "JSArray.h"
#include "JSGlobalObject.h"
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace VS {

bool JSArray::compactForSorting(unsigned &numDefinedOut)
{
    ArrayStorage *storage = m_storage;
    unsigned usedVectorLength = std::min(storage->m_length, m_vectorLength);
    unsigned numDefined = 0;
    unsigned numUndefined = 0;
    for (unsigned i = 0; i < usedVectorLength; ++i) {
        JSValue value = storage->m_vector[i];
        if (!value)
            continue;
        if (value.isUndefined())
            ++numUndefined;
        else
            ++numDefined;
    }

    // Make room for the map's values before anything moves, so that a failure leaves the array
    // as it was.
    SparseArrayValueMap *map = storage->m_sparseValueMap;
    if (map) {
        uint64_t needed = static_cast<uint64_t>(numDefined) + numUndefined + map->size();
        if (needed > maxStorageVectorLength)
            return false;
        if (needed > m_vectorLength && !increaseVectorLength(static_cast<unsigned>(needed)))
            return false;
        storage = m_storage;
    }

    unsigned position = 0;
    for (unsigned i = 0; i < usedVectorLength; ++i) {
        JSValue value = storage->m_vector[i];
        if (value && !value.isUndefined())
            storage->m_vector[position++] = value;
    }
    if (map) {
        for (const auto &entry : *map)
            storage->m_vector[position++] = entry.value;
        numDefined += map->size();
        freeSparseMap();
    }
    numDefinedOut = position;
    unsigned newUsedLength = std::max(usedVectorLength, position + numUndefined);
    for (unsigned k = 0; k < numUndefined; ++k)
        storage->m_vector[position++] = jsUndefined();
    for (; position < newUsedLength; ++position)
        storage->m_vector[position] = JSValue();
    storage->m_numValuesInVector = numDefined + numUndefined;
    return true;
}

namespace {

// Writes the sorted values, then the undefined ones, to indices 0.. and clears the rest of the
// part of the vector the sort used. Script code may have changed the array since the values were
// taken, so every store goes through the current storage and the count is taken afresh.
class SortWriter {
public:
    static void write(ExecState *exec, JSArray *array, const MarkedArgumentBuffer &values, const std::vector<uint32_t> &order, unsigned numUndefined, unsigned usedLength)
    {
        unsigned position = 0;
        for (uint32_t index : order)
            store(exec, array, position++, values.at(index));
        for (unsigned k = 0; k < numUndefined; ++k)
            store(exec, array, position++, jsUndefined());
        for (unsigned end = std::min(usedLength, array->vectorLength()); position < end; ++position) {
            if (array->canGetIndex(position))
                array->deleteProperty(exec, position);
        }
    }

private:
    static void store(ExecState *exec, JSArray *array, unsigned position, JSValue value)
    {
        if (array->canSetIndex(position))
            array->setIndex(position, value);
        else
            array->put(exec, position, value);
    }
};

struct StringSortEntry {
    uint32_t index;
    const UString *string;
};

static int compareByStringPairForQSort(const void *a, const void *b)
{
    const StringSortEntry *first = static_cast<const StringSortEntry *>(a);
    const StringSortEntry *second = static_cast<const StringSortEntry *>(b);
    return compare(*first->string, *second->string);
}

static int compareNumbersForQSort(const void *a, const void *b)
{
    double first = static_cast<const JSValue *>(a)->uncheckedGetNumber();
    double second = static_cast<const JSValue *>(b)->uncheckedGetNumber();
    return (first > second) - (first < second);
}

} // namespace

void JSArray::sort(ExecState *exec)
{
    unsigned numDefined;
    if (!compactForSorting(numDefined)) {
        throwOutOfMemoryError(exec);
        return;
    }
    if (!numDefined)
        return;
    unsigned usedLength = std::min(m_storage->m_length, m_vectorLength);
    unsigned numUndefined = m_storage->m_numValuesInVector - numDefined;

    MarkedArgumentBuffer values;
    for (unsigned i = 0; i < numDefined; ++i)
        values.append(m_storage->m_vector[i]);
    // Every conversion runs, in index order, even after one has thrown.
    std::vector<UString> strings;
    strings.reserve(numDefined);
    for (unsigned i = 0; i < numDefined; ++i)
        strings.push_back(values.at(i).toString(exec));
    if (exec->hadException())
        return;

    std::vector<StringSortEntry> entries(numDefined);
    for (unsigned i = 0; i < numDefined; ++i)
        entries[i] = StringSortEntry{ i, &strings[i] };
    std::qsort(entries.data(), entries.size(), sizeof(StringSortEntry), compareByStringPairForQSort);

    std::vector<uint32_t> order(numDefined);
    for (unsigned i = 0; i < numDefined; ++i)
        order[i] = entries[i].index;
    SortWriter::write(exec, this, values, order, numUndefined, usedLength);
}

void JSArray::sortNumeric(ExecState *exec, JSValue compareFunction, CallType callType, const CallData &callData)
{
    unsigned numDefined;
    if (!compactForSorting(numDefined)) {
        throwOutOfMemoryError(exec);
        return;
    }
    JSValue *vector = m_storage->m_vector;
    for (unsigned i = 0; i < numDefined; ++i) {
        if (!vector[i].isNumber()) {
            sort(exec, compareFunction, callType, callData);
            return;
        }
    }
    std::qsort(vector, numDefined, sizeof(JSValue), compareNumbersForQSort);
}

void JSArray::sort(ExecState *exec, JSValue compareFunction, CallType callType, const CallData &callData)
{
    ArrayStorage *storage = m_storage;
    if (!storage->m_length)
        return;
    unsigned usedLength = std::min(storage->m_length, m_vectorLength);

    MarkedArgumentBuffer values;
    unsigned numUndefined = 0;
    for (unsigned i = 0; i < usedLength; ++i) {
        JSValue value = storage->m_vector[i];
        if (!value)
            continue;
        if (value.isUndefined())
            ++numUndefined;
        else
            values.append(value);
    }
    if (SparseArrayValueMap *map = storage->m_sparseValueMap) {
        uint64_t total = static_cast<uint64_t>(values.size()) + numUndefined + map->size();
        if (total > maxStorageVectorLength || (total > m_vectorLength && !increaseVectorLength(static_cast<unsigned>(total)))) {
            throwOutOfMemoryError(exec);
            return;
        }
        storage = m_storage;
        for (const auto &entry : *storage->m_sparseValueMap)
            values.append(entry.value);
        freeSparseMap();
        usedLength = std::max<unsigned>(usedLength, static_cast<unsigned>(total));
    }

    // a is the later value, b the earlier one: a goes first only when comparefn(a, b) < 0, so
    // equal values keep their order. After an exception no further call is made.
    JSValue thisValue = exec->globalThisValue();
    auto goesBefore = [&](JSValue a, JSValue b) {
        if (exec->hadException())
            return false;
        MarkedArgumentBuffer arguments;
        arguments.append(a);
        arguments.append(b);
        JSValue result = call(exec, compareFunction, callType, callData, thisValue, arguments);
        if (exec->hadException())
            return false;
        double number = result.toNumber(exec);
        return !exec->hadException() && number < 0;
    };

    // A bottom-up merge sort over positions in the marked buffer.
    size_t count = values.size();
    std::vector<uint32_t> order(count);
    std::vector<uint32_t> scratch(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = static_cast<uint32_t>(i);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t begin = 0; begin < count; begin += 2 * width) {
            size_t middle = std::min(begin + width, count);
            size_t end = std::min(begin + 2 * width, count);
            size_t left = begin;
            size_t right = middle;
            size_t out = begin;
            while (left < middle && right < end) {
                if (goesBefore(values.at(order[right]), values.at(order[left])))
                    scratch[out++] = order[right++];
                else
                    scratch[out++] = order[left++];
            }
            while (left < middle)
                scratch[out++] = order[left++];
            while (right < end)
                scratch[out++] = order[right++];
        }
        order.swap(scratch);
    }

    SortWriter::write(exec, this, values, order, numUndefined, usedLength);
}

} // namespace VS
