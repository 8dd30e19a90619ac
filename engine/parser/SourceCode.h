#ifndef SourceCode_h
#define SourceCode_h

// A window [startOffset, endOffset) onto a provider's text, with the line number of its first
// character. Offsets count UTF-16 units from the start of the provider's whole text. A default
// SourceCode has no provider and is empty.

#include "SourceProvider.h"

namespace VS {

class SourceCode {
public:
    SourceCode() = default;
    SourceCode(RefPtr<SourceProvider> provider, int firstLine = 1)
        : m_provider(std::move(provider)), m_startOffset(0), m_endOffset(m_provider->length()),
          m_firstLine(firstLine)
    {
    }
    SourceCode(RefPtr<SourceProvider> provider, int startOffset, int endOffset, int firstLine)
        : m_provider(std::move(provider)), m_startOffset(startOffset), m_endOffset(endOffset),
          m_firstLine(firstLine)
    {
    }

    bool isNull() const { return !m_provider; }
    SourceProvider *provider() const { return m_provider.get(); }
    int startOffset() const { return m_startOffset; }
    int endOffset() const { return m_endOffset; }
    int firstLine() const { return m_firstLine; }
    int length() const { return m_endOffset - m_startOffset; }
    const UChar *data() const { return m_provider->data() + m_startOffset; }
    UString toString() const
    {
        return m_provider ? m_provider->getRange(m_startOffset, m_endOffset) : UString();
    }

private:
    RefPtr<SourceProvider> m_provider;
    int m_startOffset = 0;
    int m_endOffset = 0;
    int m_firstLine = 0;
};

inline SourceCode makeSource(const UString &text, const UString &url = UString(), int firstLine = 1)
{
    RefPtr<UStringSourceProvider> provider = UStringSourceProvider::create(text, url);
    provider->setMayContainByteOrderMarks(true);
    return SourceCode(std::move(provider), firstLine);
}

} // namespace VS

#endif // SourceCode_h
