#include "ExecState.h"

#include "JSGlobalObject.h"

namespace VS {

JSObject *ExecState::globalThisValue() const { return m_globalObject ? m_globalObject->toThisObject(const_cast<ExecState *>(this)) : nullptr; }

} // namespace VS
