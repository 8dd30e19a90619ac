#ifndef JSWrapperObjects_h
#define JSWrapperObjects_h

// Objects that wrap a primitive (the results of ToObject on numbers, booleans and strings). The
// wrapped value lives in anonymous slot 0 of the object's storage, so it is marked with the
// properties and no extra field is needed.

#include "JSObject.h"
#include "JSString.h"

namespace VS {

class JSString;

class JSWrapperObject : public JSObject {
public:
    JSWrapperObject(RefPtr<Structure>, JSValue internalValue);
    JSValue internalValue() const { return getDirectOffset(0); }
    // The value's type is not checked. On a StringObject it must stay a JSString, since
    // internalString() casts without a test.
    void setInternalValue(JSValue value) { putDirectOffset(0, value); }

    static RefPtr<Structure> createStructure(JSValue prototype);
};

class NumberObject : public JSWrapperObject {
public:
    NumberObject(RefPtr<Structure>, JSValue number);
    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }
    // Overridden here but not in the other two wrappers.
    JSValue getJSNumber() override;
};

class BooleanObject : public JSWrapperObject {
public:
    BooleanObject(RefPtr<Structure>, JSValue boolean);
    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }
};

class StringObject : public JSWrapperObject {
public:
    StringObject(ExecState *, RefPtr<Structure>, JSString *);
    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    // Valid only while slot 0 holds a string cell, which the constructor's parameter type ensures
    // at the start.
    JSString *internalString() const { return static_cast<JSString *>(internalValue().asCell()); }

    bool getOwnPropertySlot(ExecState *, const Identifier &propertyName, PropertySlot &) override;
    bool getOwnPropertySlot(ExecState *, unsigned propertyName, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &propertyName, PropertyDescriptor &) override;
    void put(ExecState *, const Identifier &propertyName, JSValue, PutPropertySlot &) override;
    bool deleteProperty(ExecState *, const Identifier &propertyName) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;
    // Converted to text as every object is (through its toString and valueOf, which a script may
    // have replaced), not straight to the wrapped text.
};

static_assert(sizeof(NumberObject) <= 8 * sizeof(void *) && sizeof(BooleanObject) <= 8 * sizeof(void *) &&
                  sizeof(StringObject) <= 8 * sizeof(void *),
              "wrapper objects fit a heap cell");

// The arguments must already be primitives of the right kind, as no conversion is done.
NumberObject *constructNumber(ExecState *, JSValue number);
BooleanObject *constructBooleanFromImmediateBoolean(ExecState *, JSValue boolean);
StringObject *constructString(ExecState *, JSString *);

} // namespace VS

#endif // JSWrapperObjects_h
