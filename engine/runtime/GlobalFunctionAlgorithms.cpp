/*
 * Implements the number parsing and the escaping and URI coding of the global functions, without
 * needing a frame: failures come back in a TextOrError for the caller to raise. The encoders run
 * twice over their input, first to count the output and then to fill a string of exactly that
 * length, so both passes must make the same choice for each character. The decoders collect code
 * units in a vector and copy them into a string at the end. The only shared data are constant
 * character sets and digits.
 */
#include "GlobalFunctionAlgorithms.h"

#include "NumberConversion.h"
#include "Vector.h"

#include <vchar.h>

#include <array>
#include <cmath>
#include <string>

namespace VS {

namespace {

constexpr double twoToThe53 = 9007199254740992.0;

// A set of ASCII characters, for the escaping functions.
class AsciiSet {
public:
    // Members must be ASCII, since they index a table of 128 entries. The terminator ends the
    // loop, so NUL is never a member.
    constexpr explicit AsciiSet(const char *members) : m_members()
    {
        for (; *members; ++members)
            m_members[static_cast<unsigned char>(*members)] = true;
    }
    // The range test comes first, so code units and code points of any size can be asked about.
    constexpr bool contains(unsigned character) const { return character < 128 && m_members[character]; }

private:
    bool m_members[128];
};

constexpr AsciiSet doNotEscape("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*+-./@_");
constexpr AsciiSet doNotEscapeWhenEncodingURI(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$&'()*+,-./:;=?@_~");
constexpr AsciiSet doNotEscapeWhenEncodingURIComponent(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!'()*-._~");
constexpr AsciiSet doNotUnescapeWhenDecodingURI("#$&+,/:;=?@");
constexpr AsciiSet doNotUnescapeWhenDecodingURIComponent("");

constexpr const char upperHexDigits[] = "0123456789ABCDEF";

int hexDigitValue(UChar character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return -1;
}

// parseDigit: 0–35 for a digit or letter of any case, and a value no radix accepts otherwise.
int parseDigit(UChar character, int radix)
{
    // 99 lies above the largest radix, 36, so the comparison at the end rejects it like a digit
    // too large for the radix, such as "9" in radix 8.
    int digit = 99;
    if (character >= '0' && character <= '9')
        digit = character - '0';
    else if (character >= 'a' && character <= 'z')
        digit = character - 'a' + 10;
    else if (character >= 'A' && character <= 'Z')
        digit = character - 'A' + 10;
    return digit < radix ? digit : -1;
}

bool isHighSurrogate(UChar character)
{
    return character >= 0xD800 && character <= 0xDBFF;
}
bool isLowSurrogate(UChar character)
{
    return character >= 0xDC00 && character <= 0xDFFF;
}

// A string of `length` code units filled by `write(UChar *)`; the length is counted in 64 bits so
// that a text too long for a string is refused rather than wrapped.
template <typename Writer> TextOrError buildText(uint64_t length, Writer &&write)
{
    // Checked before the narrowing cast below. One code unit can grow to nine characters when
    // URI-encoded, so the count may not fit in 32 bits.
    if (length > static_cast<uint64_t>(UStringImpl::maxLength))
        return TextOrError::outOfMemory();
    UChar *characters;
    RefPtr<UStringImpl> result =
        UStringImpl::tryCreateUninitialized(static_cast<unsigned>(length), characters);
    if (!result)
        return TextOrError::outOfMemory();
    // The writer must fill exactly `length` units, because the string starts uninitialized.
    if (length)
        write(characters);
    return TextOrError::text(UString(result));
}

TextOrError buildText(const Vector<UChar, 256> &units)
{
    return buildText(units.size(), [&](UChar *out) {
        for (UChar unit : units)
            *out++ = unit;
    });
}

// Calls `byte(b)` for each byte of the strict UTF-8 form of the text; false for an unpaired
// surrogate.
template <typename ByteSink> bool forEachUTF8Byte(const UString &text, ByteSink &&byte)
{
    // Bytes ahead of an unpaired surrogate have already been delivered when this returns false, so
    // a caller must discard what it gathered.
    const UChar *characters = text.data();
    int length = text.size();
    for (int i = 0; i < length; ++i) {
        uint32_t codePoint = characters[i];
        // A low surrogate met here has no high one before it, since a valid pair is consumed whole
        // below.
        if (isLowSurrogate(characters[i]))
            return false;
        if (isHighSurrogate(characters[i])) {
            if (i + 1 >= length || !isLowSurrogate(characters[i + 1]))
                return false;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600, sent as F0 9F 98 80.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (characters[i + 1] - 0xDC00u);
            ++i;
        }
        if (codePoint < 0x80) {
            byte(codePoint);
        } else if (codePoint < 0x800) {
            byte(0xC0 | (codePoint >> 6));
            byte(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            byte(0xE0 | (codePoint >> 12));
            byte(0x80 | ((codePoint >> 6) & 0x3F));
            byte(0x80 | (codePoint & 0x3F));
        } else {
            byte(0xF0 | (codePoint >> 18));
            byte(0x80 | ((codePoint >> 12) & 0x3F));
            byte(0x80 | ((codePoint >> 6) & 0x3F));
            byte(0x80 | (codePoint & 0x3F));
        }
    }
    return true;
}

TextOrError encode(const UString &text, const AsciiSet &unescaped)
{
    uint64_t length = 0;
    // An unescaped byte takes one character and an escaped one three, so U+00E9, bytes C3 A9,
    // counts six for "%C3%A9". Bytes from 0x80 up are in no set and are always escaped.
    bool wellFormed =
        forEachUTF8Byte(text, [&](uint32_t byte) { length += byte && unescaped.contains(byte) ? 1 : 3; });
    if (!wellFormed)
        return TextOrError::error(URIError, "String contained an illegal UTF-16 sequence.");
    return buildText(length, [&](UChar *out) {
        // The result needs no check: the counting pass has already shown the text to be well
        // formed.
        forEachUTF8Byte(text, [&](uint32_t byte) {
            if (byte && unescaped.contains(byte)) {
                *out++ = static_cast<UChar>(byte);
            } else {
                *out++ = '%';
                *out++ = upperHexDigits[byte >> 4];
                *out++ = upperHexDigits[byte & 0xF];
            }
        });
    });
}

// The byte written as "%XY" at `position`, or -1.
int escapedByteAt(const UChar *characters, int length, int position)
{
    // Needs three characters from `position` on; the test also protects the two digit reads below.
    if (position > length - 3 || characters[position] != '%')
        return -1;
    int high = hexDigitValue(characters[position + 1]);
    int low = hexDigitValue(characters[position + 2]);
    if (high < 0 || low < 0)
        return -1;
    return high * 16 + low;
}

// The code point of the escaped UTF-8 sequence at `position` (3 × its byte count characters long,
// reported in `sequenceLength`), or -1 when the escapes or the UTF-8 are malformed.
int32_t decodeEscapedSequence(const UChar *characters, int length, int position, int &sequenceLength)
{
    // The lead byte fixes the length and supplies the top bits, and each continuation byte adds
    // six. For "%E2%82%AC": 2, then 2 << 6 | 2 = 0x82, then 0x82 << 6 | 0x2C = 0x20AC, with a
    // sequence length of 9.
    int lead = escapedByteAt(characters, length, position);
    if (lead < 0)
        return -1;
    int byteCount;
    uint32_t codePoint;
    if (lead < 0x80) {
        byteCount = 1;
        codePoint = static_cast<uint32_t>(lead);
    } else if (lead >= 0xC0 && lead <= 0xDF) {
        byteCount = 2;
        codePoint = static_cast<uint32_t>(lead & 0x1F);
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        byteCount = 3;
        codePoint = static_cast<uint32_t>(lead & 0x0F);
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        byteCount = 4;
        codePoint = static_cast<uint32_t>(lead & 0x07);
    } else {
        // 0x80 to 0xBF are continuation bytes and cannot lead; 0xF8 and above start no UTF-8
        // sequence.
        return -1;
    }
    if (position > length - 3 * byteCount)
        return -1;
    for (int i = 1; i < byteCount; ++i) {
        int continuation = escapedByteAt(characters, length, position + 3 * i);
        if (continuation < 0 || (continuation & 0xC0) != 0x80)
            return -1;
        codePoint = (codePoint << 6) | static_cast<uint32_t>(continuation & 0x3F);
    }
    static constexpr uint32_t smallestCodePointOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms: "%C0%80" decodes to 0, which is below the 0x80 that two bytes must
    // reach.
    if (codePoint < smallestCodePointOfLength[byteCount])
        return -1;
    // Surrogates are not characters in UTF-8, and 0x10FFFF is the last code point.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return -1;
    sequenceLength = 3 * byteCount;
    return static_cast<int32_t>(codePoint);
}

TextOrError decode(const UString &text, const AsciiSet &reserved)
{
    const UChar *characters = text.data();
    int length = text.size();
    Vector<UChar, 256> out;
    int k = 0;
    while (k < length) {
        UChar character = characters[k];
        if (character != '%') {
            out.append(character);
            ++k;
            continue;
        }
        int sequenceLength = 0;
        int32_t codePoint = decodeEscapedSequence(characters, length, k, sequenceLength);
        // One malformed escape fails the whole text; nothing decoded so far is returned.
        if (codePoint < 0)
            return TextOrError::error(URIError);
        if (codePoint && reserved.contains(static_cast<uint32_t>(codePoint))) {
            // A reserved character stays escaped exactly as written.
            out.append(character);
            // Steps over the "%" alone; the two hex digits are then copied as ordinary characters.
            // This suffices because reserved characters are ASCII and take a single escape. "%2f"
            // thus keeps its lower case in decodeURI.
            ++k;
            continue;
        }
        if (codePoint >= 0x10000) {
            // Splits the code point into a surrogate pair: 0x1F600 - 0x10000 = 0xF600, whose upper
            // ten bits give D83D and lower ten DE00.
            out.append(static_cast<UChar>(0xD800 + ((codePoint - 0x10000) >> 10)));
            out.append(static_cast<UChar>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
        } else {
            out.append(static_cast<UChar>(codePoint));
        }
        k += sequenceLength;
    }
    return buildText(out);
}

} // namespace

bool isStrWhiteSpace(UChar character)
{
    switch (character) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x2028:
    case 0x2029:
    case 0xFEFF:
        return true;
    default:
        // Below 0x100 the only space separators are 0x20 and 0xA0, both listed above, so the
        // category lookup is kept for the rest.
        return character >= 0x100 && VChar::category(character) == VChar::Space_Separator;
    }
}

double parseIntOfNumber(double number)
{
    // The texts "NaN" and "Infinity" do not start with a decimal digit.
    if (!std::isfinite(number))
        return NAN;
    // -0 reads as the text "0", so its answer is +0; -0.9 reads as "-0.9", whose answer is -0.
    if (number == 0)
        return 0;
    // Rounds toward zero, as cutting the text at its decimal point would.
    return number > 0 ? std::floor(number) : std::ceil(number);
}

// Reads the longest run of valid digits and ignores what follows: "12px" gives 12, and " -0x1F"
// with radix 0 gives -31. A radix of 0 means none was chosen.
double parseInt(const UString &text, int32_t radix)
{
    const UChar *characters = text.data();
    int length = text.size();
    int p = 0;
    while (p < length && isStrWhiteSpace(characters[p]))
        ++p;

    double sign = 1;
    if (p < length && characters[p] == '+') {
        ++p;
    } else if (p < length && characters[p] == '-') {
        sign = -1;
        ++p;
    }

    // The prefix is skipped only for radix 0 or 16; with radix 10, "0x1F" stops at the "x" and
    // gives 0.
    if ((radix == 0 || radix == 16) && length - p >= 2 && characters[p] == '0' &&
        (characters[p + 1] == 'x' || characters[p + 1] == 'X')) {
        radix = 16;
        p += 2;
    } else if (radix == 0) {
        // A leading 0 is no octal prefix: without a radix every other text is decimal.
        radix = 10;
    }
    // Comes after the defaulting above, so the 0 for "no radix" never fails here.
    if (radix < 2 || radix > 36)
        return NAN;

    int firstDigit = p;
    double number = 0;
    for (; p < length; ++p) {
        int digit = parseDigit(characters[p], radix);
        if (digit < 0)
            break;
        number = number * radix + digit;
    }
    // No digit was read, as with an empty text, blanks alone, a lone sign or a bare "0x".
    if (p == firstDigit)
        return NAN;

    // Integers below 2^53 are exact in a double, so the running value is already right. Beyond
    // that each step may have rounded, so for the radices listed the digits are converted again as
    // a whole; other radices keep the running value.
    if (number >= twoToThe53) {
        bool exactConversion =
            radix == 10 || radix == 2 || radix == 4 || radix == 8 || radix == 16 || radix == 32;
        if (exactConversion) {
            // The digits are ASCII letters and figures, so narrowing keeps them.
            std::string digits(static_cast<size_t>(p - firstDigit), '\0');
            for (int i = firstDigit; i < p; ++i)
                digits[static_cast<size_t>(i - firstDigit)] = static_cast<char>(characters[i]);
            number = parseIntOverflow(digits.data(), digits.size(), radix);
        }
    }
    // Applied last, in floating point, so "-0" gives -0.
    return sign * number;
}

double parseFloat(const UString &text)
{
    const UChar *characters = text.data();
    int length = text.size();
    int p = 0;
    while (p < length && isStrWhiteSpace(characters[p]))
        ++p;
    // Kept from before the sign, because the conversion at the end must see the sign too.
    int numberStart = p;
    if (p < length && (characters[p] == '+' || characters[p] == '-'))
        ++p;
    // Hexadecimal texts are not floating-point literals: "0x…" reads as its leading zero, signed.
    if (length - p >= 2 && characters[p] == '0' && (characters[p + 1] == 'x' || characters[p + 1] == 'X'))
        return characters[numberStart] == '-' ? -0.0 : 0.0;
    return text.substr(numberStart, length - numberStart).toDouble(true, false);
}

TextOrError escape(const UString &text)
{
    const UChar *characters = text.data();
    int length = text.size();
    // Sizes per code unit: six for "%uXXXX", one for a character kept as it is, three for "%XX".
    // The writer below must branch in the same way.
    uint64_t outputLength = 0;
    for (int i = 0; i < length; ++i) {
        UChar unit = characters[i];
        outputLength += unit > 255 ? 6 : (unit && doNotEscape.contains(unit)) ? 1 : 3;
    }
    // Works on code units, not code points: U+20AC becomes "%u20AC", U+00FC becomes "%FC", and
    // each half of a surrogate pair is escaped separately.
    return buildText(outputLength, [&](UChar *out) {
        for (int i = 0; i < length; ++i) {
            UChar unit = characters[i];
            if (unit > 255) {
                *out++ = '%';
                *out++ = 'u';
                *out++ = upperHexDigits[unit >> 12];
                *out++ = upperHexDigits[(unit >> 8) & 0xF];
                *out++ = upperHexDigits[(unit >> 4) & 0xF];
                *out++ = upperHexDigits[unit & 0xF];
            } else if (unit && doNotEscape.contains(unit)) {
                *out++ = unit;
            } else {
                *out++ = '%';
                *out++ = upperHexDigits[unit >> 4];
                *out++ = upperHexDigits[unit & 0xF];
            }
        }
    });
}

// Never reports a malformed escape: the "%" is copied as it is and scanning resumes at the next
// character, so "%zz" comes back unchanged.
TextOrError unescape(const UString &text)
{
    const UChar *characters = text.data();
    int length = text.size();
    Vector<UChar, 256> out;
    int k = 0;
    while (k < length) {
        UChar character = characters[k];
        // The length test keeps all six characters of "%uXXXX" in range. A shorter tail such as
        // "%u12" falls to the two-digit branch, where "u" is no hex digit, and is copied
        // literally.
        if (character == '%' && k <= length - 6 && characters[k + 1] == 'u') {
            int digits[4];
            bool valid = true;
            for (int i = 0; i < 4; ++i) {
                digits[i] = hexDigitValue(characters[k + 2 + i]);
                valid = valid && digits[i] >= 0;
            }
            if (valid) {
                // Four hex digits make one code unit, so a surrogate pair written as two escapes
                // is joined again simply by being adjacent.
                out.append(
                    static_cast<UChar>((digits[0] << 12) | (digits[1] << 8) | (digits[2] << 4) | digits[3]));
                k += 6;
                continue;
            }
        } else if (character == '%' && k <= length - 3) {
            int high = hexDigitValue(characters[k + 1]);
            int low = hexDigitValue(characters[k + 2]);
            if (high >= 0 && low >= 0) {
                out.append(static_cast<UChar>(high * 16 + low));
                k += 3;
                continue;
            }
        }
        out.append(character);
        ++k;
    }
    return buildText(out);
}

// Leaves URI delimiters such as "/", "?" and "#" alone, so a complete address keeps its structure;
// encodeURIComponent escapes them.
TextOrError encodeURI(const UString &text)
{
    return encode(text, doNotEscapeWhenEncodingURI);
}
TextOrError encodeURIComponent(const UString &text)
{
    return encode(text, doNotEscapeWhenEncodingURIComponent);
}
// Escapes of URI delimiters stay escaped, since decoding "%2F" to "/" would change how the address
// divides into parts.
TextOrError decodeURI(const UString &text)
{
    return decode(text, doNotUnescapeWhenDecodingURI);
}
TextOrError decodeURIComponent(const UString &text)
{
    return decode(text, doNotUnescapeWhenDecodingURIComponent);
}

} // namespace VS
