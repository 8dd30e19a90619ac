// Variants: ownership of payloads, the conversion table, equality and the template helpers.

#include <vdate.h>
#include <vdatetime.h>
#include <vregexp.h>
#include <vstringlist.h>
#include <vtime.h>
#include <vvariant.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Exercises the variant type from construction to comparison: who owns a payload, which values
// convert to which types, and when two variants are equal. Small payload types defined here make
// copies countable and give the template helpers a user type to carry. The larger conversion and
// equality tests loop over tables, so a new case is usually one more row. Type and converter
// registrations go through VMetaType rather than a single variant, so they matter beyond the line
// that makes them.
std::string text(const VString &s)
{
    return s.toStdString();
}

// Counts living instances, so that a leaked or doubly destroyed payload shows up as a wrong total.
// Declaring the copy constructor suppresses the implicit move constructor, so moving a Counted
// copies it and still raises live. Assignment is the implicit one: it copies label and leaves live
// alone, since no object is created.
struct Counted {
    static inline int live = 0;
    std::string label = "default";
    Counted() { ++live; }
    Counted(const Counted &other) : label(other.label) { ++live; }
    ~Counted() { --live; }
    bool operator==(const Counted &other) const { return label == other.label; }
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point &other) const { return x == other.x && y == other.y; }
};

TEST(VariantBasics, InvalidVariantHoldsNothing)
{
    VVariant invalid;
    EXPECT_FALSE(invalid.isValid());
    EXPECT_TRUE(invalid.isNull());
    EXPECT_EQ(invalid.userType(), 0);
    EXPECT_EQ(invalid.constData(), nullptr);
    EXPECT_EQ(invalid.typeName(), nullptr);
    EXPECT_FALSE(invalid.canConvert(VMetaType::Int));
    EXPECT_EQ(invalid.toInt(), 0);
    EXPECT_TRUE(invalid.toString().isNull());
    // An unknown id and void both make an invalid variant.
    EXPECT_FALSE(VVariant(123456, nullptr).isValid());
    EXPECT_FALSE(VVariant(VMetaType::Void, nullptr).isValid());
}

TEST(VariantBasics, FromTypeIdAndDataCopiesThePayload)
{
    int number = 41;
    VVariant v(VMetaType::Int, &number);
    // Changing the source after construction shows that the variant holds its own copy.
    number = 0;
    ASSERT_EQ(v.userType(), int(VMetaType::Int));
    EXPECT_EQ(*static_cast<const int *>(v.constData()), 41);
    *static_cast<int *>(v.data()) = 42;
    EXPECT_EQ(v.toInt(), 42);

    const VString s = VString::fromLatin1("text");
    VVariant fromString(VMetaType::VString, &s);
    EXPECT_EQ(text(*static_cast<const VString *>(fromString.constData())), "text");

    // A type id without data default-constructs the payload: the variant is valid because it has a
    // type, and null because a default VString is null.
    VVariant defaulted(VMetaType::VString, nullptr);
    EXPECT_TRUE(defaulted.isValid());
    EXPECT_TRUE(defaulted.isNull());
}

TEST(VariantBasics, CopiesMovesAndClearsBalanceConstructions)
{
    const int id = vRegisterMetaType<Counted>("Counted");
    // The test compares against this starting count rather than zero, so instances that already
    // exist do not disturb it.
    const int before = Counted::live;
    {
        // The inner scope destroys the payload and all the variants before the final count.
        Counted payload;
        payload.label = "kept";
        VVariant a = VVariant::fromValue(payload);
        EXPECT_EQ(a.userType(), id);
        VVariant b = a;
        VVariant c = std::move(a);
        EXPECT_FALSE(a.isValid());
        // From here payloads are replaced in place. b drops one Counted for another, c swaps its
        // Counted for an int, and b then takes over that int, so each old payload must be
        // destroyed on the way.
        b = c;
        c = VVariant(3);
        b = std::move(c);
        EXPECT_EQ(b.toInt(), 3);
        VVariant d = VVariant::fromValue(payload);
        EXPECT_EQ(d.value<Counted>().label, "kept");
        d.clear();
        EXPECT_FALSE(d.isValid());
        VVariant e = VVariant::fromValue(payload);
        // An assignment that released the old payload before copying would destroy its own source
        // here.
        e = e; // self-assignment keeps the payload
        EXPECT_EQ(e.value<Counted>().label, "kept");
    }
    // A higher count means a payload was never destroyed, a lower one that some payload was
    // destroyed twice.
    EXPECT_EQ(Counted::live, before);
}

