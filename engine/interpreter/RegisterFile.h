#ifndef RegisterFile_h
#define RegisterFile_h

// The interpreter's register file: one reservation of 8192 global registers followed by 524288
// frame registers. Global variables sit just below start(), growing downwards; frames grow
// upwards from start(). end() is the first free register; grow() is a bounds check, never an
// allocation. The file is scanned conservatively by the collector from the lowest global in use
// to end().

#include "Collector.h"
#include "Register.h"

#include <cstddef>
#include <vector>

namespace VS {

class CodeBlock;
class JSGlobalObject;

class RegisterFile : public HeapRootMarker {
public:
    static constexpr size_t defaultCapacity = 524288;
    static constexpr size_t defaultMaxGlobals = 8192;
    // Frames of this many registers beyond the commit end are kept reserved when the file empties.
    static constexpr size_t maxExcessCapacity = 8192;

    explicit RegisterFile(size_t capacity = defaultCapacity, size_t maxGlobals = defaultMaxGlobals);
    ~RegisterFile() override;
    RegisterFile(const RegisterFile &) = delete;
    RegisterFile &operator=(const RegisterFile &) = delete;

    Register *start() const { return m_start; }
    Register *end() const { return m_end; }
    size_t size() const { return static_cast<size_t>(m_end - m_start); }
    Register *commitEnd() const { return m_commitEnd; }
    Register *maximum() const { return m_max; }

    // False when newEnd lies beyond the reservation; the caller raises stack overflow.
    [[nodiscard]] bool grow(Register *newEnd)
    {
        if (newEnd < m_end)
            return true;
        if (newEnd > m_max)
            return false;
        m_end = newEnd;
        if (newEnd > m_commitEnd)
            m_commitEnd = newEnd;
        return true;
    }
    void shrink(Register *newEnd)
    {
        if (newEnd >= m_end)
            return;
        m_end = newEnd;
        if (m_end == m_start && static_cast<size_t>(m_commitEnd - m_start) > maxExcessCapacity)
            releaseExcessCapacity();
    }
    void releaseExcessCapacity() { m_commitEnd = m_start; }

    int numGlobals() const { return m_numGlobals; }
    void setNumGlobals(int count) { m_numGlobals = count; }
    int maxGlobals() const { return static_cast<int>(m_maxGlobals); }
    JSGlobalObject *globalObject() const { return m_globalObject; }
    void setGlobalObject(JSGlobalObject *globalObject) { m_globalObject = globalObject; }

    void markRoots(Heap &, MarkStack &) override;

private:
    size_t m_maxGlobals;
    int m_numGlobals = 0;
    void *m_base = nullptr;
    size_t m_mappedBytes = 0;
    Register *m_start;
    Register *m_end;
    Register *m_commitEnd;
    Register *m_max;
    JSGlobalObject *m_globalObject = nullptr;
};

} // namespace VS

#endif // RegisterFile_h
