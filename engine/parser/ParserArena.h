#ifndef ParserArena_h
#define ParserArena_h

// All memory of one parse. Syntax-tree nodes are bump-allocated from 8000-byte pools and never
// freed one by one; objects that own a growable vector are recorded and destroyed when the arena
// is reset; scope nodes are reference counted and the arena holds one reference to each scope
// node made during the parse. Identifiers handed to tokens and nodes live in the identifier
// arena, whose entries never move, so plain pointers to them stay valid until the arena is reset.
// At the end of a successful parse the whole arena moves into the resulting scope node (swap).

#include "Identifier.h"
#include "RefPtr.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace VS {

class JSGlobalData;
class ParserArenaDeletable;
class ParserArenaRefCounted;

class IdentifierArena {
public:
    IdentifierArena() = default;
    IdentifierArena(const IdentifierArena &) = delete;
    IdentifierArena &operator=(const IdentifierArena &) = delete;

    const Identifier &makeIdentifier(JSGlobalData *, const UChar *characters, int length);
    const Identifier &makeNumericIdentifier(JSGlobalData *, double number);
    const Identifier &append(Identifier &&);

    void clear();
    bool isEmpty() const { return !m_size; }
    size_t size() const { return m_size; }

private:
    static constexpr size_t segmentSize = 64;
    Identifier m_inlineSegment[segmentSize];
    std::vector<std::unique_ptr<Identifier[]>> m_segments;
    size_t m_size = 0;
};

class ParserArena {
public:
    static constexpr size_t poolSize = 8000;

    ParserArena();
    ~ParserArena();
    ParserArena(const ParserArena &) = delete;
    ParserArena &operator=(const ParserArena &) = delete;

    void swap(ParserArena &);

    void *allocateFreeable(size_t size)
    {
        size = (size + 7) & ~static_cast<size_t>(7);
        if (static_cast<size_t>(m_poolEnd - m_freeablePoolEnd) < size)
            allocateFreeablePool(size);
        void *result = m_freeablePoolEnd;
        m_freeablePoolEnd += size;
        return result;
    }
    void registerDeletable(ParserArenaDeletable *object) { m_deletableObjects.push_back(object); }

    void derefWithArena(RefPtr<ParserArenaRefCounted>);
    ParserArenaRefCounted *last() const
    {
        return m_refCountedObjects.empty() ? nullptr : m_refCountedObjects.back().get();
    }
    void removeLast() { m_refCountedObjects.pop_back(); }

    void reset();
    bool isEmpty() const;

    IdentifierArena &identifierArena() { return *m_identifierArena; }

private:
    void allocateFreeablePool(size_t size);
    void releasePools();

    char *m_freeablePoolEnd = nullptr; // the free pointer of the current pool
    char *m_poolEnd = nullptr;
    std::unique_ptr<IdentifierArena> m_identifierArena;
    std::vector<void *> m_freeablePools;
    std::vector<ParserArenaDeletable *> m_deletableObjects;
    std::vector<RefPtr<ParserArenaRefCounted>> m_refCountedObjects;
};

// Bump-allocated in the current parse's arena; destructors never run.
class ParserArenaFreeable {
public:
    static void *operator new(size_t, JSGlobalData *);
    static void operator delete(void *, JSGlobalData *) {}
    static void operator delete(void *) {}
};

// Heap-allocated; destroyed through its virtual destructor when the arena is reset.
class ParserArenaDeletable {
public:
    ParserArenaDeletable();
    virtual ~ParserArenaDeletable() = default;

    static void *operator new(size_t, JSGlobalData *);
    static void operator delete(void *, JSGlobalData *);
    static void operator delete(void *);
};

// Reference counted; the constructor hands its first reference to the current parse's arena.
class ParserArenaRefCounted : public RefCounted<ParserArenaRefCounted> {
public:
    explicit ParserArenaRefCounted(JSGlobalData *);
    virtual ~ParserArenaRefCounted() = default;
};

template <typename T> class ParserArenaData : public ParserArenaDeletable {
public:
    T data;
};

} // namespace VS

#endif // ParserArena_h
