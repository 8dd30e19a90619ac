/*
 * Holds the value side of a pattern description and rewrites patterns into the canonical syntax.
 * Plain text goes through escape(), canonical patterns pass through unchanged, and globs are
 * translated one character at a time, with convertWildcardSet() handling bracketed sets. Nothing
 * is compiled or matched here, and malformed input is not reported as an error.
 */
#include "vregexp.h"

namespace {

bool isCanonicalSpecial(char16_t c)
{
    switch (c) {
    case '\\':
    case '^':
    case '$':
    case '.':
    case '*':
    case '+':
    case '?':
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
    case '|':
    case '/':
        return true;
    default:
        return false;
    }
}

// Converts the set starting at pattern[start] == '['. Answers the index after the closing ']', or
// -1 when the set is not closed (the caller then treats '[' as a literal).
int convertWildcardSet(const VString &pattern, int start, VString *out)
{
    const int length = pattern.size();
    int i = start + 1;
    VString set = VString::fromLatin1("[");
    if (i < length && (pattern.at(i) == VChar('!') || pattern.at(i) == VChar('^'))) {
        // Either negation mark becomes the canonical one: "[!a]" gives "[^a]".
        set += VChar('^');
        ++i;
    }
    // A ']' right after the opening (or the negation) belongs to the set.
    bool first = true;
    while (i < length) {
        const VChar c = pattern.at(i);
        if (c == VChar(']') && !first) {
            set += VChar(']');
            *out += set;
            return i + 1;
        }
        // These characters would change the meaning of the set if copied bare. "[]a]" becomes
        // "[\]a]", and "[!^a]" becomes "[^\^a]". A '-' is copied as it is, so ranges such as
        // "[a-z]" keep working.
        if (c == VChar('\\') || c == VChar(']') || c == VChar('[') || (c == VChar('^') && first))
            set += VChar('\\');
        set += c;
        first = false;
        ++i;
    }
    // The text gathered in set is discarded and out has not been touched, so the caller can carry
    // on from the '['.
    return -1;
}

} // namespace

VRegExp::VRegExp(const VString &pattern, V::CaseSensitivity cs, PatternSyntax syntax)
    : m_pattern(pattern), m_caseSensitivity(cs), m_syntax(syntax)
{
}

bool VRegExp::operator==(const VRegExp &other) const
{
    return m_pattern == other.m_pattern && m_caseSensitivity == other.m_caseSensitivity &&
           m_syntax == other.m_syntax && m_minimal == other.m_minimal;
}

VString VRegExp::escape(const VString &text)
{
    VString result;
    // The worst case escapes each character, which doubles the length.
    result.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        const VChar c = text.at(i);
        if (isCanonicalSpecial(c.unicode()))
            result += VChar('\\');
        result += c;
    }
    if (result.isNull() && !text.isNull())
        result = VString::fromLatin1("");
    return result;
}

VString vx_regexp_toCanonical(const VString &pattern, VRegExp::PatternSyntax syntax)
{
    switch (syntax) {
    case VRegExp::RegExp:
    case VRegExp::RegExpGreedy:
        // The minimal flag is not passed to this function, so a caller has to apply it separately.
        return pattern;
    case VRegExp::FixedString:
        return VRegExp::escape(pattern);
    case VRegExp::Wildcard:
        break;
    }
    VString result = pattern.isNull() ? VString() : VString::fromLatin1("");
    const int length = pattern.size();
    int i = 0;
    // For example, "*.js" becomes ".*\.js": the star expands, the dot is escaped and the letters
    // are copied.
    while (i < length) {
        const VChar c = pattern.at(i);
        if (c == VChar('*')) {
            result += VString::fromLatin1(".*");
            ++i;
        } else if (c == VChar('?')) {
            result += VChar('.');
            ++i;
        } else if (c == VChar('[')) {
            const int next = convertWildcardSet(pattern, i, &result);
            if (next < 0) {
                // Only the bracket is consumed, so what follows is still read as glob text: "a[b*"
                // becomes "a\[b.*".
                result += VString::fromLatin1("\\[");
                ++i;
            } else {
                i = next;
            }
        } else {
            // A backslash has no escaping role in a glob outside a set, so it is escaped like the
            // other special characters and matches itself.
            if (isCanonicalSpecial(c.unicode()))
                result += VChar('\\');
            result += c;
            ++i;
        }
    }
    return result;
}
