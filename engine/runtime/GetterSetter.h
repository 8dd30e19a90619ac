#ifndef GetterSetter_h
#define GetterSetter_h

// An accessor pair stored in a property slot whose attributes carry Getter and/or Setter. Either
// function may be null. An internal cell with children: marking it marks both functions.

#include "JSCell.h"

namespace VS {

class GetterSetter : public JSCell {
public:
    explicit GetterSetter(ExecState *);

    JSObject *getter() const { return m_getter; }
    void setGetter(JSObject *getter) { m_getter = getter; }
    JSObject *setter() const { return m_setter; }
    void setSetter(JSObject *setter) { m_setter = setter; }

    bool isGetterSetter() const override;
    void markChildren(MarkStack &) override;
    JSValue toPrimitive(ExecState *, PreferredPrimitiveType) const override;
    bool getPrimitiveNumber(ExecState *, double &number, JSValue &primitive) override;
    bool toBoolean(ExecState *) const override;
    double toNumber(ExecState *) const override;
    UString toString(ExecState *) const override;
    JSObject *toObject(ExecState *) const override;

private:
    JSObject *m_getter = nullptr;
    JSObject *m_setter = nullptr;
};

static_assert(sizeof(GetterSetter) <= 8 * sizeof(void *), "an accessor pair fits a heap cell");

inline GetterSetter *asGetterSetter(JSValue value)
{
    return static_cast<GetterSetter *>(value.asCell());
}

} // namespace VS

#endif // GetterSetter_h
