#include "StringBuilder.h"

#include "Error.h"

namespace VS {

UString StringBuilder::release(ExecState *exec)
{
    if (m_overflowed) {
        throwOutOfMemoryError(exec);
        return UString();
    }
    return release();
}

} // namespace VS
