// Canonical spelling of type names and signatures.
//
// Signature text reaches this code from scripts and from host descriptions, so it must accept any
// bytes. The work is linear and iterative: the text is cut into tokens, every type position (the
// runs between '(', '<', ',', '>' and ')' at one nesting level) is found with an explicit stack,
// each type position is rewritten on its own tokens, and the tokens are joined again. No recursion
// depends on the input, and the output is never longer than twice the input.

#include "vmetaobject_p.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A token refers to the input bytes; a rewritten integer keyword run points at a constant spelling.
struct Token {
    const char *text;
    uint32_t length;
    bool identifier = false;
    bool removed = false;
    bool constBefore = false; // emit "const" in front of this token
};

bool isIdentifierByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSpaceByte(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<Token> tokenize(const char *text, size_t length)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < length) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (isSpaceByte(c)) {
            ++i;
            continue;
        }
        Token token;
        token.text = text + i;
        if (isIdentifierByte(c)) {
            size_t start = i;
            while (i < length && isIdentifierByte(static_cast<unsigned char>(text[i])))
                ++i;
            token.length = static_cast<uint32_t>(i - start);
            token.identifier = true;
        } else {
            token.length = 1;
            ++i;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool is(const Token &t, const char *word)
{
    return std::strlen(word) == t.length && std::memcmp(t.text, word, t.length) == 0;
}
bool isOpen(const Token &t)
{
    return !t.identifier && (is(t, "(") || is(t, "<") || is(t, "["));
}
bool isClose(const Token &t)
{
    return !t.identifier && (is(t, ")") || is(t, ">") || is(t, "]"));
}
bool isComma(const Token &t)
{
    return !t.identifier && is(t, ",");
}

// One type position: the token indexes that belong to it directly (nested groups excluded) and
// the kind of bracket that encloses it.
struct TypeSlot {
    std::vector<size_t> tokens;
    char enclosedBy = 0; // 0 at top level, else the opening bracket
};

bool isIntegerWord(const Token &t)
{
    return t.identifier && (is(t, "unsigned") || is(t, "signed") || is(t, "short") || is(t, "long") ||
                            is(t, "int") || is(t, "char"));
}

// The canonical spelling of a run of integer keywords, or an empty string to keep the run as is.
const char *canonicalInteger(const std::vector<const Token *> &words)
{
    int unsignedCount = 0, signedCount = 0, shortCount = 0, longCount = 0, intCount = 0, charCount = 0;
    for (const Token *w : words) {
        if (is(*w, "unsigned"))
            ++unsignedCount;
        else if (is(*w, "signed"))
            ++signedCount;
        else if (is(*w, "short"))
            ++shortCount;
        else if (is(*w, "long"))
            ++longCount;
        else if (is(*w, "int"))
            ++intCount;
        else if (is(*w, "char"))
            ++charCount;
    }
    if (unsignedCount > 1 || signedCount > 1 || (unsignedCount && signedCount) || shortCount > 1 ||
        longCount > 2 || intCount > 1 || charCount > 1)
        return nullptr;
    if (charCount) {
        if (shortCount || longCount || intCount)
            return nullptr;
        if (unsignedCount)
            return "uchar";
        if (signedCount)
            return "signed char";
        return "char";
    }
    if (shortCount) {
        if (longCount)
            return nullptr;
        return unsignedCount ? "ushort" : "short";
    }
    if (longCount == 2)
        return unsignedCount ? "unsigned long long" : "long long";
    if (longCount == 1)
        return unsignedCount ? "ulong" : "long";
    return unsignedCount ? "uint" : "int";
}

void canonicalizeIntegers(std::vector<Token> &tokens, const TypeSlot &slot)
{
    const std::vector<size_t> &ix = slot.tokens;
    size_t i = 0;
    while (i < ix.size()) {
        if (!isIntegerWord(tokens[ix[i]])) {
            ++i;
            continue;
        }
        size_t j = i;
        std::vector<const Token *> words;
        while (j < ix.size() && isIntegerWord(tokens[ix[j]]) && words.size() < 8) {
            words.push_back(&tokens[ix[j]]);
            ++j;
        }
        if (const char *canonical = canonicalInteger(words)) {
            tokens[ix[i]].text = canonical;
            tokens[ix[i]].length = static_cast<uint32_t>(std::strlen(canonical));
            for (size_t k = i + 1; k < j; ++k)
                tokens[ix[k]].removed = true;
        }
        i = j;
    }
}

void normalizeSlot(std::vector<Token> &tokens, const TypeSlot &slot, bool parenthesisGroupHasOneSlot)
{
    std::vector<size_t> ix;
    for (size_t t : slot.tokens)
        if (!tokens[t].removed)
            ix.push_back(t);
    if (ix.empty())
        return;

    // "f(void)" declares no parameters.
    if (slot.enclosedBy == '(' && parenthesisGroupHasOneSlot && ix.size() == 1 && slot.tokens.size() == 1 &&
        is(tokens[ix[0]], "void")) {
        tokens[ix[0]].removed = true;
        return;
    }

    // Elaborated type specifiers add nothing to the name.
    if (ix.size() >= 2 && tokens[ix[1]].identifier &&
        (is(tokens[ix[0]], "struct") || is(tokens[ix[0]], "class") || is(tokens[ix[0]], "enum"))) {
        tokens[ix[0]].removed = true;
        ix.erase(ix.begin());
    }

    bool hasPointer = false;
    for (size_t t : ix)
        if (is(tokens[t], "*"))
            hasPointer = true;

    const size_t last = ix.size() - 1;
    const bool endsWithReference =
        ix.size() >= 2 && is(tokens[ix[last]], "&") && !is(tokens[ix[last - 1]], "&");
    if (endsWithReference && !hasPointer) {
        if (is(tokens[ix[0]], "const")) {
            tokens[ix[0]].removed = true;
            tokens[ix[last]].removed = true;
        } else if (ix.size() >= 3 && is(tokens[ix[last - 1]], "const")) {
            tokens[ix[last - 1]].removed = true;
            tokens[ix[last]].removed = true;
        }
    } else if (!hasPointer && !endsWithReference) {
        if (ix.size() >= 2 && is(tokens[ix[0]], "const"))
            tokens[ix[0]].removed = true;
        else if (ix.size() >= 2 && is(tokens[ix[last]], "const"))
            tokens[ix[last]].removed = true;
    } else if (hasPointer && !is(tokens[ix[0]], "const")) {
        // "T const*" is spelt "const T*".
        for (size_t k = 1; k < ix.size(); ++k) {
            if (is(tokens[ix[k]], "*")) {
                if (is(tokens[ix[k - 1]], "const")) {
                    tokens[ix[k - 1]].removed = true;
                    tokens[ix[0]].constBefore = true;
                }
                break;
            }
        }
    }

    TypeSlot remaining;
    for (size_t t : slot.tokens)
        if (!tokens[t].removed)
            remaining.tokens.push_back(t);
    canonicalizeIntegers(tokens, remaining);
}

std::string join(const std::vector<Token> &tokens)
{
    std::string out;
    bool lastWasIdentifier = false;
    for (const Token &t : tokens) {
        if (t.removed)
            continue;
        if (t.constBefore) {
            if (lastWasIdentifier)
                out += ' ';
            out += "const";
            lastWasIdentifier = true;
        }
        if (t.identifier && lastWasIdentifier)
            out += ' ';
        out.append(t.text, t.length);
        lastWasIdentifier = t.identifier;
    }
    return out;
}

} // namespace

