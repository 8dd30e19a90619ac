/*
 * Gives dates their script-visible methods, from a static table of names to the native functions
 * behind them. Property lookup on the prototype goes through the global object's copy of that
 * table, and each function then checks its this value before touching any date state. Getters read
 * the stored time value or a broken-down form of it, and the text methods share one formatting
 * helper. Setters convert their arguments, compute a new time value and store it only if no
 * exception is pending. Errors travel as the pending exception in the ExecState, so the value
 * returned beside one carries no meaning.
 */
#include "DatePrototype.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "CallData.h"
#include "DateCache.h"
#include "DateComponents.h"
#include "DateFormat.h"
#include "Error.h"
#include "ExecState.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "LookupInlines.h"

#include <cmath>
#include <string>

namespace VS {

// Declares the functions ahead of their bodies because the row table below takes their addresses.
// A name listed here needs a definition further down, written out or produced by one of the getter
// and setter macros.
#define DATE_PROTO_FUNCTION(name)                                                                            \
    static JSValue dateProtoFunc##name(ExecState *, JSObject *, JSValue, const ArgList &);
DATE_PROTO_FUNCTION(ToString)
DATE_PROTO_FUNCTION(ToISOString)
DATE_PROTO_FUNCTION(ToUTCString)
DATE_PROTO_FUNCTION(ToDateString)
DATE_PROTO_FUNCTION(ToTimeString)
DATE_PROTO_FUNCTION(ToLocaleString)
DATE_PROTO_FUNCTION(ToLocaleDateString)
DATE_PROTO_FUNCTION(ToLocaleTimeString)
DATE_PROTO_FUNCTION(GetTime)
DATE_PROTO_FUNCTION(GetFullYear)
DATE_PROTO_FUNCTION(GetUTCFullYear)
DATE_PROTO_FUNCTION(ToGMTString)
DATE_PROTO_FUNCTION(GetMonth)
DATE_PROTO_FUNCTION(GetUTCMonth)
DATE_PROTO_FUNCTION(GetDate)
DATE_PROTO_FUNCTION(GetUTCDate)
DATE_PROTO_FUNCTION(GetDay)
DATE_PROTO_FUNCTION(GetUTCDay)
DATE_PROTO_FUNCTION(GetHours)
DATE_PROTO_FUNCTION(GetUTCHours)
DATE_PROTO_FUNCTION(GetMinutes)
DATE_PROTO_FUNCTION(GetUTCMinutes)
DATE_PROTO_FUNCTION(GetSeconds)
DATE_PROTO_FUNCTION(GetUTCSeconds)
DATE_PROTO_FUNCTION(GetMilliSeconds)
DATE_PROTO_FUNCTION(GetUTCMilliseconds)
DATE_PROTO_FUNCTION(GetTimezoneOffset)
DATE_PROTO_FUNCTION(SetTime)
DATE_PROTO_FUNCTION(SetMilliSeconds)
DATE_PROTO_FUNCTION(SetUTCMilliseconds)
DATE_PROTO_FUNCTION(SetSeconds)
DATE_PROTO_FUNCTION(SetUTCSeconds)
DATE_PROTO_FUNCTION(SetMinutes)
DATE_PROTO_FUNCTION(SetUTCMinutes)
DATE_PROTO_FUNCTION(SetHours)
DATE_PROTO_FUNCTION(SetUTCHours)
DATE_PROTO_FUNCTION(SetDate)
DATE_PROTO_FUNCTION(SetUTCDate)
DATE_PROTO_FUNCTION(SetMonth)
DATE_PROTO_FUNCTION(SetUTCMonth)
DATE_PROTO_FUNCTION(SetFullYear)
DATE_PROTO_FUNCTION(SetUTCFullYear)
DATE_PROTO_FUNCTION(SetYear)
DATE_PROTO_FUNCTION(GetYear)
DATE_PROTO_FUNCTION(ToJSON)
#undef DATE_PROTO_FUNCTION

#define DATE_FUNCTION_ROW(name, length, function)                                                            \
    {                                                                                                        \
        name, DontEnum | Function, reinterpret_cast<intptr_t>(static_cast<NativeFunction>(function)), length \
    }

static const HashTableValue dateTableRows[] = {
    DATE_FUNCTION_ROW("toString", 0, dateProtoFuncToString),
    DATE_FUNCTION_ROW("toISOString", 0, dateProtoFuncToISOString),
    DATE_FUNCTION_ROW("toUTCString", 0, dateProtoFuncToUTCString),
    DATE_FUNCTION_ROW("toDateString", 0, dateProtoFuncToDateString),
    DATE_FUNCTION_ROW("toTimeString", 0, dateProtoFuncToTimeString),
    DATE_FUNCTION_ROW("toLocaleString", 0, dateProtoFuncToLocaleString),
    DATE_FUNCTION_ROW("toLocaleDateString", 0, dateProtoFuncToLocaleDateString),
    DATE_FUNCTION_ROW("toLocaleTimeString", 0, dateProtoFuncToLocaleTimeString),
    DATE_FUNCTION_ROW("valueOf", 0, dateProtoFuncGetTime),
    DATE_FUNCTION_ROW("getTime", 0, dateProtoFuncGetTime),
    DATE_FUNCTION_ROW("getFullYear", 0, dateProtoFuncGetFullYear),
    DATE_FUNCTION_ROW("getUTCFullYear", 0, dateProtoFuncGetUTCFullYear),
    DATE_FUNCTION_ROW("toGMTString", 0, dateProtoFuncToGMTString),
    DATE_FUNCTION_ROW("getMonth", 0, dateProtoFuncGetMonth),
    DATE_FUNCTION_ROW("getUTCMonth", 0, dateProtoFuncGetUTCMonth),
    DATE_FUNCTION_ROW("getDate", 0, dateProtoFuncGetDate),
    DATE_FUNCTION_ROW("getUTCDate", 0, dateProtoFuncGetUTCDate),
    DATE_FUNCTION_ROW("getDay", 0, dateProtoFuncGetDay),
    DATE_FUNCTION_ROW("getUTCDay", 0, dateProtoFuncGetUTCDay),
    DATE_FUNCTION_ROW("getHours", 0, dateProtoFuncGetHours),
    DATE_FUNCTION_ROW("getUTCHours", 0, dateProtoFuncGetUTCHours),
    DATE_FUNCTION_ROW("getMinutes", 0, dateProtoFuncGetMinutes),
    DATE_FUNCTION_ROW("getUTCMinutes", 0, dateProtoFuncGetUTCMinutes),
    DATE_FUNCTION_ROW("getSeconds", 0, dateProtoFuncGetSeconds),
    DATE_FUNCTION_ROW("getUTCSeconds", 0, dateProtoFuncGetUTCSeconds),
    DATE_FUNCTION_ROW("getMilliseconds", 0, dateProtoFuncGetMilliSeconds),
    DATE_FUNCTION_ROW("getUTCMilliseconds", 0, dateProtoFuncGetUTCMilliseconds),
    DATE_FUNCTION_ROW("getTimezoneOffset", 0, dateProtoFuncGetTimezoneOffset),
    DATE_FUNCTION_ROW("setTime", 1, dateProtoFuncSetTime),
    DATE_FUNCTION_ROW("setMilliseconds", 1, dateProtoFuncSetMilliSeconds),
    DATE_FUNCTION_ROW("setUTCMilliseconds", 1, dateProtoFuncSetUTCMilliseconds),
    DATE_FUNCTION_ROW("setSeconds", 2, dateProtoFuncSetSeconds),
    DATE_FUNCTION_ROW("setUTCSeconds", 2, dateProtoFuncSetUTCSeconds),
    DATE_FUNCTION_ROW("setMinutes", 3, dateProtoFuncSetMinutes),
    DATE_FUNCTION_ROW("setUTCMinutes", 3, dateProtoFuncSetUTCMinutes),
    DATE_FUNCTION_ROW("setHours", 4, dateProtoFuncSetHours),
    DATE_FUNCTION_ROW("setUTCHours", 4, dateProtoFuncSetUTCHours),
    DATE_FUNCTION_ROW("setDate", 1, dateProtoFuncSetDate),
    DATE_FUNCTION_ROW("setUTCDate", 1, dateProtoFuncSetUTCDate),
    DATE_FUNCTION_ROW("setMonth", 2, dateProtoFuncSetMonth),
    DATE_FUNCTION_ROW("setUTCMonth", 2, dateProtoFuncSetUTCMonth),
    DATE_FUNCTION_ROW("setFullYear", 3, dateProtoFuncSetFullYear),
    DATE_FUNCTION_ROW("setUTCFullYear", 3, dateProtoFuncSetUTCFullYear),
    DATE_FUNCTION_ROW("setYear", 1, dateProtoFuncSetYear),
    DATE_FUNCTION_ROW("getYear", 0, dateProtoFuncGetYear),
    DATE_FUNCTION_ROW("toJSON", 0, dateProtoFuncToJSON),
    {nullptr, 0, 0, 0},
};

#undef DATE_FUNCTION_ROW

// Built from the rows above, which end in an entry with a null name. The length column is what
// scripts see as the function's length, so setHours reports 4.
const HashTable dateTable = {0, 127, dateTableRows, nullptr};

// Shared by the ClassInfo hook and the three property overrides, so they all see the same table.
// Null means there is no lexical global object, and the overrides then work with stored properties
// alone.
static const HashTable *dateTableOf(ExecState *exec)
{
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    return globalObject ? globalObject->dateTable() : nullptr;
}

// The parent link to DateInstance::info makes the prototype a kind of date object, in line with
// the C++ base class.
const ClassInfo DatePrototype::info = {"Date", &DateInstance::info, nullptr, dateTableOf};

DatePrototype::DatePrototype(RefPtr<Structure> structure, JSValue notANumber)
    : DateInstance(std::move(structure), notANumber)
{
}

// The NaN value is made in a statement of its own, so it exists before storage for the prototype
// is requested. Inside the new expression the language would not promise that order.
DatePrototype *DatePrototype::create(ExecState *exec, RefPtr<Structure> structure)
{
    JSValue notANumber = jsNaN(exec);
    return new (exec) DatePrototype(std::move(structure), notANumber);
}

// Both branches name JSObject as the class that handles ordinary properties, so the DateInstance
// base takes no part by name. The descriptor override below follows the same pattern, and the two
// must agree on which properties exist.
bool DatePrototype::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (const HashTable *table = dateTableOf(exec))
        return getStaticFunctionSlot<JSObject>(exec, table, this, propertyName, slot);
    return JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

bool DatePrototype::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                             PropertyDescriptor &descriptor)
{
    if (const HashTable *table = dateTableOf(exec))
        return getStaticFunctionDescriptor<JSObject>(exec, table, this, propertyName, descriptor);
    return JSObject::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

void DatePrototype::getOwnPropertyNames(ExecState *exec, PropertyNameArray &propertyNames,
                                        EnumerationMode mode)
{
    // Stored properties are listed first, then the names from the table. The rows are marked
    // DontEnum, so the mode has to reach both sources.
    structure()->getPropertyNames(propertyNames, mode);
    // The last argument turns false once the structure records a deleted static function, which
    // keeps the table from listing a removed method again.
    if (const HashTable *table = dateTableOf(exec))
        getStaticTablePropertyNames(exec, table, propertyNames, mode,
                                    !structure()->hasDeletedStaticFunctions());
}

// The date a method works on, or null (with a TypeError thrown) for any other this value.
static DateInstance *thisDate(ExecState *exec, JSValue thisValue)
{
    if (!thisValue.isObject(&DateInstance::info)) {
        throwError(exec, TypeError);
        return nullptr;
    }
    return asDateInstance(thisValue);
}

// Common path of the text methods: check the receiver, format its time value, wrap the characters
// as a script string. NaN is passed on to dateText like any other value, so a kind without text
// for an invalid date must be stopped by the caller, as toISOString does.
static JSValue dateTextValue(ExecState *exec, JSValue thisValue, DateText kind)
{
    DateInstance *date = thisDate(exec, thisValue);
    if (!date)
        return jsUndefined();
    std::string text = dateText(exec->globalData().dateCache, date->data(), date->internalNumber(), kind);
    return jsString(exec, UString(text.data(), static_cast<int>(text.size())));
}

static JSValue dateProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return dateTextValue(exec, thisValue, DateText::String);
}

