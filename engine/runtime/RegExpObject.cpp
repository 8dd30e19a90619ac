/*
 * Implements the objects script sees as regular expressions: their flag, source and lastIndex
 * properties, and the exec and test operations. Each object pairs a compiled RegExp, which may be
 * shared, with a lastIndex of its own. Both operations go through match, which picks the start
 * offset, lets the global object's RegExpConstructor run and record the search, and then updates
 * lastIndex for a global expression. The array exec returns is made from that record, so it has to
 * be built straight after the match.
 */
#include "RegExpObject.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "CallData.h"
#include "Error.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "LookupInlines.h"
#include "RegExpConstructor.h"

#include <cmath>

namespace VS {

static RegExpObject *objectOf(const PropertySlot &slot)
{
    return asRegExpObject(slot.slotBase());
}

static JSValue regExpObjectGlobal(ExecState *, const Identifier &, const PropertySlot &slot)
{
    return jsBoolean(objectOf(slot)->regExp()->global());
}
static JSValue regExpObjectIgnoreCase(ExecState *, const Identifier &, const PropertySlot &slot)
{
    return jsBoolean(objectOf(slot)->regExp()->ignoreCase());
}
static JSValue regExpObjectMultiline(ExecState *, const Identifier &, const PropertySlot &slot)
{
    return jsBoolean(objectOf(slot)->regExp()->multiline());
}
static JSValue regExpObjectSource(ExecState *exec, const Identifier &, const PropertySlot &slot)
{
    return jsString(exec, objectOf(slot)->regExp()->pattern());
}
static JSValue regExpObjectLastIndex(ExecState *exec, const Identifier &, const PropertySlot &slot)
{
    return objectOf(slot)->lastIndex(exec);
}

// The value is passed on without conversion, whatever its type; match turns it into an integer for
// each search. The cast relies on put having handed its own object to lookupPut.
static void setRegExpObjectLastIndex(ExecState *, JSObject *base, JSValue value)
{
    static_cast<RegExpObject *>(base)->setLastIndex(value);
}

#define GETTER(function) reinterpret_cast<intptr_t>(static_cast<PropertySlotGetValueFunction>(function))

// Only lastIndex can be written. The other rows reflect the compiled pattern, which never changes,
// so they are ReadOnly and have no setter.
static const HashTableValue regExpTableRows[] = {
    {"global", ReadOnly | DontEnum | DontDelete, GETTER(regExpObjectGlobal), 0},
    {"ignoreCase", ReadOnly | DontEnum | DontDelete, GETTER(regExpObjectIgnoreCase), 0},
    {"multiline", ReadOnly | DontEnum | DontDelete, GETTER(regExpObjectMultiline), 0},
    {"source", ReadOnly | DontEnum | DontDelete, GETTER(regExpObjectSource), 0},
    {"lastIndex", DontEnum | DontDelete, GETTER(regExpObjectLastIndex),
     reinterpret_cast<intptr_t>(static_cast<PutPropertyFunction>(setRegExpObjectLastIndex))},
    {nullptr, 0, 0, 0},
};

#undef GETTER

const HashTable regExpTable = {0, 15, regExpTableRows, nullptr};

// Null without a global object, in which case the property methods fall back to plain JSObject
// behavior.
static const HashTable *regExpTableOf(ExecState *exec)
{
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    return globalObject ? globalObject->regExpTable() : nullptr;
}

const ClassInfo RegExpObject::info = {"RegExp", nullptr, nullptr, regExpTableOf};

RegExpObject::RegExpObject(RefPtr<Structure> structure, RefPtr<RegExp> regExp)
    : JSObject(std::move(structure)), d(new RegExpObjectData(std::move(regExp)))
{
}

RegExpObject::~RegExpObject() = default;

void RegExpObject::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    // Script can assign any value to lastIndex, including an object that nothing else refers to,
    // so it must be marked or the collector could free it while still in use.
    if (d->lastIndex)
        markStack.append(d->lastIndex);
}

bool RegExpObject::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (const HashTable *table = regExpTableOf(exec))
        return getStaticValueSlot<RegExpObject, JSObject>(exec, table, this, propertyName, slot);
    return JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

