// The backtracking matcher.
//
// Backtracking never uses the machine stack. Each point at which the program offers a choice pushes
// a Choice record holding everything needed to resume there: the code and subject positions, the
// open-group chain, and the heights of the capture trail and of the group-node arena. Failing pops
// back to the newest choice, undoes every capture written since it (the trail keeps the old
// values) and discards the group nodes made since it (nothing older refers to them). Open groups
// form a chain of nodes in the arena, each recording where its current iteration started, which is
// how an empty iteration is noticed and how a lookahead finds its way back. A budget of frames per
// attempt bounds the work.

#include "RegExpBytecode.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <unordered_map>

namespace {

// Frames allowed for one start position. The counter is tested after it is decremented, so 999,999
// frames are granted and the next one ends the search with JSRegExpErrorHitLimit.
const int frameBudget = 1000000;
// The look-ahead for the required character is made only when fewer units than this remain, which
// bounds the cost of one scan.
const int requiredCharWindow = 1000;
const int interruptInterval = 4096;
// Stands for a repeat without an upper limit. Counts in the program are two bytes wide and cannot
// reach it, but it must be tested for before a minimum is subtracted from a maximum.
const unsigned unbounded = 0xFFFFFFFFu;

// A stack of trivially copyable records: the first InlineCount live inline, more come from the heap.
template <typename T, unsigned InlineCount> class FrameStack {
    static_assert(std::is_trivially_copyable<T>::value, "frames are moved with memcpy");

public:
    FrameStack() = default;
    // m_data may point into the object's own inline array, so a memberwise copy would point into
    // the other object.
    FrameStack(const FrameStack &) = delete;
    FrameStack &operator=(const FrameStack &) = delete;
    ~FrameStack()
    {
        if (m_data != m_inline)
            std::free(m_data);
    }

    // Returns false when no memory can be had, leaving the contents as they were. Growing moves
    // the records, so a reference from top() or operator[] must not be used after a push.
    bool push(const T &value)
    {
        if (m_size == m_capacity && !grow())
            return false;
        m_data[m_size++] = value;
        return true;
    }
    T &top() { return m_data[m_size - 1]; }
    T &operator[](size_t index) { return m_data[index]; }
    void pop() { --m_size; }
    size_t size() const { return m_size; }
    bool empty() const { return !m_size; }
    // Meant for shrinking: the size must not exceed the current one, as slots above it hold no
    // record. The capacity stays, so later attempts reuse the memory.
    void truncate(size_t size) { m_size = size; }

private:
    // The new block is obtained before the old one is released, so a failed allocation loses
    // nothing.
    bool grow()
    {
        size_t capacity = m_capacity * 2;
        T *data = static_cast<T *>(std::malloc(capacity * sizeof(T)));
        if (!data)
            return false;
        std::memcpy(static_cast<void *>(data), m_data, m_size * sizeof(T));
        if (m_data != m_inline)
            std::free(m_data);
        m_data = data;
        m_capacity = capacity;
        return true;
    }

    T m_inline[InlineCount];
    T *m_data = m_inline;
    size_t m_size = 0;
    size_t m_capacity = InlineCount;
};

enum class ResumeKind : uint8_t {
    Continue,      // carry on at pc
    Alternative,   // try the alternative after the opAlt at pc
    AssertBarrier, // every alternative of the lookahead at pc failed
    Greedy,        // give back one more unit of a greedy single-unit repeat
    GreedyRef,     // give back one more copy of a greedy back-reference repeat
    Lazy,          // take one more unit of a lazy single-unit repeat
    LazyRef,       // take one more copy of a lazy back-reference repeat
};

// A snapshot of the matcher's state. The alternative, greedy and lazy kinds are updated in place
// by backtrack while they have more to offer, instead of being popped and pushed again.
struct Choice {
    // For an alternative this is the opAlt itself and for a barrier the lookahead's opcode; for
    // the other kinds it is the instruction to run next.
    const uint8_t *pc;
    const uint8_t *repeat; // the repeated instruction, for the lazy forms
    int position;
    // An index into the node arena, or -1 outside all groups. An index survives the arena moving
    // when it grows; a pointer would not.
    int chain;
    uint32_t trailHeight;
    uint32_t nodeHeight;
    int highestPair;
    int lowerBound; // greedy forms: the position after the minimum
    unsigned count; // lazy forms: copies taken beyond the minimum
    unsigned limit; // lazy forms: the most copies beyond the minimum; greedy back-reference: the copy length
    ResumeKind kind;
    bool overflowed;
};

// A node is not changed once pushed, and closing a group merely moves the chain to the parent. A
// choice made inside the group can therefore reopen it by restoring its chain index.
struct GroupNode {
    const uint8_t *bracket;
    int parent;
    int start;
    uint32_t choiceHeight; // lookaheads: the choice-stack height to cut back to when they end
};

struct TrailEntry {
    int index;
    int oldValue;
};

// A test of one code unit: the operand of a literal, negated-character, type or class repeat.
struct UnitTest {
    enum Kind : uint8_t { Char, NotChar, Type, Class, NegClass, ExtClass } kind;
    // The character to compare with, or the type opcode when kind is Type; classes leave it 0.
    unsigned c;
    // The case partner of a literal from 128 up, or -1. ASCII literals are compared through
    // toLower and leave it at -1.
    int otherCase;
    // The 32-byte bitmap of a plain class, or the flags byte that starts the data of an extended
    // class; null for the other kinds.
    const uint8_t *data;
};

// The default case takes whatever is not listed, so callers must pass an opcode from opNotDigit to
// opAnyButNewline.
bool matchesType(unsigned type, unsigned u)
{
    switch (type) {
    case opNotDigit:
        return !isASCIIDigitChar(u);
    case opDigit:
        return isASCIIDigitChar(u);
    case opNotSpace:
        return !isSpaceChar(u);
    case opSpace:
        return isSpaceChar(u);
    case opNotWordChar:
        return !isWordChar(u);
    case opWordChar:
        return isWordChar(u);
    default:
        return !isNewline(u); // opAnyButNewline
    }
}

// The unit must be below 256, since the bitmap has 32 bytes. Unit 48, the digit 0, is bit 0 of
// byte 6.
bool bitmapHas(const uint8_t *bitmap, unsigned u)
{
    return bitmap[u / 8] & (1u << (u & 7));
}

// One matcher serves all start positions of a search. Each run resets the attempt's state, while
// the capture ranges already worked out and the interrupt countdown carry over. Failure is
// reported in two ways: a false result with m_error at 0 means a mismatch and leads to
// backtracking, one with m_error set ends the search.
class Matcher {
public:
    // The vector size must be a multiple of three. With 9 entries the capture limit is 6, which
    // holds the pairs of groups 0 to 2, and entries 6 to 8 are scratch. An interrupt without a
    // callback counts as none.
    Matcher(const JSRegExp *compiled, const uint16_t *subject, int length, int *vector, int vectorSize,
            const JSRegExpInterrupt *interrupt)
        : m_interrupt(interrupt && interrupt->shouldStop ? interrupt : nullptr), m_code(compiled->code()),
          m_subject(subject), m_end(length), m_ignoreCase(compiled->options & RegExpOptionIgnoreCase),
          m_vector(vector), m_vectorSize(vectorSize), m_captureLimit(vectorSize / 3 * 2),
          m_hasCaptures(compiled->groupCount > 0)
    {
    }

