#ifndef ProfileNode_h
#define ProfileNode_h

// One node of a call tree: a callee as called from its parent's node. It counts the calls that
// entered it and the time spent inside them (its children's time included). Nodes own their
// children; a node's parent outlives it.

#include "CallIdentifier.h"

#include <chrono>
#include <memory>
#include <vector>

namespace VS {

class ProfileNode {
public:
    ProfileNode(const CallIdentifier &, ProfileNode *parent);
    ProfileNode(const ProfileNode &) = delete;
    ProfileNode &operator=(const ProfileNode &) = delete;

    const CallIdentifier &callIdentifier() const { return m_callIdentifier; }
    ProfileNode *parent() const { return m_parent; }
    const std::vector<std::unique_ptr<ProfileNode>> &children() const { return m_children; }
    // The child for `identifier`, or null.
    ProfileNode *findChild(const CallIdentifier &identifier) const;

    unsigned numberOfCalls() const { return m_numberOfCalls; }
    // Milliseconds spent in finished calls; a call still running is not counted yet.
    double totalTime() const { return m_totalTime; }
    double selfTime() const;
    bool isRunning() const { return m_runningCalls > 0; }

    // A call of `identifier` from this node starts: answers the child that records it.
    ProfileNode *willExecute(const CallIdentifier &identifier);
    // This node's call ends: answers the parent.
    ProfileNode *didExecute();
    // Ends the calls still running here and below (the profile is being stopped).
    void stopRunningCalls();

private:
    using Clock = std::chrono::steady_clock;

    CallIdentifier m_callIdentifier;
    ProfileNode *m_parent;
    std::vector<std::unique_ptr<ProfileNode>> m_children;
    unsigned m_numberOfCalls = 0;
    // Recursion enters the same function on a new child node, so a node runs at most one call at
    // a time; the count only guards against unbalanced reports.
    unsigned m_runningCalls = 0;
    Clock::time_point m_startTime;
    double m_totalTime = 0;
};

} // namespace VS

#endif // ProfileNode_h
