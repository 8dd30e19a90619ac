#ifndef SourceProvider_h
#define SourceProvider_h

// Script text shared by every SourceCode, scope node and executable that refers to it. The text
// never changes once the provider exists, so pointers into data() stay valid for its lifetime.
// Each provider has a process-unique positive 32-bit id, the same on every word size.

#include "RefPtr.h"
#include "UString.h"

#include <cstdint>

namespace VS {

class SourceProvider : public RefCounted<SourceProvider> {
public:
    explicit SourceProvider(const UString &url);
    virtual ~SourceProvider();

    virtual UString getRange(int start, int end) const = 0;
    virtual const UChar *data() const = 0;
    virtual int length() const = 0;

    const UString &url() const { return m_url; }
    int32_t asID() const { return m_id; }

    // When set, the lexer removes every U+FEFF before scanning.
    bool mayContainByteOrderMarks() const { return m_mayContainByteOrderMarks; }
    void setMayContainByteOrderMarks(bool value) { m_mayContainByteOrderMarks = value; }

private:
    UString m_url;
    bool m_mayContainByteOrderMarks = false;
    int32_t m_id;
};

class UStringSourceProvider : public SourceProvider {
public:
    static RefPtr<UStringSourceProvider> create(const UString &source, const UString &url)
    {
        return adoptRef(new UStringSourceProvider(source, url));
    }

    UString getRange(int start, int end) const override { return m_source.substr(start, end - start); }
    const UChar *data() const override { return m_source.data(); }
    int length() const override { return m_source.size(); }

protected:
    UStringSourceProvider(const UString &source, const UString &url) : SourceProvider(url), m_source(source)
    {
    }

private:
    UString m_source;
};

} // namespace VS

#endif // SourceProvider_h