// The one date text with no form for an invalid date.
static JSValue dateProtoFuncToISOString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    // The receiver is checked here to get at its time value, and once more inside dateTextValue.
    // An invalid date has to be refused before that second step, or NaN would be formatted as an
    // ISO date.
    DateInstance *date = thisDate(exec, thisValue);
    if (!date)
        return jsUndefined();
    if (std::isnan(date->internalNumber()))
        return throwError(exec, RangeError, "Invalid time value.");
    return dateTextValue(exec, thisValue, DateText::ISOString);
}

static JSValue dateProtoFuncToUTCString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return dateTextValue(exec, thisValue, DateText::UTCString);
}
// Uses the same kind as toUTCString, so both names give identical text.
static JSValue dateProtoFuncToGMTString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return dateTextValue(exec, thisValue, DateText::UTCString);
}
static JSValue dateProtoFuncToDateString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return dateTextValue(exec, thisValue, DateText::DateString);
}
static JSValue dateProtoFuncToTimeString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return dateTextValue(exec, thisValue, DateText::TimeString);
}
static JSValue dateProtoFuncToLocaleString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return dateTextValue(exec, thisValue, DateText::LocaleString);
}
static JSValue dateProtoFuncToLocaleDateString(ExecState *exec, JSObject *, JSValue thisValue,
                                               const ArgList &)
{
    return dateTextValue(exec, thisValue, DateText::LocaleDateString);
}
static JSValue dateProtoFuncToLocaleTimeString(ExecState *exec, JSObject *, JSValue thisValue,
                                               const ArgList &)
{
    return dateTextValue(exec, thisValue, DateText::LocaleTimeString);
}

