#ifndef VEVENT_H
#define VEVENT_H

// An event delivered to VObject::event(): posted through VCoreApplication::postEvent (the queue
// owns it and deletes it after delivery) or handed over directly by the caller.
//
// Types below User belong to the library; hosts take theirs from User to MaxUser, best through
// registerEventType(), which never gives the same number twice.

#include <vglobal.h>

class V_CORE_EXPORT VEvent {
public:
    enum Type {
        None = 0,
        MetaCall = 43,       // a queued call of a slot (connection to another thread)
        DeferredDelete = 52, // deleteLater()
        DynamicPropertyChange = 170,
        User = 1000,
        MaxUser = 65535
    };

    explicit VEvent(int type);
    virtual ~VEvent();
    VEvent(const VEvent &) = default;
    VEvent &operator=(const VEvent &) = default;

    int type() const { return m_type; }
    bool isAccepted() const { return m_accepted; }
    void setAccepted(bool accepted) { m_accepted = accepted; }
    void accept() { m_accepted = true; }
    void ignore() { m_accepted = false; }

    // A free number between User and MaxUser: `hint` when it is free, else the highest free one;
    // -1 when none is left.
    static int registerEventType(int hint = -1);

private:
    int m_type;
    bool m_accepted = true;
};

#endif // VEVENT_H