    // Tries a match starting exactly at `start`: 1 matched, 0 did not, or a negative error code.
    int run(int start);

    // Counts one step of the search; false once the caller's interrupt asked to stop.
    bool step()
    {
        // The countdown runs across attempts, so many short attempts reach the callback just as
        // one long attempt does. Without an interrupt there is nothing to count.
        if (!m_interrupt || --m_stepsUntilInterrupt > 0)
            return true;
        m_stepsUntilInterrupt = interruptInterval;
        return !m_interrupt->shouldStop(m_interrupt->context);
    }

    // Meaningful only after run returned 1, as are the two accessors that follow.
    int matchEnd() const { return m_matchEnd; }
    int highestPair() const { return m_highestPair; }
    bool overflowed() const { return m_overflowed; }

private:
    // Whether the group's pair lies in the usable two thirds of the vector. With a limit of 6,
    // group 2 fits (4 < 6) and group 3 does not (6 < 6 fails).
    bool fits(unsigned group) const { return 2 * group < unsigned(m_captureLimit); }

    // Capture writes made while matching go through here, so that backtracking can undo them. The
    // old value is saved first: if the push fails, the slot is unchanged. The caller has to record
    // the error.
    bool setCapture(int index, int value)
    {
        if (!m_trail.push({index, m_vector[index]}))
            return false;
        m_vector[index] = value;
        return true;
    }

    // Records a new choice point from the current state; false when the budget or memory ran out.
    bool pushChoice(ResumeKind kind, const uint8_t *pc)
    {
        if (!startFrame())
            return false;
        Choice choice;
        choice.pc = pc;
        // The fields that depend on the kind start out neutral; the repeat functions fill them in
        // through m_choices.top() right after the push.
        choice.repeat = nullptr;
        choice.position = m_position;
        choice.chain = m_chain;
        choice.trailHeight = uint32_t(m_trail.size());
        choice.nodeHeight = uint32_t(m_nodes.size());
        choice.highestPair = m_highestPair;
        choice.lowerBound = 0;
        choice.count = 0;
        choice.limit = 0;
        choice.kind = kind;
        choice.overflowed = m_overflowed;
        if (!m_choices.push(choice))
            return fail(JSRegExpErrorNoMemory);
        return true;
    }

    // Charges one frame to the budget, for a new choice, an entered group or a choice that
    // backtrack reuses in place. Without the last of these, long give-back loops would go
    // uncounted.
    bool startFrame()
    {
        if (--m_budget <= 0)
            return fail(JSRegExpErrorHitLimit);
        if (!step())
            return fail(JSRegExpErrorInterrupted);
        return true;
    }

    // Returns false so that a caller can record an error and report failure in a single statement.
    bool fail(int code)
    {
        m_error = code;
        return false;
    }

    // Undoes the trail from newest to oldest, which matters when a slot was written twice: a slot
    // going from -1 to 5 to 9 leaves -1 and 5 on the trail, gets 5 back first and then -1. The
    // choice itself stays on the stack for backtrack to update or pop.
    void restore(const Choice &choice)
    {
        for (size_t i = m_trail.size(); i > choice.trailHeight; --i) {
            const TrailEntry &entry = m_trail[i - 1];
            m_vector[entry.index] = entry.oldValue;
        }
        m_trail.truncate(choice.trailHeight);
        m_nodes.truncate(choice.nodeHeight);
        m_position = choice.position;
        m_chain = choice.chain;
        m_highestPair = choice.highestPair;
        m_overflowed = choice.overflowed;
    }

    // Puts back every capture slot the attempt wrote, leaving them as they were before it.
    void undoAllCaptures()
    {
        // Restoring choices is not enough, because captures written before the first choice was
        // pushed belong to no choice. The search clears the slots once and relies on this between
        // attempts.
        for (size_t i = m_trail.size(); i > 0; --i) {
            const TrailEntry &entry = m_trail[i - 1];
            m_vector[entry.index] = entry.oldValue;
        }
        m_trail.truncate(0);
    }

public:
    bool testUnit(const UnitTest &test, unsigned u) const { return testUnitWith(test, u, m_ignoreCase); }

    // Takes the case option as an argument, so that the search for first units can use the same
    // test while a pattern is compiled and no matcher exists.
    static bool testUnitWith(const UnitTest &test, unsigned u, bool ignoreCase)
    {
        switch (test.kind) {
        case UnitTest::Char:
            if (u == test.c)
                return true;
            if (!ignoreCase)
                return false;
            // An ASCII literal matches ASCII units only: a letter such as U+017F does not match s
            // even if its case partner is S.
            if (test.c < 128)
                return u < 128 && RegExpTables::toLower(u) == RegExpTables::toLower(test.c);
            return test.otherCase >= 0 && u == unsigned(test.otherCase);
        case UnitTest::NotChar:
            // Case is ignored only when both sides are ASCII; otherwise the units are compared as
            // they are.
            if (ignoreCase && u < 128 && test.c < 128)
                return RegExpTables::toLower(u) != RegExpTables::toLower(test.c);
            return u != test.c;
        case UnitTest::Type:
            return matchesType(test.c, u);
        case UnitTest::Class:
            // In both plain class kinds a set bit means the unit matches, so the bitmap of a
            // negated class is not inverted here. The kinds differ in what happens from 256 up:
            // opClass rejects such units, opNegClass accepts them.
            return u < 256 && bitmapHas(test.data, u);
        case UnitTest::NegClass:
            return u >= 256 || bitmapHas(test.data, u);
        case UnitTest::ExtClass:
            return zelk_regx_xclass(u, test.data);
        }
        return false;
    }

    // The class at pc as a unit test; *next receives the instruction after it.
    static UnitTest classTest(const uint8_t *pc, const uint8_t **next)
    {
        UnitTest test;
        test.c = 0;
        test.otherCase = -1;
        if (*pc == opExtClass) {
            test.kind = UnitTest::ExtClass;
            // The data starts after the opcode and the three length bytes, and the length leads to
            // the next instruction. A plain class has a fixed size of 33 bytes: the opcode and 32
            // bytes of bitmap.
            test.data = pc + 4;
            *next = pc + get3ByteValue(pc + 1);
        } else {
            test.kind = *pc == opClass ? UnitTest::Class : UnitTest::NegClass;
            test.data = pc + 1;
            *next = pc + 33;
        }
        return test;
    }

