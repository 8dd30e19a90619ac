#ifndef JSNotAnObject_h
#define JSNotAnObject_h

// What ToObject answers for undefined and null: an inert object that answers every question
// harmlessly, so callers can carry on without checking. Creating it stores a JSNotAnObjectErrorStub
// (remembering whether the value was null) as the pending exception; the interpreter later
// replaces the stub by a TypeError that names the expression.

#include "JSObject.h"

namespace VS {

class JSNotAnObjectErrorStub : public JSObject {
public:
    JSNotAnObjectErrorStub(ExecState *, bool isNull);
    bool isNull() const { return m_isNull; }
    bool isNotAnObjectErrorStub() const override;

private:
    bool m_isNull;
};

class JSNotAnObject : public JSObject {
public:
    JSNotAnObject(ExecState *, JSNotAnObjectErrorStub *);

    JSValue toPrimitive(ExecState *, PreferredPrimitiveType) const override;
    bool getPrimitiveNumber(ExecState *, double &number, JSValue &primitive) override;
    bool toBoolean(ExecState *) const override;
    double toNumber(ExecState *) const override;
    UString toString(ExecState *) const override;
    JSObject *toObject(ExecState *) const override;
    void markChildren(MarkStack &) override;
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertySlot(ExecState *, unsigned, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
    void put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) override;
    void put(ExecState *, unsigned, JSValue) override;
    bool deleteProperty(ExecState *, const Identifier &) override;
    bool deleteProperty(ExecState *, unsigned) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;

private:
    JSNotAnObjectErrorStub *m_exception;
};

static_assert(sizeof(JSNotAnObjectErrorStub) <= 8 * sizeof(void *), "the stub fits a heap cell");
static_assert(sizeof(JSNotAnObject) <= 8 * sizeof(void *), "the placeholder fits a heap cell");

JSNotAnObjectErrorStub *createNotAnObjectErrorStub(ExecState *, bool isNull);
// The stub becomes the pending exception; answers the placeholder.
JSObject *createNotAnObject(ExecState *, bool isNull);

} // namespace VS

#endif // JSNotAnObject_h
