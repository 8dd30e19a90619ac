#ifndef Label_h
#define Label_h

// A jump target inside one code block. Until it is bound, every jump to it is remembered (the
// jump's opcode offset and the operand to patch); binding patches them all with the distance
// from their own opcode word. Reference counted by the code that may still jump to it.

#include "CodeBlock.h"

#include <utility>
#include <vector>

namespace VS {

class Label {
public:
    explicit Label(CodeBlock *codeBlock) : m_codeBlock(codeBlock) {}
    Label(const Label &) = delete;
    Label &operator=(const Label &) = delete;

    void setLocation(unsigned location)
    {
        m_location = static_cast<int>(location);
        for (const auto &jump : m_unresolvedJumps)
            m_codeBlock->instructions()[jump.second] =
                Instruction(static_cast<int32_t>(m_location - jump.first));
        m_unresolvedJumps.clear();
    }

    // The offset to store in a jump whose opcode is at opcodeOffset, or 0 for now.
    int bind(int opcodeOffset, int operandOffset)
    {
        if (m_location == invalidLocation) {
            m_unresolvedJumps.emplace_back(opcodeOffset, operandOffset);
            return 0;
        }
        return m_location - opcodeOffset;
    }

    bool isForward() const { return m_location == invalidLocation; }
    int location() const { return m_location; }

    void ref() { ++m_refCount; }
    void deref() { --m_refCount; }
    int refCount() const { return m_refCount; }

private:
    static constexpr int invalidLocation = -1;

    int m_refCount = 0;
    int m_location = invalidLocation;
    std::vector<std::pair<int, int>> m_unresolvedJumps;
    CodeBlock *m_codeBlock;
};

// A counted reference for the few kinds the generator hands out (registers, labels, label scopes).
template <typename T> class CountedRef {
public:
    CountedRef() = default;
    CountedRef(T *pointer) : m_pointer(pointer)
    {
        if (m_pointer)
            m_pointer->ref();
    }
    CountedRef(const CountedRef &other) : CountedRef(other.m_pointer) {}
    ~CountedRef()
    {
        if (m_pointer)
            m_pointer->deref();
    }
    CountedRef &operator=(const CountedRef &other)
    {
        CountedRef copy(other);
        std::swap(m_pointer, copy.m_pointer);
        return *this;
    }
    CountedRef &operator=(T *pointer) { return *this = CountedRef(pointer); }
    T *get() const { return m_pointer; }
    T *operator->() const { return m_pointer; }
    operator T *() const { return m_pointer; }

private:
    T *m_pointer = nullptr;
};

} // namespace VS

#endif // Label_h
