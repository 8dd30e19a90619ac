#ifndef ArrayIndexWalk_h
#define ArrayIndexWalk_h

// The generic array functions visit every index below a length. Over a sparse array, or an
// object with a huge length and a few elements, that is billions of reads of holes. When reading a
// hole runs no code and finds nothing (the object and its prototypes are plain objects or arrays
// with no accessor at an index), visiting only the indexes that hold a property gives the same
// result; the functions that use this change nothing but the elements they visit, or change only
// positions at or behind the one being visited, so the indexes collected up front stay complete.

#include "Vector.h"
#include <cstdint>

namespace VS {

class ExecState;
class JSObject;

class StoredIndexes {
public:
    // Collects the indexes in [begin, end) that hold a property on `object` or on a prototype,
    // in ascending order. False, with nothing collected, when a plain walk costs about as much (a
    // short range, or properties dense in it), or when a hole could run code.
    bool collect(ExecState *, JSObject *, double begin, double end);

    const Vector<uint32_t> &indexes() const { return m_indexes; }
    // Whether a collected property holds an object (whose conversion to text may run code).
    bool holdsObjects() const { return m_holdsObjects; }

private:
    Vector<uint32_t> m_indexes;
    bool m_holdsObjects = false;
};

// For a walk whose every step may run script (a callback that adds or deletes elements): the
// stored indexes are read again after each step, so the walk goes on to the index a walk over
// every index would find next. While the stored elements are few, that costs far less than the
// holes; with more of them, or once a hole could run code, the walk goes on index by index.
class StoredIndexCursor {
public:
    StoredIndexCursor(ExecState *exec, JSObject *object, unsigned length)
        : m_exec(exec), m_object(object), m_length(length)
    {
    }

    unsigned first() { return nextFrom(0); }
    unsigned next(unsigned visited)
    {
        return m_sparse ? nextFrom(static_cast<double>(visited) + 1) : visited + 1;
    }

private:
    unsigned nextFrom(double position);

    ExecState *m_exec;
    JSObject *m_object;
    unsigned m_length;
    bool m_sparse = true;
    StoredIndexes m_stored;
};

} // namespace VS

#endif // ArrayIndexWalk_h
