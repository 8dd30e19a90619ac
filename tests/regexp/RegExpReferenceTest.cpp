// Random patterns are built as small syntax trees, written out as pattern text, and matched both by
// the engine and by a direct recursive interpreter of the tree written here. The interpreter states
// the matching rules plainly: ordered alternatives, greedy and lazy repeats, captures kept across
// iterations, a repeat of a group without an upper bound stops after an iteration that matched
// nothing, lookaheads that are never re-entered once they succeed, and case partners for ignore case.

#include "RegExpBytecode.h"
#include "RegExpTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace RegExpTest;

namespace {

// A linear congruential generator: one seed gives the same patterns, flags and subjects on every
// run. Every choice draws from this one sequence, so an added or moved draw changes all cases
// after it.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    unsigned below(unsigned bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the result comes from
        // the upper 31 bits. A bound of zero would divide by zero.
        return unsigned(m_state >> 33) % bound;
    }

private:
    uint64_t m_state;
};

// The largest unsigned value, so the repeat loops can test count < maximum without a special case
// for no upper bound.
const unsigned infinite = ~0u;

struct Node {
    enum Kind { Char, Class, Type, Anchor, BackRef, Group, Look } kind = Char;
    unsigned c = 0; // Char: the unit; Type/Anchor: the opcode; BackRef: the group
    std::vector<std::pair<unsigned, unsigned>> ranges; // Class members
    std::vector<unsigned> classTypes;                  // Class members written as \d, \s or \W
    bool negated = false;                              // Class: [^...]; Look: (?!...)
    bool capturing = false;                            // Group
    unsigned number = 0;                               // Group: its number when capturing
    std::vector<std::vector<Node>> alternatives;       // Group, Look
    // Anchors and the top-level alternation never go through quantify and keep these defaults,
    // which mean exactly one match.
    unsigned minimum = 1, maximum = 1;
    bool lazy = false;
    std::u16string text; // the atom as written
};

struct TreeBuilder {
    Random &random;
    unsigned groups = 0;

    Node atom()
    {
        Node node;
        switch (random.below(5)) {
        case 0: {
            static const std::pair<char16_t, const char16_t *> chars[] = {
                {u'a', u"a"},    {u'b', u"b"},       {u'A', u"A"},       {u'c', u"c"},
                {u'\n', u"\\n"}, {0xE9, u"\\u00e9"}, {0xC9, u"\\u00c9"}, {u' ', u" "},
            };
            const auto &pick = chars[random.below(8)];
            node.kind = Node::Char;
            node.c = pick.first;
            node.text = pick.second;
            break;
        }
        case 1: {
            struct ClassPick {
                const char16_t *text;
                bool negated;
                std::vector<std::pair<unsigned, unsigned>> ranges;
                std::vector<unsigned> types;
            };
            // Each row gives a class twice, as text for the engine and as members for the
            // interpreter; the two must agree. For [^\W] the member is opNotWordChar and negated
            // is set, so the row accepts exactly the word characters.
            static const ClassPick classes[] = {
                {u"[ab]", false, {{'a', 'b'}}, {}},
                {u"[^a]", true, {{'a', 'a'}}, {}},
                {u"[a-c\\n]", false, {{'a', 'c'}, {'\n', '\n'}}, {}},
                {u"[\\u00e0-\\u00ff]", false, {{0xE0, 0xFF}}, {}},
                {u"[^\\u00e9b]", true, {{0xE9, 0xE9}, {'b', 'b'}}, {}},
                {u"[A\\u00c9]", false, {{'A', 'A'}, {0xC9, 0xC9}}, {}},
                {u"[b]", false, {{'b', 'b'}}, {}},
                {u"[\\d\\u0100]", false, {{0x100, 0x100}}, {opDigit}},
                {u"[^\\W]", true, {}, {opNotWordChar}},
                {u"[\\s\\u00e9]", false, {{0xE9, 0xE9}}, {opSpace}},
            };
            const ClassPick &pick = classes[random.below(sizeof classes / sizeof classes[0])];
            node.kind = Node::Class;
            node.negated = pick.negated;
            node.ranges = pick.ranges;
            node.classTypes = pick.types;
            node.text = pick.text;
            break;
        }
        case 2: {
            static const std::pair<unsigned, const char16_t *> types[] = {
                {opAnyButNewline, u"."}, {opWordChar, u"\\w"}, {opNotWordChar, u"\\W"},
                {opSpace, u"\\s"},       {opNotSpace, u"\\S"}, {opDigit, u"\\d"},
            };
            const auto &pick = types[random.below(6)];
            node.kind = Node::Type;
            node.c = pick.first;
            node.text = pick.second;
            break;
        }
        case 3: {
            static const std::pair<unsigned, const char16_t *> anchors[] = {
                {opInputStart, u"^"},
                {opInputEnd, u"$"},
                {opWordBoundary, u"\\b"},
                {opNotWordBoundary, u"\\B"},
            };
            const auto &pick = anchors[random.below(4)];
            node.kind = Node::Anchor;
            node.c = pick.first;
            node.text = pick.second;
            return node; // never repeated
        }
        default:
            node.kind = Node::BackRef;
            // The number is chosen before the group count is known, so the group may come later in
            // the pattern, enclose this reference or not exist at all. resolveBackRefs settles the
            // last case.
            node.c = 1 + random.below(2);
            node.text = node.c == 1 ? u"\\1" : u"\\2";
            break;
        }
        quantify(node);
        return node;
    }

