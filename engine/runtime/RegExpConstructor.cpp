/*
 * Gives script the RegExp constructor: building regular expressions from a pattern and flags, and
 * exposing the last successful match as properties such as "lastMatch" and "$1". Property lookups
 * go through a static table whose getters read the record kept in d, and names the table lacks
 * fall through to InternalFunction. The record is written by performMatch, which matches into the
 * scratch vector and makes it the active one only on success. The back-reference and context
 * getters cut their substrings from the recorded subject on demand, so a match itself creates no
 * strings for them.
 */
#include "RegExpConstructor.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "CallData.h"
#include "Error.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "LookupInlines.h"
#include "RegExpMatchesArray.h"
#include "RegExpObject.h"
#include "RegExpPrototype.h"

namespace VS {

// The slot's base is the constructor whose table row was found, so a getter reads that
// constructor's record, even when the running code belongs to another global object.
static RegExpConstructor *constructorOf(const PropertySlot &slot)
{
    return asRegExpConstructor(slot.slotBase());
}

// Before any match or assignment the input is a null string, which script must see as an empty
// one.
static JSValue regExpConstructorInput(ExecState *exec, const Identifier &, const PropertySlot &slot)
{
    return jsString(exec, constructorOf(slot)->input().isNull() ? UString("") : constructorOf(slot)->input());
}
static JSValue regExpConstructorMultiline(ExecState *, const Identifier &, const PropertySlot &slot)
{
    return jsBoolean(constructorOf(slot)->multiline());
}
static JSValue regExpConstructorLastMatch(ExecState *exec, const Identifier &, const PropertySlot &slot)
{
    return constructorOf(slot)->getBackref(exec, 0);
}
static JSValue regExpConstructorLastParen(ExecState *exec, const Identifier &, const PropertySlot &slot)
{
    return constructorOf(slot)->getLastParen(exec);
}
static JSValue regExpConstructorLeftContext(ExecState *exec, const Identifier &, const PropertySlot &slot)
{
    return constructorOf(slot)->getLeftContext(exec);
}
static JSValue regExpConstructorRightContext(ExecState *exec, const Identifier &, const PropertySlot &slot)
{
    return constructorOf(slot)->getRightContext(exec);
}

// A table row holds a bare function pointer with no room for a group number, so each digit needs a
// getter of its own with the number built in.
#define REGEXP_CONSTRUCTOR_DOLLAR(n)                                                                         \
    static JSValue regExpConstructorDollar##n(ExecState *exec, const Identifier &, const PropertySlot &slot) \
    {                                                                                                        \
        return constructorOf(slot)->getBackref(exec, n);                                                     \
    }
REGEXP_CONSTRUCTOR_DOLLAR(1)
REGEXP_CONSTRUCTOR_DOLLAR(2)
REGEXP_CONSTRUCTOR_DOLLAR(3)
REGEXP_CONSTRUCTOR_DOLLAR(4)
REGEXP_CONSTRUCTOR_DOLLAR(5)
REGEXP_CONSTRUCTOR_DOLLAR(6)
REGEXP_CONSTRUCTOR_DOLLAR(7)
REGEXP_CONSTRUCTOR_DOLLAR(8)
REGEXP_CONSTRUCTOR_DOLLAR(9)
#undef REGEXP_CONSTRUCTOR_DOLLAR

static void setRegExpConstructorInput(ExecState *exec, JSObject *base, JSValue value)
{
    // The conversion may run script and throw. In that case the old input stays, and the exception
    // is left pending for the caller.
    UString input = value.toString(exec);
    if (!exec->hadException())
        asRegExpConstructor(base)->setInput(input);
}

static void setRegExpConstructorMultiline(ExecState *exec, JSObject *base, JSValue value)
{
    asRegExpConstructor(base)->setMultiline(value.toBoolean(exec));
}

// The rows store functions as integers. The inner static_cast makes a function of the wrong
// signature fail to compile, which reinterpret_cast alone would let through.
#define GETTER(function) reinterpret_cast<intptr_t>(static_cast<PropertySlotGetValueFunction>(function))
#define SETTER(function) reinterpret_cast<intptr_t>(static_cast<PutPropertyFunction>(function))

// The long names and their "$" forms share getters, so both always agree. Only the input and
// multiline pairs have a setter; the rows with 0 in that place are marked ReadOnly. The null row
// ends the list.
static const HashTableValue regExpConstructorTableRows[] = {
    {"input", None, GETTER(regExpConstructorInput), SETTER(setRegExpConstructorInput)},
    {"$_", DontEnum, GETTER(regExpConstructorInput), SETTER(setRegExpConstructorInput)},
    {"multiline", None, GETTER(regExpConstructorMultiline), SETTER(setRegExpConstructorMultiline)},
    {"$*", DontEnum, GETTER(regExpConstructorMultiline), SETTER(setRegExpConstructorMultiline)},
    {"lastMatch", ReadOnly | DontDelete, GETTER(regExpConstructorLastMatch), 0},
    {"$&", ReadOnly | DontEnum | DontDelete, GETTER(regExpConstructorLastMatch), 0},
    {"lastParen", ReadOnly | DontDelete, GETTER(regExpConstructorLastParen), 0},
    {"$+", ReadOnly | DontEnum | DontDelete, GETTER(regExpConstructorLastParen), 0},
    {"leftContext", ReadOnly | DontDelete, GETTER(regExpConstructorLeftContext), 0},
    {"$`", ReadOnly | DontEnum | DontDelete, GETTER(regExpConstructorLeftContext), 0},
    {"rightContext", ReadOnly | DontDelete, GETTER(regExpConstructorRightContext), 0},
    {"$'", ReadOnly | DontEnum | DontDelete, GETTER(regExpConstructorRightContext), 0},
    {"$1", ReadOnly | DontDelete, GETTER(regExpConstructorDollar1), 0},
    {"$2", ReadOnly | DontDelete, GETTER(regExpConstructorDollar2), 0},
    {"$3", ReadOnly | DontDelete, GETTER(regExpConstructorDollar3), 0},
    {"$4", ReadOnly | DontDelete, GETTER(regExpConstructorDollar4), 0},
    {"$5", ReadOnly | DontDelete, GETTER(regExpConstructorDollar5), 0},
    {"$6", ReadOnly | DontDelete, GETTER(regExpConstructorDollar6), 0},
    {"$7", ReadOnly | DontDelete, GETTER(regExpConstructorDollar7), 0},
    {"$8", ReadOnly | DontDelete, GETTER(regExpConstructorDollar8), 0},
    {"$9", ReadOnly | DontDelete, GETTER(regExpConstructorDollar9), 0},
    {nullptr, 0, 0, 0},
};

#undef GETTER
#undef SETTER

const HashTable regExpConstructorTable = {0, 63, regExpConstructorTableRows, nullptr};

// Null when the lexical scope has no global object. The property methods below then treat the
// constructor as a plain InternalFunction instead of failing.
static const HashTable *regExpConstructorTableOf(ExecState *exec)
{
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    return globalObject ? globalObject->regExpConstructorTable() : nullptr;
}

const ClassInfo RegExpConstructor::info = {"Function", &InternalFunction::info, nullptr,
                                           regExpConstructorTableOf};

RegExpConstructor::RegExpConstructor(ExecState *exec, RefPtr<Structure> structure,
                                     RegExpPrototype *regExpPrototype)
    : InternalFunction(exec, std::move(structure), Identifier(exec, "RegExp")),
      d(new RegExpConstructorPrivate)
{
    // The prototype link can be neither replaced, enumerated nor deleted by script. "length" is 2
    // for the pattern and flags parameters, and lacks DontDelete.
    putDirectWithoutTransition(exec->propertyNames().prototype, regExpPrototype,
                               ReadOnly | DontEnum | DontDelete);
    putDirectWithoutTransition(exec->propertyNames().length, jsNumber(exec, 2), ReadOnly | DontEnum);
}

bool RegExpConstructor::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName,
                                           PropertySlot &slot)
{
    if (const HashTable *table = regExpConstructorTableOf(exec))
        return getStaticValueSlot<RegExpConstructor, InternalFunction>(exec, table, this, propertyName, slot);
    return InternalFunction::getOwnPropertySlot(exec, propertyName, slot);
}

