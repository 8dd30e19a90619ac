// Pattern compiler: pattern syntax, code generation and the start-of-match data.
//
// The generator is one piece of code run in two modes. Counting mode writes nothing and only adds up
// lengths; group repeats are sized arithmetically there, so a pattern such as
// /((a{1000}){1000}){1000}/ is rejected before any block is allocated. Writing mode fills a block of
// the counted size and checks every emission against it.

#include "RegExpCompiler.h"

#include "RegExpBytecode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// errorText indexes this by error code minus one, so the order must follow the RegExpError codes.
const char *const errorTexts[] = {
    "\\ at end of pattern",
    "\\c at end of pattern",
    "character value in \\x{...} sequence is too large",
    "numbers out of order in {} quantifier",
    "number too big in {} quantifier",
    "missing terminating ] for character class",
    "internal error: code overflow",
    "range out of order in character class",
    "nothing to repeat",
    "unmatched parentheses",
    "internal error: unexpected repeat",
    "unrecognized character after (?",
    "failed to get memory",
    "missing )",
    "reference to non-existent subpattern",
    "regular expression too large",
    "parentheses nested too deeply",
};

// First- and required-character values while compiling: a code unit, plus these flags.
const int reqUnset = -2; // no character-matching item seen yet
// Both sentinels are negative and the flags never make a value negative, so `>= 0` asks whether
// there is a real character.
const int reqNone = -1;  // no such character
// The flags lie above the 16 bits of a code unit: with case ignored, `a` is kept as 0x10061, and
// reqCharMask gives 0x61 back.
const int reqCaseless = 0x10000;
const int reqVary = 0x20000; // the character follows a variable-length repeat
const int reqCharMask = 0xFFFF;

// Counts read from a pattern stop at 65535, so this value cannot be mistaken for a written one.
const unsigned unboundedRepeat = 0xFFFFFFFFu;

// One entry per character from '0' to 'z': 0 not special, a positive value the character the escape
// stands for, a negative value a class or assertion escape.
struct EscapeTable {
    // Covers only '0' to 'z', so checkEscape tests the range before it indexes. The negative
    // entries are negated opcodes: `\d` gives -4 and compileBranch emits 4, so these numbers and
    // the opcode list must change together.
    short entries['z' - '0' + 1];
    constexpr EscapeTable() : entries()
    {
        set('a', 7);
        set('f', 12);
        set('n', 10);
        set('r', 13);
        set('t', 9);
        set('v', 11);
        set('B', -1);
        set('b', -2);
        set('D', -3);
        set('d', -4);
        set('S', -5);
        set('s', -6);
        set('W', -7);
        set('w', -8);
        const char punctuation[] = ":;<=>?@[\\]^_`";
        for (unsigned i = 0; punctuation[i]; ++i)
            set(punctuation[i], short(punctuation[i]));
    }
    constexpr void set(char c, short value) { entries[c - '0'] = value; }
};
constexpr EscapeTable escapes;

// With n from 1, back-references begin at -10, below the class and assertion escapes, which end at
// -8; group 3 is -12.
const int escapeBackrefBase = 9; // back-reference n is -(9 + n)