    void quantify(Node &node)
    {
        struct Quantifier {
            const char16_t *text;
            unsigned minimum, maximum;
            bool lazy;
        };
        static const Quantifier quantifiers[] = {
            {u"", 1, 1, false},         {u"", 1, 1, false},      {u"*", 0, infinite, false},
            {u"+", 1, infinite, false}, {u"?", 0, 1, false},     {u"*?", 0, infinite, true},
            {u"+?", 1, infinite, true}, {u"??", 0, 1, true},     {u"{2}", 2, 2, false},
            {u"{1,3}", 1, 3, false},    {u"{0,2}?", 0, 2, true}, {u"{2,}", 2, infinite, false},
            {u"{0}", 0, 0, false},      {u"{1,3}?", 1, 3, true}, {u"{2,}?", 2, infinite, true},
        };
        const Quantifier &pick = quantifiers[random.below(sizeof quantifiers / sizeof quantifiers[0])];
        node.minimum = pick.minimum;
        node.maximum = pick.maximum;
        node.lazy = pick.lazy;
        node.text += pick.text;
    }

    std::vector<Node> sequence(unsigned depth)
    {
        std::vector<Node> items;
        unsigned count = random.below(4);
        for (unsigned i = 0; i < count; ++i) {
            // Only depths 0 to 2 may open a group, so the recursion ends at depth 3 with plain
            // atoms.
            if (depth < 3 && random.below(4) == 0) {
                Node node;
                // The value 0 is a capturing group, 1 a non-capturing one, 2 a lookahead and 3 a
                // negated lookahead; openers below uses the same order.
                unsigned kind = random.below(4);
                node.kind = kind < 2 ? Node::Group : Node::Look;
                node.capturing = kind == 0;
                node.negated = kind == 3;
                // The number is taken before the body is built, so groups are numbered by their
                // opening parentheses: in ((a)b) the outer one is 1 and the inner one 2.
                if (node.capturing)
                    node.number = ++groups;
                unsigned alternatives = 1 + random.below(2);
                for (unsigned a = 0; a < alternatives; ++a)
                    node.alternatives.push_back(sequence(depth + 1));
                std::u16string body;
                for (unsigned a = 0; a < alternatives; ++a) {
                    if (a)
                        body += u"|";
                    body += render(node.alternatives[a]);
                }
                static const char16_t *const openers[] = {u"(", u"(?:", u"(?=", u"(?!"};
                node.text = openers[kind] + body + u")";
                quantify(node);
                items.push_back(node);
            } else {
                items.push_back(atom());
            }
        }
        return items;
    }