    // Decodes a literal, negated-character or type repeat at pc. False for a malformed operand.
    static bool decodeSingleRepeat(const uint8_t *pc, UnitTest *test, unsigned *minimum, unsigned *maximum,
                                   bool *lazy, const uint8_t **next)
    {
        unsigned op = *pc;
        // Literal, negated-character and type repeats each have their own run of opcodes in the
        // same order of forms, so the distance from the family's first opcode gives the form.
        unsigned base = op >= opTypeStar ? opTypeStar : op >= opNotStar ? opNotStar : opStar;
        unsigned form = op - base;
        const uint8_t *p = pc + 1;
        unsigned count = 0;
        if (form >= 6) {
            count = get2ByteValue(p);
            p += 2;
        }
        if (form > 8)
            return false;
        static const unsigned minimums[9] = {0, 0, 1, 1, 0, 0, 0, 0, 0};
        static const unsigned maximums[9] = {unbounded, unbounded, unbounded, unbounded, 1, 1, 0, 0, 0};
        *lazy = form < 8 && (form & 1);
        *minimum = form == 8 ? count : minimums[form];
        *maximum = form >= 6 ? count : maximums[form];
        test->otherCase = -1;
        test->data = nullptr;
        if (base == opStar) {
            test->kind = UnitTest::Char;
            test->c = decodeUTF8(p);
            // The partner is looked up once here, not for each unit tested.
            if (test->c >= 128)
                test->otherCase = zelk_regx_ucp_othercase(test->c);
        } else if (base == opNotStar) {
            test->kind = UnitTest::NotChar;
            test->c = *p++;
        } else {
            test->kind = UnitTest::Type;
            test->c = *p++;
            // The operand byte selects a case in matchesType, whose default would accept a wrong
            // value as opAnyButNewline.
            if (test->c < opNotDigit || test->c > opAnyButNewline)
                return false;
        }
        *next = p;
        return true;
    }

    // Reads a class-repeat suffix at pc, if there is one.
    static bool decodeSuffix(const uint8_t *pc, unsigned *minimum, unsigned *maximum, bool *lazy,
                             const uint8_t **next)
    {
        // When there is no suffix the result is false and the outputs are left unset, so the
        // caller must treat the instruction as a single match. Lazy forms sit at odd distances
        // from opClassStar.
        unsigned op = *pc;
        if (op < opClassStar || op > opClassMinRange)
            return false;
        *lazy = (op - opClassStar) & 1;
        switch (op) {
        case opClassStar:
        case opClassMinStar:
            *minimum = 0;
            *maximum = unbounded;
            break;
        case opClassPlus:
        case opClassMinPlus:
            *minimum = 1;
            *maximum = unbounded;
            break;
        case opClassQuery:
        case opClassMinQuery:
            *minimum = 0;
            *maximum = 1;
            break;
        default: {
            *minimum = get2ByteValue(pc + 1);
            // A stored maximum of 0 means no limit: the pair 2, 0 reads as two or more. The suffix
            // takes 5 bytes, the opcode and two counts.
            unsigned maximumValue = get2ByteValue(pc + 3);
            *maximum = maximumValue ? maximumValue : unbounded;
            *next = pc + 5;
            return true;
        }
        }
        *next = pc + 1;
        return true;
    }

private:
    // Whether what the instruction at `follower` needs at a position can never hold after units
    // passing `test` were given back: the end of the input; a literal no unit passing `test` is;
    // or, after a character type, a unit of the complementary type.
    bool followerExcludes(const UnitTest &test, const uint8_t *follower) const
    {
        unsigned op = *follower;
        // Only followers that must take a unit count here: a type, or a type repeated at least
        // once. A starred type may match nothing and so excludes nothing.
        if (test.kind == UnitTest::Type && test.c != opAnyButNewline) {
            unsigned type = 0;
            if (op >= opNotDigit && op <= opWordChar)
                type = op;
            else if (op == opTypePlus || op == opTypeMinPlus)
                type = follower[1];
            // Complementary types are neighbouring opcodes, the first of them odd. Opcodes 5 and
            // 6, for instance, both give 3 after (n + 1) / 2, while 7 gives 4. Renumbering the
            // types must keep this pairing.
            if (type >= opNotDigit && type <= opWordChar && type != test.c &&
                (type + 1) / 2 == (test.c + 1) / 2)
                return true;
        }
        switch (op) {
        // Once a unit has been given back, the position is before the end, so the end test cannot
        // hold.
        case opInputEnd:
            return true;
        case opAsciiChar:
            return !testUnit(test, follower[1]);
        // The operand is the lower-case letter; clearing bit 0x20 gives the upper-case one. Both
        // must be impossible for the repeated unit.
        case opAsciiLetterNoCase:
            return !testUnit(test, follower[1]) && !testUnit(test, follower[1] & ~0x20u);
        case opChar:
        case opCharNoCase: {
            const uint8_t *p = follower + 1;
            unsigned c = decodeUTF8(p);
            if (testUnit(test, c))
                return false;
            int other = *follower == opCharNoCase ? zelk_regx_ucp_othercase(c) : -1;
            return other < 0 || !testUnit(test, unsigned(other));
        }
        // An unrecognised follower gets the cautious answer, which costs one choice record; a
        // wrong true would lose matches.
        default:
            return false;
        }
    }

    // The text of group `number` as (start, length); an unset group is empty.
    void groupText(unsigned number, int *start, int *length) const
    {
        *start = 0;
        *length = 0;
        // An unset group, or one beyond the vector, reads as empty text, so a reference to it
        // matches without consuming anything. The search enlarges the vector beforehand so that
        // groups named by back-references have room.
        if (!fits(number) || m_vector[2 * number] < 0)
            return;
        *start = m_vector[2 * number];
        *length = m_vector[2 * number + 1] - *start;
    }

    bool matchRef(int position, int start, int length) const
    {
        // Checked first, so that the loop cannot read past the end of the subject. Text of length
        // 0 passes and matches at once.
        if (m_end - position < length)
            return false;
        for (int i = 0; i < length; ++i) {
            unsigned g = m_subject[start + i];
            unsigned u = m_subject[position + i];
            if (u == g)
                continue;
            if (!m_ignoreCase)
                return false;
            int other = zelk_regx_ucp_othercase(g);
            if (other < 0 || u != unsigned(other))
                return false;
        }
        return true;
    }

    bool runSingleRepeat(const UnitTest &test, unsigned minimum, unsigned maximum, bool lazy,
                         const uint8_t *repeat, const uint8_t *next);
    bool runRefRepeat(const uint8_t *backRef, unsigned minimum, unsigned maximum, bool lazy,
                      const uint8_t *next);
    bool enterGroup();
    // The group numbers of the capturing brackets from `group` (itself included) to its end; first
    // above last when there are none.
    struct CaptureRange {
        unsigned first;
        unsigned last;
    };
    CaptureRange capturesOf(const uint8_t *group);
    bool unsetCaptures(const uint8_t *group);
    int closeGroup(); // 1 continue, 0 fail, -1 error
    bool backtrack(); // false when no choice is left or on error

    const JSRegExpInterrupt *m_interrupt;
    int m_stepsUntilInterrupt = interruptInterval;
    const uint8_t *m_code;
    const uint16_t *m_subject;
    int m_end;
    bool m_ignoreCase;
    int *m_vector;
    int m_vectorSize;
    int m_captureLimit;
    bool m_hasCaptures;
    // Filled the first time a group is entered and kept for the whole search. The program does not
    // change, so a range stays valid.
    std::unordered_map<const uint8_t *, CaptureRange> m_capturesOfGroup;
    struct RecentGroup {
        const uint8_t *group;
        CaptureRange range;
    };
    static constexpr size_t recentGroupCount = 8;
    // Cleared to null groups, which equal no real group, so an empty entry is a miss.
    RecentGroup m_recentGroups[recentGroupCount] = {};