bool isASCIIAlpha(unsigned c)
{
    // Setting bit 0x20 maps `A` to `a`; a value from 128 up stays above `z` and is not taken for a
    // letter.
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

bool isHexDigit(unsigned c)
{
    return isASCIIDigitChar(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// Expects a character that isHexDigit accepted; `F` becomes `f`, which gives 15.
unsigned hexValue(unsigned c)
{
    return isASCIIDigitChar(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}

// The limit is four times the largest code size, 4194304, and dividing it first keeps the product
// from wrapping. For 1000 and 5000 the quotient is 4194, so the product is refused without being
// formed and *result is left alone. The tighter test against regExpMaxCodeSize is the caller's.
bool multiplyWithOverflowCheck(uint64_t a, uint64_t b, uint64_t *result)
{
    if (a && b > regExpMaxCodeSize * 4 / a)
        return false;
    *result = a * b;
    return *result <= regExpMaxCodeSize * 4;
}

// `{` at p-1 starts a quantifier only when digits follow, then `}`, `,}` or `,` digits `}`.
bool isCountedRepeat(const uint16_t *p, const uint16_t *end)
{
    // A brace without a leading digit, as in `a{,5}`, is no quantifier; compileBranch then reads
    // the `{` as a literal.
    if (p >= end || !isASCIIDigitChar(*p))
        return false;
    while (p < end && isASCIIDigitChar(*p))
        ++p;
    if (p < end && *p == '}')
        return true;
    if (p >= end || *p++ != ',')
        return false;
    if (p < end && *p == '}')
        return true;
    if (p >= end || !isASCIIDigitChar(*p))
        return false;
    while (p < end && isASCIIDigitChar(*p))
        ++p;
    return p < end && *p == '}';
}

struct Range {
    unsigned first;
    unsigned last;
};

// The lowest and highest code points that take part in a case pair, either side; a class range
// covering both already holds every partner of its members.
void casedBounds(unsigned *low, unsigned *high)
{
    // Scans the 65536 code units once, on the first call, and keeps the answer. The starting range
    // is inside out so that the first pair found replaces both ends.
    static const Range bounds = [] {
        Range result = {0xFFFF, 0};
        for (unsigned c = 0; c <= 0xFFFF; ++c) {
            int other = zelk_regx_ucp_othercase(c);
            if (other < 0)
                continue;
            result.first = std::min({result.first, c, unsigned(other)});
            result.last = std::max({result.last, c, unsigned(other)});
        }
        return result;
    }();
    *low = bounds.first;
    *high = bounds.last;
}

struct PatternSummary {
    unsigned groupCount = 0;
    bool topLevelAlternation = false;
    int error = 0;
};

// First look at the pattern: the number of capturing groups (needed to tell \12 from an octal
// escape) and whether the top level has an alternation.
PatternSummary summarizePattern(const uint16_t *p, const uint16_t *end)
{
    // Escapes and classes are skipped the way the generator reads them, since another view of what
    // opens a group would give a wrong group count. Except for too many groups, errors are left
    // for compile() to report.
    PatternSummary summary;
    unsigned depth = 0;
    while (p < end) {
        uint16_t c = *p++;
        switch (c) {
        case '\\':
            // The escaped character is passed over, so `\(` opens no group and `\|` is no
            // alternation.
            if (p < end)
                ++p;
            break;
        case '[':
            if (p < end && *p == '^')
                ++p;
            // In `[(|]` nothing counts, and the escape in `[\]]` keeps the class open. An empty
            // `[]` ends at once, as it does in compileClass.
            while (p < end && *p != ']') {
                if (*p == '\\' && p + 1 < end)
                    ++p;
                ++p;
            }
            if (p < end)
                ++p;
            break;
        case '(':
            // A `(?` form does not capture: `(a)(?:b)(?=c)` counts one group.
            if (p >= end || *p != '?') {
                if (++summary.groupCount > regExpMaxGroups) {
                    summary.error = RegExpErrorTooLarge;
                    return summary;
                }
            }
            ++depth;
            break;
        case ')':
            // A stray `)` must not wrap the unsigned depth.
            if (depth)
                --depth;
            break;
        case '|':
            if (!depth)
                summary.topLevelAlternation = true;
            break;
        default:
            break;
        }
    }
    return summary;
}

// Compiles one pattern once, in one mode: a null code buffer selects counting. The read position,
// the group counter and the first error are shared by the recursive calls of compileBracket and
// compileBranch and are not reset, so each pass needs a new object. Pattern and buffer are
// borrowed and must outlive it.
class PatternCompiler {
public:
    PatternCompiler(const uint16_t *pattern, const uint16_t *end, bool ignoreCase, bool multiline,
                    const PatternSummary &summary, uint8_t *code, size_t capacity)
        : m_patternEnd(end), m_ptr(pattern), m_ignoreCase(ignoreCase), m_multiline(multiline),
          m_groupCount(summary.groupCount), m_topLevelAlternation(summary.topLevelAlternation), m_code(code),
          m_capacity(capacity), m_counting(!code)
    {
    }

    // Compiles the whole pattern; returns false with error() set on failure.
    bool compile();

    int error() const { return m_error; }
    size_t length() const { return m_length; }
    // The most code that was in the buffer at any one time: a removed item, such as a group under
    // {0}, is written before it is taken away again.
    size_t peakLength() const { return m_peakLength; }
    int firstChar() const { return m_firstChar; }
    int requiredChar() const { return m_requiredChar; }
    unsigned topBackref() const { return m_topBackref; }
    uint32_t backrefMap() const { return m_backrefMap; }

private:
    enum class ItemKind { None, Literal, NotChar, Type, Class, BackRef, Group, Assertion };
    // The piece of code a following quantifier applies to. Single-unit kinds are written afresh
    // from `value`, the others are handled through their bytes from `start` on, and kind None
    // means there is nothing to repeat.
    struct Item {
        ItemKind kind = ItemKind::None;
        size_t start = 0;
        unsigned value = 0; // the literal, the negated character or the type opcode
    };

    // Keeps the first error, so a later one that follows from it cannot hide the cause. The
    // constant false lets callers write `return fail(...)`.
    bool fail(int code)
    {
        if (!m_error)
            m_error = code;
        return false;
    }
    bool failed() const { return m_error != 0; }

    // Checks for room before anything is written: against the global limit while counting, against
    // the given capacity while writing. The peak is tracked only while counting, because it sizes
    // the block for the writing pass.
    bool reserve(size_t bytes)
    {
        if (failed())
            return false;
        if (m_counting) {
            if (m_length + bytes > regExpMaxCodeSize)
                return fail(RegExpErrorTooLarge);
            m_peakLength = std::max(m_peakLength, m_length + bytes);
        } else if (m_length + bytes > m_capacity) {
            return fail(RegExpErrorCodeOverflow);
        }
        return true;
    }
    // Does nothing once an error is set, so a run of emissions needs only one check at its end.
    void emit(uint8_t byte)
    {
        if (!reserve(1))
            return;
        if (!m_counting)
            m_code[m_length] = byte;
        ++m_length;
    }
    void emit2(unsigned value)
    {
        emit(uint8_t(value >> 8));
        emit(uint8_t(value));
    }
    void emitLinkPlaceholder()
    {
        emit(0);
        emit(0);
        emit(0);
    }
    void emitUTF8(unsigned c)
    {
        uint8_t buffer[3];
        int count = encodeUTF8(c, buffer);
        for (int i = 0; i < count; ++i)
            emit(buffer[i]);
    }
    // `at` is the offset of an opcode, and the link goes into the three bytes after it. After a
    // failure those bytes may not have been reserved, so nothing is stored. Distances up to
    // 0x100000 fit in 24 bits.
    void patchLink(size_t at, size_t value)
    {
        if (!m_counting && !failed())
            put3ByteValue(m_code + at + 1, unsigned(value));
    }

    int checkEscape(bool inClass);
    bool readRepeatCounts(unsigned *minimum, unsigned *maximum);
    bool compileBracket(uint8_t opcode, unsigned number, int *firstCharOut, int *requiredCharOut,
                        bool topLevel);
    bool compileBranch(int *firstCharOut, int *requiredCharOut);
    bool compileClass(Item *item, int *firstChar, int *requiredChar, int *zeroFirstChar,
                      int *zeroRequiredChar, int reqVaryFlag);
    void emitLiteral(unsigned c);
    void emitSingleRepeat(const Item &item, unsigned minimum, unsigned maximum, bool lazy);
    void emitSingleAtom(const Item &item);
    void emitSuffixRepeat(const Item &item, unsigned minimum, unsigned maximum, bool lazy);
    bool emitGroupRepeat(const Item &item, unsigned minimum, unsigned maximum, bool lazy);
    void noteLiteral(unsigned c, int *firstChar, int *requiredChar, int *zeroFirstChar, int *zeroRequiredChar,
                     int reqVaryFlag);
    void addOtherCases(std::vector<Range> &items);

    int caseFlag() const { return m_ignoreCase ? reqCaseless : 0; }
    // Folds ASCII letters only; toLower returns units from 128 up unchanged.
    unsigned caseKey(unsigned c) const { return m_ignoreCase ? RegExpTables::toLower(c) : c; }

    const uint16_t *m_patternEnd;
    const uint16_t *m_ptr;
    bool m_ignoreCase;
    bool m_multiline;
    // Known from the summary before compiling starts, so `\2(a)(b)` can refer to a group that is
    // still to come.
    unsigned m_groupCount;
    bool m_topLevelAlternation;
    uint8_t *m_code;
    size_t m_capacity;
    bool m_counting;
    // Offset of the next byte; setting it back to an item's start removes the item.
    size_t m_length = 0;
    size_t m_peakLength = 0;
    int m_error = 0;
    unsigned m_depth = 0;
    unsigned m_bracketCount = 0;
    unsigned m_topBackref = 0;
    // Bit n stands for group n below 32; bit 0, which no group number uses, stands for the groups
    // from 32 up.
    uint32_t m_backrefMap = 0;
    int m_firstChar = reqNone;
    int m_requiredChar = reqNone;
    // An inside-out range that no class member equals, so the first lookup in addOtherCases
    // misses.
    Range m_lastCaseRange = {1, 0};
    std::vector<Range> m_lastCaseResult;
};

// Reads the escape at m_ptr (a backslash) and leaves m_ptr after it. Returns a character value, or
// a negative value for a class, assertion or back-reference escape. A "literal backslash" result
// leaves m_ptr just after the backslash so that what follows is read again as ordinary text.
int PatternCompiler::checkEscape(bool inClass)
{
    // Kept so that an escape that turns out to be none can be undone by moving m_ptr back here.
    const uint16_t *backslashEnd = ++m_ptr;
    if (m_ptr >= m_patternEnd) {
        // The 0 returned after a failure looks like a character, so callers must ask failed()
        // first.
        fail(RegExpErrorBackslashAtEnd);
        return 0;
    }
    unsigned c = *m_ptr++;
    // In a class, `\b` is the backspace character 8 and `\B` a plain B, because an assertion
    // cannot be a member.
    if (c >= '0' && c <= 'z' && escapes.entries[c - '0']) {
        if (inClass && c == 'b')
            return 8;
        if (inClass && c == 'B')
            return 'B';
        return escapes.entries[c - '0'];
    }
    switch (c) {
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
        // The digits are a back-reference only when that many groups exist. With 12 groups `\12`
        // gives -21; with 3 it falls through to the octal reading, 1 * 8 + 2 = 10. The loop stops
        // once the number passes the group count, so it cannot overflow.
        if (!inClass) {
            unsigned number = c - '0';
            const uint16_t *p = m_ptr;
            while (p < m_patternEnd && isASCIIDigitChar(*p) && number <= m_groupCount)
                number = number * 10 + (*p++ - '0');
            if (number <= m_groupCount) {
                m_ptr = p;
                return -int(escapeBackrefBase + number);
            }
        }
        // 8 and 9 are not octal digits: `\8` becomes a literal backslash, and the 8 is read next
        // as text.
        if (c >= '8') {
            m_ptr = backslashEnd;
            return '\\';
        }
        [[fallthrough]];
    }
    case '0': {
        // Takes up to three octal digits while the value stays within 255: `\101` is 65, but
        // `\400` stops at `\40`, which is 32, and leaves the last 0 as text.
        unsigned value = c - '0';
        for (int digits = 1; digits < 3 && m_ptr < m_patternEnd && *m_ptr >= '0' && *m_ptr <= '7' &&
                             value * 8 + (*m_ptr - '0') <= 255;
             ++digits)
            value = value * 8 + (*m_ptr++ - '0');
        return int(value);
    }
    case 'c': {
        if (m_ptr >= m_patternEnd) {
            fail(RegExpErrorBackslashCAtEnd);
            return 0;
        }
        // Outside a class only a letter forms a control escape; in a class a digit or `_` does
        // too. `\cj` gives 74 ^ 64 = 10. With anything else the backslash is literal and the `c`
        // is read again.
        unsigned next = *m_ptr;
        if (!isASCIIAlpha(next) && !(inClass && (isASCIIDigitChar(next) || next == '_'))) {
            m_ptr = backslashEnd;
            return '\\';
        }
        ++m_ptr;
        unsigned upper = (next >= 'a' && next <= 'z') ? next - 32 : next;
        return int(upper ^ 0x40);
    }
    case 'x':
        if (m_patternEnd - m_ptr >= 2 && isHexDigit(m_ptr[0]) && isHexDigit(m_ptr[1])) {
            int value = int(hexValue(m_ptr[0]) * 16 + hexValue(m_ptr[1]));
            m_ptr += 2;
            return value;
        }
        return 'x';
    case 'u':
        if (m_patternEnd - m_ptr >= 4 && isHexDigit(m_ptr[0]) && isHexDigit(m_ptr[1]) &&
            isHexDigit(m_ptr[2]) && isHexDigit(m_ptr[3])) {
            int value = 0;
            for (int i = 0; i < 4; ++i)
                value = value * 16 + int(hexValue(m_ptr[i]));
            m_ptr += 4;
            return value;
        }
        return 'u';
    default:
        return int(c);
    }
}

// m_ptr is just after the `{` of a quantifier that isCountedRepeat accepted.
bool PatternCompiler::readRepeatCounts(unsigned *minimum, unsigned *maximum)
{
    // Past 65535 the number is held at 65536 while the remaining digits are consumed, so a long
    // digit string cannot overflow. No end test is needed, because isCountedRepeat has already
    // found the closing brace.
    auto readNumber = [this](unsigned *value) {
        unsigned number = 0;
        bool tooBig = false;
        while (isASCIIDigitChar(*m_ptr)) {
            number = number * 10 + (*m_ptr++ - '0');
            if (number > regExpMaxRepeatCount) {
                tooBig = true;
                number = regExpMaxRepeatCount + 1;
            }
        }
        *value = number;
        return !tooBig;
    };
    if (!readNumber(minimum))
        return fail(RegExpErrorQuantifierTooBig);
    if (*m_ptr == '}') {
        *maximum = *minimum;
    } else {
        ++m_ptr; // the comma
        if (*m_ptr == '}') {
            *maximum = unboundedRepeat;
        } else {
            if (!readNumber(maximum))
                return fail(RegExpErrorQuantifierTooBig);
            if (*maximum < *minimum)
                return fail(RegExpErrorQuantifierOutOfOrder);
        }
    }
    ++m_ptr; // the closing brace
    return true;
}

// ASCII takes two bytes, and only its letters need the form that ignores case; they are stored in
// lower case, so `K` is kept as 0x6B.
void PatternCompiler::emitLiteral(unsigned c)
{
    if (c < 128) {
        if (m_ignoreCase && isASCIIAlpha(c)) {
            emit(opAsciiLetterNoCase);
            emit(uint8_t(c | 0x20));
        } else {
            emit(opAsciiChar);
            emit(uint8_t(c));
        }
        return;
    }
    emit(m_ignoreCase ? opCharNoCase : opChar);
    emitUTF8(c);
}

// The zero values are what the first and required characters go back to if a quantifier then
// allows no occurrence of this literal. In `ab*`, `a` becomes the first character and `b` the
// required one, with the zero values `a` and unset, which the `*` restores. The literal that
// becomes the first character is not recorded as required as well.
void PatternCompiler::noteLiteral(unsigned c, int *firstChar, int *requiredChar, int *zeroFirstChar,
                                  int *zeroRequiredChar, int reqVaryFlag)
{
    int value = int(caseKey(c)) | caseFlag();
    if (*firstChar == reqUnset) {
        *zeroFirstChar = reqNone;
        *zeroRequiredChar = *requiredChar;
        *firstChar = value;
    } else {
        *zeroFirstChar = *firstChar;
        *zeroRequiredChar = *requiredChar;
        *requiredChar = value | reqVaryFlag;
    }
}

void PatternCompiler::emitSingleAtom(const Item &item)
{
    switch (item.kind) {
    case ItemKind::Literal:
        emitLiteral(item.value);
        break;
    case ItemKind::NotChar:
        emit(opNotChar);
        emit(uint8_t(item.value));
        break;
    default:
        emit(uint8_t(item.value));
        break;
    }
}

// Repeat forms of a literal, a negated character or a character type.
void PatternCompiler::emitSingleRepeat(const Item &item, unsigned minimum, unsigned maximum, bool lazy)
{
    // Offsets from a family's star opcode, with the lazy form one above the greedy one: `a+?` is
    // opStar + 2 + 1. All three families must keep this order in the opcode list.
    enum { star = 0, plus = 2, query = 4, upTo = 6, exact = 8 };
    uint8_t base = item.kind == ItemKind::Literal   ? opStar
                   : item.kind == ItemKind::NotChar ? opNotStar
                                                    : opTypeStar;
    auto emitForm = [&](int form, unsigned count) {
        // A fixed count leaves nothing to choose, so it has no lazy form.
        bool lazyForm = lazy && form != exact;
        emit(uint8_t(base + form + (lazyForm ? 1 : 0)));
        // The count stands between opcode and operand; branchFindFirstAssertedCharacter relies on
        // that when it looks three bytes past opExact.
        if (form == upTo || form == exact)
            emit2(count);
        if (item.kind == ItemKind::Literal)
            emitUTF8(item.value);
        else
            emit(uint8_t(item.value));
    };

    // Drops the copy already emitted; the item is written again from its kind and value, and under
    // `{0}` it is gone.
    m_length = item.start;
    if (maximum == 0)
        return;
    if (minimum == 1 && maximum == 1) {
        emitSingleAtom(item);
        return;
    }
    if (maximum == unboundedRepeat) {
        if (minimum == 0) {
            emitForm(star, 0);
        } else if (minimum == 1) {
            emitForm(plus, 0);
        } else {
            // `a{3,}` becomes opExact with 3, followed by a star.
            emitForm(exact, minimum);
            emitForm(star, 0);
        }
        return;
    }
    if (minimum == 0) {
        if (maximum == 1)
            emitForm(query, 0);
        else
            emitForm(upTo, maximum);
        return;
    }
    if (minimum == maximum) {
        emitForm(exact, minimum);
        return;
    }
    // `a{2,5}` becomes opExact with 2 and up to 3 more; `a{1,3}` becomes one plain item and up to
    // 2 more.
    if (minimum == 1)
        emitSingleAtom(item);
    else
        emitForm(exact, minimum);
    emitForm(upTo, maximum - minimum);
}

// Quantifier suffix after a class or a back-reference.
void PatternCompiler::emitSuffixRepeat(const Item &item, unsigned minimum, unsigned maximum, bool lazy)
{
    // The class or back-reference stays where it is and the suffix follows it; only a maximum of 0
    // takes it away.
    if (maximum == 0) {
        m_length = item.start;
        return;
    }
    if (minimum == 1 && maximum == 1)
        return;
    uint8_t lazyOffset = lazy ? 1 : 0;
    if (minimum == 0 && maximum == unboundedRepeat) {
        emit(uint8_t(opClassStar + lazyOffset));
    } else if (minimum == 1 && maximum == unboundedRepeat) {
        emit(uint8_t(opClassPlus + lazyOffset));
    } else if (minimum == 0 && maximum == 1) {
        emit(uint8_t(opClassQuery + lazyOffset));
    } else {
        emit(uint8_t(opClassRange + lazyOffset));
        emit2(minimum);
        // 0 stands for no upper limit, which is free to use since a real maximum of 0 has returned
        // above: `[ab]{2,}` stores 2 and 0.
        emit2(maximum == unboundedRepeat ? 0 : maximum);
    }
}

// The group at item.start ... m_length is laid out again as its repeated form: mandatory copies,
// then optional copies each behind opBraZero (or opBraMinZero), all but the last wrapped in a
// bracket so that skipping one skips those after it; an unbounded repeat turns the last copy's
// opKet into the repeating form.
bool PatternCompiler::emitGroupRepeat(const Item &item, unsigned minimum, unsigned maximum, bool lazy)
{
    const uint64_t groupLength = m_length - item.start;
    const uint64_t wrapperLength = 2 * (1 + regExpLinkSize);
    // Each optional copy adds a byte for its zero opcode, and all but the last an 8-byte wrapper
    // of bracket and ket. For `(a){0,3}` the group has 10 bytes, so the total is 3 * 11 + 2 * 8 =
    // 49. `copies` must be at least 1, or copies - 1 would wrap.
    auto optionalLength = [&](uint64_t copies, uint64_t *total) {
        uint64_t withZero = 0, wrappers = 0;
        if (!multiplyWithOverflowCheck(copies, groupLength + 1, &withZero) ||
            !multiplyWithOverflowCheck(copies - 1, wrapperLength, &wrappers))
            return false;
        *total = withZero + wrappers;
        return true;
    };

    uint64_t total = 0;
    if (maximum == 0) {
        total = 0;
    } else if (minimum == 0) {
        if (maximum == unboundedRepeat) {
            total = groupLength + 1;
        } else if (!optionalLength(maximum, &total)) {
            return fail(RegExpErrorTooLarge);
        }
    } else {
        // In /((a{1000}){1000}){1000}/ the innermost group has 12 bytes and its repeat 12000; 1000
        // copies of the 12008-byte group around that pass the limit of 4194304.
        if (!multiplyWithOverflowCheck(minimum, groupLength, &total))
            return fail(RegExpErrorTooLarge);
        if (maximum != unboundedRepeat && maximum > minimum) {
            uint64_t optional = 0;
            if (!optionalLength(maximum - minimum, &optional))
                return fail(RegExpErrorTooLarge);
            total += optional;
        }
    }
    if (item.start + total > regExpMaxCodeSize)
        return fail(RegExpErrorTooLarge);

    // There are no bytes to copy, so only the length moves. It must come out as the writing pass
    // has it, or compilePattern refuses the result.
    if (m_counting) {
        m_length = item.start + size_t(total);
        m_peakLength = std::max(m_peakLength, m_length);
        return true;
    }
    // The copies below go into the buffer directly, without reserve(), so room for the whole
    // repeated form is checked here at once.
    if (item.start + total > m_capacity)
        return fail(RegExpErrorCodeOverflow);

    // A separate copy, because the output overwrites the original. The bytes work at any position,
    // since links are distances and not offsets from the start of the code.
    std::vector<uint8_t> group(m_code + item.start, m_code + m_length);
    const uint8_t ketRepeat = lazy ? opKetRepeatMin : opKetRepeatMax;
    const uint8_t braZero = lazy ? opBraMinZero : opBraZero;
    m_length = item.start;
    auto emitCopy = [&] {
        std::memcpy(m_code + m_length, group.data(), group.size());
        m_length += group.size();
    };
    // For three copies of X the layout is zero ( X zero ( X zero X ) ), so leaving out one copy
    // leaves out those inside it. The wrappers are closed innermost first.
    auto emitOptionalCopies = [&](unsigned copies) {
        std::vector<size_t> wrappers;
        for (unsigned i = copies; i-- > 0;) {
            m_code[m_length++] = braZero;
            if (i) {
                wrappers.push_back(m_length);
                m_code[m_length] = opBracket;
                m_length += 1 + regExpLinkSize;
            }
            emitCopy();
        }
        while (!wrappers.empty()) {
            size_t wrapper = wrappers.back();
            wrappers.pop_back();
            // A wrapper has a single alternative, so its forward link and the backward link of its
            // ket are the same distance.
            put3ByteValue(m_code + wrapper + 1, unsigned(m_length - wrapper));
            m_code[m_length] = opKet;
            put3ByteValue(m_code + m_length + 1, unsigned(m_length - wrapper));
            m_length += 1 + regExpLinkSize;
        }
    };

    if (maximum == 0)
        return true;
    if (minimum == 0) {
        if (maximum == unboundedRepeat) {
            m_code[m_length++] = braZero;
            emitCopy();
            // The ket's opcode lies 1 + 3 bytes before the end of the copy; changing it makes the
            // group loop, while the zero opcode in front allows no pass at all.
            m_code[m_length - 1 - regExpLinkSize] = ketRepeat;
        } else {
            emitOptionalCopies(maximum);
        }
        return true;
    }
    for (unsigned i = 0; i < minimum; ++i)
        emitCopy();
    // `(a){2,}` is two copies, the second of which loops, so it takes no more room than `(a){2}`.
    if (maximum == unboundedRepeat)
        m_code[m_length - 1 - regExpLinkSize] = ketRepeat;
    else if (maximum > minimum)
        emitOptionalCopies(maximum - minimum);
    return true;
}

// Adds the case partners of every range, then merges overlapping and adjacent ranges.
void PatternCompiler::addOtherCases(std::vector<Range> &items)
{
    unsigned casedLow, casedHigh;
    casedBounds(&casedLow, &casedHigh);
    size_t originalCount = items.size();
    // Partners are appended to the same vector, so only the original entries are visited, and each
    // is copied because an insertion may move the storage.
    for (size_t i = 0; i < originalCount; ++i) {
        Range range = items[i];
        if (range.first <= casedLow && range.last >= casedHigh)
            continue;
        // The latest range and its partners are remembered across classes, so repeating a class
        // with one such range does not scan it again.
        if (range.first == m_lastCaseRange.first && range.last == m_lastCaseRange.last) {
            items.insert(items.end(), m_lastCaseResult.begin(), m_lastCaseResult.end());
            continue;
        }
        std::vector<Range> partners;
        unsigned c = range.first;
        unsigned otherFirst, otherLast;
        // getOthercaseRange moves `c` past each run it answers, which brings the loop to its end.
        // Runs wholly inside the range add nothing and are dropped.
        while (c <= range.last && getOthercaseRange(&c, range.last, &otherFirst, &otherLast)) {
            if (otherFirst < range.first || otherLast > range.last)
                partners.push_back({otherFirst, otherLast});
        }
        m_lastCaseRange = range;
        m_lastCaseResult = partners;
        items.insert(items.end(), partners.begin(), partners.end());
    }
    // Merging compares each range only with the last one kept, so it needs them in order. The + 1
    // joins neighbours too: 10-20 and 21-30 become 10-30.
    std::sort(items.begin(), items.end(), [](const Range &a, const Range &b) { return a.first < b.first; });
    std::vector<Range> merged;
    for (const Range &range : items) {
        if (!merged.empty() && range.first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, range.last);
        else
            merged.push_back(range);
    }
    items.swap(merged);
}

// Collects the members in a bitmap for low units and a list of ranges, then chooses the code form:
// a literal or opNotChar for one ASCII member, a 32-byte bitmap class, or opExtClass with ranges.
// On entry m_ptr is at the `[`; on success it is after the `]`.
bool PatternCompiler::compileClass(Item *item, int *firstChar, int *requiredChar, int *zeroFirstChar,
                                   int *zeroRequiredChar, int reqVaryFlag)
{
    ++m_ptr; // the `[`
    if (m_ptr >= m_patternEnd)
        return fail(RegExpErrorMissingTerminatingBracket);
    bool negated = false;
    if (*m_ptr == '^') {
        negated = true;
        ++m_ptr;
    }
    uint8_t bitmap[32] = {};
    std::vector<Range> items;
    unsigned memberCount = 0;
    unsigned singleChar = 0;
    bool hasNegatedMember = false;
    // flipCase knows only ASCII partners. When case is ignored, units from 128 up therefore go to
    // the list, where addOtherCases finds their partners.
    const unsigned bitmapLimit = m_ignoreCase ? 127 : 255;

    auto setBit = [&](unsigned c) { bitmap[c / 8] |= uint8_t(1u << (c & 7)); };
    auto addRange = [&](unsigned first, unsigned last) {
        if (last <= bitmapLimit) {
            for (unsigned c = first; c <= last; ++c) {
                setBit(c);
                if (m_ignoreCase)
                    setBit(RegExpTables::flipCase(c));
            }
        } else {
            items.push_back({first, last});
        }
    };

    for (;;) {
        if (m_ptr >= m_patternEnd)
            return fail(RegExpErrorMissingTerminatingBracket);
        unsigned c = *m_ptr;
        if (c == ']') {
            ++m_ptr;
            break;
        }
        if (c == '\\') {
            int escape = checkEscape(true);
            if (failed())
                return false;
            if (escape < 0) {
                size_t tableOffset;
                switch (-escape) {
                case opNotDigit:
                case opDigit:
                    tableOffset = RegExpTables::digitBitmapOffset;
                    break;
                case opNotSpace:
                case opSpace:
                    tableOffset = RegExpTables::spaceBitmapOffset;
                    break;
                default:
                    tableOffset = RegExpTables::wordBitmapOffset;
                    break;
                }
                bool complement = -escape == opNotDigit || -escape == opNotSpace || -escape == opNotWordChar;
                for (unsigned i = 0; i < 32; ++i) {
                    uint8_t bits = zelk_regx_default_tables[tableOffset + i];
                    bitmap[i] |= complement ? uint8_t(~bits) : bits;
                }
                // The white space beyond Latin-1, which the table does not hold.
                if (-escape == opSpace) {
                    static const unsigned otherSpaces[][2] = {
                        {0x1680, 0x1680}, {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F},
                        {0x205F, 0x205F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};
                    for (const auto &range : otherSpaces)
                        addRange(range[0], range[1]);
                }
                hasNegatedMember |= complement;
                // Counting two keeps a class such as `[\d]` out of the one-character forms below.
                memberCount += 2;
                continue;
            }
            c = unsigned(escape);
        } else {
            ++m_ptr;
        }

        // A hyphen makes a range only when something other than `]` follows it: in `[a-]` it is a
        // member.
        if (m_patternEnd - m_ptr >= 2 && m_ptr[0] == '-' && m_ptr[1] != ']') {
            const uint16_t *hyphen = m_ptr;
            ++m_ptr;
            unsigned last;
            bool isRange = true;
            if (*m_ptr == '\\') {
                int escape = checkEscape(true);
                if (failed())
                    return false;
                if (escape < 0) {
                    // In `[a-\d]` this turn adds `a`, the next one the hyphen, and the one after
                    // that reads the escape again.
                    m_ptr = hyphen; // `a-\d`: the hyphen is literal
                    isRange = false;
                    last = c;
                } else {
                    last = unsigned(escape);
                }
            } else {
                last = *m_ptr++;
            }
            if (isRange) {
                if (last < c)
                    return fail(RegExpErrorRangeOutOfOrder);
                // `[a-a]` goes on as the single member `a`, so it can still become a literal.
                if (last != c) {
                    addRange(c, last);
                    memberCount += 2;
                    continue;
                }
            }
        }
        addRange(c, c);
        ++memberCount;
        singleChar = c;
    }

    item->start = m_length;
    // `[.]` becomes the literal `.` and takes part in the first and required characters. The limit
    // of 128 keeps the operand of opNotChar to one byte.
    if (memberCount == 1 && items.empty() && singleChar < 128) {
        if (!negated) {
            item->kind = ItemKind::Literal;
            item->value = singleChar;
            noteLiteral(singleChar, firstChar, requiredChar, zeroFirstChar, zeroRequiredChar, reqVaryFlag);
            emitLiteral(singleChar);
            return !failed();
        }
        item->kind = ItemKind::NotChar;
        item->value = singleChar;
    } else {
        item->kind = ItemKind::Class;
    }
    // A class names no single character, and reqNone keeps a literal after it from passing for the
    // first one.
    if (*firstChar == reqUnset)
        *firstChar = reqNone;
    *zeroFirstChar = *firstChar;
    *zeroRequiredChar = *requiredChar;

    if (item->kind == ItemKind::NotChar) {
        emit(opNotChar);
        emit(uint8_t(singleChar));
        return !failed();
    }
    if (items.empty() || hasNegatedMember) {
        // The bits are already complemented for a negated class. `[^ab]` and `[\D]` take
        // opNegClass, while in `[^\D]` the two negations cancel and leave opClass with the digit
        // bits.
        emit(negated != hasNegatedMember ? opNegClass : opClass);
        for (unsigned i = 0; i < 32; ++i)
            emit(negated ? uint8_t(~bitmap[i]) : bitmap[i]);
        return !failed();
    }

    if (m_ignoreCase)
        addOtherCases(items);
    bool hasBitmap = false;
    for (unsigned i = 0; i < 32; ++i)
        hasBitmap |= bitmap[i] != 0;
    size_t start = m_length;
    emit(opExtClass);
    emitLinkPlaceholder();
    // Here negation is a flag and the bitmap is stored as collected, unlike in the bitmap forms
    // above.
    emit(uint8_t((negated ? RegExpClassFlagNegated : 0) | (hasBitmap ? RegExpClassFlagHasBitmap : 0)));
    if (hasBitmap) {
        for (unsigned i = 0; i < 32; ++i)
            emit(bitmap[i]);
    }
    for (const Range &range : items) {
        if (failed())
            return false;
        if (range.first == range.last) {
            emit(RegExpClassItemSingle);
            emitUTF8(range.first);
        } else {
            emit(RegExpClassItemRange);
            emitUTF8(range.first);
            emitUTF8(range.last);
        }
    }
    emit(RegExpClassItemEnd);
    // The link holds the length of the whole item, opcode and end marker included.
    patchLink(start, m_length - start);
    return !failed();
}

// Compiles one alternative and stops at `|`, `)` or the end without consuming it. Each turn reads
// either an item, whose code is emitted at once and noted in `previous`, or a quantifier, which
// reworks that code. Along the way it tracks the character a match of the branch begins with and a
// later one it must contain.
bool PatternCompiler::compileBranch(int *firstCharOut, int *requiredCharOut)
{
    int firstChar = reqUnset, requiredChar = reqUnset;
    int zeroFirstChar = reqUnset, zeroRequiredChar = reqUnset;
    // Set by the first quantifier with a choice of counts and kept for the rest of the branch: in
    // `a.*b` the `b` is recorded with reqVary.
    int reqVaryFlag = 0;
    Item previous;

    while (m_ptr < m_patternEnd && !failed()) {
        unsigned c = *m_ptr;
        if (c == '|' || c == ')')
            break;

        unsigned minimum = 0, maximum = 0;
        bool isQuantifier = true;
        if (c == '*') {
            minimum = 0;
            maximum = unboundedRepeat;
            ++m_ptr;
        } else if (c == '+') {
            minimum = 1;
            maximum = unboundedRepeat;
            ++m_ptr;
        } else if (c == '?') {
            minimum = 0;
            maximum = 1;
            ++m_ptr;
        } else if (c == '{' && isCountedRepeat(m_ptr + 1, m_patternEnd)) {
            ++m_ptr;
            if (!readRepeatCounts(&minimum, &maximum))
                return false;
        } else {
            isQuantifier = false;
        }
        if (isQuantifier) {
            bool lazy = m_ptr < m_patternEnd && *m_ptr == '?';
            if (lazy)
                ++m_ptr;
            // Kind None covers the start of a branch, `^`, `$`, `\b`, `\B` and an item already
            // repeated, so `*a`, `^*` and `a+*` fail here.
            if (previous.kind == ItemKind::None)
                return fail(RegExpErrorNothingToRepeat);
            if (minimum == 0) {
                firstChar = zeroFirstChar;
                requiredChar = zeroRequiredChar;
            }
            if (minimum != maximum)
                reqVaryFlag = reqVary;
            switch (previous.kind) {
            case ItemKind::Literal:
            case ItemKind::NotChar:
            case ItemKind::Type:
                emitSingleRepeat(previous, minimum, maximum, lazy);
                break;
            case ItemKind::Class:
            case ItemKind::BackRef:
                emitSuffixRepeat(previous, minimum, maximum, lazy);
                break;
            case ItemKind::Group:
                if (!emitGroupRepeat(previous, minimum, maximum, lazy))
                    return false;
                break;
            case ItemKind::Assertion:
                // An assertion consumes nothing, so `(?=a){3}` keeps its one copy; a minimum of 0
                // removes it.
                if (minimum == 0)
                    m_length = previous.start;
                break;
            default:
                return fail(RegExpErrorUnexpectedRepeat);
            }
            previous.kind = ItemKind::None;
            continue;
        }

        previous.kind = ItemKind::None;
        previous.start = m_length;
        switch (c) {
        case '^':
            ++m_ptr;
            // Leaves multiline mode without a first character, so computeStartOfMatchData marks
            // `/^a/m` for line starts instead of for `a`.
            if (m_multiline && firstChar == reqUnset)
                firstChar = reqNone;
            emit(m_multiline ? opLineStart : opInputStart);
            break;
        case '$':
            ++m_ptr;
            emit(m_multiline ? opLineEnd : opInputEnd);
            break;
        case '.':
            ++m_ptr;
            // The dot stands for many characters: in `.a` the `a` becomes the required character,
            // not the first.
            if (firstChar == reqUnset)
                firstChar = reqNone;
            zeroFirstChar = firstChar;
            zeroRequiredChar = requiredChar;
            previous.kind = ItemKind::Type;
            previous.value = opAnyButNewline;
            emit(opAnyButNewline);
            break;
        case '[':
            if (!compileClass(&previous, &firstChar, &requiredChar, &zeroFirstChar, &zeroRequiredChar,
                              reqVaryFlag))
                return false;
            break;
        case '(': {
            ++m_ptr;
            // Bounds the recursion between compileBracket and compileBranch, and with it that of
            // the analysis after compiling.
            if (m_depth >= regExpMaxNesting)
                return fail(RegExpErrorNestedTooDeeply);
            uint8_t opcode;
            unsigned number = 0;
            if (m_ptr < m_patternEnd && *m_ptr == '?') {
                unsigned kind = m_ptr + 1 < m_patternEnd ? m_ptr[1] : 0;
                if (kind == ':')
                    opcode = opBracket;
                else if (kind == '=')
                    opcode = opAssert;
                else if (kind == '!')
                    opcode = opAssertNot;
                else
                    return fail(RegExpErrorUnrecognizedAfterQuestion);
                m_ptr += 2;
            } else {
                // Numbers follow the order of the opening parentheses: in `((a)b)` the outer group
                // is 1. Up to 100 the number is part of the opcode; from 101 on compileBracket
                // writes it after the link.
                number = ++m_bracketCount;
                opcode = number <= regExpMaxNumberedBracket ? uint8_t(opBracket + number)
                                                            : uint8_t(opBracketExtended);
            }
            int subFirstChar, subRequiredChar;
            ++m_depth;
            bool compiled = compileBracket(opcode, number, &subFirstChar, &subRequiredChar, false);
            --m_depth;
            if (!compiled)
                return false;

            bool isAssertion = opcode == opAssert || opcode == opAssertNot;
            previous.kind = isAssertion ? ItemKind::Assertion : ItemKind::Group;
            zeroRequiredChar = requiredChar;
            zeroFirstChar = firstChar;
            if (!isAssertion) {
                // A group at the start hands its first character on: `(ab)c` begins with `a`. A
                // later group's first character must still occur, so when that group has no
                // required one, as in `x(a)`, its `a` becomes the required character.
                if (firstChar == reqUnset) {
                    firstChar = subFirstChar >= 0 ? subFirstChar : reqNone;
                    zeroFirstChar = reqNone;
                } else if (subFirstChar >= 0 && subRequiredChar < 0) {
                    subRequiredChar = subFirstChar | reqVaryFlag;
                }
                if (subRequiredChar >= 0)
                    requiredChar = subRequiredChar;
            } else if (opcode == opAssert && subRequiredChar >= 0) {
                // What a positive lookahead demands must be in the text too; a negative one
                // contributes nothing.
                requiredChar = subRequiredChar;
            }
            break;
        }
        case '\\': {
            int escape = checkEscape(false);
            if (failed())
                return false;
            if (escape < 0) {
                // The negated values ascend from the assertions through the character types to the
                // back-references, which start at 10.
                if (-escape <= opWordBoundary) {
                    emit(uint8_t(-escape));
                } else if (-escape <= opWordChar) {
                    if (firstChar == reqUnset)
                        firstChar = reqNone;
                    zeroFirstChar = firstChar;
                    zeroRequiredChar = requiredChar;
                    previous.kind = ItemKind::Type;
                    previous.value = unsigned(-escape);
                    emit(uint8_t(-escape));
                } else {
                    unsigned number = unsigned(-escape - escapeBackrefBase);
                    if (firstChar == reqUnset)
                        firstChar = reqNone;
                    zeroFirstChar = firstChar;
                    zeroRequiredChar = requiredChar;
                    previous.kind = ItemKind::BackRef;
                    m_topBackref = std::max(m_topBackref, number);
                    m_backrefMap |= number < 32 ? (1u << number) : 1u;
                    emit(opBackRef);
                    emit2(number);
                }
                break;
            }
            previous.kind = ItemKind::Literal;
            previous.value = unsigned(escape);
            noteLiteral(unsigned(escape), &firstChar, &requiredChar, &zeroFirstChar, &zeroRequiredChar,
                        reqVaryFlag);
            emitLiteral(unsigned(escape));
            break;
        }
        default:
            ++m_ptr;
            previous.kind = ItemKind::Literal;
            previous.value = c;
            noteLiteral(c, &firstChar, &requiredChar, &zeroFirstChar, &zeroRequiredChar, reqVaryFlag);
            emitLiteral(c);
            break;
        }
    }
    *firstCharOut = firstChar;
    *requiredCharOut = requiredChar;
    return !failed();
}

// m_ptr is at the start of the first alternative. Consumes the closing `)` of an inner group; the
// top-level group stops at the end of the pattern or at a stray `)`.
bool PatternCompiler::compileBracket(uint8_t opcode, unsigned number, int *firstCharOut, int *requiredCharOut,
                                     bool topLevel)
{
    size_t start = m_length;
    emit(opcode);
    emitLinkPlaceholder();
    // One opcode serves the groups above 100, so the number follows as a three-byte item, which
    // firstAlternative skips.
    if (opcode == opBracketExtended) {
        emit(opBracketNumber);
        emit2(number);
    }
    // Offset of the opcode whose forward link is still open: the group itself, then each opAlt in
    // turn.
    size_t lastLink = start;
    int firstChar = reqUnset, requiredChar = reqUnset;
    for (bool firstBranch = true;; firstBranch = false) {
        int branchFirstChar, branchRequiredChar;
        if (!compileBranch(&branchFirstChar, &branchRequiredChar))
            return false;
        if (firstBranch) {
            firstChar = branchFirstChar;
            requiredChar = branchRequiredChar;
        } else {
            // Alternatives that begin differently have no common first character, but each one's
            // own must still occur and can serve as its required one. In `a|ba` the first branch
            // offers `a` and the second requires `a`, so the group requires `a`.
            if (firstChar != branchFirstChar) {
                if (firstChar >= 0 && requiredChar < 0)
                    requiredChar = firstChar;
                firstChar = reqNone;
            }
            if (firstChar < 0 && branchFirstChar >= 0 && branchRequiredChar < 0)
                branchRequiredChar = branchFirstChar;
            // Compared without reqVary; when the characters agree, the flag is kept if either
            // branch has it.
            if ((requiredChar & ~reqVary) != (branchRequiredChar & ~reqVary))
                requiredChar = reqNone;
            else
                requiredChar |= branchRequiredChar;
        }
        if (m_ptr < m_patternEnd && *m_ptr == '|') {
            ++m_ptr;
            size_t alt = m_length;
            emit(opAlt);
            emitLinkPlaceholder();
            patchLink(lastLink, alt - lastLink);
            lastLink = alt;
            continue;
        }
        if (m_ptr >= m_patternEnd) {
            if (!topLevel)
                return fail(RegExpErrorMissingParenthesis);
        } else if (!topLevel) {
            ++m_ptr; // the `)`
        }
        break;
    }
    size_t ket = m_length;
    // In `(?:a|bc)` the opAlt is at 6 and the opKet at 14, counted from the group, so the links
    // are 6 for the group, 8 for the opAlt and 14 back from the opKet.
    patchLink(lastLink, ket - lastLink);
    emit(opKet);
    emitLinkPlaceholder();
    patchLink(ket, ket - start);
    *firstCharOut = firstChar;
    *requiredCharOut = requiredChar;
    return !failed();
}

bool PatternCompiler::compile()
{
    int firstChar, requiredChar;
    // Without a top-level alternation the code starts directly with the branch, not with a
    // bracket. computeStartOfMatchData must be given the same flag to read it correctly.
    bool compiled = m_topLevelAlternation ? compileBracket(opBracket, 0, &firstChar, &requiredChar, true)
                                          : compileBranch(&firstChar, &requiredChar);
    if (!compiled)
        return false;
    if (m_ptr < m_patternEnd)
        return fail(RegExpErrorUnmatchedParentheses);
    emit(opEnd);
    if (failed())
        return false;
    if (m_topBackref > m_groupCount)
        return fail(RegExpErrorNonexistentSubpattern);
    m_firstChar = firstChar;
    m_requiredChar = requiredChar;
    return true;
}

// Start-of-match analysis of the finished code. Alternatives are visited through their links;
// recursion follows only groups that open an alternative, so its depth is bounded by the nesting
// limit.
template <typename Visitor> bool everyAlternative(const uint8_t *group, Visitor visit)
{
    // `link` steps from the group to each opAlt and ends at the ket, while `alternative` is the
    // code after it. The first refusal ends the walk, so true means that every alternative was
    // accepted.
    const uint8_t *link = group;
    const uint8_t *alternative = firstAlternative(group);
    for (;;) {
        if (!visit(alternative))
            return false;
        link += get3ByteValue(link + 1);
        if (*link != opAlt)
            return true;
        alternative = link + 1 + regExpLinkSize;
    }
}

const uint8_t *skipBracketNumber(const uint8_t *code)
{
    while (*code == opBracketNumber)
        code += 3;
    return code;
}

bool bracketIsAnchored(const uint8_t *group);

// Looks at the first item only, and goes into a group or a positive lookahead there: `(?:^a|^b)`
// is anchored, `(?:^a|b)` is not. opLineStart does not count, and opAssertNot is not followed,
// because a `^` inside it does not say where a match starts.
bool branchIsAnchored(const uint8_t *code)
{
    code = skipBracketNumber(code);
    if (*code == opInputStart)
        return true;
    if (*code >= opBracket || *code == opAssert)
        return bracketIsAnchored(code);
    return false;
}

bool bracketIsAnchored(const uint8_t *group)
{
    return everyAlternative(group, branchIsAnchored);
}

bool bracketNeedsLineStart(const uint8_t *group, uint32_t bracketMap, uint32_t backrefMap, bool inAssertion);

// A leading .* lets the search skip to line starts because whatever follows it is tried at every
// later position of the line anyway. Inside a lookahead that no longer holds: what follows the
// lookahead is tried at the start position only, so there .* proves nothing.
bool branchNeedsLineStart(const uint8_t *code, uint32_t bracketMap, uint32_t backrefMap, bool inAssertion)
{
    code = skipBracketNumber(code);
    unsigned op = *code;
    // Collects the numbers of the capturing groups that open the branch, to compare them with the
    // back-references.
    if (op > opBracket) {
        unsigned number = bracketNumber(code);
        return bracketNeedsLineStart(code, bracketMap | (number < 32 ? (1u << number) : 1u), backrefMap,
                                     inAssertion);
    }
    if (op == opBracket || op == opAssert)
        return bracketNeedsLineStart(code, bracketMap, backrefMap, inAssertion || op == opAssert);
    // A captured `.*` that is referred to again depends on where the match starts: `(.*)abc\1`
    // cannot match "xyabcy" from the x but does from the y, which is no line start. One bit shared
    // by the two maps is enough to give up.
    if (op == opTypeStar || op == opTypeMinStar)
        return !inAssertion && code[1] == opAnyButNewline && !(bracketMap & backrefMap);
    // The start of the input counts as a line start, so `^a|.*b` qualifies as well.
    return op == opInputStart || op == opLineStart;
}

bool bracketNeedsLineStart(const uint8_t *group, uint32_t bracketMap, uint32_t backrefMap, bool inAssertion)
{
    return everyAlternative(group, [&](const uint8_t *code) {
        return branchNeedsLineStart(code, bracketMap, backrefMap, inAssertion);
    });
}

int bracketFindFirstAssertedCharacter(const uint8_t *group, bool inAssertion, bool ignoreCase);

int branchFindFirstAssertedCharacter(const uint8_t *code, bool inAssertion, bool ignoreCase)
{
    // These items consume no text and name no character, so the search goes on behind them; a
    // negative lookahead is passed over whole.
    for (;;) {
        if (*code == opWordBoundary || *code == opNotWordBoundary)
            code += 1;
        else if (*code == opBracketNumber)
            code += 3;
        else if (*code == opAssertNot)
            code = afterGroup(code);
        else
            break;
    }
    unsigned op = *code;
    if (op >= opBracket || op == opAssert)
        return bracketFindFirstAssertedCharacter(code, inAssertion || op == opAssert, ignoreCase);
    const uint8_t *operand;
    switch (op) {
    case opExact:
        operand = code + 3;
        break;
    case opAsciiChar:
    case opAsciiLetterNoCase:
    case opChar:
    case opCharNoCase:
    case opPlus:
    case opMinPlus:
        operand = code + 1;
        break;
    default:
        return reqNone;
    }
    // Outside a lookahead the generator has already tracked the first character. What is left to
    // find is one that a lookahead asserts, such as the `a` of `(?=ab)\w+`.
    if (!inAssertion)
        return reqNone;
    unsigned c = decodeUTF8(operand);
    return ignoreCase ? int(RegExpTables::toLower(c)) | reqCaseless : int(c);
}

int bracketFindFirstAssertedCharacter(const uint8_t *group, bool inAssertion, bool ignoreCase)
{
    int found = reqNone;
    bool agreed = everyAlternative(group, [&](const uint8_t *code) {
        int c = branchFindFirstAssertedCharacter(code, inAssertion, ignoreCase);
        // The alternatives have to agree: `(?=a|ab)` yields `a`, `(?=a|b)` nothing.
        if (c < 0 || (found >= 0 && c != found))
            return false;
        found = c;
        return true;
    });
    return agreed ? found : reqNone;
}

uint16_t headerChar(int value)
{
    // A digit has no case partner, so it is stored without RegExpCharIgnoresCase even when case is
    // ignored, while `k` becomes 0x16B.
    unsigned c = unsigned(value) & reqCharMask;
    bool caseless = (value & reqCaseless) && RegExpTables::flipCase(c) != c;
    return uint16_t(c | (caseless ? RegExpCharIgnoresCase : 0));
}

// Records at most one kind of start: anchored, else a known first character, else line starts. A
// first character from 127 up sets no flag, which leaves the pattern to the unit bitmap in
// compilePattern.
void computeStartOfMatchData(JSRegExp *compiled, bool topLevelAlternation, int firstChar, int requiredChar,
                             uint32_t backrefMap, bool ignoreCase)
{
    const uint8_t *code = compiled->code();
    if (firstChar < 0) {
        firstChar = topLevelAlternation ? bracketFindFirstAssertedCharacter(code, false, ignoreCase)
                                        : branchFindFirstAssertedCharacter(code, false, ignoreCase);
    }
    bool anchored = topLevelAlternation ? bracketIsAnchored(code) : branchIsAnchored(code);
    if (anchored) {
        compiled->options |= RegExpOptionAnchored;
    } else if (firstChar < 0) {
        bool lineStart = topLevelAlternation ? bracketNeedsLineStart(code, 0, backrefMap, false)
                                             : branchNeedsLineStart(code, 0, backrefMap, false);
        if (lineStart)
            compiled->options |= RegExpOptionFirstIsLineStart;
    } else if ((firstChar & reqCharMask) < 127) {
        compiled->firstChar = headerChar(firstChar);
        compiled->options |= RegExpOptionFirstCharSet;
    }
    // An anchored pattern keeps a required character only behind a variable-length repeat: `^abc`
    // records none, `^a.*c` records `c`.
    if (requiredChar >= 0 && (!anchored || (requiredChar & reqVary)) && (requiredChar & reqCharMask) < 127) {
        compiled->requiredChar = headerChar(requiredChar);
        compiled->options |= RegExpOptionRequiredCharSet;
    }
}

JSRegExp *compilePattern(const uint16_t *pattern, int length, bool ignoreCase, bool multiline,
                         unsigned *groupCount, RegExpCompileReport *report)
{
    // A null pattern is accepted only with length 0. Negative lengths share the error code of
    // oversized ones.
    if (length < 0 || size_t(length) > regExpMaxPatternLength || (!pattern && length)) {
        report->errorCode = RegExpErrorTooLarge;
        return nullptr;
    }
    const uint16_t *end = pattern + length;
    PatternSummary summary = summarizePattern(pattern, end);
    if (summary.error) {
        report->errorCode = summary.error;
        return nullptr;
    }

    PatternCompiler counter(pattern, end, ignoreCase, multiline, summary, nullptr, 0);
    if (!counter.compile()) {
        report->errorCode = counter.error();
        return nullptr;
    }
    report->computedLength = counter.length();

    // Both optional parts are allowed for from the start, so they can be put in later without
    // growing the block. The peak is used and not the final length, because `(abc){0}` writes its
    // group before removing it.
    const size_t allocated =
        sizeof(JSRegExp) + sizeof(RegExpRequiredText) + JSRegExp::firstUnitsSize + counter.peakLength();
    void *block = std::malloc(allocated);
    if (!block) {
        report->errorCode = RegExpErrorNoMemory;
        return nullptr;
    }
    JSRegExp *compiled = static_cast<JSRegExp *>(block);
    // Must be set before code() is called: without the bits for the optional parts, code() answers
    // the place right after the header, where the writer is to start.
    compiled->options = (ignoreCase ? uint32_t(RegExpOptionIgnoreCase) : 0u) |
                        (multiline ? uint32_t(RegExpOptionMultiline) : 0u);
    compiled->groupCount = uint16_t(summary.groupCount);
    compiled->firstChar = 0;
    compiled->requiredChar = 0;

    PatternCompiler writer(pattern, end, ignoreCase, multiline, summary, compiled->code(),
                           counter.peakLength());
    bool written = writer.compile();
    report->emittedLength = writer.length();
    // The passes must agree on the length, since the moves below use the counted one.
    if (written && writer.length() != counter.length())
        written = false, report->errorCode = RegExpErrorCodeOverflow;
    if (!written) {
        if (!report->errorCode)
            report->errorCode = writer.error();
        std::free(block);
        return nullptr;
    }
    compiled->topBackref = uint16_t(writer.topBackref());
    computeStartOfMatchData(compiled, summary.topLevelAlternation, writer.firstChar(), writer.requiredChar(),
                            writer.backrefMap(), ignoreCase);
    // Without a first character, anchor or line start, the units a match can begin with let a search
    // skip the positions no match starts at; they go in front of the code.
    if (!(compiled->options &
          (RegExpOptionAnchored | RegExpOptionFirstIsLineStart | RegExpOptionFirstCharSet))) {
        uint8_t bitmap[JSRegExp::firstUnitsSize];
        bool high;
        if (regExpFindFirstUnits(compiled->code(), ignoreCase, bitmap, &high)) {
            uint8_t *base = reinterpret_cast<uint8_t *>(compiled + 1);
            // The code moves up by 32 bytes over itself, hence memmove. The option bit is set
            // afterwards, because from then on code() answers the new place.
            std::memmove(base + JSRegExp::firstUnitsSize, base, counter.length());
            std::memcpy(base, bitmap, sizeof bitmap);
            compiled->options |=
                RegExpOptionFirstUnitSet | (high ? uint32_t(RegExpOptionFirstUnitsHigh) : 0u);
        }
    }
    // A literal text every match contains near its start lets a search look for the text and try
    // only the positions just before it.
    RegExpRequiredText text;
    if (!(compiled->options & RegExpOptionAnchored) && regExpFindRequiredText(compiled->code(), text)) {
        uint8_t *base = reinterpret_cast<uint8_t *>(compiled + 1);
        // The text belongs in front of the bitmap, so it is put in second and moves bitmap and
        // code together. codeOffset() is read here before the new bit changes it.
        std::memmove(base + sizeof text, base, compiled->codeOffset() + counter.length());
        std::memcpy(base, &text, sizeof text);
        compiled->options |= RegExpOptionRequiredText;
    }
    size_t used = sizeof(JSRegExp) + compiled->codeOffset() + counter.length();
    // Gives back what the optional parts and the peak did not use. If realloc fails, the old block
    // stays valid and is kept.
    if (used < allocated) {
        if (void *smaller = std::realloc(compiled, used))
            compiled = static_cast<JSRegExp *>(smaller);
    }
    // Written only on success; after a null result the caller's count is unchanged.
    if (groupCount)
        *groupCount = summary.groupCount;
    return compiled;
}

} // namespace

const char *errorText(int code)
{
    if (code < 1 || code > int(sizeof(errorTexts) / sizeof(errorTexts[0])))
        return nullptr;
    return errorTexts[code - 1];
}

JSRegExp *jsRegExpCompileWithReport(const uint16_t *pattern, int length,
                                    JSRegExpIgnoreCaseOption ignoreCaseOption,
                                    JSRegExpMultilineOption multilineOption, unsigned *groupCount,
                                    RegExpCompileReport *report)
{
    RegExpCompileReport localReport;
    if (!report)
        report = &localReport;
    *report = RegExpCompileReport();
    // The vectors used while compiling can throw when memory runs out; that becomes an error code
    // here.
    try {
        return compilePattern(pattern, length, ignoreCaseOption == JSRegExpIgnoreCase,
                              multilineOption == JSRegExpMultiline, groupCount, report);
    } catch (const std::bad_alloc &) {
        report->errorCode = RegExpErrorNoMemory;
        return nullptr;
    }
}

// Runs the writing pass alone, without counting first, and writes only code, no header, into the
// caller's buffer. Space is checked against `capacity` as it goes. After a failed compile,
// *written still tells how far the writer got.
int regExpWriteCodeInto(const uint16_t *pattern, int length, JSRegExpIgnoreCaseOption ignoreCaseOption,
                        JSRegExpMultilineOption multilineOption, uint8_t *buffer, size_t capacity,
                        size_t *written)
{
    *written = 0;
    // A null buffer has to be refused, because PatternCompiler would take it as the sign to count.
    if (length < 0 || size_t(length) > regExpMaxPatternLength || !buffer)
        return RegExpErrorTooLarge;
    try {
        PatternSummary summary = summarizePattern(pattern, pattern + length);
        if (summary.error)
            return summary.error;
        PatternCompiler writer(pattern, pattern + length, ignoreCaseOption == JSRegExpIgnoreCase,
                               multilineOption == JSRegExpMultiline, summary, buffer, capacity);
        bool compiled = writer.compile();
        *written = writer.length();
        return compiled ? RegExpCompileOK : writer.error();
    } catch (const std::bad_alloc &) {
        return RegExpErrorNoMemory;
    }
}

JSRegExp *jsRegExpCompile(const uint16_t *pattern, int length, JSRegExpIgnoreCaseOption ignoreCaseOption,
                          JSRegExpMultilineOption multilineOption, unsigned *groupCount,
                          const char **errorMessage)
{
    if (!errorMessage)
        return nullptr;
    RegExpCompileReport report;
    JSRegExp *compiled =
        jsRegExpCompileWithReport(pattern, length, ignoreCaseOption, multilineOption, groupCount, &report);
    *errorMessage = compiled ? nullptr : errorText(report.errorCode);
    return compiled;
}

// compilePattern gets its blocks from malloc and realloc, so free is the matching call; null is
// allowed.
void jsRegExpFree(JSRegExp *compiled)
{
    std::free(compiled);
}
