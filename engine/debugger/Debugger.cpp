#include "Debugger.h"

#include <mutex>
#include <unordered_map>

namespace VS {

namespace {

// Global objects carry no debugger slot yet; the attachment is kept beside them.
std::mutex s_attachmentMutex;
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
}

void Debugger::attach(JSGlobalObject *globalObject)
{
    std::lock_guard<std::mutex> lock(s_attachmentMutex);
    attachments()[globalObject] = this;
}

void Debugger::detach(JSGlobalObject *globalObject)
{
    std::lock_guard<std::mutex> lock(s_attachmentMutex);
    auto found = attachments().find(globalObject);
    if (found != attachments().end() && found->second == this)
        attachments().erase(found);
}

Debugger *debuggerFor(JSGlobalObject *globalObject)
{
    std::lock_guard<std::mutex> lock(s_attachmentMutex);
    if (attachments().empty())
        return nullptr;
    auto found = attachments().find(globalObject);
    return found == attachments().end() ? nullptr : found->second;
}

} // namespace VS
