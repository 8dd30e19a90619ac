#include "SourceProvider.h"

#include <atomic>

namespace VS {

static int32_t nextSourceProviderID()
{
    // Ids are positive and never -1, which the debugger interface uses for "no source".
    static std::atomic<int32_t> counter(0);
    int32_t id = ++counter;
    if (id <= 0) {
        counter = 1;
        id = 1;
    }
    return id;
}

SourceProvider::SourceProvider(const UString &url) : m_url(url), m_id(nextSourceProviderID()) {}

SourceProvider::~SourceProvider() = default;

} // namespace VS