    const uint8_t *m_pc = nullptr;
    int m_position = 0;
    // Index of the innermost open group's node, or -1.
    int m_chain = -1;
    // One more than the highest group closed so far; it starts at 1 for the whole match.
    int m_highestPair = 1;
    // Set when a group closes that has no room in the vector; the search then returns 0 instead of
    // a count.
    bool m_overflowed = false;
    int m_budget = 0;
    int m_error = 0;
    int m_matchEnd = 0;

    FrameStack<Choice, 16> m_choices;
    FrameStack<GroupNode, 16> m_nodes;
    FrameStack<TrailEntry, 32> m_trail;
};

bool Matcher::runSingleRepeat(const UnitTest &test, unsigned minimum, unsigned maximum, bool lazy,
                              const uint8_t *repeat, const uint8_t *next)
{
    // The position does not exceed the end here, so the unsigned difference is the number of units
    // left. Checking it once lets the loop index the subject freely.
    if (unsigned(m_end - m_position) < minimum)
        return false;
    for (unsigned i = 0; i < minimum; ++i) {
        if (!testUnit(test, m_subject[m_position + i]))
            return false;
    }
    m_position += int(minimum);
    m_pc = next;
    // An exact count leaves nothing to vary, so no choice is recorded.
    if (minimum == maximum)
        return true;
    unsigned extra = maximum == unbounded ? unbounded : maximum - minimum;
    if (lazy) {
        // Goes on with the minimum first. The choice remembers the repeated instruction, from
        // which backtrack decodes the test again when one more unit is needed.
        if (!pushChoice(ResumeKind::Lazy, next))
            return false;
        m_choices.top().repeat = repeat;
        m_choices.top().limit = extra;
        return true;
    }
    // The remaining length is compared before anything is added, so the sum cannot overflow. From
    // position 4 of 10 with 3 extra units the limit is 7; without a maximum it is 10.
    int limit =
        (extra == unbounded || unsigned(m_end - m_position) < extra) ? m_end : m_position + int(extra);
    int q = m_position;
    while (q < limit && testUnit(test, m_subject[q]))
        ++q;
    // If nothing was taken beyond the minimum there is nothing to give back, and matching goes on
    // without a choice.
    if (q > m_position) {
        int lower = m_position;
        m_position = q;
        // Giving units back only helps if what follows could match one of them.
        if (followerExcludes(test, next))
            return true;
        if (!pushChoice(ResumeKind::Greedy, next))
            return false;
        m_choices.top().lowerBound = lower;
    }
    return true;
}

bool Matcher::runRefRepeat(const uint8_t *backRef, unsigned minimum, unsigned maximum, bool lazy,
                           const uint8_t *next)
{
    int start, length;
    groupText(get2ByteValue(backRef + 1), &start, &length);
    m_pc = next;
    // With empty text, whatever number of copies the repeat asks for matches at once. Returning
    // here also keeps the loops and choices below from repeating without moving forward.
    if (!length)
        return true;
    for (unsigned i = 0; i < minimum; ++i) {
        if (!matchRef(m_position, start, length))
            return false;
        m_position += length;
    }
    if (minimum == maximum)
        return true;
    unsigned extra = maximum == unbounded ? unbounded : maximum - minimum;
    if (lazy) {
        if (!pushChoice(ResumeKind::LazyRef, next))
            return false;
        m_choices.top().repeat = backRef;
        m_choices.top().limit = extra;
        return true;
    }
    int lower = m_position;
    for (unsigned taken = 0; taken < extra && matchRef(m_position, start, length); ++taken)
        m_position += length;
    if (m_position > lower) {
        if (!pushChoice(ResumeKind::GreedyRef, next))
            return false;
        m_choices.top().lowerBound = lower;
        // The greedy form has no need of a copy limit once the copies are taken, so the field
        // holds the length of one copy, the step by which backtrack moves back.
        m_choices.top().limit = unsigned(length);
    }
    return true;
}

Matcher::CaptureRange Matcher::capturesOf(const uint8_t *group)
{
    // A repeat enters the same few groups over and over: a small cache keyed by the group's
    // position spares the map lookup.
    RecentGroup &recent = m_recentGroups[(reinterpret_cast<uintptr_t>(group) >> 2) % recentGroupCount];
    // Groups whose addresses fall in the same slot replace each other; comparing the full address
    // keeps a wrong range from being returned.
    if (recent.group == group)
        return recent.range;
    auto known = m_capturesOfGroup.find(group);
    if (known != m_capturesOfGroup.end()) {
        recent = {group, known->second};
        return known->second;
    }
    // First above last means no groups, so the loop in unsetCaptures does nothing.
    CaptureRange range = {1, 0};
    const uint8_t *end = groupKet(group);
    // The walk starts at the group itself, so its own number is included. The first bracket met
    // supplies the lower end, which relies on group numbers rising along the code.
    for (const uint8_t *p = group; p < end; p += regExpInstructionLength(p)) {
        if (!isCapturingBracket(*p))
            continue;
        unsigned number = bracketNumber(p);
        if (range.first > range.last)
            range.first = number;
        range.last = std::max(range.last, number);
    }
    m_capturesOfGroup.emplace(group, range);
    recent = {group, range};
    return range;
}

// Each time a group is entered, what its capturing groups captured before (in an earlier
// iteration of a repeat around it or of the group itself) is forgotten, so that a group the last
// iteration did not take part in reads as unset. The trail puts the values back on backtracking.
bool Matcher::unsetCaptures(const uint8_t *group)
{
    CaptureRange range = capturesOf(group);
    for (unsigned number = range.first; number <= range.last && fits(number); ++number) {
        int index = int(2 * number);
        // Slots that are already unset are skipped, so that repeats do not fill the trail with
        // entries that change nothing.
        if (m_vector[index] == -1 && m_vector[index + 1] == -1)
            continue;
        if (!setCapture(index, -1) || !setCapture(index + 1, -1))
            return fail(JSRegExpErrorNoMemory);
    }
    return true;
}

// The order of steps matters. Captures are cleared and the start is noted before the choice for
// the next alternative is pushed, so they stay that way when that alternative is tried. The node
// is pushed before it too, so the choice remembers the group as open.
bool Matcher::enterGroup()
{
    const uint8_t *group = m_pc;
    unsigned op = *group;
    if (!startFrame())
        return false;
    bool isAssertion = op == opAssert || op == opAssertNot;
    if (m_hasCaptures && !isAssertion && !unsetCaptures(group))
        return false;
    // Pushed before the choice of alternatives and so below it on the stack: backtracking reaches
    // it only when the alternatives are used up.
    if (isAssertion && !pushChoice(ResumeKind::AssertBarrier, group))
        return false;
    if (isCapturingBracket(op)) {
        unsigned number = bracketNumber(group);
        // The start slots count down from the end of the vector. With 9 entries, groups 1 and 2
        // use slots 8 and 7, which lie in the last third.
        if (fits(number) && !setCapture(m_vectorSize - int(number), m_position))
            return fail(JSRegExpErrorNoMemory);
    }
    GroupNode node;
    node.bracket = group;
    node.parent = m_chain;
    node.start = m_position;
    // For a lookahead the barrier just pushed is left out, so cutting back to this height removes
    // it as well: with 5 choices before, the barrier makes 6 and the height is 5.
    node.choiceHeight = uint32_t(m_choices.size() - (isAssertion ? 1 : 0));
    if (!m_nodes.push(node))
        return fail(JSRegExpErrorNoMemory);
    m_chain = int(m_nodes.size() - 1);
    // The link of the opening opcode leads to the second alternative or, in a group with just one,
    // to the closing opcode, in which case no choice is needed.
    const uint8_t *nextAlternative = group + get3ByteValue(group + 1);
    if (*nextAlternative == opAlt && !pushChoice(ResumeKind::Alternative, nextAlternative))
        return false;
    m_pc = firstAlternative(group);
    return true;
}

// Runs when an alternative has reached the closing opcode, whose link counts back to the opening
// one. The result decides between going on, backtracking and ending with an error.
int Matcher::closeGroup()
{
    const uint8_t *ket = m_pc;
    const uint8_t *group = ket - get3ByteValue(ket + 1);
    // The innermost open group must be the one this opcode closes; otherwise the program is not
    // properly nested.
    if (m_chain < 0 || m_nodes[size_t(m_chain)].bracket != group) {
        m_error = JSRegExpErrorInternal;
        return -1;
    }
    GroupNode node = m_nodes[size_t(m_chain)];
    const uint8_t *after = ket + 1 + regExpLinkSize;
    if (*group == opAssert) {
        // Dropping the choices made inside makes a lookahead final: once it has matched, it is not
        // tried another way. Its captures stay on the trail, so an older choice still undoes them.
        m_choices.truncate(node.choiceHeight);
        m_position = node.start;
        m_chain = node.parent;
        m_pc = after;
        return 1;
    }
    if (*group == opAssertNot) {
        // The body matched, so the negative lookahead fails. The barrier goes along with the inner
        // choices; otherwise backtracking would find it and take the lookahead as successful.
        m_choices.truncate(node.choiceHeight);
        return 0;
    }
    if (isCapturingBracket(*group)) {
        unsigned number = bracketNumber(group);
        if (fits(number)) {
            if (!setCapture(int(2 * number), node.start) || !setCapture(int(2 * number + 1), m_position)) {
                m_error = JSRegExpErrorNoMemory;
                return -1;
            }
            m_highestPair = std::max(m_highestPair, int(number) + 1);
        } else {
            m_overflowed = true;
        }
    }
    // The group is closed before a choice is pushed, so both ways out of a repeat start from the
    // enclosing group.
    m_chain = node.parent;
    // An iteration that consumed nothing ends the repeat. In (a*)* at a b the group matches empty
    // text and would otherwise be entered again at the same place without end.
    if (*ket == opKet || m_position == node.start) {
        m_pc = after;
        return 1;
    }
    // The greedy form runs the group again and keeps leaving it as the choice; the lazy form does
    // the reverse. Going back to the opening opcode makes a new node, so each iteration has its
    // own start.
    if (*ket == opKetRepeatMax) {
        if (!pushChoice(ResumeKind::Continue, after))
            return -1;
        m_pc = group;
    } else {
        if (!pushChoice(ResumeKind::Continue, group))
            return -1;
        m_pc = after;
    }
    return 1;
}

// Resumes at the newest choice that still has something to offer. Restoring comes first for all
// kinds, so each case starts from the state in which its choice was recorded or last updated.
bool Matcher::backtrack()
{
    for (;;) {
        if (m_choices.empty())
            return false;
        // The reference stays valid because nothing is pushed while it is in use.
        Choice &choice = m_choices.top();
        restore(choice);
        switch (choice.kind) {
        case ResumeKind::Continue:
            m_pc = choice.pc;
            m_choices.pop();
            return true;
        case ResumeKind::Alternative: {
            const uint8_t *alternative = choice.pc;
            const uint8_t *next = alternative + get3ByteValue(alternative + 1);
            // For a|b|c the choice first points at the opAlt before b. The first failure moves it
            // to the one before c and runs b; the second finds no further opAlt, pops the choice
            // and runs c.
            if (*next == opAlt) {
                if (!startFrame())
                    return false;
                choice.pc = next;
            } else {
                m_choices.pop();
            }
            m_pc = alternative + 1 + regExpLinkSize;
            return true;
        }
        case ResumeKind::AssertBarrier: {
            const uint8_t *assertion = choice.pc;
            m_choices.pop();
            // No alternative of the body matched, which is success for a negative lookahead.
            // Matching goes on behind it at the restored position, the one where the lookahead
            // began. A positive one fails, so the next older choice is tried.
            if (*assertion == opAssertNot) {
                m_pc = afterGroup(assertion);
                return true;
            }
            continue;
        }
        case ResumeKind::Greedy:
        case ResumeKind::GreedyRef: {
            int step = choice.kind == ResumeKind::Greedy ? 1 : int(choice.limit);
            int position = choice.position - step;
            m_pc = choice.pc;
            // The last position is run with the choice already popped, since nothing remains after
            // it. A single-unit repeat that took 3 units from position 0 resumes at 2, then 1, and
            // then 0 without the choice.
            if (position > choice.lowerBound) {
                if (!startFrame())
                    return false;
                choice.position = position;
            } else {
                m_choices.pop();
            }
            m_position = position;
            return true;
        }
        case ResumeKind::Lazy: {
            if (choice.count >= choice.limit || m_position >= m_end) {
                m_choices.pop();
                continue;
            }
            UnitTest test;
            unsigned minimum, maximum;
            bool lazy;
            const uint8_t *next;
            // The remembered instruction is a class or one of the single-unit repeats, and each
            // has its own decoder. The minimum was met when the choice was made, so just the test
            // is used.
            if (*choice.repeat >= opClass && *choice.repeat <= opExtClass)
                test = classTest(choice.repeat, &next);
            else
                decodeSingleRepeat(choice.repeat, &test, &minimum, &maximum, &lazy, &next);
            // If this unit does not pass, no longer repeat can match either, so the choice is
            // dropped for good.
            if (!testUnit(test, m_subject[m_position])) {
                m_choices.pop();
                continue;
            }
            if (!startFrame())
                return false;
            ++m_position;
            ++choice.count;
            // Saved so that the next failure tries the unit after this one. The captures are those
            // of the original choice, because restore ran first.
            choice.position = m_position;
            m_pc = choice.pc;
            return true;
        }
        case ResumeKind::LazyRef: {
            int start, length;
            // Captures are back to what they were when the choice was made, so this is the text
            // the repeat started with. It is not empty, as runRefRepeat makes no choice for empty
            // text.
            groupText(get2ByteValue(choice.repeat + 1), &start, &length);
            if (choice.count >= choice.limit || !matchRef(m_position, start, length)) {
                m_choices.pop();
                continue;
            }
            if (!startFrame())
                return false;
            m_position += length;
            ++choice.count;
            choice.position = m_position;
            m_pc = choice.pc;
            return true;
        }
        }
    }
}

int Matcher::run(int start)
{
    // Capture slots and the interrupt countdown are left alone: the caller clears the slots once,
    // and the countdown spans the whole search.
    m_choices.truncate(0);
    m_nodes.truncate(0);
    m_trail.truncate(0);
    m_pc = m_code;
    m_position = start;
    m_chain = -1;
    m_highestPair = 1;
    m_overflowed = false;
    m_budget = frameBudget;
    m_error = 0;

    // Each case sets m_pc and whether it matched. On a mismatch backtrack replaces both m_pc and
    // m_position, which is why cases may step the position forward without checking the result.
    for (;;) {
        const uint8_t *pc = m_pc;
        unsigned op = *pc;
        bool ok = true;
        switch (op) {
        case opEnd:
            m_matchEnd = m_position;
            return 1;
        case opWordBoundary:
        case opNotWordBoundary: {
            // Outside the subject counts as a non-word character, so at position 0 of ab the two
            // sides differ and there is a boundary.
            bool before = m_position > 0 && isWordChar(m_subject[m_position - 1]);
            bool after = m_position < m_end && isWordChar(m_subject[m_position]);
            ok = (before != after) == (op == opWordBoundary);
            m_pc = pc + 1;
            break;
        }
        case opNotDigit:
        case opDigit:
        case opNotSpace:
        case opSpace:
        case opNotWordChar:
        case opWordChar:
        case opAnyButNewline:
            ok = m_position < m_end && matchesType(op, m_subject[m_position]);
            ++m_position;
            m_pc = pc + 1;
            break;
        case opInputStart:
            // Compares with the start of the subject, not with the offset the search began at.
            ok = m_position == 0;
            m_pc = pc + 1;
            break;
        case opInputEnd:
            ok = m_position == m_end;
            m_pc = pc + 1;
            break;
        case opLineStart:
            // Looks at the unit before the position even when the search started there, so a start
            // offset just behind a newline is a line start.
            ok = m_position == 0 || isNewline(m_subject[m_position - 1]);
            m_pc = pc + 1;
            break;
        case opLineEnd:
            ok = m_position == m_end || isNewline(m_subject[m_position]);
            m_pc = pc + 1;
            break;
        case opChar:
        case opCharNoCase: {
            const uint8_t *p = pc + 1;
            unsigned c = decodeUTF8(p);
            m_pc = p;
            if (m_position >= m_end) {
                ok = false;
                break;
            }
            unsigned u = m_subject[m_position++];
            if (u != c) {
                int other = op == opCharNoCase ? zelk_regx_ucp_othercase(c) : -1;
                ok = other >= 0 && u == unsigned(other);
            }
            break;
        }
        case opAsciiChar:
            ok = m_position < m_end && m_subject[m_position] == pc[1];
            ++m_position;
            m_pc = pc + 2;
            break;
        case opAsciiLetterNoCase:
            // Works because the operand is a lower-case letter: K is 0x4B, and setting bit 0x20
            // gives 0x6B, which is k. A unit from 128 up keeps its higher bits and cannot equal
            // it.
            ok = m_position < m_end && (m_subject[m_position] | 0x20) == pc[1];
            ++m_position;
            m_pc = pc + 2;
            break;
        case opNotChar: {
            UnitTest test = {UnitTest::NotChar, pc[1], -1, nullptr};
            ok = m_position < m_end && testUnit(test, m_subject[m_position]);
            ++m_position;
            m_pc = pc + 2;
            break;
        }
        case opClass:
        case opNegClass:
        case opExtClass: {
            const uint8_t *next;
            UnitTest test = classTest(pc, &next);
            unsigned minimum, maximum;
            bool lazy;
            const uint8_t *afterSuffix;
            // A class and its repeat are two instructions, so the one behind the class has to be
            // looked at before a single unit is matched.
            if (decodeSuffix(next, &minimum, &maximum, &lazy, &afterSuffix)) {
                ok = runSingleRepeat(test, minimum, maximum, lazy, pc, afterSuffix);
            } else {
                ok = m_position < m_end && testUnit(test, m_subject[m_position]);
                ++m_position;
                m_pc = next;
            }
            break;
        }
        case opBackRef: {
            unsigned minimum, maximum;
            bool lazy;
            const uint8_t *afterSuffix;
            // The suffix, if present, follows the opcode and the two-byte group number.
            if (decodeSuffix(pc + 3, &minimum, &maximum, &lazy, &afterSuffix)) {
                ok = runRefRepeat(pc, minimum, maximum, lazy, afterSuffix);
            } else {
                int start, length;
                groupText(get2ByteValue(pc + 1), &start, &length);
                ok = matchRef(m_position, start, length);
                m_position += length;
                m_pc = pc + 3;
            }
            break;
        }
        case opAlt: {
            const uint8_t *p = pc;
            // Arriving here means the alternative before it has matched. The links are followed
            // past the remaining alternatives to the closing opcode.
            while (*p == opAlt)
                p += get3ByteValue(p + 1);
            m_pc = p;
            break;
        }
        case opKet:
        case opKetRepeatMax:
        case opKetRepeatMin: {
            int result = closeGroup();
            if (result < 0)
                return m_error ? m_error : JSRegExpErrorInternal;
            ok = result > 0;
            break;
        }
        case opAssert:
        case opAssertNot:
            ok = enterGroup();
            break;
        case opBraZero: {
            const uint8_t *group = pc + 1;
            // The greedy optional group is entered first, with skipping it as the choice;
            // opBraMinZero skips it first and keeps entering it as the choice.
            ok = pushChoice(ResumeKind::Continue, afterGroup(group));
            m_pc = group;
            break;
        }
        case opBraMinZero: {
            const uint8_t *group = pc + 1;
            ok = pushChoice(ResumeKind::Continue, group);
            m_pc = afterGroup(group);
            break;
        }
        // Carries data and nothing to match, so it is stepped over.
        case opBracketNumber:
            m_pc = pc + 3;
            break;
        default:
            if (op >= opStar && op <= opTypeExact) {
                UnitTest test;
                unsigned minimum, maximum;
                bool lazy;
                const uint8_t *next;
                if (!decodeSingleRepeat(pc, &test, &minimum, &maximum, &lazy, &next))
                    return JSRegExpErrorInternal;
                ok = runSingleRepeat(test, minimum, maximum, lazy, pc, next);
            } else if (op >= opBracket) {
                ok = enterGroup();
            } else {
                return JSRegExpErrorInternal; // a repeat suffix with nothing before it
            }
            break;
        }
        if (ok)
            continue;
        // An error must end the attempt before backtracking, which would otherwise go on searching
        // after the budget ran out or the caller asked to stop.
        if (m_error)
            return m_error;
        if (!backtrack()) {
            if (m_error)
                return m_error;
            undoAllCaptures();
            return 0;
        }
    }
}

// The code units that can begin a match, found once when the pattern is compiled. Units below 256
// are a bitmap; `high` stands for every unit from 256 up.
struct FirstUnitSet {
    // Belongs to the caller, who must clear it beforehand, because units are only ever added.
    uint8_t *bitmap;
    bool high;