bool RegExpConstructor::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                                 PropertyDescriptor &descriptor)
{
    if (const HashTable *table = regExpConstructorTableOf(exec))
        return getStaticValueDescriptor<RegExpConstructor, InternalFunction>(exec, table, this, propertyName,
                                                                             descriptor);
    return InternalFunction::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

void RegExpConstructor::put(ExecState *exec, const Identifier &propertyName, JSValue value,
                            PutPropertySlot &slot)
{
    const HashTable *table = regExpConstructorTableOf(exec);
    // A name found in the table must not reach InternalFunction::put, which would store an
    // ordinary property beside the static row rather than change the match record.
    if (table && lookupPut(exec, propertyName, value, table, this))
        return;
    InternalFunction::put(exec, propertyName, value, slot);
}

void RegExpConstructor::getOwnPropertyNames(ExecState *exec, PropertyNameArray &propertyNames,
                                            EnumerationMode mode)
{
    // The stored names first, then the last-match rows in the table's entry order.
    structure()->getPropertyNames(propertyNames, mode);
    if (const HashTable *table = regExpConstructorTableOf(exec))
        getStaticTablePropertyNames(exec, table, propertyNames, mode);
}

// Runs one attempt and commits it only after it has succeeded. The subject, the group count and
// the choice of vector must change together, because the getters use the offsets as positions in
// lastSubject and the count as their bound.
void RegExpConstructor::performMatch(const RegExp *regExp, const UString &subject, int startOffset,
                                     int &position, int &length, int **offsets, ExecState *exec)
{
    RegExpOffsetVector &scratch = d->scratchOffsets();
    position = regExp->match(subject, startOffset, &scratch, exec);
    // Set before the test for failure, so the caller's pointer refers to this attempt's vector
    // whatever the outcome; position must be checked before reading through it.
    if (offsets)
        *offsets = scratch.data();
    // A failed or stopped attempt returns before the flip, so the previous match stays readable.
    // length is not written here, so it keeps the caller's value.
    if (position == -1)
        return;
    length = scratch[1] - scratch[0];
    // Two copies of the subject are kept because script may assign RegExp.input. The offsets are
    // applied to lastSubject, which such an assignment does not touch.
    d->input = subject;
    d->lastSubject = subject;
    // Flipping the bit publishes the scratch vector: with activeVector 0 the attempt wrote to
    // vector 1, which now becomes the last match, while vector 0 is free for the next attempt.
    d->activeVector = !d->activeVector;
    d->lastSubpatternCount = regExp->numSubpatterns();
}

JSObject *RegExpConstructor::arrayOfMatches(ExecState *exec) const
{
    return new (exec) RegExpMatchesArray(exec, *d);
}

// Both vectors start empty and only a success makes one active, so an empty active vector means
// that nothing has matched yet. The getters must ask this before indexing.
static bool hasLastMatch(const RegExpConstructorPrivate &state)
{
    return !state.lastOffsets().isEmpty();
}

// Index 0 is the whole match and higher ones are groups. With /b(c)/ on "abcd" the pairs are (1,
// 3) and (2, 3), so index 1 starts at 2 with length 1 and gives "c". A group number beyond the
// pattern's count, or a group that took no part (negative start), gives the empty string.
JSValue RegExpConstructor::getBackref(ExecState *exec, unsigned index) const
{
    const RegExpOffsetVector &offsets = d->lastOffsets();
    if (hasLastMatch(*d) && index <= d->lastSubpatternCount) {
        int start = offsets[2 * index];
        if (start >= 0)
            return jsSubstring(exec, d->lastSubject, static_cast<unsigned>(start),
                               static_cast<unsigned>(offsets[2 * index + 1] - start));
    }
    return jsEmptyString(exec);
}

// This is the highest-numbered group, not the last one that took part: /(a)|(b)/ on "a" has count
// 2 and no start for group 2, so the answer is empty although group 1 matched.
JSValue RegExpConstructor::getLastParen(ExecState *exec) const
{
    unsigned count = d->lastSubpatternCount;
    if (hasLastMatch(*d) && count > 0 && d->lastOffsets()[2 * count] >= 0)
        return getBackref(exec, count);
    return jsEmptyString(exec);
}

// The text before the match: its start offset doubles as the length of the prefix, so a match at 0
// gives an empty string.
JSValue RegExpConstructor::getLeftContext(ExecState *exec) const
{
    if (!hasLastMatch(*d))
        return jsEmptyString(exec);
    return jsSubstring(exec, d->lastSubject, 0, static_cast<unsigned>(d->lastOffsets()[0]));
}

JSValue RegExpConstructor::getRightContext(ExecState *exec) const
{
    if (!hasLastMatch(*d))
        return jsEmptyString(exec);
    // The text from the match's end to the end of the subject. For a match (1, 3) in "abcd" that
    // is one character from offset 3.
    int end = d->lastOffsets()[1];
    return jsSubstring(exec, d->lastSubject, static_cast<unsigned>(end),
                       static_cast<unsigned>(d->lastSubject.size() - end));
}

JSObject *constructRegExp(ExecState *exec, const ArgList &args)
{
    JSValue patternArgument = args.at(0);
    JSValue flagsArgument = args.at(1);

    // An existing RegExp object is handed back itself, not copied, for both the call and the new
    // form, so its lastIndex and other properties stay shared. Flags beside it are an error unless
    // undefined.
    if (patternArgument.isObject(&RegExpObject::info)) {
        if (!flagsArgument.isUndefined())
            return throwError(exec, TypeError,
                              "Cannot supply flags when constructing one RegExp from another.");
        return asObject(patternArgument);
    }

    // Undefined stands for an absent argument and gives an empty pattern, not the text
    // "undefined". The pattern is converted before the flags, and each conversion is checked at
    // once because it may run script that throws.
    UString pattern = patternArgument.isUndefined() ? UString("") : patternArgument.toString(exec);
    if (exec->hadException())
        return nullptr;
    UString flags = flagsArgument.isUndefined() ? UString("") : flagsArgument.toString(exec);
    if (exec->hadException())
        return nullptr;

    RefPtr<RegExp> regExp = RegExp::create(&exec->globalData(), pattern, flags);
    // An invalid RegExp has no compiled program, so it must become a SyntaxError here and never be
    // wrapped in an object that script could match with.
    if (!regExp->isValid())
        return throwError(exec, SyntaxError,
                          makeString("Invalid regular expression: ", regExp->errorMessage()));
    return new (exec) RegExpObject(exec->lexicalGlobalObject()->regExpStructure(), std::move(regExp));
}

static JSObject *constructWithRegExpConstructor(ExecState *exec, JSObject *, const ArgList &args)
{
    return constructRegExp(exec, args);
}

static JSValue callRegExpConstructor(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    JSObject *result = constructRegExp(exec, args);
    // A null result comes from a conversion that threw. It is turned into undefined so that the
    // caller receives an ordinary value while the exception stays pending.
    return result ? JSValue(result) : jsUndefined();
}

CallType RegExpConstructor::getCallData(CallData &callData)
{
    callData.native.function = callRegExpConstructor;
    return CallTypeHost;
}

ConstructType RegExpConstructor::getConstructData(ConstructData &constructData)
{
    constructData.native.function = constructWithRegExpConstructor;
    return ConstructTypeHost;
}

} // namespace VS