TEST(VariantBasics, TextPayloadsStayIndependentThroughCopiesMovesAndSwaps)
{
    VVariant a(VString::fromLatin1("shared"));
    VVariant b = a;
    // Writes straight into b's payload. The copy must not let this reach a, even if the two
    // strings share a buffer until one is changed.
    static_cast<VString *>(b.data())->append(VString::fromLatin1("+b"));
    EXPECT_EQ(text(a.toString()), "shared");
    EXPECT_EQ(text(b.toString()), "shared+b");

    VVariant c(VByteArray("bytes"));
    // The two variants hold different payload types, so the swap must exchange the types along
    // with the data.
    c.swap(a);
    EXPECT_EQ(a.toByteArray(), VByteArray("bytes"));
    EXPECT_EQ(text(c.toString()), "shared");
    VVariant d = std::move(c);
    EXPECT_FALSE(c.isValid());
    // c was left invalid by the move and becomes usable again through assignment. Replacing d
    // afterwards must not touch the text c now holds.
    c = d;
    d = VVariant(1);
    EXPECT_EQ(text(c.toString()), "shared");
    VVariantList list;
    for (int i = 0; i < 100; ++i) // growth relocates the elements
        list.append(VVariant(VString::number(i)));
    EXPECT_EQ(text(list.at(99).toString()), "99");
    EXPECT_EQ(text(list.at(0).toString()), "0");
}

TEST(VariantBasics, ValueAndFromValueRoundTripUserTypes)
{
    vRegisterMetaType<Point>("Point");
    const VVariant v = VVariant::fromValue(Point{3, -4});
    EXPECT_STREQ(v.typeName(), "Point");
    EXPECT_EQ(v.value<Point>().x, 3);
    EXPECT_EQ(v.value<Point>().y, -4);
    // A type the variant cannot convert to gives the default value.
    EXPECT_EQ(v.value<int>(), 0);
    // Expects that no converter from Point to VString is registered yet; HostConvertersAreUsed,
    // further down, adds one.
    EXPECT_TRUE(v.value<VString>().isNull());
    EXPECT_EQ(VVariant(5).value<Point>().x, 0);
    // Compares Point payloads by value: these are two separate objects with equal x and y.
    EXPECT_TRUE(v == VVariant::fromValue(Point{3, -4}));
    EXPECT_FALSE(v == VVariant::fromValue(Point{3, 4}));
}

TEST(VariantBasics, NestedVariantIsAType)
{
    const VVariant inner(7);
    const VVariant outer = VVariant::fromValue(inner);
    EXPECT_EQ(outer.userType(), int(VMetaType::VVariant));
    // Conversions and equality look through the outer variant to the 7 inside.
    EXPECT_EQ(outer.toInt(), 7);
    EXPECT_TRUE(outer == VVariant(7));
    // Asking for a VVariant does not unwrap: the result still has the type id VVariant, not Int.
    EXPECT_EQ(outer.value<VVariant>().userType(), int(VMetaType::VVariant));
}

// In rows where ok is false, expected is 0, the value a failed conversion returns.
struct ToIntCase {
    VVariant input;
    bool ok;
    int expected;
};

TEST(VariantConversion, ToInt)
{
    // Text is trimmed and may hold a fraction, which rounds as a double does: "3.6" gives 4.
    // Trailing letters or empty text fail. The long long rows sit on the limits of a 32-bit int:
    // -2147483648 still fits, and one less fails.
    const ToIntCase table[] = {
        {VVariant(true), true, 1},
        {VVariant(-17), true, -17},
        {VVariant(2.5), true, 3}, // half away from zero
        {VVariant(-2.5), true, -3},
        {VVariant(2.4999), true, 2},
        {VVariant(1e10), false, 0}, // out of range fails instead of wrapping
        {VVariant(std::nan("")), false, 0},
        {VVariant(4294967295u), false, 0},
        {VVariant(2147483647ll), true, INT_MAX},
        {VVariant(-2147483648ll), true, INT_MIN},
        {VVariant(-2147483649ll), false, 0},
        {VVariant("  12 "), true, 12},
        {VVariant("12abc"), false, 0},
        {VVariant("3.6"), true, 4},
        {VVariant(""), false, 0},
        {VVariant(VChar('A')), true, 65},
        {VVariant(VByteArray("-8")), true, -8},
        {VVariant(VStringList()), false, 0},
        {VVariant(VDate(2020, 1, 1)), false, 0},
    };
    for (const ToIntCase &c : table) {
        SCOPED_TRACE(c.input.typeName());
        SCOPED_TRACE(text(VVariant(c.input).toString()));
        // Starts as the opposite of the expected result, so a toInt that never writes the flag is
        // caught.
        bool ok = !c.ok;
        EXPECT_EQ(c.input.toInt(&ok), c.expected);
        EXPECT_EQ(ok, c.ok);
        // canConvert looks at the value and not just the type: "3.6" can become an int, "12abc"
        // cannot.
        EXPECT_EQ(c.input.canConvert(VMetaType::Int), c.ok);
    }
}