    static std::u16string render(const std::vector<Node> &items)
    {
        std::u16string out;
        for (const Node &node : items)
            out += node.text;
        return out;
    }
};

// A back-reference to a group that does not exist is an octal escape: \1 and \2 are the units 1 and 2.
void resolveBackRefs(std::vector<Node> &items, unsigned groups)
{
    // Needs the group count of the finished tree, since a \2 may stand before the second group.
    // Changing the kind is enough: c already holds 1 or 2, the unit to match, and the text and
    // repeat stay as they are.
    for (Node &node : items) {
        if (node.kind == Node::BackRef && node.c > groups)
            node.kind = Node::Char;
        for (auto &alternative : node.alternatives)
            resolveBackRefs(alternative, groups);
    }
}

// A backtracking matcher in continuation style. Each matching method gets a position and a
// continuation for everything that follows; it tries its choices in priority order and calls the
// continuation with the end position of each. True means the rest matched as well, false means the
// next choice is tried. Captures are set before the continuation runs and put back when it fails.
class Reference {
public:
    Reference(const std::u16string &subject, bool ignoreCase, bool multiline, unsigned groups)
        : m_subject(subject), m_ignoreCase(ignoreCase), m_multiline(multiline),
          m_captures(2 * (groups + 1), -1)
    {
    }

    typedef std::function<bool(int)> Continuation;

    // The leftmost match from `start` as "start:whole|group..." like describeMatch, "no match", or
    // "too long" when the search took too many steps to be worth comparing.
    std::string search(const std::vector<Node> &pattern, int start)
    {
        for (int p = start; p <= int(m_subject.size()); ++p) {
            std::fill(m_captures.begin(), m_captures.end(), -1);
            int end = -1;
            // The last continuation accepts the first end it is offered, so the order of choices
            // decides the match, not its length.
            bool matched = sequence(pattern, 0, p, [&](int q) {
                end = q;
                return true;
            });
            // Tested before matched, because running out of steps makes a branch return false, and
            // a negated lookahead would turn that into a success.
            if (m_steps > 200000)
                return "too long";
            if (matched) {
                m_captures[0] = p;
                m_captures[1] = end;
                std::string out = std::to_string(p) + ":";
                for (size_t i = 0; i < m_captures.size() / 2; ++i) {
                    if (i)
                        out += '|';
                    if (m_captures[2 * i] < 0)
                        out += "<u>";
                    else
                        out += narrow(m_subject.substr(size_t(m_captures[2 * i]),
                                                       size_t(m_captures[2 * i + 1] - m_captures[2 * i])));
                }
                return out;
            }
        }
        return "no match";
    }

private:
    static bool isWord(unsigned c) { return isWordChar(c); }

    unsigned partner(unsigned c) const
    {
        if (c < 128)
            return RegExpTables::flipCase(c);
        int other = zelk_regx_ucp_othercase(c);
        return other < 0 ? c : unsigned(other);
    }

    bool unitMatches(const Node &node, unsigned u) const
    {
        switch (node.kind) {
        case Node::Char:
            return u == node.c || (m_ignoreCase && u == partner(node.c));
        case Node::Class: {
            bool member = false;
            for (const auto &range : node.ranges) {
                for (unsigned m = range.first; m <= range.second && !member; ++m)
                    member = u == m || (m_ignoreCase && u == partner(m));
            }
            // Class escapes are ASCII-only: [\s] has no U+00A0.
            for (unsigned type : node.classTypes) {
                if (type == opDigit)
                    member |= u >= '0' && u <= '9';
                else if (type == opSpace)
                    member |= u < 128 && isSpaceChar(u);
                else
                    member |= !isWordChar(u);
            }
            // Negation comes last, after case partners and class escapes. With [^a] and ignore
            // case, 'A' is first a member through 'a' and is then refused.
            return member != node.negated;
        }
        case Node::Type:
            switch (node.c) {
            case opAnyButNewline:
                return !isNewline(u);
            case opWordChar:
                return isWordChar(u);
            case opNotWordChar:
                return !isWordChar(u);
            case opSpace:
                return isSpaceChar(u);
            case opNotSpace:
                return !isSpaceChar(u);
            default:
                return u >= '0' && u <= '9';
            }
        default:
            return false;
        }
    }

