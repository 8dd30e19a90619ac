// The containers as the others use them: VList<int>, VList<VObject*>-style pointer lists,
// VMap<VString, ...> in key order, VHash with the vHash() overload set, VSet.

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <vhash.h>
#include <vlist.h>
#include <vmap.h>
#include <vset.h>
#include <vstring.h>

#include <algorithm>

namespace {

// Each test takes one container through a chain of edits, so most expectations depend on the lines
// before them and an extra step in the middle shifts the indexes and counts that follow. Where
// order is defined, as in lists and maps, contents are compared directly; hash and set results are
// sorted or summed first. The local types show what elements need: nodes are handled by address,
// and points bring their own equality and hash.
struct Node {
    int id;
};

// A user type hashed through an overload found by argument-dependent lookup.
struct Point {
    int x;
    int y;
    bool operator==(const Point &o) const { return x == o.x && y == o.y; }
};
// Shifting the hash of y before combining makes the order of coordinates count. A plain XOR would
// give (1,2) and (2,1) the same hash. Equal points get equal hashes, as lookup requires.
uint vHash(const Point &p, uint seed = 0)
{
    return ::vHash(p.x, seed) ^ (::vHash(p.y, seed) << 1);
}

TEST(VList, EditingByPositionAndValue)
{
    VList<int> list{1, 2, 3, 2};
    list.append(5);
    list.prepend(0);
    list.insert(2, 9);
    EXPECT_EQ(list, (VList<int>{0, 1, 9, 2, 3, 2, 5}));
    // The list is now 0, 1, 9, 2, 3, 2, 5. A negative start counts from the end, so -2 means index
    // 7 - 2 = 5, where the second 2 is. lastIndexOf searches backwards from its start, so from 4
    // it finds index 3.
    EXPECT_EQ(list.indexOf(2), 3);
    EXPECT_EQ(list.indexOf(2, 4), 5);
    EXPECT_EQ(list.indexOf(2, -2), 5);
    EXPECT_EQ(list.lastIndexOf(2), 5);
    EXPECT_EQ(list.lastIndexOf(2, 4), 3);
    EXPECT_EQ(list.indexOf(42), -1);
    EXPECT_EQ(list.removeAll(2), 2);
    EXPECT_TRUE(list.removeOne(9));
    EXPECT_FALSE(list.removeOne(9));
    EXPECT_EQ(list, (VList<int>{0, 1, 3, 5}));
    EXPECT_EQ(list.takeFirst(), 0);
    EXPECT_EQ(list.takeLast(), 5);
    EXPECT_EQ(list.takeAt(1), 3);
    EXPECT_EQ(list, (VList<int>{1}));
    list.insert(100, 7); // beyond the end appends
    list.insert(-5, 6);  // before the start prepends
    EXPECT_EQ(list, (VList<int>{6, 1, 7}));
    // The target is the index after removal: taking 6 out of 6, 1, 7 leaves 1, 7, and putting it
    // at 2 makes it last.
    list.move(0, 2);
    EXPECT_EQ(list, (VList<int>{1, 7, 6}));
    EXPECT_EQ(list.mid(1), (VList<int>{7, 6}));
    EXPECT_EQ(list.mid(5), VList<int>());
    // A negative position is treated as 0 and the length stays whole, so two elements come back.
    // VByteArray::mid differs here and shortens the length.
    EXPECT_EQ(list.mid(-1, 2), (VList<int>{1, 7}));
    // value() accepts any index; outside the list it returns the given fallback, or 0 for an int
    // when none is given.
    EXPECT_EQ(list.value(7), 0);
    EXPECT_EQ(list.value(-1, 42), 42);
    EXPECT_EQ((list + VList<int>{8}).last(), 8);
    list << 1 << 1;
    EXPECT_EQ(list.count(1), 3);
    // The list was 1, 7, 6 and has gained two more 1s, so three elements go and 7 and 6 remain.
    EXPECT_EQ(list.removeIf([](int v) { return v == 1; }), 3);
    EXPECT_EQ(list.size(), 2);
}

TEST(VList, RemoveAllOfAnItemOfTheListItself)
{
    VList<VString> list{VString("a"), VString("b"), VString("a")};
    // The value to remove is the list's own first element. Matching has to go on looking for "a"
    // after that element is gone, or the third one would be missed.
    EXPECT_EQ(list.removeAll(list.at(0)), 2);
    EXPECT_EQ(list, VList<VString>{VString("b")});
}

TEST(VList, PointerList)
{
    Node a{1}, b{2};
    VList<Node *> nodes;
    // The elements are addresses of locals, compared as addresses. The list must not delete them,
    // neither in removeAll nor in clear.
    nodes << &a << &b << &a;
    EXPECT_TRUE(nodes.contains(&b));
    EXPECT_EQ(nodes.removeAll(&a), 2);
    EXPECT_EQ(nodes.first()->id, 2);
    nodes.clear();
    EXPECT_TRUE(nodes.isEmpty());
}

TEST(VMap, IteratesInKeyOrder)
{
    VMap<VString, int> map;
    map.insert(VString("pear"), 3);
    map.insert(VString("apple"), 1);
    map.insert(VString("fig"), 2);
    map.insert(VString("apple"), 10); // replaces
    EXPECT_EQ(map.size(), 3);
    EXPECT_EQ(map.keys(), (VList<VString>{VString("apple"), VString("fig"), VString("pear")}));
    EXPECT_EQ(map.values(), (VList<int>{10, 2, 3}));
    EXPECT_EQ(map.firstKey(), VString("apple"));
    EXPECT_EQ(map.lastKey(), VString("pear"));
    VString walked;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        walked += it.key() + VString("=") + VString::number(it.value()) + VString(";");
    EXPECT_EQ(walked, VString("apple=10;fig=2;pear=3;"));
    EXPECT_EQ(map.value(VString("kiwi")), 0);
    EXPECT_EQ(map.value(VString("kiwi"), -1), -1);
    EXPECT_FALSE(map.contains(VString("kiwi")));
    // lowerBound finds the first key not less than its argument, which needn't be in the map:
    // after "b" comes "fig". upperBound finds the first key strictly greater, so "fig" leads to
    // "pear".
    EXPECT_EQ(map.lowerBound(VString("b")).key(), VString("fig"));
    EXPECT_EQ(map.upperBound(VString("fig")).key(), VString("pear"));
    EXPECT_EQ(map.take(VString("fig")), 2);
    EXPECT_EQ(map.remove(VString("fig")), 0);
    // The subscript inserts a missing key with value 0 before adding 5, whereas the value() calls
    // above leave the map as it is.
    map[VString("kiwi")] += 5;
    EXPECT_EQ(map.value(VString("kiwi")), 5);
    EXPECT_EQ(map.key(5), VString("kiwi"));
    // At this point apple is 10, kiwi is 5 and pear is 3, so two entries are above 4. The
    // predicate receives an iterator and could test the key as well.
    EXPECT_EQ(map.removeIf([](VMap<VString, int>::const_iterator it) { return it.value() > 4; }), 2);
    EXPECT_EQ(map.keys(), VList<VString>{VString("pear")});
}

TEST(VHash, LooksUpByValueThroughTheOverloadSet)
{
    VHash<VString, int> byName;
    byName.insert(VString("one"), 1);
    byName.insert(VString::fromLatin1("two"), 2);
    byName[VString("three")] = 3;
    EXPECT_EQ(byName.value(VString("two")), 2);
    EXPECT_EQ(byName.value(VString("four"), -1), -1);
    EXPECT_EQ(byName.size(), 3);
    // Iteration order of a hash is unspecified, so the walk is checked by a sum that doesn't
    // depend on it: 3 + 6 + 15 = 24.
    int sum = 0;
    for (auto it = byName.begin(); it != byName.end(); ++it)
        sum += it.value() * (it.key().size());
    EXPECT_EQ(sum, 1 * 3 + 2 * 3 + 3 * 5);
    VList<VString> keys = byName.keys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (VList<VString>{VString("one"), VString("three"), VString("two")}));
    EXPECT_EQ(byName.remove(VString("one")), 1);
    EXPECT_EQ(byName.take(VString("two")), 2);
    // The key is already gone, so take() returns a default value, which can't be told apart from a
    // stored 0.
    EXPECT_EQ(byName.take(VString("two")), 0);

