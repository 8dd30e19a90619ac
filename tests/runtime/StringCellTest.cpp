// Interned names, the shared small strings, string cells with ropes, and the length limits of
// concatenation.

#include "Error.h"
#include "IdentifierTable.h"
#include "Operations.h"
#include "PropertyDescriptor.h"
#include "PropertySlot.h"
#include "RuntimeTestSupport.h"
#include "SmallStrings.h"
#include "StringBuilder.h"
#include <algorithm>
#include <string>
#include <vector>

namespace VS {
namespace {

// Checks how names are interned, how string cells share, join and flatten their text, and how the
// string builder grows and reports overflow. Each test starts from the engine that RuntimeTest
// sets up, so baselines such as a table size or a heap account are read inside the test. Sharing
// is checked by comparing representation or cell pointers, since equal text alone would not prove
// it. Tests that provoke an out-of-memory error clear the pending exception before the next step,
// because a leftover one would satisfy the following hadException() check.
class IdentifierTest : public RuntimeTest {};

TEST_F(IdentifierTest, InterningAgreesAcrossTheThreeSources)
{
    // A named static array has an address of its own. Two equal string literals written in place
    // could be merged into one by the compiler, and the pointer lookups further down would then
    // prove nothing.
    static const char literal[] = "interned";
    UString text("interned");
    const UChar *units = text.data();
    Identifier fromLiteral(exec, literal);
    Identifier fromUString(exec, text);
    Identifier fromUnits(&exec->globalData(), units, text.size());
    EXPECT_EQ(fromLiteral.rep(), fromUString.rep());
    EXPECT_EQ(fromLiteral.rep(), fromUnits.rep());
    EXPECT_TRUE(fromLiteral.rep()->isIdentifier());

    // A different pointer with the same text finds the member through the set and is then
    // remembered under the new pointer too.
    static const char otherLiteral[] = "interned";
    ASSERT_NE(static_cast<const void *>(literal), static_cast<const void *>(otherLiteral));
    IdentifierTable &table = *exec->globalData().identifierTable;
    // The literal table is keyed by address, so the new pointer is unknown here even though its
    // text is already interned. Making the Identifier between the two contains() checks is what
    // records it.
    EXPECT_FALSE(table.literalTable().contains(otherLiteral));
    EXPECT_EQ(Identifier(exec, otherLiteral).rep(), fromLiteral.rep());
    EXPECT_TRUE(table.literalTable().contains(otherLiteral));

    // An existing representation with equal text is answered as the member, not added.
    UString copy("interned");
    // The copy has its own representation, so the Identifier made from it must switch to the
    // existing member. The copy itself stays unmarked, which the last line of the test confirms.
    ASSERT_NE(copy.rep(), fromLiteral.rep());
    EXPECT_EQ(Identifier(exec, copy).rep(), fromLiteral.rep());
    EXPECT_FALSE(copy.rep()->isIdentifier());
}

TEST_F(IdentifierTest, IndexNamesAreTheInternedDecimalText)
{
    // Small indices come from the engine's kept names, larger ones are made each time: both are
    // the same member as the decimal text.
    for (unsigned index : {0u, 7u, 1023u, 1024u, 4294967294u}) {
        SCOPED_TRACE(index);
        Identifier name = Identifier::from(exec, index);
        EXPECT_EQ(name.rep(), Identifier(exec, UString::from(index)).rep());
        EXPECT_EQ(Identifier::from(&exec->globalData(), index).rep(), name.rep());
        // Reset on each turn, so that a success from the previous index cannot hide a failure.
        // 4294967294 is 2^32 - 2, the largest array index in the language, and must still convert.
        bool ok = false;
        EXPECT_EQ(name.toArrayIndex(&ok), index);
        EXPECT_TRUE(ok);
    }
}

TEST_F(IdentifierTest, EmptyNullAndOneCharacterNames)
{
    // Taken as a baseline because the engine has already interned names of its own. The empty and
    // null names have fixed representations outside the table, so making them must leave the size
    // as it was.
    uint32_t sizeBefore = exec->globalData().identifierTable->size();
    EXPECT_EQ(Identifier(exec, "").rep(), UStringImpl::empty());
    EXPECT_EQ(Identifier(exec, UString("")).rep(), UStringImpl::empty());
    // The cast selects the character pointer overload. A null pointer gives the null
    // representation, which is distinct from the empty one.
    EXPECT_EQ(Identifier(exec, static_cast<const char *>(nullptr)).rep(), UStringImpl::null());
    EXPECT_FALSE(exec->globalData().identifierTable->contains(UStringImpl::empty()));
    EXPECT_EQ(exec->globalData().identifierTable->size(), sizeBefore);

    // One-character names come from the small-strings storage whatever their source.
    UStringImpl *shared = exec->globalData().smallStrings.singleCharacterStringRep('x');
    EXPECT_EQ(Identifier(exec, "x").rep(), shared);
    EXPECT_EQ(Identifier(exec, UString("x")).rep(), shared);
    const UChar x = 'x';
    EXPECT_EQ(Identifier(&exec->globalData(), &x, 1).rep(), shared);
    // This character lies beyond Latin-1, so it goes through ordinary interning instead of the
    // shared storage. In the comparison below both temporaries live until the end of the full
    // expression, so the pointers belong to two live names and cannot match merely through a
    // reused address.
    const UChar wide = 0x3042;
    EXPECT_NE(Identifier(&exec->globalData(), &wide, 1).rep(), nullptr);
    EXPECT_EQ(Identifier(&exec->globalData(), &wide, 1).rep(), Identifier(exec, UString(&wide, 1)).rep());
}

TEST_F(IdentifierTest, DeadRepresentationsLeaveTheTable)
{
    IdentifierTable &table = *exec->globalData().identifierTable;
    uint32_t sizeBefore = table.size();
    {
        // Both the name and the string it was made from end with this block. The size returning to
        // its old value shows that the table does not keep its members alive.
        Identifier temporary(exec, UString("a name nobody keeps"));
        EXPECT_EQ(table.size(), sizeBefore + 1);
    }
    EXPECT_EQ(table.size(), sizeBefore);
    // Many names: the set grows and every member is still found.
    Vector<Identifier> names;
    // The vector holds the 300 names 1000 to 1299, so none can leave the table before the second
    // loop looks it up again.
    for (int i = 0; i < 300; ++i)
        names.append(Identifier::from(exec, i + 1000));
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(Identifier::from(exec, i + 1000), names[static_cast<size_t>(i)]);
}

TEST_F(IdentifierTest, CommonIdentifiersAreInternedInOrder)
{
    const CommonIdentifiers &names = exec->propertyNames();
    EXPECT_TRUE(names.nullIdentifier.isNull());
    EXPECT_TRUE(names.emptyIdentifier.isEmpty());
    EXPECT_EQ(names.underscoreProto, "__proto__");
    EXPECT_EQ(names.displayName, "displayName");
    EXPECT_EQ(Identifier(exec, UString("length")), names.length);
    EXPECT_EQ(Identifier(exec, "__defineGetter__"), names.defineGetter);
}

TEST_F(IdentifierTest, TablesFollowTheCurrentEngine)
{
    RefPtr<JSGlobalData> other = JSGlobalData::create();
    // The other engine's table is made current before its name is created and swapped back before
    // this engine's name is made. Equal text then yields two separate members, one in each table.
    IdentifierTable *previous = setCurrentIdentifierTable(other->identifierTable);
    Identifier inOther(other.get(), UString("per engine"));
    setCurrentIdentifierTable(previous);
    Identifier inThis(exec, UString("per engine"));
    EXPECT_NE(inOther.rep(), inThis.rep());
    EXPECT_TRUE(other->identifierTable->contains(inOther.rep()));
    // Releasing the other engine's name needs its table current.
    setCurrentIdentifierTable(other->identifierTable);
    // Cleared by hand because the destructor would run at the end of the test, after the previous
    // table has been restored, and would release the name against the wrong table.
    inOther = Identifier();
    setCurrentIdentifierTable(previous);
}

class StringCellTest : public RuntimeTest {
protected:
    // Use this where the concatenation is known to fit: beyond the length limit jsString answers
    // the error object, which is not a string.
    JSString *cell(JSValue value) { return asString(value); }
};

TEST_F(StringCellTest, SharedCells)
{
    EXPECT_EQ(jsString(exec, UString("")), jsEmptyString(exec));
    EXPECT_EQ(jsString(exec, UString("q")), jsSingleCharacterString(exec, 'q'));
    // 0xE9 is within Latin-1 and is answered with one shared cell. 0x100 is the first character
    // past that range, so each request makes a new cell.
    EXPECT_EQ(jsSingleCharacterString(exec, 0xE9), jsSingleCharacterString(exec, 0xE9));
    EXPECT_NE(jsSingleCharacterString(exec, 0x100), jsSingleCharacterString(exec, 0x100));
    UString base("abc");
    EXPECT_EQ(jsSubstring(exec, base, 1, 1), jsSingleCharacterString(exec, 'b'));
    EXPECT_EQ(jsSubstring(exec, base, 1, 0), jsEmptyString(exec));
    EXPECT_EQ(jsSingleCharacterSubstring(exec, base, 2), jsSingleCharacterString(exec, 'c'));
    JSString *bc = jsSubstring(exec, base, 1, 2);
    // The substring points into the base text one character in, so no characters were copied.
    EXPECT_EQ(bc->value(exec).data(), base.data() + 1);
    EXPECT_NE(jsNontrivialString(exec, "ab"), jsNontrivialString(exec, "ab"));
    // The calls above asked for five different shared cells: the empty one and those for q, 0xE9,
    // b and c. The engine may hold others, hence a lower bound.
    EXPECT_GE(exec->globalData().smallStrings.count(), 5u);
}

TEST_F(StringCellTest, EmptyOperandsAnswerTheOtherCell)
{
    JSString *text = jsNontrivialString(exec, "text");
    // The comparison is by identity: the other operand's own cell comes back, with no new cell or
    // rope, whether the empty side is a cell or a plain string.
    EXPECT_EQ(jsString(exec, text, jsEmptyString(exec)), JSValue(text));
    EXPECT_EQ(jsString(exec, jsEmptyString(exec), text), JSValue(text));
    EXPECT_EQ(jsString(exec, UString(""), text), JSValue(text));
    EXPECT_EQ(jsString(exec, text, UString("")), JSValue(text));
}

TEST_F(StringCellTest, ThreeFibersInlineAFourthMakesARope)
{
    JSString *a = jsNontrivialString(exec, "aa");
    JSString *b = jsNontrivialString(exec, "bb");
    JSString *c = jsNontrivialString(exec, "cc");
    JSString *ab = cell(jsString(exec, a, b));
    EXPECT_EQ(ab->fiberCount(), 2u);
    // The two fibers of ab are taken over one by one and c is added, giving 2 + 1 = 3 plain
    // strings with no nested rope.
    JSString *abc = cell(jsString(exec, ab, c));
    EXPECT_EQ(abc->fiberCount(), 3u);
    EXPECT_FALSE(abc->fiber(0).isRope());
    JSString *abcd = cell(jsString(exec, abc, UString("dd")));
    // Four fibers do not fit the three inline places, so they move into a rope object that the
    // cell holds as its single fiber. These checks must precede value(), which flattens the cell
    // and ends its rope state.
    EXPECT_EQ(abcd->fiberCount(), 1u);
    EXPECT_TRUE(abcd->fiber(0).isRope());
    EXPECT_EQ(abcd->fiber(0).rope()->fiberCount(), 4u);
    EXPECT_EQ(abcd->length(), 8u);
    EXPECT_EQ(abcd->value(exec), "aabbccdd");
    EXPECT_FALSE(abcd->isRope());
    // The operands are unchanged and still readable.
    EXPECT_EQ(abc->value(exec), "aabbcc");
}

TEST_F(StringCellTest, ConcatenatingValuesConvertsNonStrings)
{
    JSValue values[] = {string("x="), jsNumber(exec, 1.5), string(", y="), jsNull(), jsBoolean(true)};
    JSValue result = jsStringFromValues(exec, values, 5);
    ASSERT_TRUE(result.isString());
    EXPECT_EQ(utf8(result), "x=1.5, y=nulltrue");
}

TEST_F(StringCellTest, DeepRopesResolveAndDieWithoutRecursion)
{
    // A million nested joins would exhaust the stack if resolution recursed once per level. Under
    // stress each allocation also collects, so the chain is kept short.
    const int count = gcStress ? 2000 : 1000000;
    JSValue accumulated = string("");
    JSString *piece = jsNontrivialString(exec, "ab");
    for (int i = 0; i < count; ++i)
        accumulated = jsString(exec, asString(accumulated), piece);
    ASSERT_TRUE(accumulated.isString());
    JSString *result = asString(accumulated);
    EXPECT_EQ(result->length(), 2u * count);
    const UString &value = result->value(exec);
    ASSERT_EQ(value.size(), 2 * count);
    EXPECT_EQ(value[0], u'a');
    EXPECT_EQ(value[2 * count - 1], u'b');
    // Finding "ba" at index 1 shows that the first two pieces meet in order, as "abab", with no
    // gap between them.
    EXPECT_EQ(value.find(UString("ba")), 1);

    // Left-leaning and right-leaning chains, dropped unresolved: their ropes are freed by the
    // collector's lazy destruction without deep recursion.
    JSValue left = piece, right = piece;
    for (int i = 0; i < count; ++i) {
        // One chain nests in the first operand and the other in the second, so both directions of
        // nesting are covered.
        left = jsString(exec, asString(left), piece);
        right = jsString(exec, piece, asString(right));
    }
    // The chain starts as one piece and gains count more, so it holds count + 1 pieces of two
    // characters each.
    EXPECT_EQ(asString(right)->length(), 2u * (count + 1));
    // Both references must go before the collection, or the chains would stay reachable. Nothing
    // is asserted afterwards: getting through the collection without a stack overflow is the
    // check.
    left = right = JSValue();
    exec->globalData().heap.collectAllGarbage();
}

TEST_F(StringCellTest, ConcatenationBeyondTheMaximumLengthRaisesOutOfMemory)
{
    // Doubling a string 32 times wraps a 32-bit length; every step must check the 64-bit total
    // before building anything. The ropes cost no text memory, so this runs in little space.
    JSValue doubled = string("0123456789");
    int steps = 0;
    for (; steps < 40; ++steps) {
        JSValue next = jsString(exec, asString(doubled), asString(doubled));
        // On failure the call answers the exception itself, so the result is stored only after
        // this check. doubled therefore keeps the last string that fitted, 10 × 2^27 = 1342177280
        // characters, and the rest of the test relies on it.
        if (exec->hadException()) {
            EXPECT_EQ(next, exec->exception());
            break;
        }
        doubled = next;
    }
    ASSERT_TRUE(exec->hadException());
    EXPECT_EQ(steps, 27); // 10 × 2^27 fits below 2147483637; 10 × 2^28 does not
    JSValue error = exec->exception();
    ASSERT_TRUE(error.isObject());
    EXPECT_EQ(utf8(asObject(error)->get(exec, exec->propertyNames().message)), "Out of memory");
    EXPECT_EQ(utf8(asObject(error)->get(exec, exec->propertyNames().name)), "Error");
    exec->clearException();
    EXPECT_LE(asString(doubled)->length(), static_cast<unsigned>(UStringImpl::maxLength));

    // The mixed and multi-value forms check too.
    UString unit("0123456789");
    EXPECT_EQ(jsString(exec, asString(doubled), asString(doubled)).isObject(), true);
    exec->clearException();
    JSValue values[] = {doubled, doubled};
    jsStringFromValues(exec, values, 2);
    EXPECT_TRUE(exec->hadException());
    exec->clearException();
    JSValue sum = jsAddSlowCase(exec, doubled, doubled);
    EXPECT_TRUE(exec->hadException());
    EXPECT_EQ(sum, exec->exception());
    exec->clearException();

    // Filling a cell value by value stops at the limit and leaves a consistent cell. The operand
    // is first wrapped into a one-fiber cell so that three values fill the three fibers.
    JSString *doubledCell = asString(doubled);
    // The rope is sized from the operand's own fiber count, and append() moves ropeIndex along as
    // it fills the places.
    RefPtr<Rope> rope = Rope::createOrNull(doubledCell->ropeFiberCount());
    ASSERT_TRUE(rope);
    unsigned ropeIndex = 0;
    rope->append(ropeIndex, doubledCell);
    JSString *oneFiber = new (exec) JSString(&exec->globalData(), std::move(rope));
    ASSERT_EQ(oneFiber->fiberCount(), 1u);
    // The cell is filled from outside, one value at a time, with index carrying the position from
    // call to call.
    JSString *built = new (exec) JSString(&exec->globalData(), 3, 0);
    unsigned index = 0;
    built->appendValueInConstructAndIncrementLength(exec, index, oneFiber);
    EXPECT_FALSE(exec->hadException());
    // The first copy fits with 1342177280 characters. A second would make 2684354560, above the
    // maximum of 2147483637, so it is refused and adds nothing to the length.
    built->appendValueInConstructAndIncrementLength(exec, index, oneFiber);
    EXPECT_TRUE(exec->hadException());
    exec->clearException();
    built->appendValueInConstructAndIncrementLength(exec, index, jsNumber(exec, 12));
    // The refused value still used up its place, so three calls give index 3. The length counts
    // the first operand and the two digits of 12, which makes 1342177282.
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(built->length(), doubledCell->length() + 2);
}

TEST_F(StringCellTest, FailedResolutionLeavesAnEmptyString)
{
    JSString *a = jsNontrivialString(exec, "left");
    JSString *b = jsNontrivialString(exec, "right");
    JSString *rope = asString(jsString(exec, a, b));
    ASSERT_TRUE(rope->isRope());
    // Armed after the operands and the rope exist, so the failure falls on the buffer that value()
    // needs to flatten the text. It is switched off again right after that call.
    setStringAllocationFailureCountdown(1);
    const UString &value = rope->value(exec);
    setStringAllocationFailureCountdown(0);
    EXPECT_TRUE(value.isNull());
    EXPECT_EQ(rope->length(), 0u);
    EXPECT_FALSE(rope->isRope());
    ASSERT_TRUE(exec->hadException());
    EXPECT_EQ(utf8(asObject(exec->exception())->get(exec, exec->propertyNames().message)), "Out of memory");
    exec->clearException();
    // The cell stays consistent: it reads as the empty string from now on.
    EXPECT_EQ(rope->value(exec).size(), 0);
    EXPECT_FALSE(rope->toBoolean(exec));
    EXPECT_EQ(a->value(exec), "left");
}

TEST_F(StringCellTest, PropertiesOfStrings)
{
    JSValue text = string("hey");
    EXPECT_EQ(text.get(exec, exec->propertyNames().length).uncheckedGetNumber(), 3);
    EXPECT_EQ(utf8(text.get(exec, name("1"))), "e");
    EXPECT_EQ(utf8(text.get(exec, 2u)), "y");
    EXPECT_TRUE(text.get(exec, 3u).isUndefined());
    // "01" is not the canonical spelling of an index, so it is looked up as an ordinary name and
    // does not answer the character at position 1.
    EXPECT_TRUE(text.get(exec, name("01")).isUndefined());
    EXPECT_EQ(text.get(exec, exec->propertyNames().underscoreProto),
              JSValue(globalObject->stringPrototype()));

    // Names on the prototype chain are found; absent names answer undefined (found).
    globalObject->objectPrototype()->putDirect(name("inherited"), jsNumber(exec, 5));
    EXPECT_EQ(text.get(exec, name("inherited")).uncheckedGetNumber(), 5);
    PropertySlot slot(text);
    EXPECT_TRUE(asString(text)->getOwnPropertySlot(exec, name("nowhere"), slot));
    EXPECT_TRUE(slot.getValue(exec, name("nowhere")).isUndefined());

    // "length" still answers after the prototype chain changed.
    globalObject->stringPrototype()->setPrototype(jsNull());
    EXPECT_EQ(text.get(exec, exec->propertyNames().length).uncheckedGetNumber(), 3);
    EXPECT_TRUE(text.get(exec, name("inherited")).isUndefined());

    PropertyDescriptor descriptor;
    ASSERT_TRUE(asString(text)->getStringPropertyDescriptor(exec, exec->propertyNames().length, descriptor));
    EXPECT_FALSE(descriptor.writable());
    EXPECT_FALSE(descriptor.enumerable());
    EXPECT_FALSE(descriptor.configurable());
    // A second descriptor keeps the attributes of length from leaking into this check. The two
    // differ in one respect tested here: character positions are enumerable and length is not.
    PropertyDescriptor index;
    ASSERT_TRUE(asString(text)->getStringPropertyDescriptor(exec, name("0"), index));
    EXPECT_TRUE(index.enumerable());
    EXPECT_FALSE(index.writable());
}

TEST_F(StringCellTest, LargeBuffersAreReportedOnce)
{
    if (gcStress)
        GTEST_SKIP() << "every allocation collects and clears the account";
    Heap &heap = exec->globalData().heap;
    UChar *buffer;
    // The characters start out undefined and are written through buffer, so the loop must fill all
    // 4096 before the text is used.
    RefPtr<UStringImpl> rep = UStringImpl::createUninitialized(4096, buffer);
    for (int i = 0; i < 4096; ++i)
        buffer[i] = 'a';
    UString big(rep);
    // Collecting first settles the account, which makes the value read next a steady baseline.
    heap.collectAllGarbage();
    size_t before = heap.extraCost();
    jsString(exec, big);
    size_t once = heap.extraCost();
    // The account grows by the number of characters, 4096, and not by the size of the buffer in
    // bytes.
    EXPECT_EQ(once, before + 4096);
    jsString(exec, big);
    // The substring shares the buffer already reported, so even its 3000 characters add nothing.
    jsSubstring(exec, big, 1, 3000);
    EXPECT_EQ(heap.extraCost(), once);
    // Small texts are never reported.
    jsString(exec, UString("small text"));
    EXPECT_EQ(heap.extraCost(), once);
}

} // namespace
} // namespace VS

