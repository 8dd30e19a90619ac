// The literal text every match must contain near its start, found in the compiled code: a search
// for the text is far cheaper than an attempt at every position, and only the few positions just
// before an occurrence can start a match.

#include "RegExpBytecode.h"

#include <algorithm>

namespace {

// Widths are tracked only up to this; anything wider counts as unbounded.
const unsigned maxTrackedWidth = regExpMaxRequiredTextDistance;

struct Width {
    unsigned min = 0;
    unsigned max = 0;

    void add(Width other)
    {
        min = std::min(min + other.min, maxTrackedWidth + 1);
        max = std::min(max + other.max, maxTrackedWidth + 1);
    }
    bool bounded() const { return max <= maxTrackedWidth; }
};

Width exactly(unsigned n)
{
    return Width{n, n};
}
Width between(unsigned min, unsigned max)
{
    return Width{std::min(min, maxTrackedWidth + 1), std::min(max, maxTrackedWidth + 1)};
}
const Width unbounded{0, maxTrackedWidth + 1};

Width groupWidth(const uint8_t *group);

// The width of the repeat that may follow a class or back-reference at p (which then points past
// it); `single` is the width of one occurrence.
Width classRepeatWidth(const uint8_t *&p, Width single)
{
    switch (*p) {
    case opClassStar:
    case opClassMinStar:
    case opClassPlus:
    case opClassMinPlus:
        ++p;
        return unbounded;
    case opClassQuery:
    case opClassMinQuery:
        ++p;
        return between(0, single.max);
    case opClassRange:
    case opClassMinRange: {
        unsigned min = get2ByteValue(p + 1);
        unsigned max = get2ByteValue(p + 3);
        p += 5;
        if (!max)
            return unbounded;
        return between(min * single.min, max * single.max);
    }
    default:
        return single;
    }
}

// The width of the item at p, and p moved past it (and past the repeat that belongs to it).
Width itemWidth(const uint8_t *&p)
{
    const uint8_t *item = p;
    unsigned op = *p;
    if (op == opBraZero || op == opBraMinZero) {
        ++p;
        Width group = itemWidth(p);
        return between(0, group.max);
    }
    if (isGroupOpcode(op)) {
        p = afterGroup(item);
        if (op == opAssert || op == opAssertNot)
            return exactly(0);
        // A group ending in an unbounded repeat is wider than anything.
        unsigned ket = *groupKet(item);
        if (ket == opKetRepeatMax || ket == opKetRepeatMin)
            return unbounded;
        return groupWidth(item);
    }
    p += regExpInstructionLength(p);
    if (isSimpleAssertion(op))
        return exactly(0);
    switch (op) {
    case opStar:
    case opMinStar:
    case opPlus:
    case opMinPlus:
    case opNotStar:
    case opNotMinStar:
    case opNotPlus:
    case opNotMinPlus:
    case opTypeStar:
    case opTypeMinStar:
    case opTypePlus:
    case opTypeMinPlus:
        return unbounded;
    case opQuery:
    case opMinQuery:
    case opNotQuery:
    case opNotMinQuery:
    case opTypeQuery:
    case opTypeMinQuery:
        return between(0, 1);
    case opUpTo:
    case opMinUpTo:
    case opNotUpTo:
    case opNotMinUpTo:
    case opTypeUpTo:
    case opTypeMinUpTo:
        return between(0, get2ByteValue(item + 1));
    case opExact:
    case opNotExact:
    case opTypeExact:
        return exactly(std::min(get2ByteValue(item + 1), maxTrackedWidth + 1));
    case opClass:
    case opNegClass:
    case opExtClass:
        return classRepeatWidth(p, exactly(1));
    case opBackRef:
        classRepeatWidth(p, exactly(1));
        return unbounded;
    case opEnd:
    case opAlt:
    case opKet:
    case opKetRepeatMax:
    case opKetRepeatMin:
    case opBracketNumber:
        return exactly(0);
    default:
        // Single characters and character types.
        return exactly(1);
    }
}

// The narrowest and widest of a group's alternatives.
Width groupWidth(const uint8_t *group)
{
    Width result{maxTrackedWidth + 1, 0};
    const uint8_t *alternative = group;
    do {
        const uint8_t *p = alternative == group ? firstAlternative(group) : alternative + 1 + regExpLinkSize;
        const uint8_t *end = alternative + get3ByteValue(alternative + 1);
        Width width;
        while (p < end && width.bounded())
            width.add(itemWidth(p));
        result.min = std::min(result.min, width.min);
        result.max = std::max(result.max, width.max);
        alternative = end;
    } while (*alternative == opAlt);
    return result;
}

// The code unit a literal item at p stands for, when it is one compared exactly.
bool literalUnit(const uint8_t *p, uint16_t &unit)
{
    if (*p == opAsciiChar) {
        unit = p[1];
        return true;
    }
    if (*p == opChar) {
        const uint8_t *operand = p + 1;
        unit = uint16_t(decodeUTF8(operand));
        return true;
    }
    return false;
}

} // namespace

bool regExpFindRequiredText(const uint8_t *code, RegExpRequiredText &text)
{
    text = RegExpRequiredText();
    Width before;
    const uint8_t *p = code;
    while (*p != opEnd && before.bounded()) {
        uint16_t unit;
        if (!literalUnit(p, unit)) {
            before.add(itemWidth(p));
            continue;
        }
        // A run of literals: the longest run with a bounded distance from the start is kept.
        Width runStart = before;
        RegExpRequiredText run;
        while (run.length < regExpMaxRequiredTextLength && literalUnit(p, unit)) {
            run.units[run.length++] = unit;
            p += regExpInstructionLength(p);
        }
        before.add(exactly(run.length));
        if (run.length > text.length) {
            text = run;
            text.minBefore = uint16_t(runStart.min);
            text.maxBefore = uint16_t(runStart.max);
        }
    }
    return text.length >= 2;
}
