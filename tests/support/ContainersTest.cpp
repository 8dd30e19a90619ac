// The open-addressing tables' sizing rules, the inline-capacity vector, the string hash and
// reference counting.

#include "HashMap.h"
#include "HashSet.h"
#include "RefPtr.h"
#include "StringHasher.h"
#include "Vector.h"
#include <gtest/gtest.h>
#include <string>

namespace VS {
namespace {

// Pins down container behaviour that callers can observe: when hash tables change size, when
// vector storage moves, what range string hashes fall in and when a counted object dies. The hash
// table tests check exact capacities at chosen key counts, then compare a long random run with a
// std::map that supplies the expected answers. The vector tests compare addresses to tell whether
// elements have moved. Each test builds its own containers, so none depends on another having run.
TEST(OpenHashTable, GrowsAtHalfFullAndShrinksBelowASixth)
{
    HashMap<uint32_t, uint32_t> map;
    EXPECT_EQ(map.capacity(), 0u);
    map.add(1, 1);
    EXPECT_EQ(map.capacity(), 64u);
    // Keys 1 to 31 give 31 * 2 = 62, still under 64, so the table must not have grown yet.
    for (uint32_t i = 2; i < 32; ++i)
        map.add(i, i);
    EXPECT_EQ(map.capacity(), 64u);
    map.add(32, 32); // 32 keys reach half of 64
    EXPECT_EQ(map.capacity(), 128u);
    for (uint32_t i = 1; i <= 32; ++i)
        EXPECT_EQ(map.get(i), i);

    // Fewer than a sixth of 128 (21.3) holding keys halves the table.
    for (uint32_t i = 1; i <= 10; ++i)
        EXPECT_TRUE(map.remove(i));
    // The shrink rule is strict: 22 * 6 = 132 is not below 128, while 21 * 6 = 126 is.
    EXPECT_EQ(map.capacity(), 128u); // 22 keys
    EXPECT_TRUE(map.remove(11));     // 21 keys
    EXPECT_EQ(map.capacity(), 64u);
    for (uint32_t i = 12; i <= 32; ++i)
        EXPECT_EQ(map.get(i), i);
    EXPECT_FALSE(map.contains(5));
}

TEST(OpenHashTable, TombstonesRehashAtTheSameSizeWhenFewKeysAreLive)
{
    HashSet<uint32_t> set;
    // Keep about ten live keys while churning through many: tombstones accumulate and must be
    // cleared by same-size rebuilds, never by growth.
    for (uint32_t i = 0; i < 1000; ++i) {
        // The set briefly holds 11 keys before the oldest goes. Ten keys are fewer than a sixth of
        // 64 (10 * 6 = 60), yet the capacity stays, so 64 is also the floor for shrinking.
        set.add(i);
        if (i >= 10)
            set.remove(i - 10);
    }
    EXPECT_EQ(set.size(), 10u);
    EXPECT_EQ(set.capacity(), 64u);
    for (uint32_t i = 990; i < 1000; ++i)
        EXPECT_TRUE(set.contains(i));
}

TEST(OpenHashTable, SetHoldsNonTrivialValues)
{
    // Strings that compare equal must also hash alike, or adding "250" a second time would not
    // find the first one.
    struct Hash {
        static uint32_t hash(const std::string &s) { return StringHasher::computeHash(s.c_str()); }
        static bool equal(const std::string &a, const std::string &b) { return a == b; }
    };
    HashSet<std::string, Hash> set;
    for (int i = 0; i < 500; ++i)
        set.add(std::to_string(i));
    EXPECT_EQ(set.size(), 500u);
    EXPECT_FALSE(set.add("250").second);
    EXPECT_TRUE(set.contains("499"));
    size_t seen = 0;
    for (const std::string &value : set)
        seen += !value.empty();
    EXPECT_EQ(seen, 500u);
}

TEST(Vector, InlineCapacityAndGrowth)
{
    Vector<std::string, 4> vector;
    const std::string *inlineData = vector.data();
    for (int i = 0; i < 4; ++i)
        vector.append(std::to_string(i));
    EXPECT_EQ(vector.data(), inlineData);
    vector.append(vector[0]); // appending an element of the vector itself while it grows
    EXPECT_NE(vector.data(), inlineData);
    EXPECT_EQ(vector.size(), 5u);
    EXPECT_EQ(vector.last(), "0");

    Vector<std::string, 4> moved(std::move(vector));
    EXPECT_EQ(moved.size(), 5u);
    EXPECT_TRUE(vector.isEmpty());
    // From 0 1 2 3 0 the steps give 0 x 1 2 3 0, then x 1 2 3 0, then x 1 2 3 once the last is
    // taken, and x 1 after shrinking to two.
    moved.insert(1, "x");
    moved.remove(0);
    EXPECT_EQ(moved[0], "x");
    EXPECT_EQ(moved.takeLast(), "0");
    moved.shrink(2);
    moved.shrinkToFit();
    EXPECT_EQ(moved.data() == nullptr, false);
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1], "1");
}

TEST(Vector, ReleaseBufferHandsOverMallocMemory)
{
    // Three units fit in the inline space for eight, so releaseBuffer has to supply allocated
    // memory here: the test frees the result, and storage inside the vector could not be freed.
    Vector<char16_t, 8> vector;
    for (char16_t c = 'a'; c < 'a' + 3; ++c)
        vector.append(c);
    char16_t *buffer = vector.releaseBuffer();
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer[2], u'c');
    EXPECT_TRUE(vector.isEmpty());
    std::free(buffer);
}

