#ifndef VREGEXP_H
#define VREGEXP_H

// A regular-expression description: a pattern, the syntax it is written in, its case sensitivity
// and whether its quantifiers are minimal. It holds no compiled matcher; the script engine compiles
// patterns itself after converting them to the canonical syntax with vx_regexp_toCanonical().
//
// Syntaxes:
//   RegExp         the canonical syntax (the script language's pattern syntax).
//   RegExpGreedy   the canonical syntax, with quantifiers always greedy (minimal matching is
//                  ignored); the syntax that descriptions of script regular expressions use.
//   Wildcard       shell globbing: "*" any run of characters, "?" any one character, "[...]" a set
//                  ("[!...]" or "[^...]" a negated set); every other character stands for itself.
//   FixedString    the pattern is plain text.

#include <vglobal.h>
#include <vnamespace.h>
#include <vstring.h>

class V_CORE_EXPORT VRegExp {
public:
    enum PatternSyntax { RegExp, RegExpGreedy, Wildcard, FixedString };

    VRegExp() = default;
    explicit VRegExp(const VString &pattern, V::CaseSensitivity cs = V::CaseSensitive,
                     PatternSyntax syntax = RegExp);

    bool isEmpty() const { return m_pattern.isEmpty(); }

    VString pattern() const { return m_pattern; }
    void setPattern(const VString &pattern) { m_pattern = pattern; }
    V::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }
    void setCaseSensitivity(V::CaseSensitivity cs) { m_caseSensitivity = cs; }
    PatternSyntax patternSyntax() const { return m_syntax; }
    void setPatternSyntax(PatternSyntax syntax) { m_syntax = syntax; }
    bool isMinimal() const { return m_minimal; }
    void setMinimal(bool minimal) { m_minimal = minimal; }

    // `text` with every character that is special in the canonical syntax escaped.
    static VString escape(const VString &text);

    bool operator==(const VRegExp &other) const;
    bool operator!=(const VRegExp &other) const { return !(*this == other); }

private:
    VString m_pattern;
    V::CaseSensitivity m_caseSensitivity = V::CaseSensitive;
    PatternSyntax m_syntax = RegExp;
    bool m_minimal = false;
};

// `pattern`, written in `syntax`, rewritten in the canonical syntax. Canonical and greedy patterns
// come back unchanged; a wildcard pattern matches the same texts at any position as the glob would
// (it is not anchored); a fixed string is escaped.
V_CORE_EXPORT VString vx_regexp_toCanonical(const VString &pattern, VRegExp::PatternSyntax syntax);

#endif // VREGEXP_H
