#ifndef DateConstructor_h
#define DateConstructor_h

// The Date constructor: constructing makes a date object from nothing (now), one value (a date's
// time value, parsed text, or a number) or date components in local time; calling it answers the
// current local time as text. Own properties: prototype, length 7, parse, UTC and now.

#include "InternalFunction.h"

namespace VS {

class ArgList;
class DatePrototype;

class DateConstructor : public InternalFunction {
public:
    DateConstructor(ExecState *, RefPtr<Structure>, Structure *functionStructure, DatePrototype *);

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;
};

JSObject *constructDate(ExecState *, const ArgList &);

} // namespace VS

#endif // DateConstructor_h