TEST(VariantConversion, IntegerRangesAtTheirEdges)
{
    bool ok = false;
    EXPECT_EQ(VVariant(-1).toUInt(&ok), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(VVariant(~0ull).toULongLong(&ok), ~0ull);
    EXPECT_TRUE(ok);
    // ~0ull is 18446744073709551615, above LLONG_MAX. The result is 0 with ok false, not the -1
    // that the same bits would give.
    EXPECT_EQ(VVariant(~0ull).toLongLong(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(VVariant(LLONG_MIN).toLongLong(&ok), LLONG_MIN);
    EXPECT_TRUE(ok);
    // LLONG_MAX is about 9.22e18, so 9.3e18 is just out of range. The 1.8e19 below still fits
    // under the unsigned limit of about 1.84e19, and a double holds it exactly.
    EXPECT_EQ(VVariant(9.3e18).toLongLong(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(VVariant(1.8e19).toULongLong(&ok), 18000000000000000000ull);
    EXPECT_TRUE(ok);
    EXPECT_EQ(VVariant("18446744073709551615").toULongLong(&ok), ~0ull);
    EXPECT_TRUE(ok);

    // 70000 is above 32767, the largest 16-bit short.
    VVariant shortOverflow(70000);
    EXPECT_FALSE(shortOverflow.convert(VMetaType::Short));
    EXPECT_EQ(shortOverflow.userType(), int(VMetaType::Int)); // unchanged after a failure
    VVariant byte(255);
    // 255 is the top of an 8-bit unsigned char. The two checks after it go one step past an edge:
    // 256 above that top, and -129 below the signed minimum of -128.
    EXPECT_TRUE(byte.convert(VMetaType::UChar));
    EXPECT_EQ(*static_cast<const unsigned char *>(byte.constData()), 255);
    EXPECT_FALSE(VVariant(256).canConvert(VMetaType::UChar));
    EXPECT_FALSE(VVariant(-129).canConvert(VMetaType::SChar));
}

struct ToStringCase {
    VVariant input;
    const char *expected; // null: no conversion
};

TEST(VariantConversion, ToString)
{
    // Floating-point values print in short form at their own precision, so 0.1f gives "0.1" and
    // not the digits of its widened double. Milliseconds appear only when they are not zero:
    // 07:05:00, but 07:05:00.009. A list with one string converts to that string, while two
    // strings have no single text and fail.
    const ToStringCase table[] = {
        {VVariant(true), "true"},
        {VVariant(false), "false"},
        {VVariant(-5), "-5"},
        {VVariant(18446744073709551615ull), "18446744073709551615"},
        {VVariant(0.1), "0.1"},
        {VVariant(1.0 / 3.0), "0.3333333333333333"},
        {VVariant(0.1f), "0.1"},
        {VVariant(1e21), "1e+21"},
        {VVariant(VChar(0x263A)), "\xE2\x98\xBA"},
        {VVariant(VByteArray("caf\xC3\xA9")), "caf\xC3\xA9"},
        {VVariant(VDate(2024, 2, 29)), "2024-02-29"},
        {VVariant(VTime(7, 5, 0)), "07:05:00"},
        {VVariant(VTime(7, 5, 0, 9)), "07:05:00.009"},
        {VVariant(VDateTime(VDate(1999, 12, 31), VTime(23, 59, 59), V::UTC)), "1999-12-31T23:59:59Z"},
        {VVariant(VStringList() << VString::fromLatin1("only")), "only"},
        {VVariant(VStringList() << VString::fromLatin1("a") << VString::fromLatin1("b")), nullptr},
        {VVariant(VVariantList()), nullptr},
        {VVariant(VRegExp(VString::fromLatin1("a+"))), nullptr},
        {VVariant(static_cast<VObject *>(nullptr)), nullptr},
    };
    for (const ToStringCase &c : table) {
        SCOPED_TRACE(c.input.typeName());
        // A null expected text doubles as the flag for "no conversion", so this checks both kinds
        // of row.
        EXPECT_EQ(c.input.canConvert(VMetaType::VString), c.expected != nullptr);
        if (c.expected)
            EXPECT_EQ(text(c.input.toString()), c.expected);
        else
            EXPECT_TRUE(c.input.toString().isNull());
    }
}

TEST(VariantConversion, TextToBoolAndDouble)
{
    // Empty text, "0" and "false" in either case are false, after trimming. Other text is true
    // whatever it says, which is why "no" is true.
    struct Case {
        const char *input;
        bool expected;
    } table[] = {{"", false},    {"0", false}, {"false", false}, {"FaLsE", false},
                 {"true", true}, {"1", true},  {"no", true},     {" 0 ", false}};
    for (const Case &c : table)
        EXPECT_EQ(VVariant(c.input).toBool(), c.expected) << c.input;

    bool ok = false;
    EXPECT_DOUBLE_EQ(VVariant("2.5e3").toDouble(&ok), 2500.0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(VVariant("x").toDouble(&ok), 0.0);
    EXPECT_FALSE(ok);
    // NaN does convert to bool, as false, whereas its conversion to int fails.
    EXPECT_TRUE(VVariant(std::nan("")).canConvert(VMetaType::Bool));
    EXPECT_FALSE(VVariant(std::nan("")).toBool());
}

TEST(VariantConversion, ListsAndDates)
{
    const VStringList words = VStringList() << VString::fromLatin1("x") << VString::fromLatin1("y");
    // Each string becomes a variant of type VString, and converting the list back must give the
    // same words.
    const VVariantList asVariants = VVariant(words).toList();
    ASSERT_EQ(asVariants.size(), 2);
    EXPECT_EQ(asVariants.at(1).userType(), int(VMetaType::VString));
    EXPECT_EQ(VVariant(asVariants).toStringList(), words);

    VVariantList mixed;
    mixed << VVariant(1) << VVariant(2.5) << VVariant("z");
    EXPECT_EQ(text(VVariant(mixed).toStringList().join(VChar(','))), "1,2.5,z");
    // An empty variant list has no text form, and one element that cannot convert makes the whole
    // list fail.
    mixed << VVariant(VVariantList());
    EXPECT_FALSE(VVariant(mixed).canConvert(VMetaType::VStringList));

    EXPECT_EQ(VVariant(VString::fromLatin1("one")).toStringList().size(), 1);

    const VDateTime moment(VDate(2001, 2, 3), VTime(4, 5, 6), V::UTC);
    EXPECT_EQ(VVariant(moment).toDate(), VDate(2001, 2, 3));
    EXPECT_EQ(VVariant(moment).toTime(), VTime(4, 5, 6));
    EXPECT_EQ(VVariant("2001-02-03T04:05:06Z").toDateTime(), moment);
    // A date alone becomes midnight in local time, not in UTC.
    EXPECT_EQ(VVariant(VDate(2001, 2, 3)).toDateTime(),
              VDateTime(VDate(2001, 2, 3), VTime(0, 0), V::LocalTime));
    EXPECT_FALSE(VVariant("not a date").canConvert(VMetaType::VDate));
    // A date carries no time of day, so this is refused even though a date converts to a
    // date-time.
    EXPECT_FALSE(VVariant(VDate(2001, 2, 3)).canConvert(VMetaType::VTime));
}

TEST(VariantConversion, HostConvertersAreUsed)
{
    const int id = vRegisterMetaType<Point>("Point");
    // The converter gets untyped pointers: from must point to a Point, and to must point to a
    // constructed VString, because the body assigns to it. Returning true reports success.
    VMetaType::registerConverter(id, VMetaType::VString, [](const void *from, void *to) {
        const Point &p = *static_cast<const Point *>(from);
        *static_cast<VString *>(to) = VString::number(p.x) + VChar(',') + VString::number(p.y);
        return true;
    });
    EXPECT_TRUE(VMetaType::hasRegisteredConverter(id, VMetaType::VString));
    EXPECT_EQ(text(VVariant::fromValue(Point{1, 2}).toString()), "1,2");
    // A second converter for the same pair is refused; the first stays.
    EXPECT_FALSE(
        VMetaType::registerConverter(id, VMetaType::VString, [](const void *, void *) { return false; }));
    // The refused converter returns false, so this text would be lost if it had replaced the
    // first.
    EXPECT_EQ(text(VVariant::fromValue(Point{1, 2}).toString()), "1,2");
}

struct EqualityCase {
    VVariant left;
    VVariant right;
    bool equal;
};

TEST(VariantEquality, Table)
{
    // Numbers compare by value across types, so 1 equals 1.0 and true, but -1 never equals a large
    // unsigned number. An invalid variant differs from 0 even though its toInt gives 0. Null and
    // empty strings are equal. The date-times name one instant: an offset of 7200 seconds is two
    // hours, so 14:00 there is 12:00 UTC.
    const EqualityCase table[] = {
        {VVariant(), VVariant(), true},
        {VVariant(), VVariant(0), false},
        {VVariant(1), VVariant(1.0), true},
        {VVariant(1), VVariant(true), true},
        {VVariant(-1), VVariant(~0ull), false}, // not equal just because the bits are
        {VVariant(-1), VVariant(4294967295u), false},
        {VVariant(7u), VVariant(7ll), true},
        {VVariant(0.1f), VVariant(0.1), false}, // float widening is exact, not rounded
        {VVariant("5"), VVariant(5), true},     // text against a number compares numbers
        {VVariant(5), VVariant("5.0"), true},
        {VVariant("abc"), VVariant(0), false},
        {VVariant("abc"), VVariant("abc"), true},
        {VVariant("abc"), VVariant("ABC"), false},
        {VVariant(VString()), VVariant(VString::fromLatin1("")), true},
        {VVariant("x"), VVariant(VByteArray("x")), true},
        {VVariant(VDate(2020, 5, 6)), VVariant(VDate(2020, 5, 6)), true},
        {VVariant(VDateTime(VDate(2020, 5, 6), VTime(12, 0), V::UTC)),
         VVariant(VDateTime(VDate(2020, 5, 6), VTime(14, 0), V::OffsetFromUTC, 7200)), true},
        {VVariant(VRegExp(VString::fromLatin1("a"))), VVariant(VRegExp(VString::fromLatin1("a"))), true},
        {VVariant(VRegExp(VString::fromLatin1("a"))),
         VVariant(VRegExp(VString::fromLatin1("a"), V::CaseInsensitive)), false},
        {VVariant(VVariantList() << VVariant(1) << VVariant("b")),
         VVariant(VVariantList() << VVariant(1.0) << VVariant("b")), true},
        {VVariant(static_cast<VObject *>(nullptr)), VVariant(static_cast<VObject *>(nullptr)), true},
    };
    for (const EqualityCase &c : table) {
        // typeName() is null for an invalid variant, and building a std::string from a null
        // pointer is undefined, so a word takes its place.
        SCOPED_TRACE(std::string(c.left.typeName() ? c.left.typeName() : "invalid") + " vs " +
                     (c.right.typeName() ? c.right.typeName() : "invalid"));
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.right == c.left, c.equal); // symmetric
        // cmp gives true for equal values; it is not a three-way comparison where 0 means equal.
        EXPECT_EQ(c.left.cmp(c.right), c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST(VariantEquality, MapsCompareByKeyAndValue)
{
    VVariantMap a, b;
    a.insert(VString::fromLatin1("k"), VVariant(1));
    // The values differ in type but are equal as variants, so the maps must match as well.
    b.insert(VString::fromLatin1("k"), VVariant(1.0));
    EXPECT_TRUE(VVariant(a) == VVariant(b));
    b.insert(VString::fromLatin1("k"), VVariant(2));
    EXPECT_FALSE(VVariant(a) == VVariant(b));
}

TEST(VariantBasics, NullnessFollowsThePayload)
{
    EXPECT_TRUE(VVariant(VString()).isNull());
    // An empty string is not null, although the equality table treats the two as equal.
    EXPECT_FALSE(VVariant(VString::fromLatin1("")).isNull());
    EXPECT_TRUE(VVariant(VByteArray()).isNull());
    EXPECT_TRUE(VVariant(static_cast<VObject *>(nullptr)).isNull());
    // A zero is an ordinary value: unlike a null pointer, it does not make the variant null.
    EXPECT_FALSE(VVariant(0).isNull());
    // The variable gives fromValue the type void *; a bare nullptr would deduce std::nullptr_t
    // instead.
    void *pointer = nullptr;
    EXPECT_TRUE(VVariant::fromValue(pointer).isNull());
}

} // namespace
