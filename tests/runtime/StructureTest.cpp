// Shapes: shared transitions, the dictionary thresholds, offset reuse, enumeration order,
// prototype changes, table migration and specific-function despecification.

#include "PropertyNameArray.h"
#include "RuntimeTestSupport.h"
#include <string>

namespace VS {
namespace {

// Drives objects through puts, deletes, prototype changes and flattening, then checks the
// structure they end up with as well as the values they return. Tests start from fresh objects,
// and objects that begin with one structure and take the same puts in the same order are expected
// to share structures by pointer. That sharing ends once an object turns into a dictionary, loses
// a property or gets a new prototype, so many checks compare structure pointers before and after a
// step. Offsets tie the two halves together: a structure maps a name to an offset, and the
// object's storage holds the value there. The last test mixes these changes at random and compares
// the object with a simple list.
class StructureTest : public RuntimeTest {
protected:
    // Equal numbers give equal names, such as p7 for 7, so a test can build the identifier again
    // for a lookup instead of keeping it.
    Identifier numbered(int i) { return Identifier(exec, UString(("p" + std::to_string(i)).c_str())); }
    // Copies the identifiers into plain strings so that a whole enumeration, order included, can
    // be compared with one expected vector. The default mode leaves out DontEnum properties; pass
    // AllProperties to see them.
    std::vector<std::string> ownNames(JSObject *object, EnumerationMode mode = EnumerableOnly)
    {
        PropertyNameArray names(exec);
        object->getOwnPropertyNames(exec, names, mode);
        std::vector<std::string> result;
        for (const Identifier &identifier : names)
            result.push_back(identifier.ustring().UTF8String().data());
        return result;
    }
};

TEST_F(StructureTest, SixtyFiveTransitionsThenACacheableDictionary)
{
    JSObject *first = newObject();
    JSObject *second = newObject();
    // Everything below compares structure pointers, so the test stops here if the two objects do
    // not start from the same one.
    ASSERT_EQ(first->structure(), second->structure());
    for (int i = 0; i < 70; ++i) {
        first->putDirect(numbered(i), jsNumber(exec, i));
        second->putDirect(numbered(i), jsNumber(exec, i));
        // The index is one less than the number of properties: i = 64 adds the 65th, still by a
        // shared transition, and i = 65 adds the 66th, which turns each object into a dictionary
        // of its own.
        if (i < 65) {
            EXPECT_EQ(first->structure(), second->structure()) << i;
            EXPECT_FALSE(first->structure()->isDictionary()) << i;
        } else {
            EXPECT_TRUE(first->structure()->isDictionary()) << i;
            EXPECT_FALSE(first->structure()->isUncacheableDictionary()) << i;
            EXPECT_NE(first->structure(), second->structure()) << i;
        }
    }
    // Values stored before the switch to a dictionary must still be found after it, both by the
    // full lookup and by the direct one.
    for (int i = 0; i < 70; ++i) {
        EXPECT_EQ(first->get(exec, numbered(i)).uncheckedGetNumber(), i);
        EXPECT_EQ(second->getDirect(numbered(i)).uncheckedGetNumber(), i);
    }
    EXPECT_EQ(first->structure()->propertyStorageSize(), 70u);
    // Capacity goes 3, 16, 32, 64, 128, so the 65th property is the one that outgrows 64 and
    // leaves room for 128.
    EXPECT_EQ(first->structure()->propertyStorageCapacity(), 128u);
}

TEST_F(StructureTest, StorageGrowsFromInlineTo16ThenDoubles)
{
    JSObject *object = newObject();
    // Entry i is the capacity once i + 1 properties exist: the third still fits inline, and the
    // fourth moves the storage to 16.
    uint32_t expected[] = {3, 3, 3, 16, 16};
    for (int i = 0; i < 5; ++i) {
        object->putDirect(numbered(i), jsNumber(exec, i));
        EXPECT_EQ(object->structure()->propertyStorageCapacity(), expected[i]) << i;
    }
    // Brings the total to 17, one more than 16 slots can hold, so the capacity doubles once to 32.
    for (int i = 5; i < 17; ++i)
        object->putDirect(numbered(i), jsNumber(exec, i));
    EXPECT_EQ(object->structure()->propertyStorageCapacity(), 32u);
    // Each value has to survive both moves, from the inline slots to 16 and from 16 to 32.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(object->getDirect(numbered(i)).uncheckedGetNumber(), i);
}

TEST_F(StructureTest, DeletionMakesAnUncacheableDictionaryThatReusesOffsetsLastInFirstOut)
{
    JSObject *object = newObject();
    for (int i = 0; i < 5; ++i)
        object->putDirect(numbered(i), jsNumber(exec, i));
    // The offsets must be read before the deletions, because afterwards these names no longer lead
    // to them.
    PropertyOffset offset1 = object->structure()->get(numbered(1));
    PropertyOffset offset3 = object->structure()->get(numbered(3));
    Structure *shared = object->structure();

    EXPECT_TRUE(object->deleteProperty(exec, numbered(1)));
    EXPECT_TRUE(object->structure()->isUncacheableDictionary());
    EXPECT_NE(object->structure(), shared);
    // The order of the two deletions decides the reuse below: p1 is freed first and p3 second, so
    // p3's offset is handed out first.
    EXPECT_TRUE(object->deleteProperty(exec, numbered(3)));
    // An absent property reads as the empty JSValue, which is not the same as undefined.
    EXPECT_EQ(object->getDirect(numbered(1)), JSValue());

    object->putDirect(name("a"), jsNumber(exec, 100));
    object->putDirect(name("b"), jsNumber(exec, 200));
    EXPECT_EQ(object->structure()->get(name("a")), offset3);
    EXPECT_EQ(object->structure()->get(name("b")), offset1);
    // Both freed offsets are taken again by now. The five original properties used 0 to 4, so the
    // next new one gets 5.
    object->putDirect(name("c"), jsNumber(exec, 300));
    EXPECT_EQ(object->structure()->get(name("c")), 5u);
    // Reading a returns 100 rather than p3's old value, and p4 shows that an untouched neighbour
    // kept its slot.
    EXPECT_EQ(object->get(exec, name("a")).uncheckedGetNumber(), 100);
    EXPECT_EQ(object->get(exec, numbered(4)).uncheckedGetNumber(), 4);

    // Deleting from an uncacheable dictionary works in place.
    Structure *dictionary = object->structure();
    EXPECT_TRUE(object->deleteProperty(exec, name("b")));
    EXPECT_EQ(object->structure(), dictionary);
}

TEST_F(StructureTest, EnumerationFollowsInsertionOrder)
{
    JSObject *object = newObject();
    const char *order[] = {"zeta", "alpha", "mid", "beta"};
    for (const char *key : order)
        object->putDirect(name(key), jsNumber(exec, 1));
    // A DontEnum property still takes its place in the insertion order, but only AllProperties
    // lists it.
    object->putDirect(name("hidden"), jsNumber(exec, 1), DontEnum);
    EXPECT_EQ(ownNames(object), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));
    EXPECT_EQ(ownNames(object, AllProperties),
              (std::vector<std::string>{"zeta", "alpha", "mid", "beta", "hidden"}));