    void add(unsigned u)
    {
        if (u < 256)
            bitmap[u / 8] |= uint8_t(1u << (u & 7));
        else
            high = true;
    }
};

// What a sequence of the program contributes to the set of first units.
enum class FirstUnits { Consumes, MayBeEmpty, Unknown };

// Works out a set that may be too large but must not miss a unit: the search skips every position
// whose unit is absent, so a missing one would lose matches. Wherever the code cannot tell, the
// answer is Unknown and the set is not to be used.
class FirstUnitFinder {
public:
    FirstUnitFinder(bool ignoreCase, FirstUnitSet *set) : m_ignoreCase(ignoreCase), m_set(set) {}

    // Walks the sequence from pc to the end of its alternative (or of the program), adding every unit
    // that can come first. Consumes: every match of the sequence starts with a unit in the set.
    FirstUnits sequence(const uint8_t *pc, unsigned depth)
    {
        // The walk recurses into groups, so nesting beyond the limit is given up on.
        if (depth > regExpMaxNesting + 2)
            return FirstUnits::Unknown;
        for (;;) {
            unsigned op = *pc;
            switch (op) {
            case opEnd:
            case opAlt:
            case opKet:
            case opKetRepeatMax:
            case opKetRepeatMin:
                return FirstUnits::MayBeEmpty;
            default:
                break;
            }
            // Assertions narrow what can match but take no unit. Ignoring them can only make the
            // set larger than needed.
            if (isSimpleAssertion(op)) {
                ++pc;
                continue;
            }
            switch (op) {
            case opNotDigit:
            case opDigit:
            case opNotSpace:
            case opSpace:
            case opNotWordChar:
            case opWordChar:
            case opAnyButNewline:
                addUnitTest({UnitTest::Type, op, -1, nullptr});
                return FirstUnits::Consumes;
            case opChar:
            case opCharNoCase: {
                const uint8_t *p = pc + 1;
                unsigned c = decodeUTF8(p);
                m_set->add(c);
                int other = op == opCharNoCase ? zelk_regx_ucp_othercase(c) : -1;
                if (other >= 0)
                    m_set->add(unsigned(other));
                return FirstUnits::Consumes;
            }
            case opAsciiChar:
                m_set->add(pc[1]);
                return FirstUnits::Consumes;
            case opAsciiLetterNoCase:
                m_set->add(pc[1]);
                m_set->add(pc[1] & ~0x20u);
                return FirstUnits::Consumes;
            case opNotChar:
                addUnitTest({UnitTest::NotChar, pc[1], -1, nullptr});
                return FirstUnits::Consumes;
            case opClass:
            case opNegClass:
            case opExtClass: {
                const uint8_t *next;
                UnitTest test = Matcher::classTest(pc, &next);
                addUnitTest(test);
                unsigned minimum, maximum;
                bool lazy;
                const uint8_t *afterSuffix;
                if (!Matcher::decodeSuffix(next, &minimum, &maximum, &lazy, &afterSuffix))
                    return FirstUnits::Consumes;
                if (minimum > 0)
                    return FirstUnits::Consumes;
                // The class may match nothing, so what follows can come first too: [ab]*c yields
                // a, b and c.
                pc = afterSuffix;
                continue;
            }
            case opAssert:
            case opAssertNot:
                // Lookaheads consume nothing: what follows them must still match here.
                pc = afterGroup(pc);
                continue;
            case opBraZero:
            case opBraMinZero: {
                const uint8_t *group = pc + 1;
                // The group may be skipped, so even if it consumes a unit the walk goes on behind
                // it.
                if (group_(group, depth) == FirstUnits::Unknown)
                    return FirstUnits::Unknown;
                pc = afterGroup(group);
                continue;
            }
            case opBracketNumber:
                pc += 3;
                continue;
            default:
                if (op >= opStar && op <= opTypeExact) {
                    UnitTest test;
                    unsigned minimum, maximum;
                    bool lazy;
                    const uint8_t *next;
                    if (!Matcher::decodeSingleRepeat(pc, &test, &minimum, &maximum, &lazy, &next))
                        return FirstUnits::Unknown;
                    // A repeat of at most 0 takes no unit and so adds none.
                    if (maximum > 0)
                        addUnitTest(test);
                    if (minimum > 0)
                        return FirstUnits::Consumes;
                    pc = next;
                    continue;
                }
                if (op >= opBracket) {
                    FirstUnits group = group_(pc, depth);
                    // If each alternative consumes, nothing behind the group can come first; only
                    // a group that may be empty lets the walk continue.
                    if (group != FirstUnits::MayBeEmpty)
                        return group;
                    pc = afterGroup(pc);
                    continue;
                }
                return FirstUnits::Unknown; // back-references and anything unexpected
            }
        }
    }

private:
    // Every alternative of the group at `group`.
    FirstUnits group_(const uint8_t *group, unsigned depth)
    {
        // One alternative that may be empty is enough to make the group so: a|b* adds a and b but
        // reports MayBeEmpty.
        FirstUnits result = FirstUnits::Consumes;
        const uint8_t *alternative = firstAlternative(group);
        const uint8_t *link = group;
        for (;;) {
            FirstUnits one = sequence(alternative, depth + 1);
            if (one == FirstUnits::Unknown)
                return one;
            if (one == FirstUnits::MayBeEmpty)
                result = one;
            // The links lead from the opening opcode through each opAlt to the closing opcode,
            // where the loop stops; that one's own link points backwards and is not followed.
            link += get3ByteValue(link + 1);
            if (*link != opAlt)
                return result;
            alternative = link + 1 + regExpLinkSize;
        }
    }