std::string vNormalizeTypeText(const char *text, size_t length)
{
    if (!text || !length)
        return std::string();
    std::vector<Token> tokens = tokenize(text, length);

    // Find every type position with an explicit stack of open groups.
    struct Group {
        TypeSlot current;
        char bracket;
    };
    std::vector<TypeSlot> slots;
    std::vector<size_t> groupIdOfSlot;
    std::vector<Group> stack;
    stack.push_back(Group{TypeSlot(), 0});
    size_t groupCounter = 0;
    std::vector<size_t> groupIds{groupCounter++};
    std::vector<size_t> slotsPerGroup{0};

    auto closeSlot = [&](Group &g, size_t groupId) {
        g.current.enclosedBy = g.bracket;
        slots.push_back(std::move(g.current));
        groupIdOfSlot.push_back(groupId);
        ++slotsPerGroup[groupId];
        g.current = TypeSlot();
    };

    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        if (isOpen(t)) {
            stack.back().current.tokens.push_back(i);
            stack.push_back(Group{TypeSlot(), t.text[0]});
            groupIds.push_back(groupCounter++);
            slotsPerGroup.push_back(0);
        } else if (isClose(t) && stack.size() > 1) {
            closeSlot(stack.back(), groupIds.back());
            stack.pop_back();
            groupIds.pop_back();
            stack.back().current.tokens.push_back(i);
        } else if (isComma(t)) {
            closeSlot(stack.back(), groupIds.back());
        } else {
            stack.back().current.tokens.push_back(i);
        }
    }
    while (!stack.empty()) {
        closeSlot(stack.back(), groupIds.back());
        stack.pop_back();
        groupIds.pop_back();
    }

    for (size_t s = 0; s < slots.size(); ++s) {
        // A slot that holds a nested group keeps the group's brackets in place; the rules see
        // only the slot's own words and punctuation, so "const VList<int>&" sheds its const and
        // its reference while "<int>" is rewritten as a slot of its own.
        TypeSlot own;
        own.enclosedBy = slots[s].enclosedBy;
        for (size_t t : slots[s].tokens)
            if (!isOpen(tokens[t]) && !isClose(tokens[t]))
                own.tokens.push_back(t);
        normalizeSlot(tokens, own, slotsPerGroup[groupIdOfSlot[s]] == 1);
    }
    return join(tokens);
}
