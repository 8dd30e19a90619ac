/*
 * Roots the call tree in a node that has no parent.
 */
#include "Profile.h"

namespace VS {

Profile::Profile(const UString &title)
    : m_title(title),
      m_head(std::make_unique<ProfileNode>(CallIdentifier{UString("(root)"), UString(), 0}, nullptr))
{
}

} // namespace VS