bool RegExpObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                            PropertyDescriptor &descriptor)
{
    if (const HashTable *table = regExpTableOf(exec))
        return getStaticValueDescriptor<RegExpObject, JSObject>(exec, table, this, propertyName, descriptor);
    return JSObject::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

void RegExpObject::put(ExecState *exec, const Identifier &propertyName, JSValue value, PutPropertySlot &slot)
{
    const HashTable *table = regExpTableOf(exec);
    if (table && lookupPut(exec, propertyName, value, table, this))
        return;
    JSObject::put(exec, propertyName, value, slot);
}

void RegExpObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &propertyNames,
                                       EnumerationMode mode)
{
    if (const HashTable *table = regExpTableOf(exec))
        getStaticTablePropertyNames(exec, table, propertyNames, mode);
    JSObject::getOwnPropertyNames(exec, propertyNames, mode);
}

// Shared by exec and test. False means either no match or a pending exception, so a caller that
// must tell them apart has to check the exec state.
bool RegExpObject::match(ExecState *exec, const ArgList &args)
{
    RegExpConstructor *regExpConstructor = exec->lexicalGlobalObject()->regExpConstructor();

    // A missing subject is undefined, converted like any other.
    UString subject = args.at(0).toString(exec);
    if (exec->hadException())
        return false;

    // lastIndex is read and converted for every search; a global one starts there, and sets it
    // back to 0 when it fails.
    double lastIndex = this->lastIndex(exec).toInteger(exec);
    // The conversion may call script, for instance a valueOf method, and throw. It happens for
    // non-global expressions too, although their result is then ignored and the search starts at
    // 0.
    if (exec->hadException())
        return false;
    double start = d->regExp->global() ? lastIndex : 0;
    int position = -1;
    int length = 0;
    // The range is checked while start is still a double, so negative, huge or infinite values
    // never reach the cast to int. A start equal to the size is allowed, because an empty match
    // can succeed there: for "abc" 3 is tried and 4 is not.
    if (start >= 0 && start <= subject.size())
        regExpConstructor->performMatch(d->regExp.get(), subject, static_cast<int>(start), position, length,
                                        nullptr, exec);
    // position is still -1 when the range check skipped the search, so an out-of-range lastIndex
    // counts as a failure and is reset as well.
    if (position < 0) {
        if (d->regExp->global())
            setLastIndex(jsNumber(exec, 0));
        return false;
    }
    // The next search resumes at the end of this match. With /ab/g on "abab" lastIndex goes to 2,
    // then 4, and the third search fails and resets it to 0. An empty match stores just its own
    // position.
    if (d->regExp->global())
        setLastIndex(jsNumber(exec, position + length));
    return true;
}

// Null is also the answer when match stopped on an exception, which then remains pending.
JSValue RegExpObject::exec(ExecState *exec, const ArgList &args)
{
    if (match(exec, args))
        return exec->lexicalGlobalObject()->regExpConstructor()->arrayOfMatches(exec);
    return jsNull();
}

// No array is built, but the search still moves lastIndex and replaces the last-match record
// exactly as exec does.
JSValue RegExpObject::test(ExecState *exec, const ArgList &args)
{
    return jsBoolean(match(exec, args));
}

// Calling a regular expression like a function is the same as calling its exec; the this value is
// ignored.
static JSValue callRegExpObject(ExecState *exec, JSObject *function, JSValue, const ArgList &args)
{
    return static_cast<RegExpObject *>(function)->exec(exec, args);
}

CallType RegExpObject::getCallData(CallData &callData)
{
    callData.native.function = callRegExpObject;
    return CallTypeHost;
}

// Each call makes a new object around the same compiled program, so objects from one literal have
// separate lastIndex values without compiling again. The new RefPtr takes its own reference,
// leaving the caller's untouched.
JSObject *newRegExpObjectForLiteral(ExecState *exec, RegExp &regExp)
{
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    return new (exec) RegExpObject(globalObject->regExpStructure(), RefPtr<RegExp>(&regExp));
}

} // namespace VS
