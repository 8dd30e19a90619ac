/*
 * Collects names in first-seen order, searching the array itself while it is short and a hash set
 * of representation pointers after that.
 */
#include "PropertyNameArray.h"

#include "ExecState.h"

namespace VS {

PropertyNameArray::PropertyNameArray(ExecState *exec) : m_globalData(&exec->globalData()) {}

void PropertyNameArray::add(UStringImpl *rep)
{
    ASSERT(rep == UStringImpl::empty() || rep->isIdentifier());
    if (!m_usesSet) {
        // Short arrays are searched directly; longer ones switch to the set.
        for (const Identifier &name : m_names) {
            if (name.rep() == rep)
                return;
        }
        // With 20 names stored, the next new one first copies those 20 into the set, so later
        // duplicates of them are still caught.
        if (m_names.size() >= setThreshold) {
            m_usesSet = true;
            for (const Identifier &name : m_names)
                m_set.add(name.rep());
        }
    }
    if (m_usesSet && !m_set.add(rep).second)
        return;
    m_names.append(Identifier(m_globalData, rep));
}

bool PropertyNameArray::contains(const Identifier &identifier) const
{
    for (const Identifier &name : m_names) {
        if (name == identifier)
            return true;
    }
    return false;
}

} // namespace VS
