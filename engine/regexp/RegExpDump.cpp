/*
 * Turns a compiled program into text in one forward pass, with the helpers appending to the string
 * that is returned at the end. The header comes first: option names, counts, and the characters
 * and text whose option bits are set. The loop then reads one opcode, prints its operands
 * according to the opcode's family and steps on by regExpInstructionLength. A separate cursor
 * walks the operands, so printing them does not affect where the next instruction is looked for.
 * The walk ends at opEnd, so the program must be well formed.
 */
#include "RegExpDump.h"

#include "RegExpBytecode.h"

#include <cstdio>

namespace {

// The format must take exactly one unsigned value. The result is cut at 31 characters, so longer
// lines are put together from several calls.
void appendFormat(std::string &out, const char *format, unsigned value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

// The quote and the backslash take the U+ form too, so a quoted character needs no escaping: a
// space prints as ' ', a quote as U+0027.
void appendChar(std::string &out, unsigned c)
{
    if (c >= 0x20 && c < 0x7F && c != '\'' && c != '\\') {
        out += '\'';
        out += char(c);
        out += '\'';
    } else {
        appendFormat(out, "U+%04X", c);
    }
}

// The character is the low byte of the value; the ignore-case flag lies above it and has to be
// masked off.
void appendHeaderChar(std::string &out, const char *label, unsigned value)
{
    out += label;
    appendChar(out, value & 0xFF);
    if (value & RegExpCharIgnoresCase)
        out += " ignoring case";
    out += '\n';
}

void appendBitmap(std::string &out, const uint8_t *bitmap)
{
    // Members as ranges of code units, e.g. [U+0009-U+000D ' ' '0'-'9'].
    out += '[';
    bool first = true;
    for (unsigned c = 0; c < 256;) {
        if (!(bitmap[c / 8] & (1u << (c & 7)))) {
            ++c;
            continue;
        }
        // Finds the last member of the run starting at c. A lone member prints without a dash.
        unsigned last = c;
        while (last + 1 < 256 && (bitmap[(last + 1) / 8] & (1u << ((last + 1) & 7))))
            ++last;
        if (!first)
            out += ' ';
        first = false;
        appendChar(out, c);
        if (last != c) {
            out += '-';
            appendChar(out, last);
        }
        c = last + 1;
    }
    out += ']';
}

// Indexed by an opcode's distance from the first opcode of its repeat family, so the order here
// must follow the opcode order. The n is replaced by the count.
const char *const repeatForms[] = {"*", "*?", "+", "+?", "?", "??", "{0,n}", "{0,n}?", "{n}"};

} // namespace

std::string dumpRegExp(const JSRegExp *compiled)
{
    std::string out;
    out += "options:";
    static const struct {
        uint32_t bit;
        const char *name;
    } optionNames[] = {
        {RegExpOptionIgnoreCase, "ignore-case"},  {RegExpOptionMultiline, "multiline"},
        {RegExpOptionAnchored, "anchored"},       {RegExpOptionFirstIsLineStart, "line-start"},
        {RegExpOptionFirstCharSet, "first-char"}, {RegExpOptionRequiredCharSet, "required-char"},
    };
    for (const auto &option : optionNames) {
        if (compiled->options & option.bit) {
            out += ' ';
            out += option.name;
        }
    }
    out += '\n';
    appendFormat(out, "groups: %u\n", compiled->groupCount);
    appendFormat(out, "highest back-reference: %u\n", compiled->topBackref);
    if (compiled->options & RegExpOptionFirstCharSet)
        appendHeaderChar(out, "first char: ", compiled->firstChar);
    if (compiled->options & RegExpOptionRequiredCharSet)
        appendHeaderChar(out, "required char: ", compiled->requiredChar);
    if (compiled->options & RegExpOptionRequiredText) {
        const RegExpRequiredText &text = *compiled->requiredText();
        out += "required text:";
        for (unsigned i = 0; i < text.length; ++i) {
            out += ' ';
            appendChar(out, text.units[i]);
        }
        appendFormat(out, ", from %u", text.minBefore);
        appendFormat(out, " to %u", text.maxBefore);
        out += " units after the start\n";
    }

    const uint8_t *code = compiled->code();
    const uint8_t *p = code;
    // An opening opcode prints at the current depth and deepens what follows; a closing one steps
    // back before it prints, so both line up. With the opener at 2 spaces, its body is at 4 and
    // its opAlt and ket are at 2.
    unsigned depth = 1;
    for (;;) {
        unsigned op = *p;
        unsigned offset = unsigned(p - code);
        bool closes = op == opKet || op == opKetRepeatMax || op == opKetRepeatMin;
        if (closes && depth > 1)
            --depth;
        appendFormat(out, "%6u ", offset);
        out.append(2 * (op == opAlt && depth > 1 ? depth - 1 : depth), ' ');
        out += regExpOpcodeName(op);
        const uint8_t *operand = p + 1;
        if (op > opBracket) {
            appendFormat(out, " %u", bracketNumber(p));
            appendFormat(out, " -> %u", offset + get3ByteValue(operand));
        } else if (op == opBracket || op == opAlt || op == opAssert || op == opAssertNot) {
            appendFormat(out, " -> %u", offset + get3ByteValue(operand));
        } else if (closes) {
            appendFormat(out, " <- %u", offset - get3ByteValue(operand));
        } else if (op == opChar || op == opCharNoCase || op == opAsciiChar || op == opAsciiLetterNoCase ||
                   op == opNotChar) {
            out += ' ';
            appendChar(out, decodeUTF8(operand));
        } else if (op >= opStar && op <= opTypeExact) {
            // The highest family is tested first, because an opcode of a later family is also
            // above the earlier bases.
            unsigned base = op >= opTypeStar ? opTypeStar : op >= opNotStar ? opNotStar : opStar;
            unsigned form = op - base;
            out += ' ';
            // Forms from 6 up hold a two-byte count before the character, so the operand moves
            // past it: {0,n} with 3 prints as {0,3}.
            if (form >= 6) {
                std::string count = repeatForms[form];
                count.replace(count.find('n'), 1, std::to_string(get2ByteValue(operand)));
                out += count;
                operand += 2;
            } else {
                out += repeatForms[form];
            }
            out += ' ';
            if (base == opTypeStar)
                out += regExpOpcodeName(*operand);
            else
                appendChar(out, decodeUTF8(operand));
        } else if (op == opClassRange || op == opClassMinRange) {
            appendFormat(out, " {%u,", get2ByteValue(operand));
            // A stored maximum of 0 means no upper limit, printed as {2,}.
            unsigned maximum = get2ByteValue(operand + 2);
            if (maximum)
                appendFormat(out, "%u", maximum);
            out += '}';
        } else if (op == opClass || op == opNegClass) {
            out += ' ';
            appendBitmap(out, operand);
        } else if (op == opExtClass) {
            // The three length bytes are skipped. Then come the flags, a 32-byte bitmap if
            // flagged, and the items up to the end marker.
            const uint8_t *data = operand + 3;
            uint8_t flags = *data++;
            if (flags & RegExpClassFlagNegated)
                out += " negated";
            if (flags & RegExpClassFlagHasBitmap) {
                out += ' ';
                appendBitmap(out, data);
                data += 32;
            }
            while (*data != RegExpClassItemEnd) {
                uint8_t type = *data++;
                out += ' ';
                appendChar(out, decodeUTF8(data));
                if (type == RegExpClassItemRange) {
                    out += '-';
                    appendChar(out, decodeUTF8(data));
                }
            }
        } else if (op == opBackRef || op == opBracketNumber) {
            appendFormat(out, " %u", get2ByteValue(operand));
        }
        out += '\n';
        if (op == opEnd)
            break;
        if (isGroupOpcode(op))
            ++depth;
        p += regExpInstructionLength(p);
    }
    return out;
}
