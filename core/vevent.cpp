/*
 * Gives out event type numbers that stay taken for the life of the process.
 */
#include "vevent.h"

#include <mutex>
#include <set>

VEvent::VEvent(int type) : m_type(type) {}

VEvent::~VEvent() = default;

int VEvent::registerEventType(int hint)
{
    // The lock makes search and insert one step across threads.
    static std::mutex mutex;
    static std::set<int> taken;
    std::lock_guard<std::mutex> lock(mutex);
    if (hint >= User && hint <= MaxUser && taken.insert(hint).second)
        return hint;
    for (int candidate = MaxUser; candidate >= User; --candidate)
        if (taken.insert(candidate).second)
            return candidate;
    return -1;
}