    Node node{7};
    VHash<const Node *, int> byPointer;
    byPointer.insert(&node, 1);
    EXPECT_TRUE(byPointer.contains(&node));
    VHash<int, VString> byInt{{1, VString("a")}, {-1, VString("b")}};
    EXPECT_EQ(byInt.value(-1), VString("b"));
    VHash<Point, int> byPoint;
    byPoint.insert(Point{1, 2}, 12);
    EXPECT_EQ(byPoint.value(Point{1, 2}), 12);
    EXPECT_FALSE(byPoint.contains(Point{2, 1}));
}

// 0.0 and -0.0 compare equal, so they have to share a hash; otherwise a key stored as one couldn't
// be found as the other.
TEST(VHash, HashesOfEqualKeysAgree)
{
    // Qualified: the vHash(Point) above hides the global overloads inside this namespace.
    EXPECT_EQ(::vHash(0.0), ::vHash(-0.0));
    EXPECT_NE(::vHash(1), ::vHash(2));
    // Sequential integers spread over the low bits, which pick the bucket.
    VSet<uint> lowBits;
    for (int i = 0; i < 1000; ++i)
        lowBits.insert(::vHash(i) & 1023u);
    // Randomly spread hashes would fill about 640 of the 1024 slots, so 500 leaves room for chance
    // yet still catches heavy clustering.
    EXPECT_GT(lowBits.size(), 500);
}

TEST(VSet, SetAlgebra)
{
    VSet<VString> a{VString("x"), VString("y"), VString("z")};
    VSet<VString> b{VString("y"), VString("w")};
    EXPECT_EQ((a | b).size(), 4);
    EXPECT_EQ(a & b, VSet<VString>{VString("y")});
    EXPECT_EQ(a - b, (VSet<VString>{VString("x"), VString("z")}));
    EXPECT_TRUE(a.intersects(b));
    // Given a set, contains() asks whether all its elements are present; a has "y" but not "w".
    EXPECT_FALSE(a.contains(b));
    EXPECT_TRUE((a | b).contains(b));
    VSet<VString> c = a;
    // The set being emptied is also the one being read, so removal must not upset the walk. a
    // shared its contents with c by copy and still has to hold three elements.
    c.subtract(c);
    EXPECT_TRUE(c.isEmpty());
    EXPECT_EQ(a.size(), 3);
    EXPECT_TRUE(a.remove(VString("x")));
    EXPECT_FALSE(a.remove(VString("x")));
    VList<VString> values = a.values();
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (VList<VString>{VString("y"), VString("z")}));
    EXPECT_EQ(VSet<int>::fromList(VList<int>{3, 3, 4}).size(), 2);
}

} // namespace
