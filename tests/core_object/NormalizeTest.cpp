// Canonical spellings of types and signatures, and their totality on hostile text.

#include <vmetaobject.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A spelling as someone might type it and the canonical form expected for it. The input is also
// printed when a comparison fails.
struct Case {
    const char *input;
    const char *expected;
};

// A const value or const reference is reduced to the bare type, since callers pass the same thing,
// but const behind a pointer and a non-const reference are kept. Unsigned types get their short
// names where one exists, and the order of the words does not matter: long unsigned long becomes
// unsigned long long. The rules also apply inside template arguments.
TEST(NormalizedSignature, Table)
{
    const Case cases[] = {
        {"f( int , int )", "f(int,int)"},
        {"  f ( ) ", "f()"},
        {"f(void)", "f()"},
        {"f(void*)", "f(void*)"},
        {"f(const VString &)", "f(VString)"},
        {"f(VString const &)", "f(VString)"},
        {"f(const int)", "f(int)"},
        {"f(const char *)", "f(const char*)"},
        {"f(char const *)", "f(const char*)"},
        {"f(VObject *)", "f(VObject*)"},
        {"f(unsigned int, unsigned short, unsigned char, unsigned long)", "f(uint,ushort,uchar,ulong)"},
        {"f(unsigned)", "f(uint)"},
        {"f(signed int)", "f(int)"},
        {"f(long int, short int)", "f(long,short)"},
        {"f(long long int)", "f(long long)"},
        {"f(unsigned long long int)", "f(unsigned long long)"},
        {"f(long unsigned long)", "f(unsigned long long)"},
        {"f(signed char)", "f(signed char)"},
        {"f(const VList< const VString & > &)", "f(VList<VString>)"},
        {"f(VMap<VString , VList<unsigned int> >)", "f(VMap<VString,VList<uint>>)"},
        {"f(struct Point)", "f(Point)"},
        {"f(V::CaseSensitivity)", "f(V::CaseSensitivity)"},
        {"f(int &)", "f(int&)"},
        {"destroyed(VObject*)", "destroyed(VObject*)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(std::string(VMetaObject::normalizedSignature(c.input).constData()), c.expected) << c.input;
}

// Applies the same rules to a single type without a signature around it. Empty and null input both
// give an empty result.
TEST(NormalizedType, Table)
{
    const Case cases[] = {
        {"const VString &", "VString"},        {"unsigned int", "uint"}, {"  VList < int >  ", "VList<int>"},
        {"const VObject *", "const VObject*"}, {"int", "int"},           {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(std::string(VMetaObject::normalizedType(c.input).constData()), c.expected) << c.input;
    EXPECT_TRUE(VMetaObject::normalizedType(nullptr).isEmpty());
}

// Script text reaches the normaliser: every input must come back bounded, without deep recursion
// or reads past the end (the sanitizer builds check the latter).
TEST(NormalizedSignature, HostileTextIsTotal)
{
    // The first three inputs contain 1048576 equal brackets, enough to exhaust the stack if each
    // bracket cost a level of recursion.
    const std::string inputs[] = {
        std::string(1 << 20, '<'),
        std::string(1 << 20, '('),
        std::string(1 << 20, ')') + "f(",
        "f(<<<<int>>>>>>>>>,,,)))",
        std::string("f(\xff\xfe\x01 const const & &&)"),
        std::string("const"),
        std::string("unsigned unsigned signed long long long"),
    };
    for (const std::string &input : inputs) {
        VByteArray out = VMetaObject::normalizedSignature(input.c_str());
        // The bound is generous and checks size, not spelling: for the five characters of const it
        // allows 18.
        EXPECT_LE(out.size(), int(input.size()) * 2 + 8);
    }
    // Bytes after an embedded NUL are never seen.
    const char withNul[] = {'f', '(', 'i', 'n', 't', ')', 0, '<', '<'};
    // The zero after the closing parenthesis is the array's sole terminator; nothing ends the two
    // brackets behind it.
    EXPECT_EQ(std::string(VMetaObject::normalizedSignature(withNul).constData()), "f(int)");
}

// A method may take fewer arguments than the signal sends, but those it takes must match the
// signal's from the first on.
TEST(CheckConnectArgs, PrefixRule)
{
    // The intx row shows that whole types are compared, not leading characters, and the last row
    // that a template argument counts as part of its type.
    struct Row {
        const char *signal, *method;
        bool ok;
    } rows[] = {
        {"s(int,VString)", "m(int,VString)", true},
        {"s(int,VString)", "m(int)", true},
        {"s(int,VString)", "m()", true},
        {"s(int)", "m(int,int)", false},
        {"s(int)", "m(double)", false},
        {"s(intx)", "m(int)", false},
        {"s(VList<int>,int)", "m(VList<int>)", true},
    };
    for (const Row &r : rows)
        EXPECT_EQ(VMetaObject::checkConnectArgs(r.signal, r.method), r.ok) << r.signal << " " << r.method;
}

} // namespace
