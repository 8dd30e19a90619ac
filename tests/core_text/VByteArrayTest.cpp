// VByteArray: byte text as the engine uses it for signatures and type names, with the same
// clamping and sharing rules as VString.

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <vbytearray.h>
#include <vlist.h>

#include <cstring>
#include <unordered_set>

namespace {

// Pins down byte-string behaviour: searching and slicing signatures, clamping, null against empty,
// byte order, editing, and number, hex and base64 text. Each test builds its own arrays and
// compares the results with literals, so the tests can run alone. Within the editing test the
// steps form a chain, each working on the result of the one before, so their order matters there.
TEST(VByteArray, SignatureStyleQueries)
{
    const VByteArray signature("valueChanged(int,VString)");
    EXPECT_EQ(signature.indexOf('('), 12);
    EXPECT_EQ(signature.left(signature.indexOf('(')), VByteArray("valueChanged"));
    EXPECT_EQ(signature.mid(13, signature.size() - 14), VByteArray("int,VString"));
    EXPECT_TRUE(signature.endsWith(')'));
    EXPECT_TRUE(signature.endsWith("String)"));
    EXPECT_TRUE(signature.startsWith("value"));
    EXPECT_FALSE(signature.startsWith("Value"));
    EXPECT_EQ(signature.indexOf("int"), 13);
    EXPECT_EQ(signature.indexOf(VByteArray(",")), 16);
    EXPECT_EQ(signature.indexOf("int", 14), -1);
    EXPECT_EQ(signature.lastIndexOf('i'), 21);
    EXPECT_EQ(signature.lastIndexOf("n", 14), 14);
    EXPECT_EQ(VByteArray("T*").endsWith('*'), true);
    EXPECT_EQ(VByteArray().indexOf('a'), -1);
    EXPECT_FALSE(VByteArray().endsWith('\0'));
    EXPECT_TRUE(VByteArray("abc").startsWith(""));
    EXPECT_TRUE(VByteArray("abc").contains("bc"));
}

TEST(VByteArray, SlicesClampOutOfRangeArguments)
{
    const VByteArray b("abcdef");
    // A negative length for left means the whole array. mid(-1, 3) covers positions -1 to 1, of
    // which only 0 and 1 exist, hence "ab". mid(6) starts exactly at the end and is empty.
    struct {
        VByteArray result;
        const char *expected;
    } cases[] = {
        {b.left(3), "abc"},      {b.left(-1), "abcdef"}, {b.left(100), "abcdef"},
        {b.right(2), "ef"},      {b.mid(4), "ef"},       {b.mid(-1, 3), "ab"},
        {b.mid(2, 100), "cdef"}, {b.mid(6), ""},         {b.chopped(4), "ab"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, VByteArray(c.expected)) << c.expected;
    // One past the end gives a null array. The table could not show this, because null and empty
    // compare equal.
    EXPECT_TRUE(b.mid(7).isNull());
}

TEST(VByteArray, NullEmptyAndEmbeddedZeros)
{
    // The variable gives the null pointer the type const char *, which picks the text constructor.
    const char *nothing = nullptr;
    EXPECT_TRUE(VByteArray().isNull());
    EXPECT_TRUE(VByteArray(nothing).isNull());
    EXPECT_FALSE(VByteArray("").isNull());
    EXPECT_TRUE(VByteArray("").isEmpty());
    EXPECT_EQ(VByteArray(), VByteArray(""));
    // Even a null array points at a terminated buffer, so constData() can be read as a C string.
    EXPECT_EQ(VByteArray().constData()[0], '\0');
    // The explicit length keeps the bytes after the zero; without it the text would end at "a".
    VByteArray zeros("a\0b", 3);
    EXPECT_EQ(zeros.size(), 3);
    EXPECT_NE(zeros, VByteArray("a"));
    EXPECT_EQ(zeros.indexOf('b'), 2);
    // The terminator sits at index size() and is not counted in the size.
    EXPECT_EQ(zeros.constData()[3], '\0');
    EXPECT_EQ(zeros.toStdString(), std::string("a\0b", 3));
}

TEST(VByteArray, BytesCompareUnsigned)
{
    // 0xE9 is above every ASCII byte even where plain char is signed.
    EXPECT_GT(VByteArray("\xe9"), VByteArray("z"));
    EXPECT_LT(VByteArray("abc"), VByteArray("abd"));
    EXPECT_LT(VByteArray("ab"), VByteArray("abc"));
    EXPECT_EQ(VByteArray("ABC").compare("abc", V::CaseInsensitive), 0);
    EXPECT_TRUE(VByteArray("x") == "x");
    EXPECT_TRUE("y" != VByteArray("x"));
    // Equal arrays must hash alike whether they own their bytes or wrap outside ones, or hashed
    // containers would miss matches.
    EXPECT_EQ(vHash(VByteArray("k")), vHash(VByteArray::fromRawData("k", 1)));
    std::unordered_set<VByteArray> set{VByteArray("a"), VByteArray("a"), VByteArray("b")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(VByteArray, EditingAndSharing)
{
    VByteArray a("int");
    VByteArray b = a;
    // The copy has to separate before it changes, so a keeps "int".
    b.append('*');
    EXPECT_EQ(a, VByteArray("int"));
    EXPECT_EQ(b, VByteArray("int*"));
    b.prepend("const ");
    b.insert(0, 'X');
    b.remove(0, 1);
    EXPECT_EQ(b, VByteArray("const int*"));
    // The new word is one byte longer, so the "*" after it has to move.
    b.replace("int", "char");
    EXPECT_EQ(b, VByteArray("const char*"));
    b.replace(' ', '_');
    EXPECT_EQ(b, VByteArray("const_char*"));
    // The argument is the array being changed, so its bytes must stay readable while the buffer
    // grows.
    b.append(b);
    EXPECT_EQ(b, VByteArray("const_char*const_char*"));
    // Copies "onst", bytes 1 to 4. If growth moves the buffer, the pointer must not be read after
    // the old one is freed.
    b.append(b.constData() + 1, 4); // bytes from its own buffer
    EXPECT_EQ(b, VByteArray("const_char*const_char*onst"));
    // simplified() also shrinks inner whitespace to one space, while trimmed() cuts only the ends.
    EXPECT_EQ(VByteArray("  a \t b\n").simplified(), VByteArray("a b"));
    EXPECT_EQ(VByteArray("  a \t b\n").trimmed(), VByteArray("a \t b"));
    // Only ASCII letters change case; the byte 0xC9 stays as it is.
    EXPECT_EQ(VByteArray("MiXeD \xc9").toLower(), VByteArray("mixed \xc9"));
    EXPECT_EQ(VByteArray("MiXeD").toUpper(), VByteArray("MIXED"));
    // The empty field between the two commas is kept, giving four parts.
    EXPECT_EQ(VByteArray("a,b,,c").split(','),
              (VList<VByteArray>{VByteArray("a"), VByteArray("b"), VByteArray(""), VByteArray("c")}));
    EXPECT_EQ(VByteArray("xy").repeated(3), VByteArray("xyxyxy"));
    EXPECT_EQ(VByteArray("ab").leftJustified(4, '.'), VByteArray("ab.."));
    EXPECT_EQ(VByteArray("ab").rightJustified(4, '.'), VByteArray("..ab"));

    static const char raw[] = "raw bytes";
    // Wraps the first three bytes without copying, as the equal pointers show.
    VByteArray view = VByteArray::fromRawData(raw, 3);
    EXPECT_EQ(view.constData(), raw);
    // Non-const data() must first move the view to its own buffer, because raw is const and has to
    // keep its 'r'.
    view.data()[0] = 'R';
    EXPECT_EQ(view, VByteArray("Raw"));
    EXPECT_EQ(raw[0], 'r');
}

TEST(VByteArray, NumbersHexAndBase64)
{
    EXPECT_EQ(VByteArray::number(-42), VByteArray("-42"));
    EXPECT_EQ(VByteArray::number(255u, 16), VByteArray("ff"));
    // The cast comes before the shift, since shifting a 32-bit int by 40 is undefined. The value
    // is minus 2 to the power 40.
    EXPECT_EQ(VByteArray::number(-(qint64(1) << 40)), VByteArray("-1099511627776"));
    EXPECT_EQ(VByteArray::number(2.5), VByteArray("2.5"));
    EXPECT_EQ(VByteArray::number(2.0, 'f', 2), VByteArray("2.00"));
    EXPECT_EQ(VByteArray().setNum(7), VByteArray("7"));
    bool ok = false;
    EXPECT_EQ(VByteArray("0x7fffffff").toInt(&ok, 16), 0x7fffffff);
    EXPECT_TRUE(ok);
    EXPECT_EQ(VByteArray("123456789012").toLongLong(&ok), 123456789012LL);
    EXPECT_TRUE(ok);

    // Base64 turns three bytes into four characters, so one leftover byte is padded with two "="
    // and two bytes with one. The last row covers bytes above 0x7F.
    struct {
        const char *plain;
        const char *base64;
    } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
    for (const auto &c : cases) {
        EXPECT_EQ(VByteArray(c.plain).toBase64(), VByteArray(c.base64)) << c.plain;
        EXPECT_EQ(VByteArray::fromBase64(c.base64), VByteArray(c.plain)) << c.base64;
    }
    // The decoder skips the line break and accepts missing padding: "Zm9v" gives foo and "Yg"
    // gives b.
    EXPECT_EQ(VByteArray::fromBase64("Zm9v\nYg"), VByteArray("foob"));
    EXPECT_EQ(VByteArray("\x01\xab").toHex(), VByteArray("01ab"));
    // Spaces and letters that are not hex digits are skipped, and the lone last digit becomes a
    // byte of its own, 0x0f.
    EXPECT_EQ(VByteArray::fromHex("01 AB zz f"), VByteArray("\x01\xab\x0f"));
}

} // namespace