    // Deleting and adding a name again moves it to the end. The new property may take over a freed
    // offset, so enumeration cannot simply follow the offsets.
    EXPECT_TRUE(object->deleteProperty(exec, name("alpha")));
    object->putDirect(name("alpha"), jsNumber(exec, 2));
    EXPECT_EQ(ownNames(object), (std::vector<std::string>{"zeta", "mid", "beta", "alpha"}));

    // Flattening keeps the order and compacts the offsets.
    object->flattenDictionaryObject();
    EXPECT_FALSE(object->structure()->isDictionary());
    EXPECT_EQ(ownNames(object), (std::vector<std::string>{"zeta", "mid", "beta", "alpha"}));
    // Flattening may give a property a new offset, so the values must move along with their names:
    // alpha still reads 2 and beta still reads 1.
    EXPECT_EQ(object->get(exec, name("alpha")).uncheckedGetNumber(), 2);
    EXPECT_EQ(object->get(exec, name("beta")).uncheckedGetNumber(), 1);
    // The size counts the four visible names plus hidden; the slot freed by the deletion no longer
    // counts.
    EXPECT_EQ(object->structure()->propertyStorageSize(), 5u);
}

TEST_F(StructureTest, ManyPropertiesEnumerateInOrder)
{
    JSObject *object = newObject();
    std::vector<std::string> expected;
    // Counting down from p40 to p1 makes insertion order differ from both numeric and alphabetical
    // order, so an enumeration that sorted its names would fail.
    for (int i = 40; i > 0; --i) {
        object->putDirect(numbered(i), jsNumber(exec, i));
        expected.push_back("p" + std::to_string(i));
    }
    EXPECT_EQ(ownNames(object), expected);
}

TEST_F(StructureTest, EnumerationOfTheChainListsEachNameOnce)
{
    JSObject *prototype = newObject();
    prototype->putDirect(name("shared"), jsNumber(exec, 1));
    prototype->putDirect(name("inherited"), jsNumber(exec, 1));
    // The prototype is given to the structure at creation, so no setPrototype step takes part in
    // this test.
    JSObject *object = new (exec) JSObject(JSObject::createStructure(prototype));
    object->putDirect(name("own"), jsNumber(exec, 1));
    // This name exists on the prototype as well. It must appear once, at its place among the
    // object's own names.
    object->putDirect(name("shared"), jsNumber(exec, 2));
    PropertyNameArray names(exec);
    object->getPropertyNames(exec, names);
    std::vector<std::string> listed;
    for (const Identifier &identifier : names)
        listed.push_back(identifier.ustring().UTF8String().data());
    // The object's own names come first, then those of the prototype that are not listed yet.
    EXPECT_EQ(listed, (std::vector<std::string>{"own", "shared", "inherited"}));
}

TEST_F(StructureTest, PrototypeChangesGivePrivateStructures)
{
    JSObject *prototype = newObject();
    JSObject *first = newObject();
    JSObject *second = newObject();
    first->setPrototype(prototype);
    second->setPrototype(prototype);
    // Both objects started alike and received the same prototype, yet they do not share a
    // structure: setPrototype takes no shared transition.
    EXPECT_NE(first->structure(), second->structure());
    EXPECT_EQ(first->prototype(), JSValue(prototype));
    EXPECT_FALSE(first->structure()->isDictionary());
}

TEST_F(StructureTest, ATableMigratesToTheChildAndTheParentRebuildsItByReplay)
{
    JSObject *object = newObject();
    object->putDirect(name("x"), jsNumber(exec, 1));
    object->putDirect(name("y"), jsNumber(exec, 2));
    // Held here: transitions keep their children only weakly.
    RefPtr<Structure> parent = object->structure();
    // The structure an object has just reached owns the property table, here with x and y.
    EXPECT_TRUE(parent->hasPropertyTable());
    object->putDirect(name("z"), jsNumber(exec, 3));
    RefPtr<Structure> child = object->structure();
    EXPECT_TRUE(child->hasPropertyTable());
    // Adding z hands the table over instead of copying it, so the parent is left without one until
    // somebody asks it for a name.
    EXPECT_FALSE(parent->hasPropertyTable());

    PropertyOffset yInChild = child->get(name("y"));
    // This lookup makes the parent build its table again. The offset must equal the child's, since
    // the value of y stays in the same slot when an object moves from one structure to the other.
    EXPECT_EQ(parent->get(name("y")), yInChild);
    EXPECT_TRUE(parent->hasPropertyTable());
    // The rebuilt table covers the steps up to the parent and no further, so the child's z is
    // absent.
    EXPECT_EQ(parent->get(name("z")), notFound);

    // A second object walking the same path shares the structures.
    JSObject *other = newObject();
    other->putDirect(name("x"), jsNumber(exec, 1));
    other->putDirect(name("y"), jsNumber(exec, 2));
    EXPECT_EQ(other->structure(), parent);
    other->putDirect(name("z"), jsNumber(exec, 3));
    EXPECT_EQ(other->structure(), child);
    // Different attributes make a different transition.
    JSObject *third = newObject();
    third->putDirect(name("x"), jsNumber(exec, 1), DontEnum);
    // A previous structure shows that this one was reached by adding a property to another.
    EXPECT_NE(third->structure()->previousID(), nullptr);
    JSObject *fourth = newObject();
    fourth->putDirect(name("x"), jsNumber(exec, 1));
    EXPECT_NE(third->structure(), fourth->structure());
}

TEST_F(StructureTest, TableSizesForKeyCounts)
{
    // In these cases the size is the smallest power of two above twice the key count, and at least
    // 16: 7 keys need more than 14 and get 16, while 8 need more than 16 and get 32. The notFound
    // marker in place of a count gives the minimum.
    struct Case {
        uint32_t keys;
        uint32_t size;
    } cases[] = {{0, 16}, {7, 16}, {8, 32}, {9, 32}, {16, 64}, {17, 64}, {33, 128}, {notFound, 16}};
    for (const Case &c : cases)
        EXPECT_EQ(Structure::sizeForKeyCount(c.keys), c.size) << c.keys;
}

TEST_F(StructureTest, AbsentNamesAnswerTheSingleNotFoundMarker)
{
    JSObject *object = newObject();
    // Asked once on a structure without properties and again below after one was added, since both
    // must give the same marker.
    EXPECT_EQ(object->structure()->get(name("missing")), notFound);
    object->putDirect(name("present"), jsNumber(exec, 1));
    EXPECT_EQ(object->structure()->get(name("missing")), notFound);
    // The direct location of an absent name is a null pointer, so a caller has to test it before
    // reading through it.
    EXPECT_EQ(object->getDirectLocation(name("missing")), nullptr);
    // A structure whose table was handed down reports its storage size from its own offset.
    JSObject *other = newObject();
    EXPECT_EQ(other->structure()->propertyStorageSize(), 0u);
}

// Probe given to JSObject to tell function cells from others. The cast yields null for a cell that
// is not a HostFunction, and that becomes false.
static bool isTestFunction(const JSCell *cell)
{
    return dynamic_cast<const HostFunction *>(cell);
}
// Body for the test functions. The test stores and replaces them but does not call them.
static JSValue nothing(ExecState *, JSObject *, JSValue, const ArgList &)
{
    return jsUndefined();
}

TEST_F(StructureTest, ReplacedFunctionsDespecifyAfterThrashing)
{
    // The probe is static, so it outlives this object and this test. It has to be set before the
    // first function is stored and is taken out again at the end.
    JSObject::setFunctionVirtualTableProbe(isTestFunction);
    JSObject *object = newObject();
    JSCell *specific = nullptr;
    // Each replacement of a recorded function moves the object to a despecified copy whose
    // thrash count is one higher; the count is inherited along the line.
    for (int i = 0; i < 3; ++i) {
        // A new name each round, so every round starts with a freshly recorded function instead of
        // one that was already despecified.
        Identifier method = numbered(i);
        object->putDirect(method, function(nothing));
        ASSERT_TRUE(object->getPropertySpecificValue(exec, method, specific));
        EXPECT_NE(specific, nullptr) << i;
        PutPropertySlot slot;
        object->put(exec, method, function(nothing), slot);
        // Replacing the recorded function changes the object's structure, so the put must not be
        // offered to a cache as a plain overwrite.
        EXPECT_FALSE(slot.isCacheable());
        EXPECT_EQ(object->structure()->specificFunctionThrashCount(), static_cast<unsigned>(i + 1));
        // The property is still found, so the call returns true; only the recorded function is
        // gone, which shows as null.
        ASSERT_TRUE(object->getPropertySpecificValue(exec, method, specific));
        EXPECT_EQ(specific, nullptr) << i;
    }
    // At three, later structures of this line record no specific values.
    object->putDirect(name("another"), function(nothing));
    ASSERT_TRUE(object->getPropertySpecificValue(exec, name("another"), specific));
    EXPECT_EQ(specific, nullptr);
    JSObject::setFunctionVirtualTableProbe(nullptr);
}

TEST_F(StructureTest, PutReportsWhatItDidForCaches)
{
    JSObject *object = newObject();
    PutPropertySlot added;
    object->put(exec, name("k"), jsNumber(exec, 1), added);
    EXPECT_EQ(added.type(), PutPropertySlot::NewProperty);
    EXPECT_EQ(added.base(), object);
    PutPropertySlot replaced;
    object->put(exec, name("k"), jsNumber(exec, 2), replaced);
    EXPECT_EQ(replaced.type(), PutPropertySlot::ExistingProperty);
    // Overwriting writes to the slot the property already has, so both puts must report the same
    // offset.
    EXPECT_EQ(replaced.cachedOffset(), added.cachedOffset());
}

TEST_F(StructureTest, PrototypeChainIsCachedUntilAShapeChanges)
{
    JSObject *prototype = newObject();
    JSObject *object = new (exec) JSObject(JSObject::createStructure(prototype));
    StructureChain *chain = object->structure()->prototypeChain(exec);
    ASSERT_EQ(chain->size(), 2u); // the prototype's structure, Object.prototype's, then null
    EXPECT_EQ(chain->head()[0].get(), prototype->structure());
    // With no shape changed in between, the second call returns the very same chain object.
    EXPECT_EQ(object->structure()->prototypeChain(exec), chain);
    // The new property gives the prototype another structure, so the head of the cached chain no
    // longer matches and the next request has to rebuild it.
    prototype->putDirect(name("x"), jsNumber(exec, 1));
    StructureChain *rebuilt = object->structure()->prototypeChain(exec);
    EXPECT_EQ(rebuilt->head()[0].get(), prototype->structure());
}

} // namespace
} // namespace VS

