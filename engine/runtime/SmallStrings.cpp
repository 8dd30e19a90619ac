/*
 * Builds the cached small strings on demand. A character request goes from the cell cache to
 * SmallStringsStorage, which cuts a one-unit substring out of a shared 256-unit text, and the new
 * cell wraps that substring. Cells and texts are cached separately, so dropping the cells leaves
 * the texts available.
 */
#include "SmallStrings.h"

#include "JSGlobalData.h"
#include "JSString.h"
#include "MarkStack.h"

namespace VS {

SmallStringsStorage::SmallStringsStorage()
{
    UChar *characters;
    m_base = UStringImpl::createUninitialized(256, characters);
    // Each unit equals its own offset, which lets createRep use the character value as the start
    // position: 65 yields "A".
    for (unsigned i = 0; i < 256; ++i)
        characters[i] = static_cast<UChar>(i);
}

void SmallStringsStorage::createRep(unsigned char character)
{
    m_reps[character] = UStringImpl::create(m_base, character, 1);
}

SmallStrings::SmallStrings() = default;
SmallStrings::~SmallStrings() = default;

UStringImpl *SmallStrings::singleCharacterStringRep(unsigned char character)
{
    if (!m_storage)
        m_storage.reset(new SmallStringsStorage);
    return m_storage->rep(character);
}

void SmallStrings::createEmptyString(JSGlobalData *globalData)
{
    // The inline accessor calls this only while the pointer is null; a second call would replace
    // the cached cell.
    ASSERT(!m_emptyString);
    m_emptyString =
        new (globalData) JSString(globalData, UString(UStringImpl::empty()), JSString::HasOtherOwner);
}

void SmallStrings::createSingleCharacterString(JSGlobalData *globalData, unsigned char character)
{
    UStringImpl *rep = singleCharacterStringRep(character);
    ASSERT(!m_singleCharacterStrings[character]);
    m_singleCharacterStrings[character] =
        new (globalData) JSString(globalData, UString(rep), JSString::HasOtherOwner);
}

void SmallStrings::markChildren(MarkStack &markStack)
{
    if (m_emptyString)
        markStack.append(m_emptyString);
    // Entries not asked for yet are null and are skipped; marking creates no cells.
    for (JSString *string : m_singleCharacterStrings) {
        if (string)
            markStack.append(string);
    }
}

unsigned SmallStrings::count() const
{
    unsigned result = m_emptyString ? 1 : 0;
    for (JSString *string : m_singleCharacterStrings) {
        if (string)
            ++result;
    }
    return result;
}

void SmallStrings::clear()
{
    m_emptyString = nullptr;
    // Iterates by reference so that the array entries themselves are reset; m_storage is kept.
    for (JSString *&string : m_singleCharacterStrings)
        string = nullptr;
}

} // namespace VS