namespace VS {
namespace {

class StringBuilderTest : public RuntimeTest {};

TEST_F(StringBuilderTest, BuildsAndReleases)
{
    StringBuilder builder;
    // Releasing an unused builder gives the shared empty representation, not a null string. Null
    // is kept for the overflow case.
    EXPECT_EQ(builder.release().rep(), UStringImpl::empty());
    for (int i = 0; i < 100; ++i)
        builder.append(static_cast<UChar>('a' + i % 26));
    builder.append(" and ");
    builder.append(UString("more"));
    UString result = builder.release();
    // 100 letters, 5 characters of " and " and 4 of "more" make 109.
    EXPECT_EQ(result.size(), 109);
    EXPECT_EQ(result.substr(100), " and more");
    EXPECT_EQ(result.rep()->bufferKind(), UStringImpl::OwnedBuffer);
    EXPECT_TRUE(builder.isEmpty());
}

TEST_F(StringBuilderTest, RefusesToExceedTheMaximumLength)
{
    StringBuilder builder;
    builder.append("abc");
    // The length check comes before any copy, so the characters are never read.
    static const UChar unread = 'x';
    // With three characters held, adding maxLength - 2 would come to maxLength + 1, exactly one
    // too many.
    builder.append(&unread, static_cast<size_t>(UStringImpl::maxLength) - 2);
    EXPECT_TRUE(builder.hasOverflowed());
    EXPECT_EQ(builder.size(), 3u);
    // Overflow is sticky: this character would fit by itself, yet it is dropped, so a result with
    // a hole in it cannot be released as if it were complete.
    builder.append('d');
    EXPECT_EQ(builder.size(), 3u);
    // The overflow surfaces here, as a null string together with a pending exception. The appends
    // themselves only record it.
    EXPECT_TRUE(builder.release(exec).isNull());
    ASSERT_TRUE(exec->hadException());
    EXPECT_EQ(utf8(asObject(exec->exception())->get(exec, exec->propertyNames().message)), "Out of memory");
    exec->clearException();

    StringBuilder exact;
    exact.append("ab");
    exact.append(&unread, 0);
    EXPECT_FALSE(exact.hasOverflowed());
    EXPECT_EQ(exact.release(exec), "ab");
}

TEST_F(StringBuilderTest, GrowsPastItsInlineBufferKeepingEveryForm)
{
    // Each append form, repeated until the buffer has moved to the heap several times, against a
    // plain model of the expected text.
    StringBuilder builder;
    std::u16string model;
    static const UChar run[] = {'r', 'u', 'n', 0x263A, 'x', 'y', 'z', 'w', 'v', 'q', 'p'};
    for (int i = 0; i < 300; ++i) {
        switch (i % 5) {
        case 0:
            builder.append(static_cast<UChar>(0x100 + i));
            model += static_cast<char16_t>(0x100 + i);
            break;
        case 1:
            // Where char is signed this value is negative. It must widen to 0x00E9, as the model
            // has it, and not to 0xFFE9.
            builder.append('\xE9');
            model += u'\u00E9';
            break;
        case 2:
            builder.append("latin");
            model += u"latin";
            break;
        case 3: {
            // The length runs from 0 to 11, and run has 11 units, so both an empty append and the
            // whole array occur. From length 4 on, the piece includes a character outside Latin-1.
            size_t length = static_cast<size_t>(i % 12);
            builder.append(run, length);
            model.append(reinterpret_cast<const char16_t *>(run), length);
            break;
        }
        default:
            // The count runs from 0 to 10, within the ten digits; i = 4, for example, appends
            // "0123".
            builder.appendLatin1("0123456789", static_cast<size_t>(i % 11));
            model.append(u"0123456789", static_cast<size_t>(i % 11));
            break;
        }
        ASSERT_EQ(builder.size(), model.size()) << i;
    }
    // Shrinking must drop exactly the last three characters, and the large reservation that
    // follows must carry the remaining text over unchanged.
    builder.resize(model.size() - 3);
    model.resize(model.size() - 3);
    builder.reserveAdditional(5000);
    EXPECT_FALSE(builder.hasOverflowed());
    UString result = builder.release();
    // The sizes must agree before the next line, which reads model.size() units from the result's
    // buffer.
    ASSERT_EQ(static_cast<size_t>(result.size()), model.size());
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(result.data()), model.size()), model);
    EXPECT_EQ(result.rep()->bufferKind(), UStringImpl::OwnedBuffer);