    void addUnitTest(const UnitTest &test)
    {
        for (unsigned u = 0; u < 256; ++u) {
            if (Matcher::testUnitWith(test, u, m_ignoreCase))
                m_set->add(u);
        }
        // Units from 256 up are not tested one by one; the kind of test decides for all of them. A
        // needless true merely makes the search stop at more positions.
        bool high;
        switch (test.kind) {
        case UnitTest::Char:
            high = test.c >= 128;
            break; // it or its case partner may be 256 up
        case UnitTest::Type:
            // Digits and word characters lie below 256, so these two types match nothing above;
            // their complements and the remaining types can.
            high = test.c != opDigit && test.c != opWordChar;
            break;
        case UnitTest::Class:
            high = false;
            break;
        default:
            high = true;
            break;
        }
        if (high)
            m_set->high = true;
    }

    bool m_ignoreCase;
    FirstUnitSet *m_set;
};

// Frees a temporary vector on whichever path the search returns, and leaves the caller's own
// vector alone.
struct ResultVector {
    int *data = nullptr;
    bool owned = false;
    ~ResultVector()
    {
        if (owned)
            delete[] data;
    }
};

} // namespace

// On false the bitmap may be partly filled and must not be used. It has to hold
// JSRegExp::firstUnitsSize bytes.
bool regExpFindFirstUnits(const uint8_t *code, bool ignoreCase, uint8_t *bitmap, bool *high)
{
    std::memset(bitmap, 0, JSRegExp::firstUnitsSize);
    FirstUnitSet set = {bitmap, false};
    FirstUnitFinder finder(ignoreCase, &set);
    bool found = finder.sequence(code, 0) == FirstUnits::Consumes;
    *high = set.high;
    return found;
}

