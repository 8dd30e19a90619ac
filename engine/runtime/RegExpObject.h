#ifndef RegExpObject_h
#define RegExpObject_h

// A RegExp instance: a counted reference to its compiled RegExp and the lastIndex of global
// searches. global, ignoreCase, multiline, source and lastIndex are rows of a static table read
// from that record, never stored properties; lastIndex holds whatever value was written to it
// (converted only when a search reads it). Calling the object is exec.

#include "ArgList.h"
#include "JSObject.h"
#include "RegExp.h"

#include <memory>

namespace VS {

struct HashTable;

struct RegExpObjectData {
    explicit RegExpObjectData(RefPtr<RegExp> regExp) : regExp(std::move(regExp)) {}
    RefPtr<RegExp> regExp;
    // Empty until the first write: the initial 0.
    JSValue lastIndex;
};

class RegExpObject : public JSObject {
public:
    RegExpObject(RefPtr<Structure>, RefPtr<RegExp>);
    ~RegExpObject() override;

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    static RefPtr<Structure> createStructure(JSValue prototype)
    {
        return JSObject::createStructure(prototype);
    }

    RegExp *regExp() const { return d->regExp.get(); }
    void setRegExp(RefPtr<RegExp> regExp) { d->regExp = std::move(regExp); }
    JSValue lastIndex(ExecState *exec) const { return d->lastIndex ? d->lastIndex : jsNumber(exec, 0); }
    void setLastIndex(JSValue lastIndex) { d->lastIndex = lastIndex; }
    void markChildren(MarkStack &) override;

    // These run ToString on the argument, so they may run script code.
    JSValue exec(ExecState *, const ArgList &);
    JSValue test(ExecState *, const ArgList &);

    using JSObject::getOwnPropertySlot;
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
    using JSObject::put;
    void put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;
    CallType getCallData(CallData &) override;

private:
    bool match(ExecState *, const ArgList &);

    std::unique_ptr<RegExpObjectData> d;
};

static_assert(sizeof(RegExpObject) <= 8 * sizeof(void *), "a RegExp object fits a heap cell");

extern const HashTable regExpTable;

inline RegExpObject *asRegExpObject(JSValue value)
{
    return static_cast<RegExpObject *>(value.asCell());
}

// A new object for one evaluation of a regular-expression literal, in the lexical global object,
// sharing the RegExp the code block compiled for the literal (known to be valid).
JSObject *newRegExpObjectForLiteral(ExecState *, RegExp &);

} // namespace VS

#endif // RegExpObject_h
