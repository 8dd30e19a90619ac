/*
 * Checks how an arena hands out memory and identifiers, and how it lets go of them again. Raw
 * blocks are cut from pools of a fixed size, while identifiers sit in an identifier arena that
 * belongs to the same object. Both reset and swap are expected to act on the two together.
 */
#include "ParserTestSupport.h"

#include <cstdint>
#include <set>

namespace VS {
namespace {

class ParserArenaTest : public FrontEndTest {};

TEST_F(ParserArenaTest, FreeableAllocationsAreRoundedAndPooled)
{
    ParserArena arena;
    EXPECT_TRUE(arena.isEmpty());

    char *first = static_cast<char *>(arena.allocateFreeable(1));
    char *second = static_cast<char *>(arena.allocateFreeable(13));
    char *third = static_cast<char *>(arena.allocateFreeable(8));
    // Sizes round up to a multiple of 8, so 1 takes 8 bytes and 13 takes 16, which fixes the
    // distance to the next block.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 8, 0u);
    EXPECT_EQ(second - first, 8);
    EXPECT_EQ(third - second, 16);
    EXPECT_FALSE(arena.isEmpty());

    // 8000-byte pools: what does not fit in the rest of the current pool starts a new one.
    char *previous = third;
    size_t used = 8 + 16 + 8;
    // From 32 bytes used, nine blocks of 800 lead to 7232; the 768 bytes left cannot hold a tenth.
    while (used + 800 <= ParserArena::poolSize) {
        char *next = static_cast<char *>(arena.allocateFreeable(800));
        EXPECT_EQ(next - previous, previous == third ? 8 : 800);
        previous = next;
        used += 800;
    }
    char *inNewPool = static_cast<char *>(arena.allocateFreeable(800));
    EXPECT_TRUE(inNewPool < first || inNewPool >= first + ParserArena::poolSize);

    arena.reset();
    EXPECT_TRUE(arena.isEmpty());
}

TEST_F(ParserArenaTest, IdentifiersKeepTheirPlaceAcrossSegments)
{
    ParserArena arena;
    IdentifierArena &identifiers = arena.identifierArena();
    std::vector<const Identifier *> handedOut;
    for (int i = 0; i < 1000; ++i)
        handedOut.push_back(&identifiers.makeNumericIdentifier(globalData(), i));
    // The pointers were taken while the arena was still growing, so reading them now shows that
    // growth moves no identifier.
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(*handedOut[i], Identifier(globalData(), UString::from(i))) << i;
    EXPECT_EQ(std::set<const Identifier *>(handedOut.begin(), handedOut.end()).size(), 1000u);
    EXPECT_EQ(identifiers.makeNumericIdentifier(globalData(), 1.5), Identifier(globalData(), "1.5"));

    arena.reset();
    EXPECT_TRUE(identifiers.isEmpty());
}

TEST_F(ParserArenaTest, SwapMovesEverything)
{
    ParserArena first;
    ParserArena second;
    first.allocateFreeable(16);
    first.identifierArena().makeNumericIdentifier(globalData(), 7);
    first.swap(second);
    EXPECT_TRUE(first.isEmpty());
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(second.identifierArena().size(), 1u);
}

} // namespace
} // namespace VS
