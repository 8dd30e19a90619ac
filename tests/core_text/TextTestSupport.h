/*
 * Gives the text tests short ways to build strings from raw code units and bytes, and teaches
 * googletest to print the string types. The PrintTo overloads are called by googletest when an
 * assertion needs to show a value, so they're found by argument type and not called from the
 * tests.
 */
#ifndef TEXTTESTSUPPORT_H
#define TEXTTESTSUPPORT_H

// Printers and builders shared by the text tests: failures show strings as UTF-16 code units in
// hex, so lone surrogates and look-alike characters are visible.

#include <vbytearray.h>
#include <vstring.h>

#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>

inline VString units(std::initializer_list<ushort> codeUnits)
{
    return VString::fromUtf16(codeUnits.begin(), int(codeUnits.size()));
}

inline VByteArray bytes(std::initializer_list<unsigned char> values)
{
    VByteArray result("", 0);
    for (unsigned char b : values)
        result.append(char(b));
    return result;
}

inline void PrintTo(const VString &s, std::ostream *os)
{
    if (s.isNull()) {
        *os << "(null)";
        return;
    }
    *os << '"' << s.toStdString() << "\" [";
    for (int i = 0; i < s.size(); ++i) {
        // The longest piece is a space, four digits and the terminator, six bytes in all.
        char hex[8];
        std::snprintf(hex, sizeof hex, "%s%04X", i ? " " : "", unsigned(s.at(i).unicode()));
        *os << hex;
    }
    *os << ']';
}

inline void PrintTo(const VByteArray &b, std::ostream *os)
{
    if (b.isNull()) {
        *os << "(null)";
        return;
    }
    *os << '[';
    for (int i = 0; i < b.size(); ++i) {
        char hex[8];
        // The inner cast stops sign extension: where char is signed, byte 0xE9 would otherwise
        // print as FFFFFFE9.
        std::snprintf(hex, sizeof hex, "%s%02X", i ? " " : "", unsigned(static_cast<unsigned char>(b.at(i))));
        *os << hex;
    }
    *os << ']';
}

inline void PrintTo(VChar c, std::ostream *os)
{
    char hex[12];
    std::snprintf(hex, sizeof hex, "U+%04X", unsigned(c.unicode()));
    *os << hex;
}

#endif // TEXTTESTSUPPORT_H
