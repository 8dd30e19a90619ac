#include "ArgList.h"

#include "Collector.h"
#include "JSCell.h"
#include "MarkStack.h"

namespace VS {

void ArgList::getSlice(int startIndex, ArgList &result) const
{
    if (startIndex <= 0 || static_cast<size_t>(startIndex) >= m_argCount) {
        result = ArgList();
        return;
    }
    result = ArgList(m_args + startIndex, m_argCount - static_cast<size_t>(startIndex));
}

MarkedArgumentBuffer::~MarkedArgumentBuffer()
{
    if (m_markSet)
        m_markSet->unmarkListSet(this);
}

void MarkedArgumentBuffer::markLists(MarkStack &markStack)
{
    markStack.appendValues(m_vector.data(), m_vector.size(), MarkStack::MayContainNullValues);
}

void MarkedArgumentBuffer::slowAppend(JSValue value)
{
    // Once the values leave the inline storage the stack scan no longer sees them: register the
    // buffer with the heap of the first cell appended after that.
    if (!m_markSet && value.isCell()) {
        m_markSet = Heap::heap(value);
        if (m_markSet)
            m_markSet->markListSet(this);
    }
    m_isUsingInlineBuffer = false;
    m_vector.append(value);
}

} // namespace VS
