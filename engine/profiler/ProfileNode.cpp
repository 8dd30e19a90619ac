/*
 * Grows and times one call tree. `willExecute` moves down to the child for a callee, `didExecute`
 * moves back up to the parent, and the caller must keep the returned node as its new position.
 */
#include "ProfileNode.h"

namespace VS {

ProfileNode::ProfileNode(const CallIdentifier &identifier, ProfileNode *parent)
    : m_callIdentifier(identifier), m_parent(parent)
{
}

ProfileNode *ProfileNode::findChild(const CallIdentifier &identifier) const
{
    for (const auto &child : m_children) {
        if (child->m_callIdentifier == identifier)
            return child.get();
    }
    return nullptr;
}

double ProfileNode::selfTime() const
{
    double time = m_totalTime;
    for (const auto &child : m_children)
        time -= child->m_totalTime;
    // While this node still runs, its finished children can exceed its own recorded time, so the
    // result is held at zero.
    return time > 0 ? time : 0;
}

ProfileNode *ProfileNode::willExecute(const CallIdentifier &identifier)
{
    ProfileNode *child = findChild(identifier);
    if (!child) {
        m_children.push_back(std::make_unique<ProfileNode>(identifier, this));
        child = m_children.back().get();
    }
    ++child->m_numberOfCalls;
    if (!child->m_runningCalls++)
        child->m_startTime = Clock::now();
    return child;
}

ProfileNode *ProfileNode::didExecute()
{
    if (m_runningCalls && !--m_runningCalls)
        m_totalTime += std::chrono::duration<double, std::milli>(Clock::now() - m_startTime).count();
    return m_parent;
}

void ProfileNode::stopRunningCalls()
{
    for (const auto &child : m_children)
        child->stopRunningCalls();
    if (m_runningCalls) {
        // A count of 1 makes the next line close the node and add its time.
        m_runningCalls = 1;
        didExecute();
    }
}

} // namespace VS