// A field of the local (or UTC) broken-down date; NaN for an invalid date.
template <typename Field> static JSValue dateField(ExecState *exec, JSValue thisValue, bool utc, Field field)
{
    // The caller's lambda picks one field out of the breakdown, and the utc flag decides which of
    // the two breakdowns is asked for. A null breakdown stands for an invalid date and must be
    // tested before the field is read. A wrong receiver gives undefined with the TypeError
    // pending, which is a different outcome from NaN.
    DateInstance *date = thisDate(exec, thisValue);
    if (!date)
        return jsUndefined();
    const GregorianDateTime *broken = utc ? date->gregorianDateTimeUTC(exec) : date->gregorianDateTime(exec);
    if (!broken)
        return jsNaN(exec);
    return jsNumber(exec, field(*broken));
}

// The expression is the body of a lambda whose parameter is named date, so it can use the members
// of GregorianDateTime directly. The lambda captures nothing and runs before dateField returns.
#define DATE_FIELD_GETTER(name, utc, expression)                                                             \
    static JSValue dateProtoFunc##name(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)      \
    {                                                                                                        \
        return dateField(exec, thisValue, utc, [](const GregorianDateTime &date) { return expression; });    \
    }
// The year member counts from 1900: a date in 2024 holds 124, so getFullYear gives 1900 + 124 =
// 2024 while getYear returns the bare 124. The month needs no adjustment, since scripts also count
// months from 0. For the timezone offset, a utcOffset of -18000 seconds gives -(-18000 / 60) = 300
// minutes.
DATE_FIELD_GETTER(GetFullYear, false, 1900 + date.year)
DATE_FIELD_GETTER(GetUTCFullYear, true, 1900 + date.year)
DATE_FIELD_GETTER(GetYear, false, date.year)
DATE_FIELD_GETTER(GetMonth, false, date.month)
DATE_FIELD_GETTER(GetUTCMonth, true, date.month)
DATE_FIELD_GETTER(GetDate, false, date.monthDay)
DATE_FIELD_GETTER(GetUTCDate, true, date.monthDay)
DATE_FIELD_GETTER(GetDay, false, date.weekDay)
DATE_FIELD_GETTER(GetUTCDay, true, date.weekDay)
DATE_FIELD_GETTER(GetHours, false, date.hour)
DATE_FIELD_GETTER(GetUTCHours, true, date.hour)
DATE_FIELD_GETTER(GetMinutes, false, date.minute)
DATE_FIELD_GETTER(GetUTCMinutes, true, date.minute)
DATE_FIELD_GETTER(GetSeconds, false, date.second)
DATE_FIELD_GETTER(GetUTCSeconds, true, date.second)
// Minutes west of UTC, daylight saving included.
DATE_FIELD_GETTER(GetTimezoneOffset, false, -(date.utcOffset / 60))
#undef DATE_FIELD_GETTER

