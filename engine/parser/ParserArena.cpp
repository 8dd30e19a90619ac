#include "ParserArena.h"

#include "Parser.h"
#include "ParserContext.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace VS {

const Identifier &IdentifierArena::append(Identifier &&identifier)
{
    size_t index = m_size++;
    if (index < segmentSize) {
        m_inlineSegment[index] = std::move(identifier);
        return m_inlineSegment[index];
    }
    size_t segment = index / segmentSize - 1;
    if (segment == m_segments.size())
        m_segments.emplace_back(new Identifier[segmentSize]);
    Identifier &slot = m_segments[segment][index % segmentSize];
    slot = std::move(identifier);
    return slot;
}

const Identifier &IdentifierArena::makeIdentifier(JSGlobalData *globalData, const UChar *characters,
                                                  int length)
{
    return append(Identifier(globalData, characters, length));
}

const Identifier &IdentifierArena::makeNumericIdentifier(JSGlobalData *globalData, double number)
{
    return append(Identifier(globalData, UString::from(number)));
}

void IdentifierArena::clear()
{
    size_t inlineUsed = std::min(m_size, segmentSize);
    for (size_t i = 0; i < inlineUsed; ++i)
        m_inlineSegment[i] = Identifier();
    m_segments.clear();
    m_size = 0;
}

ParserArena::ParserArena() : m_identifierArena(new IdentifierArena) {}

ParserArena::~ParserArena()
{
    reset();
}

void ParserArena::swap(ParserArena &other)
{
    std::swap(m_freeablePoolEnd, other.m_freeablePoolEnd);
    std::swap(m_poolEnd, other.m_poolEnd);
    m_identifierArena.swap(other.m_identifierArena);
    m_freeablePools.swap(other.m_freeablePools);
    m_deletableObjects.swap(other.m_deletableObjects);
    m_refCountedObjects.swap(other.m_refCountedObjects);
}

void ParserArena::allocateFreeablePool(size_t size)
{
    // Objects never exceed a pool; a larger request would be a fault in the caller.
    RELEASE_ASSERT(size <= poolSize);
    char *pool = static_cast<char *>(std::malloc(poolSize));
    if (!pool)
        CRASH();
    m_freeablePools.push_back(pool);
    m_freeablePoolEnd = pool;
    m_poolEnd = pool + poolSize;
}

void ParserArena::releasePools()
{
    for (void *pool : m_freeablePools)
        std::free(pool);
    m_freeablePools.clear();
    m_freeablePoolEnd = nullptr;
    m_poolEnd = nullptr;
}

void ParserArena::reset()
{
    releasePools();
    // A deletable's destructor may not add to the list; take the list first all the same.
    std::vector<ParserArenaDeletable *> deletables;
    deletables.swap(m_deletableObjects);
    for (ParserArenaDeletable *object : deletables)
        delete object;
    m_identifierArena->clear();
    std::vector<RefPtr<ParserArenaRefCounted>> refCounted;
    refCounted.swap(m_refCountedObjects);
    refCounted.clear();
}

bool ParserArena::isEmpty() const
{
    return m_freeablePools.empty() && m_deletableObjects.empty() && m_refCountedObjects.empty() &&
           m_identifierArena->isEmpty();
}

void ParserArena::derefWithArena(RefPtr<ParserArenaRefCounted> object)
{
    m_refCountedObjects.push_back(std::move(object));
}

void *ParserArenaFreeable::operator new(size_t size, JSGlobalData *globalData)
{
    return parserOf(globalData).arena().allocateFreeable(size);
}

// The arena that the next ParserArenaDeletable constructor registers with: set by operator new,
// which always runs before the constructor (arguments evaluated in between may allocate more
// deletables, but always from the same arena). Parses never nest, and a parse stays on its thread.
static thread_local ParserArena *s_deletableArena;

void *ParserArenaDeletable::operator new(size_t size, JSGlobalData *globalData)
{
    s_deletableArena = &parserOf(globalData).arena();
    void *memory = std::malloc(size);
    if (!memory)
        CRASH();
    return memory;
}

void ParserArenaDeletable::operator delete(void *memory, JSGlobalData *)
{
    std::free(memory);
}

void ParserArenaDeletable::operator delete(void *memory)
{
    std::free(memory);
}

ParserArenaDeletable::ParserArenaDeletable()
{
    ASSERT(s_deletableArena);
    s_deletableArena->registerDeletable(this);
}

ParserArenaRefCounted::ParserArenaRefCounted(JSGlobalData *globalData)
{
    // The arena takes over the initial reference.
    parserOf(globalData).arena().derefWithArena(adoptRef(this));
}

} // namespace VS