    bool anchorHolds(unsigned anchor, int p) const
    {
        int end = int(m_subject.size());
        switch (anchor) {
        case opInputStart:
            return p == 0 || (m_multiline && isNewline(m_subject[size_t(p - 1)]));
        case opInputEnd:
            return p == end || (m_multiline && isNewline(m_subject[size_t(p)]));
        default: {
            bool before = p > 0 && isWord(m_subject[size_t(p - 1)]);
            bool after = p < end && isWord(m_subject[size_t(p)]);
            // Places outside the subject count as non-word. On "a" at position 0, before is false
            // and after is true: the sides differ, so \b holds and \B fails.
            return (before != after) == (anchor == opWordBoundary);
        }
        }
    }

    // Compares one copy of the group's text at p. The length is stored before any check can fail,
    // so a caller may use it even when the answer is false. An unset group has length 0 and
    // matches.
    bool refMatches(unsigned group, int p, int *length) const
    {
        int start = m_captures[2 * group];
        *length = start < 0 ? 0 : m_captures[2 * group + 1] - start;
        if (int(m_subject.size()) - p < *length)
            return false;
        for (int i = 0; i < *length; ++i) {
            unsigned g = m_subject[size_t(start + i)], u = m_subject[size_t(p + i)];
            if (u != g && !(m_ignoreCase && zelk_regx_ucp_othercase(g) == int(u)))
                return false;
        }
        return true;
    }

    bool sequence(const std::vector<Node> &items, size_t index, int p, const Continuation &k)
    {
        // Once the count passes the limit, each later call here fails at once, which unwinds the
        // recursion.
        if (++m_steps > 200000)
            return false;
        if (index == items.size())
            return k(p);
        // The lambda refers to this call's arguments, so it must not be kept or called after
        // item() returns.
        return item(items[index], p, [&](int q) { return sequence(items, index + 1, q, k); });
    }

    // One pass through a group's alternatives, closing its capture at the end.
    bool groupOnce(const Node &node, int p, const Continuation &k)
    {
        for (const auto &alternative : node.alternatives) {
            bool matched = sequence(alternative, 0, p, [&](int q) {
                if (!node.capturing)
                    return k(q);
                // The old pair stays in place while the body is matched, so a back-reference
                // inside the group sees the previous iteration. It is replaced before k runs, so
                // later items see the new one, and is put back if they fail.
                int oldStart = m_captures[2 * node.number], oldEnd = m_captures[2 * node.number + 1];
                m_captures[2 * node.number] = p;
                m_captures[2 * node.number + 1] = q;
                if (k(q))
                    return true;
                m_captures[2 * node.number] = oldStart;
                m_captures[2 * node.number + 1] = oldEnd;
                return false;
            });
            if (matched)
                return true;
        }
        return false;
    }

    // Iterations of an unbounded group repeat: an iteration that consumed nothing ends the repeat.
    bool groupLoop(const Node &node, int p, const Continuation &k)
    {
        // At least one iteration is always run; a caller that allows none has to try k(p) itself.
        return groupOnce(node, p, [&](int q) {
            // Without this test a body that can match empty would recurse without end. For (?:|a)*
            // at position 0 of "a" the empty alternative comes first, q equals p, and the rest is
            // tried at 0 before the a is.
            if (q == p)
                return k(q);
            if (node.lazy)
                return k(q) || groupLoop(node, q, k);
            return groupLoop(node, q, k) || k(q);
        });
    }