static JSValue dateProtoFuncGetTime(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    // Also serves as valueOf through the table, so converting an ordinary date to a number ends
    // here. The stored value is returned as it is, NaN included.
    DateInstance *date = thisDate(exec, thisValue);
    if (!date)
        return jsUndefined();
    return date->internalValue();
}

// The millisecond needs no breakdown and is the same in local time and UTC.
static JSValue dateMilliseconds(ExecState *exec, JSValue thisValue)
{
    DateInstance *date = thisDate(exec, thisValue);
    if (!date)
        return jsUndefined();
    // NaN is answered before the arithmetic, as an invalid date has no millisecond part. A time
    // value of 1234 gives 234.
    double t = date->internalNumber();
    if (std::isnan(t))
        return jsNaN(exec);
    return jsNumber(exec, msToMilliseconds(t));
}

static JSValue dateProtoFuncGetMilliSeconds(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return dateMilliseconds(exec, thisValue);
}
static JSValue dateProtoFuncGetUTCMilliseconds(ExecState *exec, JSObject *, JSValue thisValue,
                                               const ArgList &)
{
    return dateMilliseconds(exec, thisValue);
}

static JSValue dateProtoFuncSetTime(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    DateInstance *date = thisDate(exec, thisValue);
    if (!date)
        return jsUndefined();
    // The argument is converted first and the date written last, because toNumber may run script
    // that throws. Under ECMAScript's TimeClip, a time more than 8.64e15 ms from the epoch becomes
    // NaN and a fraction is dropped, so 1500.7 is stored as 1500.
    double time = timeClip(args.at(0).toNumber(exec));
    if (exec->hadException())
        return jsUndefined();
    date->setInternalNumber(exec, time);
    return date->internalValue();
}

