#ifndef SmallStrings_h
#define SmallStrings_h

// The empty string cell and the 256 one-character string cells of the Latin-1 range, created on
// first use and kept for the life of the engine (the collector marks them as roots). Their texts
// share one 256-unit representation (SmallStringsStorage) through one-unit substrings, each made
// when its character is first asked for and kept from then on.

#include "UString.h"
#include <memory>

namespace VS {

class JSGlobalData;
class JSString;
class MarkStack;

class SmallStringsStorage {
public:
    SmallStringsStorage();
    UStringImpl *rep(unsigned char character)
    {
        if (!m_reps[character])
            createRep(character);
        return m_reps[character].get();
    }

private:
    void createRep(unsigned char);

    RefPtr<UStringImpl> m_base;
    RefPtr<UStringImpl> m_reps[256];
};

class SmallStrings {
public:
    SmallStrings();
    ~SmallStrings();
    SmallStrings(const SmallStrings &) = delete;
    SmallStrings &operator=(const SmallStrings &) = delete;

    JSString *emptyString(JSGlobalData *globalData)
    {
        if (!m_emptyString)
            createEmptyString(globalData);
        return m_emptyString;
    }
    JSString *singleCharacterString(JSGlobalData *globalData, unsigned char character)
    {
        if (!m_singleCharacterStrings[character])
            createSingleCharacterString(globalData, character);
        return m_singleCharacterStrings[character];
    }
    UStringImpl *singleCharacterStringRep(unsigned char character);

    void markChildren(MarkStack &);
    // How many of the 257 cells exist.
    unsigned count() const;
    // Forgets the cells (the heap is being torn down).
    void clear();

private:
    void createEmptyString(JSGlobalData *);
    void createSingleCharacterString(JSGlobalData *, unsigned char);

    JSString *m_emptyString = nullptr;
    JSString *m_singleCharacterStrings[256] = {};
    std::unique_ptr<SmallStringsStorage> m_storage;
};

} // namespace VS

#endif // SmallStrings_h
