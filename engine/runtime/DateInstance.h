#ifndef DateInstance_h
#define DateInstance_h

// A Date object: a wrapper whose internal value is its time value (always already clipped to the
// time-value range, NaN for an invalid date). Its broken-down local and UTC dates live in a record
// shared with every other date of the same time value (through the engine's instance cache); the
// record notes which time value each breakdown belongs to, so a date whose value changed since is
// simply broken down again.

#include "JSWrapperObjects.h"

#include <memory>

namespace VS {

struct DateInstanceData;
struct GregorianDateTime;

class DateInstance : public JSWrapperObject {
public:
    // The time value comes as a ready number: making it may collect, which must not happen while
    // this cell is only half built.
    DateInstance(RefPtr<Structure>, JSValue time);
    ~DateInstance() override;
    static DateInstance *create(ExecState *, RefPtr<Structure>, double time);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    double internalNumber() const { return internalValue().uncheckedGetNumber(); }
    void setInternalNumber(ExecState *, double time);

    // The broken-down date in local time (or UTC), null for an invalid date. The answer is only good
    // until anything else asks the shared record for another time value: copy it before running
    // anything that may touch dates.
    const GregorianDateTime *gregorianDateTime(ExecState *);
    const GregorianDateTime *gregorianDateTimeUTC(ExecState *);

    // The shared record, for the formatters that take it directly.
    std::shared_ptr<DateInstanceData> &data() { return m_data; }

private:
    std::shared_ptr<DateInstanceData> m_data;
};

static_assert(sizeof(DateInstance) <= 8 * sizeof(void *), "a date object fits a heap cell");

inline DateInstance *asDateInstance(JSValue value)
{
    return static_cast<DateInstance *>(asObject(value));
}

} // namespace VS

#endif // DateInstance_h