// The setters convert their arguments through the component arithmetic, which may run script
// (valueOf); a pending exception leaves the date as it was.
enum class DateSetter { TimeFields, DateFields, Year };

// Common path of the component setters. The parts value is the largest number of arguments the
// method understands, while args.size() tells the arithmetic how many were really passed, so an
// omitted argument can be told from one given as undefined. On success the result is the new
// stored time value.
static JSValue setDateValue(ExecState *exec, JSValue thisValue, const ArgList &args, DateSetter setter,
                            unsigned parts, bool utc)
{
    DateInstance *date = thisDate(exec, thisValue);
    if (!date)
        return jsUndefined();
    // Once a conversion has thrown, later reads return 0.0 without running more script: if the
    // first argument of setHours throws, the valueOf of the second is not called. The lambda holds
    // args by reference, so the reader must not outlive this call.
    DateArgumentReader reader = [exec, &args](size_t index) {
        if (exec->hadException())
            return 0.0;
        return args.at(index).toNumber(exec);
    };
    DateCache &cache = exec->globalData().dateCache;
    // Read before any argument is converted. If a valueOf changes this same date, the new time is
    // still computed from the earlier value and overwrites that change.
    double t = date->internalNumber();
    double time;
    switch (setter) {
    case DateSetter::TimeFields:
        time = setTimeFields(cache, t, reader, args.size(), parts, utc);
        break;
    case DateSetter::DateFields:
        time = setDateFields(cache, t, reader, args.size(), parts, utc);
        break;
    // The year setter takes neither parts nor utc, so the values its macro line passes for them
    // have no effect. Sharing the branch with default means time is assigned on every path.
    case DateSetter::Year:
    default:
        time = setYearField(cache, t, reader, args.size());
        break;
    }
    // With an exception pending, time may have been computed from the reader's placeholder zeros,
    // so it must be dropped here and not stored.
    if (exec->hadException())
        return jsUndefined();
    date->setInternalNumber(exec, time);
    return date->internalValue();
}

