#ifndef VCHAR_H
#define VCHAR_H

// VChar is exactly one UTF-16 code unit (16 bits, standard layout), so an array of VChar and an
// array of ushort holding the same text have the same bytes. Character properties come from the
// generated Unicode tables; a lone surrogate is a code unit like any other (category
// Surrogate) and never an error.

#include <vglobal.h>

#include <functional>

class V_CORE_EXPORT VChar {
public:
    // Unicode general categories, named as in the Unicode Character Database.
    enum Category {
        Uppercase_Letter,      // Lu
        Lowercase_Letter,      // Ll
        Titlecase_Letter,      // Lt
        Modifier_Letter,       // Lm
        Other_Letter,          // Lo
        Nonspacing_Mark,       // Mn
        Spacing_Mark,          // Mc
        Enclosing_Mark,        // Me
        Decimal_Number,        // Nd
        Letter_Number,         // Nl
        Other_Number,          // No
        Connector_Punctuation, // Pc
        Dash_Punctuation,      // Pd
        Open_Punctuation,      // Ps
        Close_Punctuation,     // Pe
        Initial_Punctuation,   // Pi
        Final_Punctuation,     // Pf
        Other_Punctuation,     // Po
        Math_Symbol,           // Sm
        Currency_Symbol,       // Sc
        Modifier_Symbol,       // Sk
        Other_Symbol,          // So
        Space_Separator,       // Zs
        Line_Separator,        // Zl
        Paragraph_Separator,   // Zp
        Control,               // Cc
        Format,                // Cf
        Surrogate,             // Cs
        Private_Use,           // Co
        Unassigned             // Cn
    };

    enum SpecialCharacter {
        Null = 0x0000,
        Tabulation = 0x0009,
        LineFeed = 0x000a,
        CarriageReturn = 0x000d,
        Space = 0x0020,
        Nbsp = 0x00a0,
        SoftHyphen = 0x00ad,
        LineSeparator = 0x2028,
        ParagraphSeparator = 0x2029,
        ObjectReplacementCharacter = 0xfffc,
        ReplacementCharacter = 0xfffd,
        ByteOrderMark = 0xfeff,
        ByteOrderSwapped = 0xfffe,
        LastValidCodePoint = 0x10ffff
    };

    constexpr VChar() noexcept : ucs(0) {}
    constexpr VChar(ushort code) noexcept : ucs(code) {}
    constexpr VChar(short code) noexcept : ucs(ushort(code)) {}
    constexpr VChar(char16_t code) noexcept : ucs(ushort(code)) {}
    // Only the low 16 bits of an int or uint are kept.
    constexpr VChar(int code) noexcept : ucs(ushort(code & 0xffff)) {}
    constexpr VChar(uint code) noexcept : ucs(ushort(code & 0xffff)) {}
    constexpr VChar(SpecialCharacter code) noexcept : ucs(ushort(code)) {}
    // A byte is read as Latin-1 (through unsigned char, so bytes above 0x7F give U+0080..U+00FF).
    constexpr VChar(char latin1) noexcept : ucs(ushort(static_cast<unsigned char>(latin1))) {}
    constexpr VChar(uchar latin1) noexcept : ucs(latin1) {}

    static constexpr VChar fromLatin1(char c) noexcept { return VChar(c); }

    constexpr ushort unicode() const noexcept { return ucs; }
    ushort &unicode() noexcept { return ucs; }
    // The Latin-1 byte, or 0 when the code unit is above U+00FF.
    constexpr char toLatin1() const noexcept { return ucs > 0xff ? char(0) : char(ucs); }
    constexpr uchar cell() const noexcept { return uchar(ucs & 0xff); }
    constexpr uchar row() const noexcept { return uchar(ucs >> 8); }

    Category category() const noexcept { return category(uint(ucs)); }
    bool isNull() const noexcept { return ucs == 0; }
    bool isPrint() const noexcept { return isPrint(uint(ucs)); }
    bool isSpace() const noexcept { return isSpace(uint(ucs)); }
    bool isMark() const noexcept { return isMark(uint(ucs)); }
    bool isPunct() const noexcept { return isPunct(uint(ucs)); }
    bool isSymbol() const noexcept { return isSymbol(uint(ucs)); }
    bool isLetter() const noexcept { return isLetter(uint(ucs)); }
    bool isNumber() const noexcept { return isNumber(uint(ucs)); }
    bool isLetterOrNumber() const noexcept { return isLetterOrNumber(uint(ucs)); }
    bool isDigit() const noexcept { return isDigit(uint(ucs)); }
    bool isUpper() const noexcept { return isUpper(uint(ucs)); }
    bool isLower() const noexcept { return isLower(uint(ucs)); }
    bool isTitleCase() const noexcept { return isTitleCase(uint(ucs)); }
    // The decimal digit value for category Decimal_Number, otherwise -1.
    int digitValue() const noexcept { return digitValue(uint(ucs)); }

