#ifndef JSArray_h
#define JSArray_h

// An array object. Elements live in one storage block outside the collected heap: a header
// (length, count of values in the vector, the sparse map, a subclass's lazy data, the map capacity
// already reported to the collector) followed by a flat vector of values where the empty value is
// a hole. Invariants:
//   - indices below minimumSparseIndex always live in the vector; the sparse map holds only
//     indices >= minimumSparseIndex that were at or above the vector length when stored;
//   - numValuesInVector is the number of non-empty vector slots;
//   - length is greater than every index holding a value, and never above 0xFFFFFFFF;
//   - the vector never shrinks.
// The limits below are the same numbers on every word size, so arrays behave identically on
// 32- and 64-bit builds; the sparse map hashes 32-bit keys, so its iteration order (visible through
// for-in and Object.keys) is identical too.

#include "ArgList.h"
#include "CallData.h"
#include "HashMap.h"
#include "JSObject.h"
#include "VirtualTable.h"

namespace VS {

typedef HashMap<uint32_t, JSValue> SparseArrayValueMap;

struct ArrayStorage {
    uint32_t m_length;
    uint32_t m_numValuesInVector;
    SparseArrayValueMap *m_sparseValueMap;
    void *lazyCreationData;
    size_t reportedMapCapacity;
    // Set once an element lives as an ordinary property (defined with attributes of its own),
    // the length is read-only or the array stopped taking new properties: from then on every
    // element write goes through the checked put.
    bool m_needsCheckedPut;
    bool m_lengthIsReadOnly;
    JSValue m_vector[1];
};

class JSArray : public JSObject {
public:
    // Recorded by the constructors, for isJSArray.
    static RecordedVirtualTable s_virtualTable;

    static constexpr uint32_t minimumSparseIndex = 10000;
    static constexpr uint32_t maxStorageVectorLength = 0x3FFFFFFA;
    static constexpr uint32_t maxVectorIndex = 0x3FFFFFF9;
    static constexpr uint32_t maxArrayIndex = 0xFFFFFFFE;
    static constexpr uint32_t maxArrayLength = 0xFFFFFFFF;

    explicit JSArray(RefPtr<Structure>);
    // `length` = initialLength with min(initialLength, minimumSparseIndex) holes in the vector.
    JSArray(RefPtr<Structure>, unsigned initialLength);
    // The vector holds exactly the given values.
    JSArray(RefPtr<Structure>, const ArgList &initialValues);
    ~JSArray() override;

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    static RefPtr<Structure> createStructure(JSValue prototype)
    {
        return Structure::create(
            prototype, TypeInfo(ObjectType, HasInstanceCheck | CustomHasInstance | CustomOwnPropertyLookup |
                                                CustomChildMarking | CustomPropertyNames));
    }

    bool getOwnPropertySlot(ExecState *, const Identifier &propertyName, PropertySlot &) override;
    bool getOwnPropertySlot(ExecState *, unsigned propertyName, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &propertyName, PropertyDescriptor &) override;
    void put(ExecState *, const Identifier &propertyName, JSValue, PutPropertySlot &) override;
    void put(ExecState *, unsigned propertyName, JSValue) override;
    bool deleteProperty(ExecState *, const Identifier &propertyName) override;
    bool deleteProperty(ExecState *, unsigned propertyName) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode = EnumerableOnly) override;
    void markChildren(MarkStack &) override;
    // Defining an index at or past `length` raises it; defining `length` truncates, stopping
    // above the highest element that cannot be deleted.
    bool defineOwnProperty(ExecState *, const Identifier &propertyName, PropertyDescriptor &,
                           bool shouldThrow) override;
    void preventExtensions() override;

    unsigned length() const { return m_storage->m_length; }
    // No element or length with attributes of their own, and still extensible: the element
    // functions may work on the storage directly.
    bool hasOnlyPlainElements() const { return !m_storage->m_needsCheckedPut; }
    // Truncates (clearing slots and map entries at or above newLength) or extends.
    void setLength(unsigned newLength);
    // Appends at `length`; a length of 0xFFFFFFFF stores an ordinary property and raises the
    // RangeError of an invalid length. A failed grow raises the out-of-memory error.
    void push(ExecState *, JSValue);
    JSValue pop();