#define DATE_SETTER(name, setter, parts, utc)                                                                \
    static JSValue dateProtoFunc##name(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)  \
    {                                                                                                        \
        return setDateValue(exec, thisValue, args, DateSetter::setter, parts, utc);                          \
    }
// The parts numbers follow the length column of the row table, and the two should change together.
// setHours, for instance, has 4 for hour, minute, second and millisecond, and setFullYear has 3
// for year, month and day.
DATE_SETTER(SetMilliSeconds, TimeFields, 1, false)
DATE_SETTER(SetUTCMilliseconds, TimeFields, 1, true)
DATE_SETTER(SetSeconds, TimeFields, 2, false)
DATE_SETTER(SetUTCSeconds, TimeFields, 2, true)
DATE_SETTER(SetMinutes, TimeFields, 3, false)
DATE_SETTER(SetUTCMinutes, TimeFields, 3, true)
DATE_SETTER(SetHours, TimeFields, 4, false)
DATE_SETTER(SetUTCHours, TimeFields, 4, true)
DATE_SETTER(SetDate, DateFields, 1, false)
DATE_SETTER(SetUTCDate, DateFields, 1, true)
DATE_SETTER(SetMonth, DateFields, 2, false)
DATE_SETTER(SetUTCMonth, DateFields, 2, true)
DATE_SETTER(SetFullYear, DateFields, 3, false)
DATE_SETTER(SetUTCFullYear, DateFields, 3, true)
DATE_SETTER(SetYear, Year, 1, false)
#undef DATE_SETTER

// Generic: works on any this value with a callable toISOString; a value that is not a finite
// number as a primitive is null.
static JSValue dateProtoFuncToJSON(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    // Each step from here on can run script, so each is followed by its own exception check. The
    // null returned in those cases is only a filler beside the pending exception.
    JSObject *object = thisValue.toObject(exec);
    if (exec->hadException())
        return jsNull();
    JSValue timeValue = object->toPrimitive(exec, HintNumber);
    if (exec->hadException())
        return jsNull();
    // Only a non-finite number ends the call here; a string or other primitive goes on to
    // toISOString. For an invalid date valueOf gives NaN, so the result is null and the RangeError
    // of toISOString is never reached.
    if (timeValue.isNumber() && !std::isfinite(timeValue.uncheckedGetNumber()))
        return jsNull();

    // Looked up by name on the object, so a toISOString that a script has put there is the one
    // that runs.
    JSValue toISOValue = object->get(exec, Identifier(exec, "toISOString"));
    if (exec->hadException())
        return jsNull();

    CallData callData;
    CallType callType = toISOValue.getCallData(callData);
    if (callType == CallTypeNone) {
        throwError(exec, TypeError, "toISOString is not a function");
        return jsNull();
    }

    // The object made from the this value is the receiver, and no arguments are passed. The result
    // is handed back unchanged, even when it is not a string.
    JSValue result = call(exec, toISOValue, callType, callData, object, ArgList());
    if (exec->hadException())
        return jsNull();
    return result;
}

} // namespace VS
