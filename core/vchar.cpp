/*
 * Answers character questions from the generated table record of a code point, looked up anew on
 * each call, with no state kept here. The class tests compare the record's category with a run of
 * neighbouring VChar::Category values, and the case mappings add a delta from the same record.
 */
#include "vchar.h"

#include "vunicodetables_p.h"

namespace {

// Both ends count, and the test relies on the declaration order of VChar::Category: moving an
// enumerator changes what the callers accept. Marks, for example, are the values 5 to 7.
bool inCategories(uint ucs4, VChar::Category first, VChar::Category last) noexcept
{
    VChar::Category c = VChar::category(ucs4);
    return c >= first && c <= last;
}

} // namespace

VChar::Category VChar::category(uint ucs4) noexcept
{
    return Category(VUnicodeTables::lookup(ucs4).category);
}

bool VChar::isPrint(uint ucs4) noexcept
{
    // Space separators count as printable; surrogates, private use and unassigned values do not.
    return !inCategories(ucs4, Control, Unassigned);
}

bool VChar::isSpace(uint ucs4) noexcept
{
    // The ASCII controls \t \n \v \f \r and NEL are white space without being separators.
    if ((ucs4 >= 0x09 && ucs4 <= 0x0d) || ucs4 == 0x20 || ucs4 == 0x85)
        return true;
    if (ucs4 < 0x80)
        return false;
    return inCategories(ucs4, Space_Separator, Paragraph_Separator);
}

bool VChar::isMark(uint ucs4) noexcept
{
    return inCategories(ucs4, Nonspacing_Mark, Enclosing_Mark);
}
bool VChar::isPunct(uint ucs4) noexcept
{
    return inCategories(ucs4, Connector_Punctuation, Other_Punctuation);
}
bool VChar::isSymbol(uint ucs4) noexcept
{
    return inCategories(ucs4, Math_Symbol, Other_Symbol);
}
bool VChar::isLetter(uint ucs4) noexcept
{
    return inCategories(ucs4, Uppercase_Letter, Other_Letter);
}
bool VChar::isNumber(uint ucs4) noexcept
{
    // Letter_Number lies inside the range, so U+2167 (Roman numeral eight) passes here but fails
    // isDigit().
    return inCategories(ucs4, Decimal_Number, Other_Number);
}
bool VChar::isLetterOrNumber(uint ucs4) noexcept
{
    return isLetter(ucs4) || isNumber(ucs4);
}
bool VChar::isDigit(uint ucs4) noexcept
{
    return category(ucs4) == Decimal_Number;
}
bool VChar::isUpper(uint ucs4) noexcept
{
    return category(ucs4) == Uppercase_Letter;
}
bool VChar::isLower(uint ucs4) noexcept
{
    return category(ucs4) == Lowercase_Letter;
}
bool VChar::isTitleCase(uint ucs4) noexcept
{
    return category(ucs4) == Titlecase_Letter;
}

int VChar::digitValue(uint ucs4) noexcept
{
    return VUnicodeTables::lookup(ucs4).digitValue;
}

uint VChar::toLower(uint ucs4) noexcept
{
    // Deltas wrap in unsigned arithmetic, which is defined for every input.
    return ucs4 + uint(VUnicodeTables::lookup(ucs4).lowerDelta);
}

uint VChar::toUpper(uint ucs4) noexcept
{
    // For 'a' the delta is -32: 0x61 + 0xFFFFFFE0 wraps to 0x41.
    return ucs4 + uint(VUnicodeTables::lookup(ucs4).upperDelta);
}

uint VChar::toTitleCase(uint ucs4) noexcept
{
    return ucs4 + uint(VUnicodeTables::lookup(ucs4).titleDelta);
}

uint VChar::toCaseFolded(uint ucs4) noexcept
{
    return ucs4 + uint(VUnicodeTables::lookup(ucs4).foldDelta);
}