    // `remaining` optional iterations of a bounded group repeat.
    bool groupOptional(const Node &node, unsigned remaining, int p, const Continuation &k)
    {
        if (!remaining)
            return k(p);
        auto more = [&](int q) { return groupOptional(node, remaining - 1, q, k); };
        if (node.lazy)
            return k(p) || groupOnce(node, p, more);
        return groupOnce(node, p, more) || k(p);
    }

    // count is the number of iterations done. {1,3} runs one here and leaves two to groupOptional.
    // {2,} runs one, then count + 1 equals 2 and groupLoop takes over, so its second copy already
    // follows the empty-iteration rule.
    bool groupMandatory(const Node &node, unsigned count, int p, const Continuation &k)
    {
        if (count + 1 == node.minimum && node.maximum == infinite)
            return groupLoopAfterLastMandatory(node, p, k);
        if (count == node.minimum) {
            // Since groupLoop runs at least once, the choice of no iteration is added here, before
            // the loop when lazy and after it when greedy.
            if (node.maximum == infinite) // minimum 0
                return node.lazy ? (k(p) || groupLoop(node, p, k)) : (groupLoop(node, p, k) || k(p));
            return groupOptional(node, node.maximum - node.minimum, p, k);
        }
        return groupOnce(node, p, [&](int q) { return groupMandatory(node, count + 1, q, k); });
    }

    // The last mandatory copy of {n,} repeats itself, with the empty-iteration rule from there on.
    bool groupLoopAfterLastMandatory(const Node &node, int p, const Continuation &k)
    {
        return groupLoop(node, p, k);
    }

    bool item(const Node &node, int p, const Continuation &k)
    {
        // Comes before the kinds so that {0} skips the atom altogether: a lookahead that would
        // fail is not run and a group sets no capture.
        if (node.maximum == 0)
            return k(p);
        const int end = int(m_subject.size());
        switch (node.kind) {
        case Node::Anchor:
            return anchorHolds(node.c, p) && k(p);
        case Node::Look: {
            if (!node.minimum) // a lookahead that may be skipped is dropped
                return k(p);
            // groupOnce leaves the captures set when it succeeds, so a copy is needed to undo them
            // if the rest fails.
            std::vector<int> saved = m_captures;
            bool matched = groupOnce(node, p, [](int) { return true; });
            if (node.negated) {
                m_captures = saved;
                return !matched && k(p);
            }
            // Captures made inside a positive lookahead stay in place for k, so in (?=(a))\1 the
            // reference can use them.
            if (matched && k(p))
                return true;
            m_captures = saved;
            return false;
        }
        case Node::Group:
            return groupMandatory(node, 0, p, k);
        case Node::BackRef: {
            int length = 0;
            refMatches(node.c, p, &length);
            // An unset or empty group matches empty however often it is repeated, so the rest is
            // tried once. The loops below rely on a length above zero to move forward.
            if (!length)
                return k(p);
            unsigned count = 0;
            int q = p;
            while (count < node.minimum) {
                if (!refMatches(node.c, q, &length))
                    return false;
                q += length;
                ++count;
            }
            if (node.lazy) {
                for (;;) {
                    if (k(q))
                        return true;
                    if (count >= node.maximum || !refMatches(node.c, q, &length))
                        return false;
                    q += length;
                    ++count;
                }
            }
            int lowest = q;
            while (count < node.maximum && refMatches(node.c, q, &length)) {
                q += length;
                ++count;
            }
            // Every copy has the same length, so giving one back is a step of that length. With
            // "ab" captured and \1* before "abab", k is tried 4, 2 and 0 units on.
            for (; q >= lowest; q -= length) {
                if (k(q))
                    return true;
                if (q == lowest)
                    break;
            }
            return false;
        }
        default: {
            int q = p;
            unsigned count = 0;
            while (count < node.minimum) {
                if (q >= end || !unitMatches(node, m_subject[size_t(q)]))
                    return false;
                ++q;
                ++count;
            }
            if (node.lazy) {
                for (;;) {
                    if (k(q))
                        return true;
                    if (count >= node.maximum || q >= end || !unitMatches(node, m_subject[size_t(q)]))
                        return false;
                    ++q;
                    ++count;
                }
            }
            int lowest = q;
            // For a{1,3} on "aab", the mandatory part leaves lowest at 1 and this loop takes q to
            // 2; the rest is then tried at 2 and at 1.
            while (count < node.maximum && q < end && unitMatches(node, m_subject[size_t(q)])) {
                ++q;
                ++count;
            }
            for (; q >= lowest; --q) {
                if (k(q))
                    return true;
            }
            return false;
        }
        }
    }

