#ifndef RegisterID_h
#define RegisterID_h

// One register as the generator hands it out: its frame-relative index (constants from
// 0x40000000 up) and how many pieces of generated code still hold it. A temporary whose count is
// zero is free, and the generator reuses temporaries in stack order. RegisterIDs live in a
// container whose entries never move, so references to them stay valid.

#include "Assertions.h"

#include <cstdint>

namespace VS {

class RegisterID {
public:
    RegisterID() = default;
    explicit RegisterID(int index) : m_index(index) {}
    RegisterID(const RegisterID &) = delete;
    RegisterID &operator=(const RegisterID &) = delete;

    void setIndex(int index) { m_index = index; }
    void setTemporary() { m_isTemporary = true; }
    int index() const { return m_index; }
    bool isTemporary() const { return m_isTemporary; }

    void ref() { ++m_refCount; }
    void deref()
    {
        --m_refCount;
        ASSERT(m_refCount >= 0);
    }
    int refCount() const { return m_refCount; }

private:
    int m_refCount = 0;
    int m_index = 0;
    bool m_isTemporary = false;
};

} // namespace VS

#endif // RegisterID_h
