#ifndef RegExp_h
#define RegExp_h

// A compiled regular expression shared by reference counting between code blocks, RegExp objects
// and the string functions. The pattern text and flags never change after creation; the program is
// present exactly when constructionError is null (a valid RegExp). Every create compiles afresh:
// there is no cache of compiled patterns.

#include "RefPtr.h"
#include "UString.h"
#include "Vector.h"

#include <cstdint>

struct JSRegExp;

namespace VS {

class ExecState;
class JSGlobalData;

// Offset vectors of matches: (count + 1) * 3 ints, room for nine groups without allocating.
typedef Vector<int, 32> RegExpOffsetVector;

class RegExp : public RefCounted<RegExp> {
public:
    enum Flag : uint32_t { Global = 1, IgnoreCase = 2, Multiline = 4 };

    static RefPtr<RegExp> create(JSGlobalData *, const UString &pattern);
    static RefPtr<RegExp> create(JSGlobalData *, const UString &pattern, const UString &flags);
    ~RegExp();

    bool global() const { return m_flags & Global; }
    bool ignoreCase() const { return m_flags & IgnoreCase; }
    bool multiline() const { return m_flags & Multiline; }
    uint32_t flags() const { return m_flags; }

    const UString &pattern() const { return m_pattern; }
    bool isValid() const { return !m_constructionError; }
    const char *errorMessage() const { return m_constructionError; }
    unsigned numSubpatterns() const { return m_subpatternCount; }

    // The start of the first match at or after startOffset, or -1 (also when the matcher gives up
    // for lack of budget or memory). With offsets, they receive the match's (start, end) pairs and
    // the matcher's scratch third; they are left empty when nothing matched. With exec, a long
    // search polls the time limit and the host's request to stop: when it is stopped the answer is
    // -1 with the interrupted-execution exception pending.
    int match(const UString &subject, int startOffset, RegExpOffsetVector *offsets = nullptr,
              ExecState *exec = nullptr) const;

private:
    RegExp(const UString &pattern, uint32_t flags);
    void compile();

    UString m_pattern;
    uint32_t m_flags;
    const char *m_constructionError = nullptr;
    unsigned m_subpatternCount = 0;
    JSRegExp *m_compiled = nullptr;
};

} // namespace VS

#endif // RegExp_h
