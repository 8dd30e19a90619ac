#include "RegExp.h"

#include "RegExpEngine.h"
#include "TimeoutPoll.h"

namespace VS {

static const char invalidFlagMessage[] = "invalid regular expression flag";

RegExp::RegExp(const UString &pattern, uint32_t flags) : m_pattern(pattern), m_flags(flags) {}

RegExp::~RegExp()
{
    if (m_compiled)
        jsRegExpFree(m_compiled);
}

RefPtr<RegExp> RegExp::create(JSGlobalData *, const UString &pattern)
{
    RefPtr<RegExp> regExp = adoptRef(new RegExp(pattern, 0));
    regExp->compile();
    return regExp;
}

RefPtr<RegExp> RegExp::create(JSGlobalData *, const UString &pattern, const UString &flagsText)
{
    uint32_t flags = 0;
    bool flagsValid = true;
    // Each of g, i and m at most once; anything else is invalid.
    for (int i = 0; i < flagsText.size() && flagsValid; ++i) {
        UChar flag = flagsText.data()[i];
        uint32_t bit = flag == 'g'   ? uint32_t(Global)
                       : flag == 'i' ? uint32_t(IgnoreCase)
                       : flag == 'm' ? uint32_t(Multiline)
                                     : 0u;
        flagsValid = bit && !(flags & bit);
        flags |= bit;
    }
    RefPtr<RegExp> regExp = adoptRef(new RegExp(pattern, flags));
    if (flagsValid)
        regExp->compile();
    else
        regExp->m_constructionError = invalidFlagMessage;
    return regExp;
}

void RegExp::compile()
{
    const char *error = nullptr;
    unsigned groupCount = 0;
    m_compiled = jsRegExpCompile(reinterpret_cast<const uint16_t *>(m_pattern.data()), m_pattern.size(),
                                 ignoreCase() ? JSRegExpIgnoreCase : JSRegExpDoNotIgnoreCase,
                                 multiline() ? JSRegExpMultiline : JSRegExpSingleLine, &groupCount, &error);
    if (m_compiled)
        m_subpatternCount = groupCount;
    else
        m_constructionError = error ? error : "regular expression too large";
}

int RegExp::match(const UString &subject, int startOffset, RegExpOffsetVector *offsets, ExecState *exec) const
{
    if (offsets)
        offsets->clear();
    if (startOffset < 0)
        startOffset = 0;
    if (startOffset > subject.size() || subject.isNull() || !m_compiled)
        return -1;

    int localArea[3];
    int *area = localArea;
    int areaSize = 3;
    if (offsets) {
        areaSize = static_cast<int>((m_subpatternCount + 1) * 3);
        offsets->resize(static_cast<size_t>(areaSize));
        area = offsets->data();
    }
    // The matcher asks every few thousand steps; the poll looks at the clock every few asks.
    TimeoutPoll poll(exec, TimeoutPoll::CostlySteps);
    JSRegExpInterrupt interrupt = {[](void *context) { return static_cast<TimeoutPoll *>(context)->tick(); },
                                   &poll};
    int result = jsRegExpExecuteWithFlags(m_compiled, reinterpret_cast<const uint16_t *>(subject.data()),
                                          subject.size(), startOffset, area, areaSize, JSRegExpExecuteDefault,
                                          exec ? &interrupt : nullptr);
    if (result < 0) {
        if (offsets)
            offsets->clear();
        return -1;
    }
    return area[0];
}

} // namespace VS