    // Simple (one-to-one) case mappings; a character without a mapping maps to itself.
    VChar toLower() const noexcept { return VChar(ushort(toLower(uint(ucs)))); }
    VChar toUpper() const noexcept { return VChar(ushort(toUpper(uint(ucs)))); }
    VChar toTitleCase() const noexcept { return VChar(ushort(toTitleCase(uint(ucs)))); }
    VChar toCaseFolded() const noexcept { return VChar(ushort(toCaseFolded(uint(ucs)))); }

    constexpr bool isHighSurrogate() const noexcept { return isHighSurrogate(uint(ucs)); }
    constexpr bool isLowSurrogate() const noexcept { return isLowSurrogate(uint(ucs)); }
    constexpr bool isSurrogate() const noexcept { return isSurrogate(uint(ucs)); }

    // Code point versions. A value above U+10FFFF is Unassigned and maps to itself.
    static Category category(uint ucs4) noexcept;
    static bool isPrint(uint ucs4) noexcept;
    static bool isSpace(uint ucs4) noexcept;
    static bool isMark(uint ucs4) noexcept;
    static bool isPunct(uint ucs4) noexcept;
    static bool isSymbol(uint ucs4) noexcept;
    static bool isLetter(uint ucs4) noexcept;
    static bool isNumber(uint ucs4) noexcept;
    static bool isLetterOrNumber(uint ucs4) noexcept;
    static bool isDigit(uint ucs4) noexcept;
    static bool isUpper(uint ucs4) noexcept;
    static bool isLower(uint ucs4) noexcept;
    static bool isTitleCase(uint ucs4) noexcept;
    static int digitValue(uint ucs4) noexcept;
    static uint toLower(uint ucs4) noexcept;
    static uint toUpper(uint ucs4) noexcept;
    static uint toTitleCase(uint ucs4) noexcept;
    static uint toCaseFolded(uint ucs4) noexcept;

    static constexpr bool isHighSurrogate(uint ucs4) noexcept { return (ucs4 & 0xfffffc00u) == 0xd800u; }
    static constexpr bool isLowSurrogate(uint ucs4) noexcept { return (ucs4 & 0xfffffc00u) == 0xdc00u; }
    static constexpr bool isSurrogate(uint ucs4) noexcept { return (ucs4 & 0xfffff800u) == 0xd800u; }
    static constexpr bool requiresSurrogates(uint ucs4) noexcept { return ucs4 >= 0x10000u; }
    static constexpr uint surrogateToUcs4(ushort high, ushort low) noexcept
    {
        return (uint(high) << 10) + uint(low) - ((0xd800u << 10) + 0xdc00u - 0x10000u);
    }
    static constexpr uint surrogateToUcs4(VChar high, VChar low) noexcept
    {
        return surrogateToUcs4(high.ucs, low.ucs);
    }
    static constexpr ushort highSurrogate(uint ucs4) noexcept { return ushort((ucs4 >> 10) + 0xd7c0u); }
    static constexpr ushort lowSurrogate(uint ucs4) noexcept { return ushort((ucs4 & 0x3ffu) | 0xdc00u); }

    friend constexpr bool operator==(VChar a, VChar b) noexcept { return a.ucs == b.ucs; }
    friend constexpr bool operator!=(VChar a, VChar b) noexcept { return a.ucs != b.ucs; }
    friend constexpr bool operator<(VChar a, VChar b) noexcept { return a.ucs < b.ucs; }
    friend constexpr bool operator<=(VChar a, VChar b) noexcept { return a.ucs <= b.ucs; }
    friend constexpr bool operator>(VChar a, VChar b) noexcept { return a.ucs > b.ucs; }
    friend constexpr bool operator>=(VChar a, VChar b) noexcept { return a.ucs >= b.ucs; }

private:
    ushort ucs;
};

static_assert(sizeof(VChar) == 2, "VChar must be one UTF-16 code unit");

inline uint vHash(VChar c, uint seed = 0) noexcept
{
    return (uint(c.unicode()) * 0x9e3779b1u) ^ seed;
}

namespace std {
template <> struct hash<VChar> {
    size_t operator()(VChar c) const noexcept { return vHash(c); }
};
} // namespace std

#endif // VCHAR_H
