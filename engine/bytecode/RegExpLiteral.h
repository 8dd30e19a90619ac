#ifndef RegExpLiteral_h
#define RegExpLiteral_h

// A regular-expression literal of a code block: its pattern and flags as written, and the
// program the pattern compiled to. Literals are compiled when their code is generated, so an
// invalid one is known (and compiled into a throw) before the code runs; `op_regexp_new` makes its
// objects from this record. Shared by reference counting; the compiled program is freed with it.

#include "RefPtr.h"
#include "UString.h"

#include <cstdint>

struct JSRegExp;

namespace VS {

class RegExpLiteral : public RefCounted<RegExpLiteral> {
public:
    enum Flag : uint32_t { Global = 1, IgnoreCase = 2, Multiline = 4 };

    static RefPtr<RegExpLiteral> create(const UString &pattern, const UString &flags);
    ~RegExpLiteral();

    const UString &pattern() const { return m_pattern; }
    const UString &flagsText() const { return m_flagsText; }
    uint32_t flags() const { return m_flags; }
    // Null when the literal is valid; otherwise the reason, a static text.
    const char *constructionError() const { return m_constructionError; }
    bool isValid() const { return !m_constructionError; }
    const JSRegExp *compiled() const { return m_compiled; }
    unsigned subpatternCount() const { return m_subpatternCount; }

private:
    RegExpLiteral(const UString &pattern, const UString &flags);

    UString m_pattern;
    UString m_flagsText;
    uint32_t m_flags = 0;
    const char *m_constructionError = nullptr;
    JSRegExp *m_compiled = nullptr;
    unsigned m_subpatternCount = 0;
};

} // namespace VS

#endif // RegExpLiteral_h
