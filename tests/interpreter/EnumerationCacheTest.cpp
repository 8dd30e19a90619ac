// The for-in iterator a structure caches: reused for objects of the same shape, replaced when the
// prototypes change, refused where the names do not follow from the shapes, and released (with
// its back pointer cleared) when the structure dies.

#include "JSPropertyNameIterator.h"
#include "ScriptFixture.h"

namespace VS {
namespace {

using EnumerationCacheTest = ScriptFixture<>;

const char *const enumerate =
    "function names(o) { var s = ''; for (var k in o) s += k + '=' + o[k] + ' '; return s; }";

Structure *structureOf(JSValue value)
{
    return asObject(value)->structure();
}

TEST_F(EnumerationCacheTest, ObjectsOfOneShapeShareTheIteratorUntilAPrototypeChanges)
{
    run(enumerate);
    EXPECT_EQ(runToString("var a = { x: 1, y: 2 }; names(a)"), "x=1 y=2 ");
    Structure *shape = structureOf(global("a"));
    JSPropertyNameIterator *first = shape->enumerationCache();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->cachedStructure(), shape);
    EXPECT_EQ(first->cacheableSlots(), 2u);

    EXPECT_EQ(runToString("var b = { x: 3, y: 4 }; names(b)"), "x=3 y=4 ");
    ASSERT_EQ(structureOf(global("b")), shape);
    EXPECT_EQ(shape->enumerationCache(), first);

    // A name added to Object.prototype must show up: the cached iterator no longer fits.
    EXPECT_EQ(runToString("Object.prototype.z = 5; names(b)"), "x=3 y=4 z=5 ");
    JSPropertyNameIterator *second = shape->enumerationCache();
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->cachedStructure());
    EXPECT_EQ(runToString("delete Object.prototype.z; names(a)"), "x=1 y=2 ");
}

TEST_F(EnumerationCacheTest, ShapesWhoseNamesTheStructureDoesNotTellAreNotCached)
{
    run(enumerate);
    // cached: the structure keeps an iterator, which reads no values by position.
    struct Case {
        const char *make;
        const char *names;
        bool cached;
    } cases[] = {
        {"var v = [7, 8]; v", "0=7 1=8 ", false},
        {"var v = { p: 1 }; v.__defineGetter__('g', function () { return 2; }); v", "p=1 g=2 ", true},
        {"var v = { p: 1, q: 2 }; delete v.p; v", "q=2 ", false},
        {"var v = function () {}; v.p = 1; v", "p=1 ", false},
        {"var v = Object.create([9]); v.p = 1; v", "p=1 0=9 ", false},
    };
    for (const Case &c : cases) {
        JSValue value = run(c.make);
        EXPECT_EQ(runToString("names(v)"), c.names) << c.make;
        JSPropertyNameIterator *iterator = structureOf(value)->enumerationCache();
        EXPECT_EQ(static_cast<bool>(iterator), c.cached) << c.make;
        if (iterator) {
            EXPECT_EQ(iterator->cacheableSlots(), 0u) << c.make;
        }
    }
}

TEST_F(EnumerationCacheTest, AStructureThatDiesReleasesItsIterator)
{
    run(enumerate);
    run("var keep = { only: 1, here: 2 }; names(keep); keep = null;");
    size_t protectedWithCache = globalData->heap.protectedObjectCount();
    // The shape dies with its last object; its iterator stops being protected and is collected.
    run("keep = 0;");
    globalData->heap.collectAllGarbage();
    globalData->heap.collectAllGarbage();
    EXPECT_LT(globalData->heap.protectedObjectCount(), protectedWithCache);
    // A new shape that may reuse the old structure's memory enumerates correctly.
    EXPECT_EQ(runToString("names({ only: 3, here: 4 })"), "only=3 here=4 ");
}

} // namespace
} // namespace VS
