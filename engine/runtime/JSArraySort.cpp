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
    static void write(ExecState *exec, JSArray *array, const MarkedArgumentBuffer &values,
                      const std::vector<uint32_t> &order, unsigned numUndefined, unsigned usedLength)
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

// An AVL tree over positions 0..n-1 of a value buffer. Insertion walks down without recursion and
// rebalances upwards through parent links; the height stays below 1.45 log2(n + 2).
class SortTree {
public:
    explicit SortTree(size_t count) : m_nodes(count) {}

    template <typename GoesBefore> void insert(int32_t position, const GoesBefore &goesBefore)
    {
        if (m_root < 0) {
            m_root = position;
            return;
        }
        int32_t node = m_root;
        bool toTheLeft;
        while (true) {
            toTheLeft = goesBefore(position, node);
            int32_t next = toTheLeft ? m_nodes[node].left : m_nodes[node].right;
            if (next < 0)
                break;
            node = next;
        }
        (toTheLeft ? m_nodes[node].left : m_nodes[node].right) = position;
        m_nodes[position].parent = node;

        // Retrace: the subtree that grew is `child`, under `node`.
        int32_t child = position;
        while (node >= 0) {
            Node &current = m_nodes[node];
            current.balance += child == current.left ? -1 : 1;
            if (!current.balance)
                return;
            if (current.balance == 1 || current.balance == -1) {
                child = node;
                node = current.parent;
                continue;
            }
            int32_t parent = current.parent;
            int32_t subtree = current.balance < 0 ? rebalanceLeftHeavy(node) : rebalanceRightHeavy(node);
            m_nodes[subtree].parent = parent;
            if (parent < 0)
                m_root = subtree;
            else if (m_nodes[parent].left == node)
                m_nodes[parent].left = subtree;
            else
                m_nodes[parent].right = subtree;
            return; // one rotation restores the height the subtree had before the insertion
        }
    }

    void inOrder(std::vector<uint32_t> &order) const
    {
        std::vector<int32_t> stack;
        int32_t node = m_root;
        while (node >= 0 || !stack.empty()) {
            while (node >= 0) {
                stack.push_back(node);
                node = m_nodes[node].left;
            }
            node = stack.back();
            stack.pop_back();
            order.push_back(static_cast<uint32_t>(node));
            node = m_nodes[node].right;
        }
    }

private:
    struct Node {
        int32_t left = -1;
        int32_t right = -1;
        int32_t parent = -1;
        int8_t balance = 0; // height of the right subtree minus that of the left
    };

    void setLeft(int32_t node, int32_t child)
    {
        m_nodes[node].left = child;
        if (child >= 0)
            m_nodes[child].parent = node;
    }
    void setRight(int32_t node, int32_t child)
    {
        m_nodes[node].right = child;
        if (child >= 0)
            m_nodes[child].parent = node;
    }

    // The node's balance is -2; answers the new root of its subtree.
    int32_t rebalanceLeftHeavy(int32_t node)
    {
        int32_t left = m_nodes[node].left;
        if (m_nodes[left].balance <= 0) {
            setLeft(node, m_nodes[left].right);
            setRight(left, node);
            m_nodes[node].balance = 0;
            m_nodes[left].balance = 0;
            return left;
        }
        int32_t pivot = m_nodes[left].right;
        int8_t pivotBalance = m_nodes[pivot].balance;
        setRight(left, m_nodes[pivot].left);
        setLeft(node, m_nodes[pivot].right);
        setLeft(pivot, left);
        setRight(pivot, node);
        m_nodes[left].balance = pivotBalance > 0 ? -1 : 0;
        m_nodes[node].balance = pivotBalance < 0 ? 1 : 0;
        m_nodes[pivot].balance = 0;
        return pivot;
    }

    // The node's balance is +2; answers the new root of its subtree.
    int32_t rebalanceRightHeavy(int32_t node)
    {
        int32_t right = m_nodes[node].right;
        if (m_nodes[right].balance >= 0) {
            setRight(node, m_nodes[right].left);
            setLeft(right, node);
            m_nodes[node].balance = 0;
            m_nodes[right].balance = 0;
            return right;
        }
        int32_t pivot = m_nodes[right].left;
        int8_t pivotBalance = m_nodes[pivot].balance;
        setLeft(right, m_nodes[pivot].right);
        setRight(node, m_nodes[pivot].left);
        setRight(pivot, right);
        setLeft(pivot, node);
        m_nodes[right].balance = pivotBalance < 0 ? 1 : 0;
        m_nodes[node].balance = pivotBalance > 0 ? -1 : 0;
        m_nodes[pivot].balance = 0;
        return pivot;
    }

    std::vector<Node> m_nodes;
    int32_t m_root = -1;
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
        entries[i] = StringSortEntry{i, &strings[i]};
    std::qsort(entries.data(), entries.size(), sizeof(StringSortEntry), compareByStringPairForQSort);

    std::vector<uint32_t> order(numDefined);
    for (unsigned i = 0; i < numDefined; ++i)
        order[i] = entries[i].index;
    SortWriter::write(exec, this, values, order, numUndefined, usedLength);
}

void JSArray::sortNumeric(ExecState *exec, JSValue compareFunction, CallType callType,
                          const CallData &callData)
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
        if (total > maxStorageVectorLength ||
            (total > m_vectorLength && !increaseVectorLength(static_cast<unsigned>(total)))) {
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

    // A tree sort: each value, in index order, is inserted into a balanced binary tree, going
    // left of a node only when it sorts before it; the in-order walk is the result.
    size_t count = values.size();
    SortTree tree(count);
    for (size_t i = 0; i < count; ++i)
        tree.insert(static_cast<int32_t>(i),
                    [&](int32_t a, int32_t b) { return goesBefore(values.at(a), values.at(b)); });
    std::vector<uint32_t> order;
    order.reserve(count);
    tree.inOrder(order);

    SortWriter::write(exec, this, values, order, numUndefined, usedLength);
}

} // namespace VS
