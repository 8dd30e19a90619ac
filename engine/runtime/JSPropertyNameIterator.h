#ifndef JSPropertyNameIterator_h
#define JSPropertyNameIterator_h

// The names a for-in loop visits, collected once when the loop starts: own enumerable names in
// insertion order, then inherited ones. While the object keeps the shape it had then (and its
// prototypes theirs), a name is answered without a lookup and the loop body may read the value by
// position; otherwise a name is answered only if the object still has that property, so names
// deleted during the loop are skipped.
//
// An iterator made for a shape whose names follow from the shapes alone is cached by that
// structure and reused by later loops over objects of the same shape. The cached structure is
// held without a reference (the structure owns the cache, not the other way round): the
// structure clears the pointer when it dies or caches another iterator, so a non-null cached
// structure is always alive.

#include "JSCell.h"
#include "Structure.h"

#include <memory>

namespace VS {

class JSObject;

class JSPropertyNameIterator : public JSCell {
public:
    static JSPropertyNameIterator *create(ExecState *, JSObject *);
    ~JSPropertyNameIterator() override;

    bool isPropertyNameIterator() const override { return true; }
    void markChildren(MarkStack &) override;

    uint32_t size() const { return m_numNames; }
    // The name at `index`, or the empty value when the base no longer has that property.
    JSValue get(ExecState *, JSObject *base, unsigned index);

    Structure *cachedStructure() const { return m_cachedStructure; }
    StructureChain *cachedPrototypeChain() const { return m_cachedPrototypeChain.get(); }
    uint32_t cacheableSlots() const { return m_cacheableSlots; }

    // Called by the caching structure when it dies or drops this iterator from its cache.
    void forgetCachedStructure() { m_cachedStructure = nullptr; }

private:
    JSPropertyNameIterator(ExecState *, uint32_t numNames);

    Structure *m_cachedStructure = nullptr;
    RefPtr<StructureChain> m_cachedPrototypeChain;
    uint32_t m_cacheableSlots = 0;
    uint32_t m_numNames;
    std::unique_ptr<JSValue[]> m_names;
};

} // namespace VS

#endif // JSPropertyNameIterator_h
