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

} // namespace VS

#endif // ArrayIndexWalk_h
