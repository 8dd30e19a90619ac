/*
 * Builds the result array of a match in two stages, so that a result nobody inspects costs one
 * small copy instead of a string per group. The constructor copies the subject and offsets out of
 * the shared last-match record, which the next match may overwrite. The overrides then call
 * fillArrayInstanceIfNeeded before handing the operation to JSArray, and the first such call turns
 * the copy into elements and frees it. The lazy-creation pointer is the whole state: non-null
 * means not yet filled.
 */
#include "RegExpMatchesArray.h"

#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "RegExpConstructor.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace VS {

namespace {

// The private copy of the last match, in one allocation: made for every exec and match result,
// most of which are read once.
struct MatchCopy {
    UString subject;
    unsigned subpatternCount;

    // (subpatternCount + 1) * 2 offsets follow the record in the same allocation.
    int *offsets() { return reinterpret_cast<int *>(this + 1); }

    // Sizes the block for the whole match plus one pair per group: two groups need 3 pairs, so 6
    // ints follow the record. The offsets are left unset for the caller to write, and null is
    // returned when memory runs out.
    static MatchCopy *create(const UString &subject, unsigned subpatternCount)
    {
        static_assert(alignof(MatchCopy) >= alignof(int), "the offsets that follow a copy are aligned");
        size_t pairs = static_cast<size_t>(subpatternCount) + 1;
        void *memory = std::malloc(sizeof(MatchCopy) + pairs * 2 * sizeof(int));
        if (!memory)
            return nullptr;
        // The raw memory must hold a constructed UString before subject can be assigned to.
        MatchCopy *copy = new (memory) MatchCopy;
        copy->subject = subject;
        copy->subpatternCount = subpatternCount;
        return copy;
    }
    static void destroy(MatchCopy *copy)
    {
        if (!copy)
            return;
        // The block came from malloc, so the destructor has to be called by hand to release the
        // subject string before the memory is freed.
        copy->~MatchCopy();
        std::free(copy);
    }
};

} // namespace

static RefPtr<Structure> matchesArrayStructure(ExecState *exec)
{
    return exec->lexicalGlobalObject()->regExpMatchesArrayStructure();
}

RegExpMatchesArray::RegExpMatchesArray(ExecState *exec, const RegExpConstructorPrivate &lastMatch)
    : JSArray(matchesArrayStructure(exec), lastMatch.lastSubpatternCount + 1)
{
    MatchCopy *copy = MatchCopy::create(lastMatch.lastSubject, lastMatch.lastSubpatternCount);
    if (!copy)
        FATAL_ERROR("out of memory copying a match");
    const RegExpOffsetVector &offsets = lastMatch.lastOffsets();
    size_t count = (static_cast<size_t>(copy->subpatternCount) + 1) * 2;
    // The source vector has three ints per group with the pairs first, and the last third is only
    // the matcher's scratch. For two groups it holds 9 ints, of which the first 6 are copied.
    size_t available = std::min(count, offsets.size());
    for (size_t i = 0; i < available; ++i)
        copy->offsets()[i] = offsets[i];
    // Pairs the source did not supply read as groups that took no part, so no offset is left
    // uninitialized.
    for (size_t i = available; i < count; ++i)
        copy->offsets()[i] = -1;
    setLazyCreationData(copy);
}

// Frees the copy of an array that was never filled. After filling the pointer is null and there is
// nothing left to do.
RegExpMatchesArray::~RegExpMatchesArray()
{
    MatchCopy::destroy(static_cast<MatchCopy *>(lazyCreationData()));
}

void RegExpMatchesArray::fillArrayInstance(ExecState *exec)
{
    MatchCopy *copy = static_cast<MatchCopy *>(lazyCreationData());
    // Cleared before any element is stored, so a property operation during filling cannot start a
    // second fill. From here the local pointer owns the copy, and it must be destroyed at the end.
    setLazyCreationData(nullptr);
    // The elements land in the vector the array was made with (its length is already count + 1);
    // "index" and "input" are own data properties, so they are added directly, never through a
    // setter a prototype may have.
    for (unsigned i = 0; i <= copy->subpatternCount; ++i) {
        int start = copy->offsets()[2 * i];
        JSValue element = jsUndefined();
        // A group that took no part stays undefined here, unlike RegExp.$1 and its siblings, which
        // give an empty string.
        if (start >= 0)
            element = jsSubstring(exec, copy->subject, static_cast<unsigned>(start),
                                  static_cast<unsigned>(copy->offsets()[2 * i + 1] - start));
        if (canSetIndex(i))
            setIndex(i, element);
        else
            JSArray::put(exec, i, element);
    }
    putDirect(exec->propertyNames().index, jsNumber(exec, copy->offsets()[0]));
    putDirect(exec->propertyNames().input, jsString(exec, copy->subject));
    MatchCopy::destroy(copy);
}

bool RegExpMatchesArray::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName,
                                            PropertySlot &slot)
{
    // The length was already fixed by the constructor, so reading it needs no elements and leaves
    // the array unfilled.
    if (propertyName != exec->propertyNames().length)
        fillArrayInstanceIfNeeded(exec);
    return JSArray::getOwnPropertySlot(exec, propertyName, slot);
}

bool RegExpMatchesArray::getOwnPropertySlot(ExecState *exec, unsigned propertyName, PropertySlot &slot)
{
    fillArrayInstanceIfNeeded(exec);
    return JSArray::getOwnPropertySlot(exec, propertyName, slot);
}

bool RegExpMatchesArray::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                                  PropertyDescriptor &descriptor)
{
    fillArrayInstanceIfNeeded(exec);
    return JSArray::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

void RegExpMatchesArray::put(ExecState *exec, const Identifier &propertyName, JSValue value,
                             PutPropertySlot &slot)
{
    // Filling must come first: a value stored in an unfilled array would be overwritten by the
    // match's own elements later.
    fillArrayInstanceIfNeeded(exec);
    JSArray::put(exec, propertyName, value, slot);
}

void RegExpMatchesArray::put(ExecState *exec, unsigned propertyName, JSValue value)
{
    fillArrayInstanceIfNeeded(exec);
    JSArray::put(exec, propertyName, value);
}

bool RegExpMatchesArray::deleteProperty(ExecState *exec, const Identifier &propertyName)
{
    // Likewise for deletion, since a later fill would bring the deleted property back.
    fillArrayInstanceIfNeeded(exec);
    return JSArray::deleteProperty(exec, propertyName);
}

bool RegExpMatchesArray::deleteProperty(ExecState *exec, unsigned propertyName)
{
    fillArrayInstanceIfNeeded(exec);
    return JSArray::deleteProperty(exec, propertyName);
}

void RegExpMatchesArray::getOwnPropertyNames(ExecState *exec, PropertyNameArray &propertyNames,
                                             EnumerationMode mode)
{
    // Before filling, "index" and "input" do not exist as properties and would be absent from the
    // listing.
    fillArrayInstanceIfNeeded(exec);
    JSArray::getOwnPropertyNames(exec, propertyNames, mode);
}

} // namespace VS
