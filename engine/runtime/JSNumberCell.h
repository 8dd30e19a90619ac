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
    // With the engine's number structure at hand, for the allocation fast paths.
    JSNumberCell(Structure *numberStructure, double value) : JSCell(numberStructure), m_value(value) {}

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

inline JSNumberCell *asNumberCell(JSValue value)
{
    return static_cast<JSNumberCell *>(value.asCell());
}

// The number readers and conversions of JSValue: immediates and number cells are answered inline,
// everything else (which may run script code) out of line.
inline double JSValue::uncheckedGetNumber() const
{
    if (isImmediateInteger())
        return getInt32Fast();
    if (isCell())
        return asNumberCell(*this)->value();
    if (isUndefined())
        return NaN;
    return static_cast<double>(m_bits >> ExtendedPayloadShift);
}

inline bool JSValue::getNumber(double &result) const
{
    if (isImmediateInteger()) {
        result = getInt32Fast();
        return true;
    }
    if (isDouble()) {
        result = asNumberCell(*this)->value();
        return true;
    }
    return false;
}

inline bool JSValue::toBoolean(ExecState *exec) const
{
    if (isImmediateInteger())
        return getInt32Fast() != 0;
    if (isCell()) {
        if (asCell()->isNumber()) {
            double number = asNumberCell(*this)->value();
            return number == number && number != 0;
        }
        return asCell()->toBoolean(exec);
    }
    return isTrue();
}

inline double JSValue::toNumber(ExecState *exec) const
{
    if (isImmediateInteger())
        return getInt32Fast();
    if (isDouble())
        return asNumberCell(*this)->value();
    return toNumberSlowCase(exec);
}

inline int32_t JSValue::toInt32(ExecState *exec) const
{
    if (isImmediateInteger())
        return getInt32Fast();
    return toInt32(toNumber(exec));
}

inline uint32_t JSValue::toUInt32(ExecState *exec) const
{
    if (isImmediateInteger() && getInt32Fast() >= 0)
        return static_cast<uint32_t>(getInt32Fast());
    return toUInt32(toNumber(exec));
}

} // namespace VS

#endif // JSNumberCell_h
