// Posted events: one queue per thread. An event posted to an object goes to the queue of the
// object's thread and is delivered when that thread processes its events. A deferred deletion
// waits in the queue while a meta-call on its object is active.

#include <vcoreapplication.h>

#include "vobject_p.h"

#include <vevent.h>
#include <vlogging.h>

void VCoreApplication::postEvent(VObject *receiver, VEvent *event)
{
    if (!event)
        return;
    if (!receiver) {
        vWarning("VCoreApplication::postEvent: unexpected null receiver");
        delete event;
        return;
    }
    VObjectPrivate *d = VObjectPrivate::get(receiver);
    for (;;) {
        VThreadData *data = d->threadData.load(std::memory_order_acquire);
        std::lock_guard<std::mutex> lock(data->mutex);
        // moveToThread changes the queue under the old queue's lock: look again.
        if (d->threadData.load(std::memory_order_acquire) != data)
            continue;
        // Under the queue's lock, so that removal by the destructor cannot miss the event.
        d->postedEvents.fetch_add(1, std::memory_order_acq_rel);
        data->events.push_back(VThreadData::PostedEvent{receiver, event});
        return;
    }
}

void VCoreApplication::sendPostedEvents(VObject *receiver, int eventType)
{
    VThreadData *data = VThreadData::current();
    // Only the events queued when the call began are looked at: a handler that posts again
    // cannot keep this call running for ever. Entries that are passed over (another receiver or
    // type, or a deletion that must wait) stay in the queue, in front of `position`.
    size_t budget;
    {
        std::lock_guard<std::mutex> lock(data->mutex);
        budget = data->events.size();
    }
    size_t position = 0;
    while (budget > 0) {
        VThreadData::PostedEvent next{nullptr, nullptr};
        {
            std::lock_guard<std::mutex> lock(data->mutex);
            while (budget > 0 && position < data->events.size()) {
                VThreadData::PostedEvent &candidate = data->events[position];
                --budget;
                bool wanted = (!receiver || candidate.receiver == receiver) &&
                              (!eventType || candidate.event->type() == eventType) &&
                              !(candidate.event->type() == VEvent::DeferredDelete &&
                                VMetaCallGuard::isCallActive(candidate.receiver));
                if (!wanted) {
                    ++position;
                    continue;
                }
                next = candidate;
                data->events.erase(data->events.begin() + std::ptrdiff_t(position));
                VObjectPrivate::get(next.receiver)->postedEvents.fetch_sub(1, std::memory_order_acq_rel);
                break;
            }
        }
        if (!next.event)
            break;
        next.receiver->event(next.event);
        delete next.event;
    }
}

void VCoreApplication::processEvents()
{
    sendPostedEvents(nullptr, 0);
}

void VCoreApplication::removePostedEvents(VObject *receiver, int eventType)
{
    if (!receiver)
        return;
    VObjectPrivate *d = VObjectPrivate::get(receiver);
    VThreadData *data = d->threadData.load(std::memory_order_acquire);
    std::deque<VEvent *> removed;
    {
        std::lock_guard<std::mutex> lock(data->mutex);
        for (auto it = data->events.begin(); it != data->events.end();) {
            if (it->receiver == receiver && (!eventType || it->event->type() == eventType)) {
                removed.push_back(it->event);
                it = data->events.erase(it);
                d->postedEvents.fetch_sub(1, std::memory_order_acq_rel);
            } else {
                ++it;
            }
        }
    }
    for (VEvent *event : removed)
        delete event;
}