#include <algorithm>
#include <random>

namespace VS {
namespace {

// Random puts and deletes against a model (names in insertion order with their values): every
// read, every absent name and the enumeration order must agree, through transitions, the
// dictionary switch, deletions, offset reuse, table rebuilds and flattening.
TEST_F(StructureTest, AgreesWithAModelUnderRandomChanges)
{
    // The fixed seed makes each run repeat the same steps, so the round and step in a failure
    // message lead back to the same state.
    std::mt19937 random(12345);
    // 120 names let an object grow past the 65 shared transitions; under gcStress, 40 names
    // cannot, and deletions bring in the dictionaries instead.
    const int nameCount = gcStress ? 40 : 120;
    std::vector<Identifier> names;
    for (int i = 0; i < nameCount; ++i)
        names.push_back(numbered(i));

    for (int round = 0; round < (gcStress ? 2 : 6); ++round) {
        JSObject *object = newObject();
        std::vector<std::pair<int, int>> model; // (name index, value) in insertion order
        // Returns the end of the model when the name is absent. The iterator is looked up again
        // after each change, because inserting or erasing can invalidate an older one.
        auto find = [&](int nameIndex) {
            return std::find_if(model.begin(), model.end(),
                                [&](const std::pair<int, int> &entry) { return entry.first == nameIndex; });
        };
        for (int step = 0; step < (gcStress ? 200 : 2000); ++step) {
            int nameIndex = static_cast<int>(random() % static_cast<unsigned>(nameCount));
            // Values 0 to 5 put, 6 to 8 delete and 9 flattens, so puts outweigh deletes two to
            // one. Flattening is skipped while the object is not a dictionary.
            int action = static_cast<int>(random() % 10);
            if (action < 6) {
                int value = static_cast<int>(random() % 1000);
                PutPropertySlot slot;
                object->put(exec, names[static_cast<size_t>(nameIndex)], jsNumber(exec, value), slot);
                auto entry = find(nameIndex);
                // A new name goes to the end of the order, while an overwritten one keeps its
                // place and only changes its value.
                if (entry == model.end())
                    model.emplace_back(nameIndex, value);
                else
                    entry->second = value;
            } else if (action < 9) {
                // Deleting an absent name also reports true, so the result is expected whether or
                // not the model holds the name.
                EXPECT_TRUE(object->deleteProperty(exec, names[static_cast<size_t>(nameIndex)]));
                auto entry = find(nameIndex);
                if (entry != model.end())
                    model.erase(entry);
            } else if (object->structure()->isDictionary())
                object->flattenDictionaryObject();

            // The full comparison is costly, so it runs every 50 steps. Step 1999 is added because
            // it ends a full run and is not a multiple of 50.
            if (step % 50 == 0 || step == 1999) {
                for (int i = 0; i < nameCount; ++i) {
                    auto entry = find(i);
                    JSValue value = object->getDirect(names[static_cast<size_t>(i)]);
                    if (entry == model.end())
                        EXPECT_FALSE(value) << "round " << round << " step " << step << " name " << i;
                    else {
                        // Stops the test on a missing value, since reading a number from an empty
                        // JSValue would tell nothing.
                        ASSERT_TRUE(value) << "round " << round << " step " << step << " name " << i;
                        EXPECT_EQ(value.uncheckedGetNumber(), entry->second);
                    }
                }
                std::vector<std::string> expected;
                for (const auto &entry : model)
                    expected.push_back("p" + std::to_string(entry.first));
                ASSERT_EQ(ownNames(object), expected) << "round " << round << " step " << step;
                EXPECT_LE(object->structure()->propertyStorageSize(),
                          object->structure()->propertyStorageCapacity());
            }
        }
    }
}

} // namespace
} // namespace VS
