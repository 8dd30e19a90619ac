/*
 * Translates the flag letters into bits and compiles the pattern at construction, leaving either a
 * compiled program or an error text; the destructor frees the program.
 */
#include "RegExpLiteral.h"

#include "RegExpEngine.h"

namespace VS {

RefPtr<RegExpLiteral> RegExpLiteral::create(const UString &pattern, const UString &flags)
{
    return adoptRef(new RegExpLiteral(pattern, flags));
}

RegExpLiteral::RegExpLiteral(const UString &pattern, const UString &flags) : m_pattern(pattern), m_flagsText(flags)
{
    // A repeated letter sets the same bit again, so "gg" is accepted; "gi" gives 1 | 2 = 3.
    for (int i = 0; i < flags.size(); ++i) {
        switch (flags[i]) {
        case 'g':
            m_flags |= Global;
            break;
        case 'i':
            m_flags |= IgnoreCase;
            break;
        case 'm':
            m_flags |= Multiline;
            break;
        default:
            m_constructionError = "invalid regular expression flag";
            // Returns before compiling, so m_compiled stays null.
            return;
        }
    }
    m_compiled = jsRegExpCompile(reinterpret_cast<const uint16_t *>(pattern.data()), pattern.size(),
                                 (m_flags & IgnoreCase) ? JSRegExpIgnoreCase : JSRegExpDoNotIgnoreCase,
                                 (m_flags & Multiline) ? JSRegExpMultiline : JSRegExpSingleLine, &m_subpatternCount,
                                 &m_constructionError);
    // A failed compile must leave an error text, since isValid() looks at nothing else.
    if (!m_compiled && !m_constructionError)
        m_constructionError = "the pattern could not be compiled";
}

RegExpLiteral::~RegExpLiteral()
{
    if (m_compiled)
        jsRegExpFree(m_compiled);
}

} // namespace VS