    // Released, the builder starts over in its inline buffer.
    builder.append("ab");
    EXPECT_EQ(builder.release(), "ab");
    // A reservation beyond the maximum length is only a hint: it does not overflow the builder.
    builder.append('c');
    builder.reserveAdditional(static_cast<size_t>(UStringImpl::maxLength));
    EXPECT_FALSE(builder.hasOverflowed());
    EXPECT_EQ(builder.release(), "c");
}

TEST_F(StringCellTest, TextsKeepTheirCharactersWhileMemoryIsRecycled)
{
    // Texts, substrings and ropes of lengths on both sides of every recycled block size, half of
    // them dropped in an interleaved order and made again each round: a block handed out too
    // small, or to two owners, shows as changed text in a survivor.
    struct Kept {
        std::u16string expected;
        UString text;
    };
    auto make = [](int length, int seed) {
        std::u16string text;
        // A step of 7 through 26 letters makes neighbours differ, and the seed shifts the start.
        // Length 3 in round 0 has seed 9 and gives "jqx"; in round 1 it gives "kry", so text left
        // over from another round is noticeable.
        for (int i = 0; i < length; ++i)
            text += static_cast<char16_t>('a' + (i * 7 + seed) % 26);
        return text;
    };
    auto ustring = [](const std::u16string &text) {
        return UString(reinterpret_cast<const UChar *>(text.data()), static_cast<int>(text.size()));
    };
    std::vector<Kept> kept;
    for (int round = 0; round < 4; ++round) {
        for (int length = 1; length <= 140; ++length) {
            std::u16string text = make(length, length * 3 + round);
            UString whole = ustring(text);
            kept.push_back({text, whole});
            // The tail starts a third of the way in, at 46 for length 140. Each expected text is a
            // separate standard string, so damage to the engine's memory does not alter the model
            // along with it.
            kept.push_back({text.substr(static_cast<size_t>(length / 3)), whole.substr(length / 3)});
            // Five pieces make a rope of five fibers, resolved into a fresh buffer.
            JSString *piece = jsString(exec, whole);
            JSValue pieces[] = {piece, piece, jsNumber(exec, length), piece, piece};
            JSValue joined = jsStringFromValues(exec, pieces, 5);
            std::u16string digits;
            for (char c : std::to_string(length))
                digits += static_cast<char16_t>(c);
            kept.push_back({text + text + digits + text + text, asString(joined)->value(exec)});
        }
        std::vector<Kept> survivors;
        for (size_t i = 0; i < kept.size(); ++i) {
            // Round 0 keeps the odd positions and round 1 the even ones. With three entries per
            // length, the kind that survives alternates: the tail for length 1, then the whole and
            // the joined text for length 2.
            if ((i + static_cast<size_t>(round)) % 2)
                survivors.push_back(kept[i]);
        }
        // After the swap the full list sits in survivors and is destroyed at the end of the round,
        // so the dropped strings are let go before the next round allocates.
        kept.swap(survivors);
    }
    for (const Kept &entry : kept) {
        // This must stop the test on a mismatch, because the comparison below reads
        // expected.size() units from the text and would run past the end of a shorter one.
        ASSERT_EQ(static_cast<size_t>(entry.text.size()), entry.expected.size());
        EXPECT_EQ(
            std::u16string(reinterpret_cast<const char16_t *>(entry.text.data()), entry.expected.size()),
            entry.expected);
    }
}

} // namespace
} // namespace VS
