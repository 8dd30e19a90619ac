#include "Identifier.h"

#include "ExecState.h"
#include "IdentifierTable.h"
#include "JSGlobalData.h"
#include "SmallStrings.h"
#include <cstring>

namespace VS {

bool IdentifierRepHash::equal(const UStringImpl *a, const UStringImpl *b)
{
    return a->length() == b->length() &&
           !std::memcmp(a->data(), b->data(), static_cast<size_t>(a->length()) * sizeof(UChar));
}

IdentifierTable::~IdentifierTable()
{
    // Strings can outlive the table. Their flag is cleared because add takes a flagged string as
    // already interned and would skip the lookup in a later table.
    for (UStringImpl *rep : m_set)
        rep->setIsIdentifier(false);
}

void IdentifierTable::remove(UStringImpl *rep)
{
    m_set.remove(rep);
}

// The per-thread tables: the default one, made on first use, and the current one.
namespace {
struct ThreadIdentifierTableData {
    IdentifierTable *defaultTable = nullptr;
    IdentifierTable *currentTable = nullptr;
    // Only the default table belongs to the thread; one installed through
    // setCurrentIdentifierTable is left to whoever created it.
    ~ThreadIdentifierTableData() { delete defaultTable; }
};
thread_local ThreadIdentifierTableData threadIdentifierTableData;
} // namespace

IdentifierTable *createIdentifierTable()
{
    return new IdentifierTable;
}

void deleteIdentifierTable(IdentifierTable *table)
{
    // Keeps the calling thread from using a deleted table; its next lookup falls back to the
    // default one.
    if (threadIdentifierTableData.currentTable == table)
        threadIdentifierTableData.currentTable = nullptr;
    delete table;
}

IdentifierTable *setCurrentIdentifierTable(IdentifierTable *table)
{
    // The former table is returned so that the caller can put it back. It may be null if the
    // thread has not used one yet.
    IdentifierTable *previous = threadIdentifierTableData.currentTable;
    threadIdentifierTableData.currentTable = table;
    return previous;
}

IdentifierTable *currentIdentifierTable()
{
    ThreadIdentifierTableData &data = threadIdentifierTableData;
    if (!data.currentTable) {
        if (!data.defaultTable)
            data.defaultTable = new IdentifierTable;
        data.currentTable = data.defaultTable;
    }
    return data.currentTable;
}

bool Identifier::equal(const UStringImpl *rep, const char *characters)
{
    int length = rep->length();
    const UChar *data = rep->data();
    for (int i = 0; i < length; ++i) {
        // The cast makes characters from 0x80 up compare as Latin-1 rather than as negative
        // numbers. The terminator test stops at the end of a shorter text, even where the string
        // itself holds a NUL.
        if (data[i] != static_cast<unsigned char>(characters[i]) || !characters[i])
            return false;
    }
    // All units matched, so the texts are equal only if the characters end here too: "ab" does not
    // equal "abc".
    return !characters[length];
}

bool Identifier::equal(const UStringImpl *rep, const UChar *characters, int length)
{
    return rep->length() == length &&
           !std::memcmp(rep->data(), characters, static_cast<size_t>(length) * sizeof(UChar));
}

// Answers the table member for a one-unit Latin-1 text, sharing the small-strings storage.
static RefPtr<UStringImpl> addSingleCharacter(JSGlobalData *globalData, unsigned char character)
{
    UStringImpl *rep = globalData->smallStrings.singleCharacterStringRep(character);
    if (rep->isIdentifier())
        return rep;
    IdentifierTable &table = *globalData->identifierTable;
    // If an equal string is already in the table, add answers that one instead of the small
    // string.
    UStringImpl *member = *table.set().add(rep).first;
    member->setIsIdentifier(true);
    return member;
}

RefPtr<UStringImpl> Identifier::add(JSGlobalData *globalData, const char *characters)
{
    if (!characters)
        return UStringImpl::null();
    if (!characters[0])
        return UStringImpl::empty();
    if (!characters[1])
        return addSingleCharacter(globalData, static_cast<unsigned char>(characters[0]));

    IdentifierTable &table = *globalData->identifierTable;
    if (auto *literal = table.literalTable().find(characters)) {
        ASSERT(equal(literal->value.get(), characters));
        return literal->value;
    }
    size_t length = std::strlen(characters);
    uint32_t hash = UStringImpl::computeHash(characters, static_cast<int>(length));
    auto result = table.set().addWith(
        hash,
        [&](UStringImpl *member) { return member->existingHash() == hash && equal(member, characters); },
        [&]() -> UStringImpl * {
            RefPtr<UStringImpl> created = UStringImpl::create(characters, static_cast<int>(length));
            created->hash();
            // The table does not own its members; the caller's reference keeps this one alive.
            return created.leakRef();
        });
    UStringImpl *member = *result.first;
    RefPtr<UStringImpl> answer;
    if (result.second) {
        member->setIsIdentifier(true);
        answer = adoptRef(member);
    } else
        answer = member;
    table.literalTable().add(characters, answer);
    return answer;
}

RefPtr<UStringImpl> Identifier::add(JSGlobalData *globalData, const UChar *characters, int length)
{
    if (length <= 0)
        return UStringImpl::empty();
    if (length == 1 && characters[0] < 0x100)
        return addSingleCharacter(globalData, static_cast<unsigned char>(characters[0]));

    IdentifierTable &table = *globalData->identifierTable;
    uint32_t hash = UStringImpl::computeHash(characters, length);
    auto result = table.set().addWith(
        hash,
        [&](UStringImpl *member) {
            return member->existingHash() == hash && equal(member, characters, length);
        },
        [&]() -> UStringImpl * {
            RefPtr<UStringImpl> created = UStringImpl::create(characters, length);
            created->hash();
            return created.leakRef();
        });
    UStringImpl *member = *result.first;
    if (result.second) {
        member->setIsIdentifier(true);
        return adoptRef(member);
    }
    return member;
}

RefPtr<UStringImpl> Identifier::add(JSGlobalData *globalData, UStringImpl *rep)
{
    if (rep->isIdentifier() || rep->isImmortal()) {
        // The table lookup is skipped, but the hash is still computed so that users of the result
        // can rely on existingHash.
        rep->hash();
        return rep;
    }
    if (!rep->length())
        return UStringImpl::empty();
    if (rep->length() == 1 && rep->data()[0] < 0x100)
        return addSingleCharacter(globalData, static_cast<unsigned char>(rep->data()[0]));

    IdentifierTable &table = *globalData->identifierTable;
    // When an equal string is already a member, that one is returned and the caller's own string
    // stays outside the table.
    UStringImpl *member = *table.set().add(rep).first;
    member->setIsIdentifier(true);
    return member;
}

RefPtr<UStringImpl> Identifier::add(ExecState *exec, const char *characters)
{
    return add(&exec->globalData(), characters);
}
RefPtr<UStringImpl> Identifier::add(ExecState *exec, const UChar *characters, int length)
{
    return add(&exec->globalData(), characters, length);
}
RefPtr<UStringImpl> Identifier::add(ExecState *exec, UStringImpl *rep)
{
    return add(&exec->globalData(), rep);
}

void Identifier::remove(UStringImpl *rep)
{
    currentIdentifierTable()->remove(rep);
}

Identifier Identifier::from(ExecState *exec, unsigned value)
{
    return from(&exec->globalData(), value);
}
Identifier Identifier::from(ExecState *exec, int value)
{
    return Identifier(exec, UString::from(value));
}
Identifier Identifier::from(ExecState *exec, double value)
{
    return Identifier(exec, UString::from(value));
}
Identifier Identifier::from(JSGlobalData *globalData, unsigned value)
{
    if (value >= JSGlobalData::indexIdentifierCount)
        return Identifier(globalData, UString::from(value));
    if (!globalData->indexIdentifiers)
        globalData->indexIdentifiers.reset(new Identifier[JSGlobalData::indexIdentifierCount]);
    Identifier &name = globalData->indexIdentifiers[value];
    if (name.isNull())
        name = Identifier(globalData, UString::from(value));
    return name;
}

} // namespace VS