    std::u16string m_subject;
    bool m_ignoreCase;
    bool m_multiline;
    std::vector<int> m_captures;
    // Never reset, so the limit spans all start positions; each search needs a Reference of its
    // own.
    unsigned m_steps = 0;
};

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0
// from strtoul.
unsigned environmentNumber(const char *name, unsigned fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? unsigned(std::strtoul(value, nullptr, 10)) : fallback;
}

std::u16string randomSubject(Random &random)
{
    // The letters a and b stand twice and so are drawn twice as often as the other units.
    static const char16_t alphabet[] = u"aabbcA \n\u00e9\u00c91";
    std::u16string out;
    unsigned length = random.below(10);
    // The subtracted 1 keeps the terminating zero out of the draw.
    for (unsigned i = 0; i < length; ++i)
        out += alphabet[random.below(sizeof(alphabet) / sizeof(alphabet[0]) - 1)];
    return out;
}

// VS_REGEXP_REFERENCE_SEED and VS_REGEXP_REFERENCE_PATTERNS choose another sample by hand.
TEST(RegExpReference, RandomPatternsAgreeWithTheReferenceInterpreter)
{
    Random random(environmentNumber("VS_REGEXP_REFERENCE_SEED", 1220));
    const unsigned patterns = environmentNumber("VS_REGEXP_REFERENCE_PATTERNS", 3000);
    static const char *const flagSets[] = {"", "i", "m", "im"};
    for (unsigned i = 0; i < patterns; ++i) {
        TreeBuilder builder{random};
        std::vector<Node> tree = builder.sequence(0);
        std::u16string pattern;
        if (random.below(4) == 0) {
            // A top-level alternation: matched as a non-capturing group, written without one.
            Node top;
            top.kind = Node::Group;
            top.alternatives.push_back(tree);
            // The same builder makes both sides, so group numbers run on across the bar.
            top.alternatives.push_back(builder.sequence(1));
            tree.assign(1, top);
            resolveBackRefs(tree, builder.groups);
            pattern = TreeBuilder::render(tree[0].alternatives[0]) + u"|" +
                      TreeBuilder::render(tree[0].alternatives[1]);
        } else {
            resolveBackRefs(tree, builder.groups);
            pattern = TreeBuilder::render(tree);
        }
        const char *flags = flagSets[random.below(4)];
        CompileResult compiled = compile(pattern, flags);
        ASSERT_TRUE(compiled.compiled) << narrow(pattern) << ": " << compiled.error;
        // Both sides must agree on the number of groups first, since it decides whether \2 is a
        // reference or the unit 2.
        ASSERT_EQ(compiled.groupCount, builder.groups) << narrow(pattern);
        for (unsigned j = 0; j < 3; ++j) {
            std::u16string subject = randomSubject(random);
            int start = int(random.below(unsigned(subject.size()) + 1));
            std::string engine = describeMatch(compiled.compiled.get(), compiled.groupCount, subject, start);
            Reference reference(subject, flags[0] == 'i', std::string(flags).find('m') != std::string::npos,
                                builder.groups);
            std::string expected = reference.search(tree, start);
            // Either side may give up on a pattern that backtracks too much; such a case says
            // nothing about agreement and is skipped.
            if (engine == "limit" || expected == "too long")
                continue;
            ASSERT_EQ(engine, expected) << "/" << narrow(pattern) << "/" << flags << " on \""
                                        << narrow(subject) << "\" from " << start;
        }
    }
}

} // namespace