TEST(StringHasher, SameForBytesAndCodeUnitsNeverZero)
{
    const char *texts[] = {"", "a", "ab", "abc", "length", "\xff\xfe", "__proto__"};
    for (const char *text : texts) {
        std::u16string wide;
        // Going through unsigned char keeps the byte 0xFF as 0x00FF; where char is signed, a
        // direct cast would give 0xFFFF and the two hashes would have different input.
        for (const char *p = text; *p; ++p)
            wide += static_cast<char16_t>(static_cast<unsigned char>(*p));
        uint32_t narrowHash = StringHasher::computeHash(text);
        EXPECT_EQ(narrowHash, StringHasher::computeHash(wide.data(), static_cast<uint32_t>(wide.size())))
            << text;
        EXPECT_NE(narrowHash, 0u);
        // With the check above, this keeps hashes within 1 to 0x7FFFFFFF, for the empty string as
        // well.
        EXPECT_LT(narrowHash, 0x80000000u);
    }
    EXPECT_NE(StringHasher::computeHash("ab"), StringHasher::computeHash("ba"));
}

class Counted : public RefCounted<Counted> {
public:
    explicit Counted(int *destroyed) : m_destroyed(destroyed) {}
    ~Counted() { ++*m_destroyed; }

private:
    int *m_destroyed;
};

TEST(RefPtr, AdoptAndShare)
{
    int destroyed = 0;
    {
        RefPtr<Counted> first = adoptRef(new Counted(&destroyed));
        EXPECT_TRUE(first->hasOneRef());
        RefPtr<Counted> second = first;
        EXPECT_EQ(first->refCount(), 2u);
        // The move hands over second's reference, so the count stays at 2. Once first is cleared,
        // third alone keeps the object alive until the block ends.
        RefPtr<Counted> third = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_EQ(first->refCount(), 2u);
        first = nullptr;
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

} // namespace
} // namespace VS

#include "SegmentedVector.h"

namespace VS {
namespace {

TEST(SegmentedVector, ElementsNeverMove)
{
    SegmentedVector<std::string, 4> vector;
    std::string &first = vector.append("first");
    // Fifty elements at four to a segment need many segments, so an address that changed when a
    // new one was added would be noticed.
    std::string *addresses[50];
    addresses[0] = &first;
    for (int i = 1; i < 50; ++i)
        addresses[i] = &vector.append(std::to_string(i));
    EXPECT_EQ(vector.size(), 50u);
    EXPECT_EQ(&vector[0], addresses[0]);
    EXPECT_EQ(first, "first");
    for (int i = 1; i < 50; ++i) {
        EXPECT_EQ(&vector[static_cast<size_t>(i)], addresses[i]);
        EXPECT_EQ(vector[static_cast<size_t>(i)], std::to_string(i));
    }
    while (vector.size() > 10)
        vector.removeLast();
    EXPECT_EQ(vector.last(), "9");
    // A removed entry stays readable at its address until an append replaces it there.
    EXPECT_EQ(*addresses[10], "10");
    vector.append("again");
    EXPECT_EQ(&vector[10], addresses[10]);
    EXPECT_EQ(vector[10], "again");
}

} // namespace
} // namespace VS

#include <map>
#include <random>

namespace VS {
namespace {

TEST(OpenHashTable, AgreesWithAModelUnderRandomChanges)
{
    // The fixed seed makes each run repeat the same changes, so a failure can be reproduced.
    std::mt19937 random(777);
    HashMap<uint32_t, uint32_t> map;
    std::map<uint32_t, uint32_t> model;
    for (int step = 0; step < 200000; ++step) {
        if (step == 100000) {
            // At most 60 keys stay behind. As 60 * 6 = 360 is below 512, even a table of 512 is
            // due to be halved, so anything larger means that shrinking stalled.
            for (uint32_t key = 61; key <= 3000; ++key)
                EXPECT_EQ(map.remove(key), model.erase(key) == 1);
            // Removal alone halves the table down to what the keys need.
            EXPECT_LE(map.capacity(), 512u);
        }
        // A narrow key range keeps tombstones, same-size rebuilds, growth and shrinking all busy.
        uint32_t key = 1 + random() % (step < 100000 ? 3000 : 60);
        if (random() % 3) {
            uint32_t value = random();
            map.set(key, value);
            model[key] = value;
        } else {
            EXPECT_EQ(map.remove(key), model.erase(key) == 1);
        }
        if (step % 10000 == 0) {
            ASSERT_EQ(map.size(), model.size());
            for (const auto &entry : model)
                ASSERT_EQ(map.get(entry.first), entry.second);
            EXPECT_GE(map.capacity(), 64u);
            EXPECT_LT(map.size() * 2, map.capacity());
        }
    }
    ASSERT_EQ(map.size(), model.size());
    size_t iterated = 0;
    // The count reveals a key that is skipped or yielded twice, while model.at throws for a key
    // that should not be there.
    for (const auto &entry : map) {
        ++iterated;
        EXPECT_EQ(model.at(entry.key), entry.value);
    }
    EXPECT_EQ(iterated, model.size());
    // Few keys left: the table has shrunk back.
    EXPECT_LE(map.capacity(), 512u);
}

} // namespace
} // namespace VS