// Prepares the vector, picks the cheapest way the program allows to find start positions, and runs
// the matcher at each of them in increasing order until one matches. The shortcuts only skip
// positions where no match can start.
int jsRegExpExecuteWithFlags(const JSRegExp *compiled, const uint16_t *subject, int length, int startOffset,
                             int *resultVector, int resultVectorLength, unsigned flags,
                             const JSRegExpInterrupt *interrupt)
{
    if (!compiled || length < 0 || (!subject && length))
        return JSRegExpErrorInternal;
    // An offset equal to the length is allowed, since an empty match is possible there.
    if (startOffset < 0 || startOffset > length)
        return JSRegExpErrorNoMatch;
    if (!resultVector || resultVectorLength < 0)
        resultVectorLength = 0;

    int vectorSize = resultVectorLength - resultVectorLength % 3;
    ResultVector vector;
    vector.data = resultVector;
    // Back-references read captures while matching, so the groups they name need room even when
    // the caller's vector has none. With 9 entries and a reference to group 4, 4 >= 3 leads to a
    // temporary vector of (4 + 1) * 3 = 15.
    if (compiled->topBackref > 0 && compiled->topBackref >= vectorSize / 3) {
        vectorSize = (compiled->topBackref + 1) * 3;
        vector.data = new (std::nothrow) int[size_t(vectorSize)];
        if (!vector.data)
            return JSRegExpErrorNoMemory;
        vector.owned = true;
    }
    const int captureLimit = vectorSize / 3 * 2;
    const int resetCount = std::min(2 * (compiled->groupCount + 1), vectorSize);
    for (int group = 1; group <= compiled->groupCount && 2 * group < captureLimit; ++group)
        vector.data[vectorSize - group] = -1;

    const bool shortcuts = !(flags & JSRegExpExecuteNoStartShortcuts);
    const uint32_t options = compiled->options;
    const bool anchored = shortcuts && (options & RegExpOptionAnchored);
    const bool useFirstChar = shortcuts && (options & RegExpOptionFirstCharSet);
    const bool useLineStart = shortcuts && (options & RegExpOptionFirstIsLineStart);
    const bool useRequiredChar = shortcuts && (options & RegExpOptionRequiredCharSet);
    const bool firstIgnoresCase = compiled->firstChar & RegExpCharIgnoresCase;
    const unsigned firstChar =
        firstIgnoresCase ? RegExpTables::toLower(compiled->firstChar & 0xFF) : compiled->firstChar & 0xFF;
    const unsigned requiredChar = compiled->requiredChar & 0xFF;
    // Without the ignore-case flag the partner is the character itself, so one loop with two
    // comparisons serves both cases.
    const unsigned requiredPartner = (compiled->requiredChar & RegExpCharIgnoresCase)
                                         ? RegExpTables::flipCase(requiredChar)
                                         : requiredChar;

    const bool useFirstUnits = shortcuts && (options & RegExpOptionFirstUnitSet);
    const uint8_t *firstUnits = compiled->firstUnits();
    const bool firstUnitsHigh = options & RegExpOptionFirstUnitsHigh;

    // Remembering a group's captures inserts into a map, which can throw when memory runs out; the
    // exception is turned into an error code here.
    try {
        Matcher matcher(compiled, subject, length, vector.data, vectorSize, interrupt);
        // The answer for a match found at `matchStart`.
        auto matched = [&](int matchStart) {
            int result = matcher.overflowed() ? 0 : matcher.highestPair();
            if (vector.owned) {
                // The temporary vector can hold more than the caller's, so just the part that fits
                // is copied. If 4 pairs were set, 8 entries are needed, and a shorter caller's
                // vector makes the result 0. Entries 0 and 1 are filled in below.
                int copied = std::min(resultVectorLength, vectorSize);
                for (int i = 2; i < copied; ++i)
                    resultVector[i] = vector.data[i];
                if (2 * matcher.highestPair() > resultVectorLength)
                    result = 0;
            }
            if (resultVectorLength < 2) {
                result = 0;
            } else {
                resultVector[0] = matchStart;
                resultVector[1] = matcher.matchEnd();
            }
            return result;
        };
        // A failed attempt puts back every slot it wrote, so the slots are cleared once.
        for (int i = 0; i < resetCount; ++i)
            vector.data[i] = -1;
        if (shortcuts && !anchored && (options & RegExpOptionRequiredText)) {
            // Only the positions from minBefore to maxBefore units before an occurrence of the
            // text can start a match; they are tried in increasing order, each once.
            const RegExpRequiredText &text = *compiled->requiredText();
            const uint16_t *textEnd = text.units + text.length;
            int nextStart = startOffset;
            // The bound is the last start from which the text still fits: with 10 units, a text of
            // 3 and minBefore 2 it is 5, since 5 + 2 + 3 = 10.
            while (nextStart <= length - text.length - text.minBefore) {
                const uint16_t *found =
                    std::search(subject + nextStart + text.minBefore, subject + length, text.units, textEnd);
                if (found == subject + length)
                    break;
                int at = int(found - subject);
                int lastStart = at - text.minBefore;
                // With minBefore 1, maxBefore 3 and the text found at 8, the starts 5 to 7 are
                // tried. The next search then begins at 8 + 1, behind this occurrence, and taking
                // the larger bound avoids trying a start twice.
                for (int p = std::max(nextStart, at - text.maxBefore); p <= lastStart; ++p) {
                    int attempt = matcher.run(p);
                    if (attempt < 0)
                        return attempt;
                    if (attempt > 0)
                        return matched(p);
                }
                nextStart = lastStart + 1;
            }
            return JSRegExpErrorNoMatch;
        }
        // One before the first start, so that the first check looks for the character.
        int requiredFoundAt = startOffset - 1;
        for (int p = startOffset;; ++p) {
            if (useFirstChar) {
                if (firstIgnoresCase) {
                    // A unit from 128 up ends the skipping and is simply tried, so toLower is
                    // called only for ASCII units.
                    while (p < length && subject[p] < 128 && RegExpTables::toLower(subject[p]) != firstChar)
                        ++p;
                } else {
                    while (p < length && subject[p] != firstChar)
                        ++p;
                }
            } else if (useLineStart && p > startOffset) {
                while (p < length && !isNewline(subject[p - 1]))
                    ++p;
            } else if (useFirstUnits) {
                while (p < length &&
                       (subject[p] < 256 ? !bitmapHas(firstUnits, subject[p]) : !firstUnitsHigh))
                    ++p;
                // These programs need a unit to start with, so there is no empty match to look for
                // at the end.
                if (p >= length)
                    break;
            }
            // An occurrence at 20 serves every start up to 20, so the scan is repeated only once
            // the start has passed it. If none is left, no later start can match either.
            if (useRequiredChar && length - p < requiredCharWindow && p > requiredFoundAt) {
                int q = p;
                while (q < length && subject[q] != requiredChar && subject[q] != requiredPartner)
                    ++q;
                if (q >= length)
                    break;
                requiredFoundAt = q;
            }
            if (!matcher.step())
                return JSRegExpErrorInterrupted;
            int attempt = matcher.run(p);
            if (attempt < 0)
                return attempt;
            if (attempt > 0)
                return matched(p);
            // Tested after the attempt, so that the position at the very end gets its try. An
            // anchored program is tried at one position only.
            if (anchored || p >= length)
                break;
        }
    } catch (const std::bad_alloc &) {
        return JSRegExpErrorNoMemory;
    }
    return JSRegExpErrorNoMatch;
}

int jsRegExpExecute(const JSRegExp *compiled, const uint16_t *subject, int length, int startOffset,
                    int *resultVector, int resultVectorLength)
{
    return jsRegExpExecuteWithFlags(compiled, subject, length, startOffset, resultVector, resultVectorLength,
                                    JSRegExpExecuteDefault);
}
