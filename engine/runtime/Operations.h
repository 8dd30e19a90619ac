#ifndef Operations_h
#define Operations_h

// The out-of-line parts of the operators the interpreter runs: `+`, the relational comparisons
// and `typeof`. Those that convert objects run script code, so they may collect and may leave an
// exception pending.

#include "JSValue.h"

namespace VS {

class ExecState;
class JSString;

JSValue jsAddSlowCase(ExecState *, JSValue, JSValue);
bool jsLess(ExecState *, JSValue, JSValue);
bool jsLessEq(ExecState *, JSValue, JSValue);
JSString *jsTypeStringForValue(ExecState *, JSValue);
JSString *jsTypeStringForValue(JSGlobalData &, JSValue);
bool jsIsObjectType(JSValue);
bool jsIsFunctionType(JSValue);

} // namespace VS

#endif // Operations_h