    // Direct vector access for the interpreter and the iteration functions.
    unsigned vectorLength() const { return m_vectorLength; }
    bool canGetIndex(unsigned i) const { return i < m_vectorLength && m_storage->m_vector[i]; }
    JSValue getIndex(unsigned i) const { return m_storage->m_vector[i]; }
    // Not while a subclass's lazily made contents are pending: they would overwrite the store.
    bool canSetIndex(unsigned i) const
    {
        return i < m_vectorLength && !m_storage->lazyCreationData && !m_storage->m_needsCheckedPut;
    }
    void setIndex(unsigned i, JSValue value)
    {
        JSValue &slot = m_storage->m_vector[i];
        if (!slot)
            ++m_storage->m_numValuesInVector;
        slot = value;
        if (i >= m_storage->m_length)
            m_storage->m_length = i + 1;
    }
    unsigned numValuesInVector() const { return m_storage->m_numValuesInVector; }
    unsigned sparseMapSize() const
    {
        return m_storage->m_sparseValueMap ? m_storage->m_sparseValueMap->size() : 0;
    }

    // Grows the vector to hold index newLength - 1 (rounded up by increasedVectorLength); false
    // when the allocation fails or the vector would exceed maxStorageVectorLength.
    bool increaseVectorLength(unsigned newLength);
    static unsigned increasedVectorLength(unsigned length);

    void *lazyCreationData() const { return m_storage->lazyCreationData; }
    void setLazyCreationData(void *data) { m_storage->lazyCreationData = data; }

    // Copies elements 0..length-1: vector slots directly up to the first hole, ordinary gets after.
    void fillArgList(ExecState *, MarkedArgumentBuffer &);
    void copyToRegisters(ExecState *, JSValue *buffer, uint32_t count);

    // Sorting. Each may leave an exception pending.
    void sort(ExecState *);
    void sort(ExecState *, JSValue compareFunction, CallType, const CallData &);
    void sortNumeric(ExecState *, JSValue compareFunction, CallType, const CallData &);
    // Moves defined values to the front, undefined values after them, holes last; folds the sparse
    // map in. Checks and grows before it moves anything: on failure (the values would not fit a
    // vector) it answers false and the array is unchanged. numDefined answers the count of values
    // before the undefined ones.
    bool compactForSorting(unsigned &numDefined);

    // Lets tests make storage growth fail; null restores the C library's realloc.
    typedef void *(*StorageReallocator)(void *, size_t);
    static void setStorageReallocatorForTesting(StorageReallocator);

protected:
    void putSlowCase(ExecState *, unsigned i, JSValue);
    // The checks of an element write once m_needsCheckedPut is set; true when the write was
    // handled (stored as an ordinary property, or refused).
    bool putCheckedElement(ExecState *, unsigned i, JSValue);

private:
    static size_t storageSize(unsigned vectorLength);
    static bool isDenseEnoughForVector(unsigned length, unsigned numValues)
    {
        return numValues >= length / 8;
    }
    bool reallocateVector(unsigned newVectorLength);
    void reportMapCapacity(ExecState *);
    void freeSparseMap();
    bool getOwnIndexedValue(unsigned i, JSValue *&location);
    // Removes elements held as ordinary properties at or above newLength, highest first; stops
    // above one that cannot be deleted, lowering newLength to keep it, and then answers false.
    bool truncateElementProperties(ExecState *, unsigned &newLength);
    // Moves a vector or map element out into an ordinary property with default attributes.
    void moveElementToProperty(ExecState *, unsigned i);
    bool defineLength(ExecState *, PropertyDescriptor &, bool shouldThrow);
    bool setLengthChecked(ExecState *, unsigned newLength, bool shouldThrow);

    uint32_t m_vectorLength;
    ArrayStorage *m_storage;
};

static_assert(sizeof(JSArray) <= 8 * sizeof(void *), "an array fits a heap cell");

inline JSArray *asArray(JSCell *cell)
{
    return static_cast<JSArray *>(cell);
}
inline JSArray *asArray(JSValue value)
{
    return static_cast<JSArray *>(value.asCell());
}
// The exact array class, not a subclass; told by the virtual table, without a call.
inline bool isJSArray(JSValue value)
{
    return value.isCell() && JSArray::s_virtualTable.matches(value.asCell());
}

// Arrays with the global object's array structure.
JSArray *constructEmptyArray(ExecState *);
JSArray *constructEmptyArray(ExecState *, unsigned initialLength);
JSArray *constructArray(ExecState *, const ArgList &values);
Structure *arrayStructure(ExecState *);

} // namespace VS

#endif // JSArray_h
