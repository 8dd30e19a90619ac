#ifndef JSNumberCell_h
#define JSNumberCell_h

// A number that is not an immediate. Half a heap cell: two number cells share one cell (see the
// spare half in Collector.h), and a pointer to either half keeps the whole cell alive. No
// children, trivial destructor.

#include "JSCell.h"

namespace VS {

class JSNumberCell : public JSCell {
public:
    JSNumberCell(JSGlobalData *, double value);

    double value() const { return m_value; }

    bool getUInt32(uint32_t &) const override;
    JSValue toPrimitive(ExecState *, PreferredPrimitiveType) const override;
    bool getPrimitiveNumber(ExecState *, double &number, JSValue &primitive) override;
    bool toBoolean(ExecState *) const override;
    double toNumber(ExecState *) const override;
    UString toString(ExecState *) const override;
    UString toThisString(ExecState *) const override;
    JSObject *toObject(ExecState *) const override;
    JSObject *toThisObject(ExecState *) const override;
    JSValue getJSNumber() override;

private:
    double m_value;
};

static_assert(sizeof(JSNumberCell) <= 4 * sizeof(void *), "a number cell fits half a heap cell");

inline JSNumberCell *asNumberCell(JSValue value) { return static_cast<JSNumberCell *>(value.asCell()); }

} // namespace VS

#endif // JSNumberCell_h
