#ifndef Profile_h
#define Profile_h

// A call-tree profile recorded under a title: the head node stands for the code that was already
// running when recording started, and every call reported while recording hangs below it as the
// calls nested. The profile keeps no heap cells, so it may outlive the engine that recorded it.

#include "ProfileNode.h"
#include "RefPtr.h"

namespace VS {

class Profile : public RefCounted<Profile> {
public:
    static RefPtr<Profile> create(const UString &title) { return adoptRef(new Profile(title)); }

    const UString &title() const { return m_title; }
    ProfileNode *head() const { return m_head.get(); }

private:
    explicit Profile(const UString &title);

    UString m_title;
    std::unique_ptr<ProfileNode> m_head;
};

} // namespace VS

#endif // Profile_h
