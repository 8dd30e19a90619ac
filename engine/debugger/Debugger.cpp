#include "Debugger.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace VS {

namespace {

// Global objects carry no debugger slot yet; the attachment is kept beside them.
std::mutex s_attachmentMutex;
// Read without the lock on every call and return: most engines never attach a debugger.
std::atomic<size_t> s_attachmentCount{ 0 };
std::unordered_map<JSGlobalObject *, Debugger *> &attachments()
{
    static std::unordered_map<JSGlobalObject *, Debugger *> map;
    return map;
}

} // namespace

Debugger::~Debugger()
{
    std::lock_guard<std::mutex> lock(s_attachmentMutex);
    for (auto it = attachments().begin(); it != attachments().end();) {
        if (it->second == this)
            it = attachments().erase(it);
        else
            ++it;
    }
    s_attachmentCount = attachments().size();
}

void Debugger::attach(JSGlobalObject *globalObject)
{
    std::lock_guard<std::mutex> lock(s_attachmentMutex);
    attachments()[globalObject] = this;
    s_attachmentCount = attachments().size();
}

void Debugger::detach(JSGlobalObject *globalObject)
{
    std::lock_guard<std::mutex> lock(s_attachmentMutex);
    auto found = attachments().find(globalObject);
    if (found != attachments().end() && found->second == this)
        attachments().erase(found);
    s_attachmentCount = attachments().size();
}

Debugger *debuggerFor(JSGlobalObject *globalObject)
{
    if (!s_attachmentCount.load(std::memory_order_relaxed))
        return nullptr;
    std::lock_guard<std::mutex> lock(s_attachmentMutex);
    auto found = attachments().find(globalObject);
    return found == attachments().end() ? nullptr : found->second;
}

} // namespace VS
