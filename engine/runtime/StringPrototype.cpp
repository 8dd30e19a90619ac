/*
 * Implements the built-in methods of script strings and the prototype object that carries them. A
 * property lookup on the prototype goes through a static table, whose rows point at the native
 * functions below; what the table lacks is left to StringObject. Each native function turns the
 * this value and its arguments into text or numbers, and script can run or throw during those
 * conversions, so most of them check for a pending exception before using the results. Results
 * that equal the input go back as the original string where that is cheap to see. The pattern
 * methods run matches through the RegExp constructor object, which also remembers the last match,
 * while split asks the pattern directly.
 */
#include "StringPrototype.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "CachedCall.h"
#include "CallData.h"
#include "Error.h"
#include "ExecState.h"
#include "GlobalFunctionAlgorithms.h"
#include "JSArray.h"
#include "JSFunction.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "LookupInlines.h"
#include "RegExp.h"
#include "RegExpConstructor.h"
#include "RegExpObject.h"
#include "StringBuilder.h"
#include "TimeoutPoll.h"

#include <vstring.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace VS {

// The names listed here become forward declarations only, so that the table can take the addresses
// before the definitions. The table rows are written by hand: a new method needs its name here, a
// row below and a definition. Script names that share a function, such as valueOf and
// toLocaleLowerCase, have a row but no name here.
#define STRING_FUNCTIONS(macro)                                                                              \
    macro(ToString) macro(CharAt) macro(CharCodeAt) macro(Concat) macro(IndexOf) macro(LastIndexOf)          \
        macro(Match) macro(Replace) macro(Search) macro(Slice) macro(Split) macro(Substr) macro(Substring)   \
            macro(ToLowerCase) macro(ToUpperCase) macro(LocaleCompare) macro(Big) macro(Small) macro(Blink)  \
                macro(Bold) macro(Fixed) macro(Italics) macro(Strike) macro(Sub) macro(Sup) macro(Fontcolor) \
                    macro(Fontsize) macro(Anchor) macro(Link) macro(Trim) macro(TrimLeft) macro(TrimRight)
// Every function gets the same four parameters, because the rows cast each of them to
// NativeFunction. The trailing semicolon is part of the macro, so the list needs no separators.
#define DECLARE_STRING_FUNCTION(name)                                                                        \
    static JSValue stringProtoFunc##name(ExecState *, JSObject *, JSValue, const ArgList &);
STRING_FUNCTIONS(DECLARE_STRING_FUNCTION)
#undef DECLARE_STRING_FUNCTION
#undef STRING_FUNCTIONS

#define STRING_FUNCTION_ROW(name, length, function)                                                          \
    {                                                                                                        \
        name, DontEnum | Function, reinterpret_cast<intptr_t>(static_cast<NativeFunction>(function)), length \
    }

static const HashTableValue stringTableRows[] = {
    STRING_FUNCTION_ROW("toString", 0, stringProtoFuncToString),
    STRING_FUNCTION_ROW("valueOf", 0, stringProtoFuncToString),
    STRING_FUNCTION_ROW("charAt", 1, stringProtoFuncCharAt),
    STRING_FUNCTION_ROW("charCodeAt", 1, stringProtoFuncCharCodeAt),
    STRING_FUNCTION_ROW("concat", 1, stringProtoFuncConcat),
    STRING_FUNCTION_ROW("indexOf", 1, stringProtoFuncIndexOf),
    STRING_FUNCTION_ROW("lastIndexOf", 1, stringProtoFuncLastIndexOf),
    STRING_FUNCTION_ROW("match", 1, stringProtoFuncMatch),
    STRING_FUNCTION_ROW("replace", 2, stringProtoFuncReplace),
    STRING_FUNCTION_ROW("search", 1, stringProtoFuncSearch),
    STRING_FUNCTION_ROW("slice", 2, stringProtoFuncSlice),
    STRING_FUNCTION_ROW("split", 2, stringProtoFuncSplit),
    STRING_FUNCTION_ROW("substr", 2, stringProtoFuncSubstr),
    STRING_FUNCTION_ROW("substring", 2, stringProtoFuncSubstring),
    STRING_FUNCTION_ROW("toLowerCase", 0, stringProtoFuncToLowerCase),
    STRING_FUNCTION_ROW("toUpperCase", 0, stringProtoFuncToUpperCase),
    STRING_FUNCTION_ROW("localeCompare", 1, stringProtoFuncLocaleCompare),
    STRING_FUNCTION_ROW("toLocaleLowerCase", 0, stringProtoFuncToLowerCase),
    STRING_FUNCTION_ROW("toLocaleUpperCase", 0, stringProtoFuncToUpperCase),
    STRING_FUNCTION_ROW("big", 0, stringProtoFuncBig),
    STRING_FUNCTION_ROW("small", 0, stringProtoFuncSmall),
    STRING_FUNCTION_ROW("blink", 0, stringProtoFuncBlink),
    STRING_FUNCTION_ROW("bold", 0, stringProtoFuncBold),
    STRING_FUNCTION_ROW("fixed", 0, stringProtoFuncFixed),
    STRING_FUNCTION_ROW("italics", 0, stringProtoFuncItalics),
    STRING_FUNCTION_ROW("strike", 0, stringProtoFuncStrike),
    STRING_FUNCTION_ROW("sub", 0, stringProtoFuncSub),
    STRING_FUNCTION_ROW("sup", 0, stringProtoFuncSup),
    STRING_FUNCTION_ROW("fontcolor", 1, stringProtoFuncFontcolor),
    STRING_FUNCTION_ROW("fontsize", 1, stringProtoFuncFontsize),
    STRING_FUNCTION_ROW("anchor", 1, stringProtoFuncAnchor),
    STRING_FUNCTION_ROW("link", 1, stringProtoFuncLink),
    STRING_FUNCTION_ROW("trim", 0, stringProtoFuncTrim),
    STRING_FUNCTION_ROW("trimLeft", 0, stringProtoFuncTrimLeft),
    STRING_FUNCTION_ROW("trimRight", 0, stringProtoFuncTrimRight),
    {nullptr, 0, 0, 0},
};

#undef STRING_FUNCTION_ROW

// The rows end with an entry whose name is null. Lookups in this file do not read this constant
// directly; they take the pointer that the global object returns from stringTable().
const HashTable stringTable = {0, 127, stringTableRows, nullptr};

// Finds the table through the global object of the running code. The answer is null when exec has
// no lexical global object, and both lookup methods below then fall back to plain StringObject
// behaviour.
static const HashTable *stringTableOf(ExecState *exec)
{
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    return globalObject ? globalObject->stringTable() : nullptr;
}

// Names StringObject::info as the parent, so the prototype also passes checks for a String object.
// The table is given as a function because it depends on the exec it is asked for.
const ClassInfo StringPrototype::info = {"String", &StringObject::info, nullptr, stringTableOf};

// The prototype is itself a String object that wraps the empty string, so toString called on it
// directly answers an empty string and does not throw.
StringPrototype::StringPrototype(ExecState *exec, JSGlobalObject *, RefPtr<Structure> structure)
    : StringObject(exec, std::move(structure), jsEmptyString(exec))
{
    // The length matches the wrapped empty string, 0, and script can neither change, list nor
    // delete it.
    putDirectWithoutTransition(exec->propertyNames().length, jsNumber(exec, 0),
                               ReadOnly | DontEnum | DontDelete);
}

// Looks in the method table and in StringObject's own properties with one helper call, which needs
// the table; without one only the StringObject part is asked.
bool StringPrototype::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (const HashTable *table = stringTableOf(exec))
        return getStaticFunctionSlot<StringObject>(exec, table, this, propertyName, slot);
    return StringObject::getOwnPropertySlot(exec, propertyName, slot);
}

// Must follow the same order as getOwnPropertySlot, or a property could be readable and yet have
// no descriptor, or the other way round.
bool StringPrototype::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                               PropertyDescriptor &descriptor)
{
    if (const HashTable *table = stringTableOf(exec))
        return getStaticFunctionDescriptor<StringObject>(exec, table, this, propertyName, descriptor);
    return StringObject::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

// ---------------------------------------------------------------------------------------------
// Helpers

// The string value itself when the this value was one, else a new string of the converted text.
static JSValue originalString(ExecState *exec, JSValue thisValue, const UString &string)
{
    // Handing back the same value saves an allocation. A String object or a number as this value
    // does not take this way, since the methods must answer a primitive string.
    if (thisValue.isString())
        return thisValue;
    return jsString(exec, string);
}

// Callers must have clamped the range already: start is at least 0 and start + length does not
// pass the end of the text. Only a length of zero or less is caught here, and it gives the empty
// string whatever start is.
static JSValue substringValue(ExecState *exec, const UString &string, int start, int length)
{
    if (length <= 0)
        return jsEmptyString(exec);
    // The whole text needs no substring; with start 0 and the full length the string is wrapped as
    // it is.
    if (start == 0 && length == string.size())
        return jsString(exec, string);
    return jsSubstring(exec, string, static_cast<unsigned>(start), static_cast<unsigned>(length));
}

// The compiled pattern of a search argument: a RegExp object's own, or the argument's text
// compiled without flags. A text that does not compile raises the SyntaxError and answers null.
// As new RegExp(argument) would make it: undefined is the empty pattern.
static RefPtr<RegExp> patternOf(ExecState *exec, JSValue argument)
{
    // The object's pattern keeps its own flags, so match can see the global flag here. A pattern
    // compiled from text below has no flags and is therefore not global.
    if (argument.isObject(&RegExpObject::info))
        return asRegExpObject(argument)->regExp();
    // The conversion can run script and throw; the check that follows stops before an unfinished
    // text is compiled.
    UString pattern = argument.isUndefined() ? UString("") : argument.toString(exec);
    if (exec->hadException())
        return nullptr;
    // A failed compile still yields an object, so validity has to be asked separately. Callers
    // treat the null answer as "exception already raised" and return at once.
    RefPtr<RegExp> regExp = RegExp::create(&exec->globalData(), pattern);
    if (!regExp->isValid()) {
        throwError(exec, SyntaxError, makeString("Invalid regular expression: ", regExp->errorMessage()));
        return nullptr;
    }
    return regExp;
}

// ---------------------------------------------------------------------------------------------
// toString, characters, searching by text

static JSValue stringProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    // A primitive string is its own answer, and a String object gives up the string it wraps. Any
    // other this value is a TypeError, unlike the other methods, which convert it to text. valueOf
    // uses this function too.
    if (thisValue.isString())
        return thisValue;
    if (thisValue.isObject(&StringObject::info))
        return static_cast<StringObject *>(asObject(thisValue))->internalString();
    return throwError(exec, TypeError);
}

// A position argument: a non-negative integer directly, anything else through ToInteger.
static double positionArgument(ExecState *exec, JSValue argument)
{
    // The shortcut covers the usual case of a small index held directly in the value, which needs
    // no conversion and cannot throw. A negative integer takes the general way and comes back
    // negative, which callers treat as out of range.
    if (argument.isImmediateInteger() && argument.getInt32Fast() >= 0)
        return argument.getInt32Fast();
    return argument.toInteger(exec);
}

// A missing argument reads as undefined, which ToInteger makes 0, so charAt() answers the first
// character.
static JSValue stringProtoFuncCharAt(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    double position = positionArgument(exec, args.at(0));
    // The range is tested on the double before the cast. A position such as 4294967296 therefore
    // fails the test and gives the empty string, where an early cast to a 32-bit integer could not
    // hold it.
    if (position >= 0 && position < s.size())
        return jsSingleCharacterSubstring(exec, s, static_cast<unsigned>(position));
    return jsEmptyString(exec);
}

// Answers one UTF-16 unit, not a code point: for a character outside the basic plane, positions 0
// and 1 give the two surrogates separately.
static JSValue stringProtoFuncCharCodeAt(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    double position = positionArgument(exec, args.at(0));
    if (position >= 0 && position < s.size())
        return jsNumber(exec, s.data()[static_cast<int>(position)]);
    // Out of range is NaN here, where charAt gives an empty string.
    return jsNumber(exec, NAN);
}

static JSValue stringProtoFuncConcat(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    // One argument on a primitive string is the common case, and it joins the string cell directly
    // without first fetching this value's text into a UString.
    if (thisValue.isString() && args.size() == 1) {
        JSValue argument = args.at(0);
        if (argument.isString())
            return jsString(exec, asString(thisValue), asString(argument));
        // The argument's own toString may run script, so the exception check has to come before
        // the join.
        UString text = argument.toString(exec);
        if (exec->hadException())
            return jsUndefined();
        return jsString(exec, asString(thisValue), text);
    }
    UString s = thisStringForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    // With nothing to add, a primitive this value is returned unchanged.
    if (args.isEmpty())
        return originalString(exec, thisValue, s);
    // Collects the strings first and joins them in one step, so that a long argument list does not
    // build each intermediate result. The marked buffer keeps the strings made so far alive while
    // later arguments are converted.
    MarkedArgumentBuffer pieces;
    pieces.append(originalString(exec, thisValue, s));
    for (size_t i = 0; i < args.size(); ++i) {
        JSValue argument = args.at(i);
        // Arguments are converted from left to right, and the first one that throws ends the call.
        // The piece appended for it is dropped together with the buffer.
        pieces.append(argument.isString() ? argument : JSValue(jsString(exec, argument.toString(exec))));
        if (exec->hadException())
            return jsUndefined();
    }
    ArgList list = pieces;
    return jsStringFromValues(exec, list.begin(), static_cast<unsigned>(list.size()));
}

// The search text is converted before the position, an order script can observe when both are
// objects with their own conversions.
static JSValue stringProtoFuncIndexOf(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    int length = s.size();
    UString search = args.at(0).toString(exec);
    JSValue positionValue = args.at(1);
    int position;
    // The position is brought into the range 0 to length in all three cases: -5 becomes 0, and 100
    // in a text of 3 units becomes 3. The clamp works on the double, so infinities are handled
    // before the cast.
    if (positionValue.isUndefined())
        position = 0;
    else if (positionValue.isImmediateInteger() && positionValue.getInt32Fast() >= 0)
        position = std::min(positionValue.getInt32Fast(), length);
    else {
        double number = positionValue.toInteger(exec);
        position = static_cast<int>(std::min(std::max(number, 0.0), static_cast<double>(length)));
    }
    // One check covers all the conversions above; nothing before this point depends on their
    // results except the position arithmetic, which tolerates any number.
    if (exec->hadException())
        return jsUndefined();
    // The result is a unit index, or -1 when the text is not found.
    return jsNumber(exec, s.find(search, position));
}

static JSValue stringProtoFuncLastIndexOf(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    int length = s.size();
    UString search = args.at(0).toString(exec);
    // NaN has to survive the conversion, because here it means "search from the end". Plain
    // ToInteger would turn a missing second argument into 0 and limit the search to the start of
    // the text.
    double number = args.at(1).toIntegerPreserveNaN(exec);
    if (exec->hadException())
        return jsUndefined();
    int position;
    // For a text of 5 units, a missing position or 9 gives 5, -2 gives 0 and 3 stays 3. NaN is
    // tested first because every comparison with it is false, and it would otherwise reach the
    // cast.
    if (std::isnan(number) || number > length)
        position = length;
    else if (number < 0)
        position = 0;
    else
        position = static_cast<int>(number);
    return jsNumber(exec, s.rfind(search, position));
}

// Orders by UTF-16 unit values and uses no locale rules: "Z" (0x5A) comes before "a" (0x61), so
// comparing them gives -1.
static JSValue stringProtoFuncLocaleCompare(ExecState *exec, JSObject *, JSValue thisValue,
                                            const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    UString other = args.at(0).toString(exec);
    if (exec->hadException())
        return jsUndefined();
    // The first differing unit within the shared length decides. If there is none, one text begins
    // with the other and the shorter comes first: "ab" against "abc" gives -1.
    int common = std::min(s.size(), other.size());
    for (int i = 0; i < common; ++i) {
        if (s.data()[i] != other.data()[i])
            return jsNumber(exec, s.data()[i] < other.data()[i] ? -1 : 1);
    }
    if (s.size() == other.size())
        return jsNumber(exec, 0);
    return jsNumber(exec, s.size() < other.size() ? -1 : 1);
}

// ---------------------------------------------------------------------------------------------
// Substrings

static JSValue stringProtoFuncSlice(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    // The length is kept as a double so that the sums below work with infinite or very large
    // arguments and nothing is cast before it is clamped.
    double length = s.size();
    double start = args.at(0).toInteger(exec);
    double end = args.at(1).isUndefined() ? length : args.at(1).toInteger(exec);
    if (exec->hadException())
        return jsUndefined();
    // A negative index counts from the end. For "hello".slice(-3, -1) start becomes 2 and end
    // becomes 4, which gives "ll".
    if (start < 0)
        start += length;
    if (end < 0)
        end += length;
    // Unlike substring, crossed ends are not swapped but give the empty string. Start may still be
    // negative here, as for slice(-10) on a short text, and is raised to 0 below.
    if (start < end && end > 0 && start < length) {
        int from = static_cast<int>(std::max(start, 0.0));
        int to = static_cast<int>(std::min(end, length));
        return substringValue(exec, s, from, to - from);
    }
    return jsEmptyString(exec);
}

static JSValue stringProtoFuncSubstring(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    double length = s.size();
    // Uses toNumber and not toInteger, so NaN and fractions reach the clamp, which takes care of
    // the first, and trunc, which takes care of the second.
    double start = args.at(0).toNumber(exec);
    double end = args.at(1).isUndefined() ? length : args.at(1).toNumber(exec);
    if (exec->hadException())
        return jsUndefined();
    // NaN and negative values become 0 and values past the end become the length, so infinity is
    // gone before the casts to int.
    auto clamp = [length](double value) {
        if (std::isnan(value) || value < 0)
            return 0.0;
        return std::min(value, length);
    };
    start = std::trunc(clamp(start));
    end = std::trunc(clamp(end));
    // The ends may come in either order: "hello".substring(4, 1) is swapped to 1 and 4 and gives
    // "ell".
    if (start > end)
        std::swap(start, end);
    return substringValue(exec, s, static_cast<int>(start), static_cast<int>(end - start));
}

// The second argument is a count here, not an end position. When it is undefined the full length
// stands in for it, and the cut further down reduces that to what remains after start.
static JSValue stringProtoFuncSubstr(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    double length = s.size();
    double start = args.at(0).toInteger(exec);
    double count = args.at(1).isUndefined() ? length : args.at(1).toInteger(exec);
    if (exec->hadException())
        return jsUndefined();
    // Tested before start is adjusted: a start at or past the end, or a count of zero or less,
    // leaves nothing to take.
    if (start >= length || count <= 0)
        return jsEmptyString(exec);
    // A negative start counts from the end and stops at 0. In "abc", -2 becomes 1 and -7 becomes
    // 0.
    if (start < 0) {
        start += length;
        if (start < 0)
            start = 0;
    }
    // Compared by subtraction, so an infinite count is cut as well. With length 5 and start 3, a
    // count of 10 becomes 2.
    if (count > length - start)
        count = length - start;
    return substringValue(exec, s, static_cast<int>(start), static_cast<int>(count));
}

// ---------------------------------------------------------------------------------------------
// Case mapping and trimming

// The code point that ends at (or starts at) position i, and where the one before (or after) it is.
static unsigned codePointBefore(const UChar *text, int &i)
{
    // The caller must pass i greater than 0. The index moves back by one unit, or by two when the
    // units form a surrogate pair; a lone surrogate is returned as it is.
    unsigned c = text[--i];
    // Example: the units 0xD83D 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Testing i >
    // 0 first keeps the read of text[i - 1] inside the text.
    if (c >= 0xDC00 && c <= 0xDFFF && i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF)
        c = 0x10000 + ((text[--i] - 0xD800u) << 10) + (c - 0xDC00);
    return c;
}

// The forward twin of codePointBefore: it needs i below length and leaves i after the code point
// it read, one or two units further on.
static unsigned codePointAt(const UChar *text, int length, int &i)
{
    unsigned c = text[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < length && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00u);
    return c;
}

// Decides by general category alone: upper, lower and title case letters count, while digits,
// spaces and letters without case do not.
static bool isCased(unsigned c)
{
    VChar::Category category = VChar::category(c);
    return category == VChar::Uppercase_Letter || category == VChar::Lowercase_Letter ||
           category == VChar::Titlecase_Letter;
}

static bool isCaseIgnorable(unsigned c)
{
    // Several of these, such as 0x27 and 0x2E, are punctuation by category, so the category test
    // below would not find them and they must be listed.
    switch (c) {
    case 0x27:
    case 0x2E:
    case 0x3A:
    case 0x5E:
    case 0x60:
    case 0xA8:
    case 0xAD:
    case 0xAF:
    case 0xB4:
    case 0xB7:
    case 0xB8:
    case 0x2018:
    case 0x2019:
    case 0x2024:
    case 0x2027:
        return true;
    default:
        break;
    }
    // Combining marks, format characters and modifiers are skipped as well, so an accent written
    // as a separate mark does not hide the letter it belongs to.
    VChar::Category category = VChar::category(c);
    return category == VChar::Nonspacing_Mark || category == VChar::Enclosing_Mark ||
           category == VChar::Format || category == VChar::Modifier_Letter ||
           category == VChar::Modifier_Symbol;
}

// A capital sigma at the end of a word (a cased letter before it, none after it, case-ignorable
// characters skipped) lowers to the final form.
static bool isFinalSigma(const UChar *text, int length, int position)
{
    // Position must be the index of the sigma itself, which is one unit long. The walk goes
    // backwards past ignorable characters and stops at the first other one, whose kind settles the
    // question.
    int i = position;
    bool casedBefore = false;
    while (i > 0) {
        unsigned c = codePointBefore(text, i);
        if (isCaseIgnorable(c))
            continue;
        casedBefore = isCased(c);
        break;
    }
    // A sigma that no cased letter precedes, such as one standing alone or after a space, keeps
    // the ordinary lower form.
    if (!casedBefore)
        return false;
    // The same walk forwards. A space after the sigma is neither ignorable nor cased, so the word
    // ends and the answer is true; an apostrophe is skipped, and a letter with case after it makes
    // the answer false.
    i = position + 1;
    while (i < length) {
        unsigned c = codePointAt(text, length, i);
        if (isCaseIgnorable(c))
            continue;
        return !isCased(c);
    }
    // Only ignorable characters, or nothing at all, lie between the sigma and the end of the text,
    // so it does end the word.
    return true;
}

// Both sigmas are single units, so one can replace the other in a buffer without moving what
// follows.
static constexpr UChar capitalSigma = 0x03A3;
static constexpr UChar finalSigma = 0x03C2;

// One body serves both directions, with upper fixed at compile time. Text of ASCII characters only
// is mapped in a simple loop; other text goes through the core library in pieces, and the original
// string is returned if no piece changed.
template <bool upper> static JSValue mapCase(ExecState *exec, JSValue thisValue)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    if (s.isEmpty())
        return originalString(exec, thisValue, s);
    const UChar *characters = s.data();
    int length = s.size();
    bool allASCII = true;
    // Stops at the first unit of 128 or more, so a text with an early non-ASCII character costs
    // little here.
    for (int i = 0; i < length && allASCII; ++i)
        allASCII = characters[i] < 128;
    if (allASCII) {
        // ASCII letters map one to one, so the buffer can have its final size from the start. Up
        // to 64 units fit in the buffer's inline storage.
        Vector<UChar, 64> buffer;
        buffer.resize(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) {
            UChar c = characters[i];
            if (upper && c >= 'a' && c <= 'z')
                c = static_cast<UChar>(c - 'a' + 'A');
            else if (!upper && c >= 'A' && c <= 'Z')
                c = static_cast<UChar>(c - 'A' + 'a');
            buffer[static_cast<size_t>(i)] = c;
        }
        return jsString(exec, UString(buffer.data(), length));
    }
    // Mapped a piece at a time: no text the core library makes is much longer than a piece, so a
    // result past the longest string (each unit may become three) is the out-of-memory error.
    constexpr int pieceLength = 1 << 16;
    // The mapped text can be longer than the source, since one character may map to several, so it
    // grows in a builder instead of a buffer of fixed size.
    StringBuilder builder;
    bool changed = false;
    // Stops early once the builder has overflowed, as further pieces could not be kept. The
    // overflow becomes an exception in release(exec) after the loop.
    for (int start = 0; start < length && !builder.hasOverflowed();) {
        int end = std::min(length, start + pieceLength);
        // The mask picks out the high surrogates, 0xD800 to 0xDBFF. A piece may thus be one unit
        // longer than pieceLength, and the check end < length keeps the extra step inside the
        // text.
        if (end < length && (characters[end - 1] & 0xFC00) == 0xD800)
            ++end; // a surrogate pair stays in one piece
        const int pieceSize = end - start;
        const VString piece(reinterpret_cast<const VChar *>(characters + start), pieceSize);
        const VString mapped = upper ? piece.toUpper() : piece.toLower();
        const UChar *mappedCharacters = reinterpret_cast<const UChar *>(mapped.utf16());
        // Equal length is needed for std::equal to stay inside the mapped text, and again below,
        // where an index into the source is used as an index into the result.
        const bool sameLength = mapped.size() == pieceSize;
        // The unchanged piece is still appended, because a later piece may change and the whole
        // result is then taken from the builder.
        if (sameLength && std::equal(characters + start, characters + end, mappedCharacters)) {
            builder.append(characters + start, static_cast<size_t>(pieceSize));
            start = end;
            continue;
        }
        changed = true;
        // A final sigma depends on the letters around it, which may lie in the next piece.
        if (!upper && sameLength &&
            std::find(characters + start, characters + end, capitalSigma) != characters + end) {
            // The mapped text is copied so that single units can be overwritten.
            Vector<UChar, 64> buffer;
            buffer.append(mappedCharacters, static_cast<size_t>(pieceSize));
            for (int i = start; i < end; ++i) {
                // Gets the whole text and the absolute index, not the piece, so that letters on
                // the other side of a piece boundary are seen. The index into the buffer is
                // relative to the piece, hence i - start.
                if (characters[i] == capitalSigma && isFinalSigma(characters, length, i))
                    buffer[static_cast<size_t>(i - start)] = finalSigma;
            }
            builder.append(buffer.data(), buffer.size());
        } else
            builder.append(mappedCharacters, static_cast<size_t>(mapped.size()));
        start = end;
    }
    // An overflowed builder must not take this way even if nothing had changed so far, since the
    // loop then ended before the whole text was examined.
    if (!changed && !builder.hasOverflowed())
        return originalString(exec, thisValue, s);
    // Raises the out-of-memory error if the builder overflowed; the check after it returns before
    // the result is used.
    UString result = builder.release(exec);
    if (exec->hadException())
        return jsUndefined();
    return jsString(exec, result);
}

static JSValue stringProtoFuncToLowerCase(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return mapCase<false>(exec, thisValue);
}
static JSValue stringProtoFuncToUpperCase(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return mapCase<true>(exec, thisValue);
}

// Adds 0x200B to the white space that isStrWhiteSpace knows.
static bool isTrimmedCharacter(UChar c)
{
    return isStrWhiteSpace(c) || c == 0x200B;
}

// Kind is a set of bits: TrimLeft and TrimRight are tested one by one, and TrimBoth serves for
// trim. Only indices move, so the text is copied at most once, at the end.
JSValue trimString(ExecState *exec, JSValue thisValue, int kind)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    int left = 0;
    int right = s.size();
    if (kind & TrimLeft) {
        // In a text of white space only, left runs up to right. The loop for the other end then
        // has nothing to do, and the result is the empty string.
        while (left < right && isTrimmedCharacter(s.data()[left]))
            ++left;
    }
    if (kind & TrimRight) {
        while (right > left && isTrimmedCharacter(s.data()[right - 1]))
            --right;
    }
    // Nothing was cut, so a primitive this value is returned as it is.
    if (left == 0 && right == s.size())
        return originalString(exec, thisValue, s);
    return substringValue(exec, s, left, right - left);
}

static JSValue stringProtoFuncTrim(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return trimString(exec, thisValue, TrimBoth);
}
static JSValue stringProtoFuncTrimLeft(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return trimString(exec, thisValue, TrimLeft);
}
static JSValue stringProtoFuncTrimRight(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return trimString(exec, thisValue, TrimRight);
}

// ---------------------------------------------------------------------------------------------
// HTML

static JSValue enclose(ExecState *exec, JSValue thisValue, const char *open, const char *close)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    // The shortest tags used already make seven characters, so the result is never empty or a
    // single character, even when the text is empty.
    return jsNontrivialString(exec, makeString(open, s, close));
}

// The open text must end just after the attribute's opening quote, as it does in the callers
// below; the closing quote and bracket are added here, between the attribute and the text.
static JSValue withAttribute(ExecState *exec, JSValue thisValue, const ArgList &args, const char *open,
                             const char *close)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    UString attribute = args.at(0).toString(exec);
    // Checked once after both conversions, before either text is used.
    if (exec->hadException())
        return jsUndefined();
    return jsNontrivialString(exec, makeString(open, attribute, "\">", s, close));
}

static JSValue stringProtoFuncBig(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return enclose(exec, thisValue, "<big>", "</big>");
}
static JSValue stringProtoFuncSmall(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return enclose(exec, thisValue, "<small>", "</small>");
}
static JSValue stringProtoFuncBlink(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return enclose(exec, thisValue, "<blink>", "</blink>");
}
static JSValue stringProtoFuncBold(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return enclose(exec, thisValue, "<b>", "</b>");
}
static JSValue stringProtoFuncFixed(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return enclose(exec, thisValue, "<tt>", "</tt>");
}
static JSValue stringProtoFuncItalics(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return enclose(exec, thisValue, "<i>", "</i>");
}
static JSValue stringProtoFuncStrike(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return enclose(exec, thisValue, "<strike>", "</strike>");
}
static JSValue stringProtoFuncSub(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return enclose(exec, thisValue, "<sub>", "</sub>");
}
static JSValue stringProtoFuncSup(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    return enclose(exec, thisValue, "<sup>", "</sup>");
}

static JSValue stringProtoFuncFontcolor(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    return withAttribute(exec, thisValue, args, "<font color=\"", "</font>");
}

static JSValue stringProtoFuncFontsize(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    JSValue size = args.at(0);
    // A size from 0 to 9 is one digit, '0' plus its value, so no string has to be made for the
    // argument. The result is the same text that withAttribute would build.
    if (size.isImmediateInteger() && size.getInt32Fast() >= 0 && size.getInt32Fast() < 10) {
        UString s = thisStringForBuiltin(exec, thisValue);
        if (exec->hadException())
            return jsUndefined();
        char digit = static_cast<char>('0' + size.getInt32Fast());
        return jsNontrivialString(exec, makeString("<font size=\"", digit, "\">", s, "</font>"));
    }
    return withAttribute(exec, thisValue, args, "<font size=\"", "</font>");
}

static JSValue stringProtoFuncAnchor(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    return withAttribute(exec, thisValue, args, "<a name=\"", "</a>");
}

static JSValue stringProtoFuncLink(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    return withAttribute(exec, thisValue, args, "<a href=\"", "</a>");
}

// ---------------------------------------------------------------------------------------------
// Pattern functions

UString substituteBackreferences(const UString &replacement, const UString &source, const int *ovector,
                                 const RegExp *regExp)
{
    // A replacement without a dollar sign, the common case, is returned without any copying. The
    // ovector holds pairs of start and end: the whole match at 0 and 1, group n at 2n and 2n + 1.
    int dollar = replacement.find('$');
    if (dollar == -1)
        return replacement;

    const UChar *text = replacement.data();
    int length = replacement.size();
    // Without a pattern object there are no groups, so "$1" stays as written and ovector is read
    // only at 0 and 1.
    unsigned captureCount = regExp ? regExp->numSubpatterns() : 0;
    StringBuilder result;
    // Everything in the replacement before this index has been written to the result. Text that
    // turns out to be no reference is left alone and goes out with the next append.
    int copied = 0;
    // A dollar sign in the last place has nothing after it to name, so the loop ends and the sign
    // is copied literally.
    for (; dollar != -1 && dollar + 1 < length; dollar = replacement.find('$', dollar + 1)) {
        UChar next = text[dollar + 1];
        int consumed = 2;
        int substituteStart = -1;
        int substituteEnd = -1;
        bool literalDollar = false;
        if (next == '$')
            literalDollar = true;
        else if (next == '&') {
            substituteStart = ovector[0];
            substituteEnd = ovector[1];
        } else if (next == '`') {
            substituteStart = 0;
            substituteEnd = ovector[0];
        } else if (next == '\'') {
            substituteStart = ovector[1];
            substituteEnd = source.size();
        } else if (next >= '0' && next <= '9' && captureCount) {
            unsigned group = next - '0';
            // Two digits are preferred if a group of that number exists. With 3 groups "$12" is
            // group 1 followed by "2", and with 12 groups it is group 12. "$05" is group 5 and
            // uses up three characters.
            if (dollar + 2 < length && text[dollar + 2] >= '0' && text[dollar + 2] <= '9') {
                unsigned twoDigits = group * 10 + (text[dollar + 2] - '0');
                if (twoDigits >= 1 && twoDigits <= captureCount) {
                    group = twoDigits;
                    consumed = 3;
                }
            }
            // "$0", "$00" and numbers above the group count name no group. The continue leaves
            // copied where it is, so the characters appear unchanged in the result.
            if (group < 1 || group > captureCount)
                continue;
            substituteStart = ovector[2 * group];
            substituteEnd = ovector[2 * group + 1];
            // A group that took no part in the match has a negative start and inserts nothing.
            if (substituteStart < 0)
                substituteStart = substituteEnd = 0;
        } else
            continue;

        result.append(text + copied, static_cast<size_t>(dollar - copied));
        if (literalDollar)
            result.append(static_cast<UChar>('$'));
        else if (substituteEnd > substituteStart)
            result.append(source.data() + substituteStart,
                          static_cast<size_t>(substituteEnd - substituteStart));
        // Moves past the whole reference. In "$$&" the first two characters give one dollar sign
        // and the search goes on at index 2, so the second sign cannot begin a "$&".
        copied = dollar + consumed;
        dollar += consumed - 1;
    }
    result.append(text + copied, static_cast<size_t>(length - copied));
    return result.release();
}

static JSValue stringProtoFuncReplace(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    // Entered with an exception already pending (a host calling in without clearing it): no
    // conversion may run and no callback may be called, so the answer is null at once.
    if (exec->hadException())
        return jsNull();
    // The text is taken once and held here, so later conversions and callbacks cannot alter what
    // is being searched.
    UString s = thisStringForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    JSValue pattern = args.at(0);
    JSValue replacement = args.at(1);
    // A search text is converted before the replacement.
    bool patternIsRegExp = pattern.isObject(&RegExpObject::info);
    UString search;
    if (!patternIsRegExp) {
        search = pattern.toString(exec);
        if (exec->hadException())
            return jsUndefined();
    }

    // Whether the replacement can be called decides everything after this: a callable one is
    // called for each match and is not converted to text, any other is converted once, before the
    // search.
    CallData callData;
    CallType callType = replacement.getCallData(callData);
    // A replacement function starts a run of calls into script, which sees the time zone as it is now.
    if (callType != CallTypeNone)
        exec->globalData().resetDateCache();
    UString replacementString;
    if (callType == CallTypeNone) {
        replacementString = replacement.toString(exec);
        if (exec->hadException())
            return jsUndefined();
    }

    if (patternIsRegExp) {
        // The counted reference keeps the compiled pattern alive while replacement callbacks run
        // script.
        RefPtr<RegExp> regExp = asRegExpObject(pattern)->regExp();
        bool global = regExp->global();
        RegExpConstructor *regExpConstructor = exec->lexicalGlobalObject()->regExpConstructor();
        unsigned captureCount = regExp->numSubpatterns();
        // A script function called for every match of a global pattern runs in one prepared frame.
        std::unique_ptr<CachedCall> cachedCall;
        JSValue cachedCallException;
        if (global && callType == CallTypeJS && replacement.isObject(&JSFunction::info)) {
            // The frame needs captureCount + 3 arguments: the whole match, each group, the
            // position and the text. With 2 groups these are slots 0 to 2, then 3 and 4.
            cachedCall.reset(new CachedCall(exec, asFunction(replacement), static_cast<int>(captureCount) + 3,
                                            &cachedCallException));
            // Preparing the frame can fail. The error arrives in the separate slot and has to be
            // moved to exec to be seen by the caller.
            if (cachedCallException) {
                exec->setException(cachedCallException);
                return jsUndefined();
            }
        }
        StringBuilder result;
        // lastIndex is the end of the last match, from where text is still to be copied;
        // startPosition is where the next search begins. They differ after an empty match.
        int lastIndex = 0;
        int startPosition = 0;
        bool matched = false;
        // Each search may scan the rest of the text: a long run stops at the engine's time limit.
        TimeoutPoll poll(exec, TimeoutPoll::CostlySteps);
        // When the poll asks to stop, the loop ends like any other, and the exception check after
        // it keeps a partial result from being returned.
        while (!poll.tick()) {
            int matchIndex;
            int matchLength = 0;
            int *ovector;
            regExpConstructor->performMatch(regExp.get(), s, startPosition, matchIndex, matchLength, &ovector,
                                            exec);
            if (exec->hadException())
                return jsUndefined();
            if (matchIndex < 0)
                break;
            matched = true;
            // Copies the text between the previous match and this one before the replacement is
            // added.
            result.append(s.data() + lastIndex, static_cast<size_t>(matchIndex - lastIndex));

            if (cachedCall) {
                // Pair 0 is the whole match, hence the loop up to and including captureCount. The
                // captures are read before the call; afterwards only matchIndex and matchLength
                // are used, so a callback that does its own matching cannot disturb this round.
                for (unsigned i = 0; i <= captureCount; ++i) {
                    int start = ovector[2 * i];
                    JSValue capture = jsUndefined();
                    if (start >= 0)
                        capture = jsSubstring(exec, s, static_cast<unsigned>(start),
                                              static_cast<unsigned>(ovector[2 * i + 1] - start));
                    cachedCall->setArgument(static_cast<int>(i), capture);
                }
                cachedCall->setArgument(static_cast<int>(captureCount) + 1, jsNumber(exec, matchIndex));
                cachedCall->setArgument(static_cast<int>(captureCount) + 2, jsString(exec, s));
                cachedCall->setThis(exec->globalThisValue());
                JSValue value = cachedCall->call();
                // The prepared call reports a throw in its own slot, so it is copied to exec
                // before the check below can notice it.
                if (cachedCallException)
                    exec->setException(cachedCallException);
                if (exec->hadException())
                    return jsUndefined();
                // The callback may return any value, and turning it into text can run script again
                // and throw.
                UString text = value.toString(exec);
                if (exec->hadException())
                    return jsUndefined();
                result.append(text);
            } else if (callType != CallTypeNone) {
                // The general way builds a new argument list for every match, with the same order
                // of arguments as the prepared frame. It serves patterns that are not global and
                // callables that are no script functions.
                MarkedArgumentBuffer callArgs;
                for (unsigned i = 0; i <= captureCount; ++i) {
                    int start = ovector[2 * i];
                    if (start < 0)
                        callArgs.append(jsUndefined());
                    else
                        callArgs.append(jsSubstring(exec, s, static_cast<unsigned>(start),
                                                    static_cast<unsigned>(ovector[2 * i + 1] - start)));
                }
                callArgs.append(jsNumber(exec, matchIndex));
                callArgs.append(jsString(exec, s));
                JSValue value =
                    call(exec, replacement, callType, callData, exec->globalThisValue(), callArgs);
                if (exec->hadException())
                    return jsUndefined();
                UString text = value.toString(exec);
                if (exec->hadException())
                    return jsUndefined();
                result.append(text);
            } else
                result.append(substituteBackreferences(replacementString, s, ovector, regExp.get()));

            lastIndex = matchIndex + matchLength;
            startPosition = matchLength ? lastIndex : lastIndex + 1;
            // A start equal to the length is still searched, because an empty match at the very
            // end counts.
            if (!global || startPosition > s.size())
                break;
        }
        if (exec->hadException())
            return jsUndefined();
        // Without a match the text is unchanged, and the builder is not used.
        if (!matched)
            return originalString(exec, thisValue, s);
        result.append(s.data() + lastIndex, static_cast<size_t>(s.size() - lastIndex));
        return jsString(exec, result.release(exec));
    }

    // A search text is replaced at its first occurrence only.
    int matchIndex = s.find(search);
    if (matchIndex == -1)
        return originalString(exec, thisValue, s);
    int matchEnd = matchIndex + search.size();
    UString inserted;
    if (callType != CallTypeNone) {
        MarkedArgumentBuffer callArgs;
        // The callback gets the matched text, its position and the whole text, the same list as
        // for a pattern without groups.
        callArgs.append(jsString(exec, search));
        callArgs.append(jsNumber(exec, matchIndex));
        callArgs.append(jsString(exec, s));
        JSValue value = call(exec, replacement, callType, callData, exec->globalThisValue(), callArgs);
        if (exec->hadException())
            return jsUndefined();
        inserted = value.toString(exec);
        if (exec->hadException())
            return jsUndefined();
    } else {
        // Two entries are enough: the null pattern passed below means no group is ever looked up.
        // Replacing "." in "a.b" by "$`$'" inserts "ab" and gives "aabb".
        int ovector[2] = {matchIndex, matchEnd};
        inserted = substituteBackreferences(replacementString, s, ovector, nullptr);
    }
    StringBuilder result;
    result.append(s.data(), static_cast<size_t>(matchIndex));
    result.append(inserted);
    result.append(s.data() + matchEnd, static_cast<size_t>(s.size() - matchEnd));
    return jsString(exec, result.release(exec));
}

static JSValue stringProtoFuncSearch(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    // A null pattern means that its conversion or compilation has already raised the exception.
    RefPtr<RegExp> regExp = patternOf(exec, args.at(0));
    if (!regExp)
        return jsUndefined();
    int position;
    int length;
    // Starts at 0 whatever the flags are. No offsets are asked for, since only the position is
    // returned, and it is negative when nothing matched.
    exec->lexicalGlobalObject()->regExpConstructor()->performMatch(regExp.get(), s, 0, position, length,
                                                                   nullptr, exec);
    return jsNumber(exec, position);
}

static JSValue stringProtoFuncMatch(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    RefPtr<RegExp> regExp = patternOf(exec, args.at(0));
    if (!regExp)
        return jsUndefined();
    RegExpConstructor *regExpConstructor = exec->lexicalGlobalObject()->regExpConstructor();
    int position;
    int length = 0;
    // This first match serves both cases below: it is the whole answer for a pattern that is not
    // global and the first element for a global one.
    regExpConstructor->performMatch(regExp.get(), s, 0, position, length, nullptr, exec);
    if (!regExp->global()) {
        if (position < 0)
            return jsNull();
        // Builds the array from the match that performMatch just recorded in the constructor
        // object, so no other match may run in between.
        return regExpConstructor->arrayOfMatches(exec);
    }

    MarkedArgumentBuffer matches;
    TimeoutPoll poll(exec, TimeoutPoll::CostlySteps);
    while (position >= 0) {
        // Gives up without a result, dropping the matches collected so far.
        if (poll.tick())
            return jsUndefined();
        matches.append(jsSubstring(exec, s, static_cast<unsigned>(position), static_cast<unsigned>(length)));
        int next = position + (length ? length : 1);
        if (next > s.size())
            break;
        regExpConstructor->performMatch(regExp.get(), s, next, position, length, nullptr, exec);
    }
    // A global pattern without matches answers null, not an empty array.
    if (matches.isEmpty())
        return jsNull();
    return constructArray(exec, matches);
}

static JSValue stringProtoFuncSplit(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    UString s = thisStringForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    JSValue separator = args.at(0);
    JSValue limitValue = args.at(1);
    // The limit is taken modulo 2^32, so -1 means 4294967295, in effect no limit. It is converted
    // before the separator.
    uint32_t limit = limitValue.isUndefined() ? 0xFFFFFFFFu : limitValue.toUInt32(exec);
    if (exec->hadException())
        return jsUndefined();

    // A separator that is no regular expression is converted even when the limit is 0.
    bool separatorIsRegExp = separator.isObject(&RegExpObject::info);
    UString separatorText;
    if (!separatorIsRegExp && !separator.isUndefined()) {
        separatorText = separator.toString(exec);
        if (exec->hadException())
            return jsUndefined();
    }

    JSArray *result = constructEmptyArray(exec);
    // Must come after the separator's conversion, whose effects and exceptions script can observe,
    // and before the first push, because the limit checks below follow a push.
    if (limit == 0)
        return result;
    int length = s.size();

    // Without a separator the whole text is the one part.
    if (separator.isUndefined()) {
        result->push(exec, jsString(exec, s));
        return result;
    }

    if (separatorIsRegExp) {
        const RegExp *regExp = asRegExpObject(separator)->regExp();
        RegExpOffsetVector ovector;
        // An empty text gives an empty array if the pattern can match it, and otherwise an array
        // holding the empty string. The loop below would not run for it.
        if (s.isEmpty()) {
            if (regExp->match(s, 0, &ovector, exec) < 0)
                result->push(exec, jsString(exec, s));
            return result;
        }
        // partStart is where the current part begins, and position is where the next search
        // starts. Position runs ahead when an empty match is passed over.
        int partStart = 0;
        int position = 0;
        TimeoutPoll poll(exec, TimeoutPoll::CostlySteps);
        while (position < length) {
            if (poll.tick())
                return jsUndefined();
            // Matches on the pattern itself and not through the constructor object, so this code
            // does not record a last match there.
            int matchStart = regExp->match(s, position, &ovector, exec);
            if (matchStart < 0)
                break;
            int matchEnd = ovector[1];
            // An empty match right at the start of a part would cut off an empty string and is
            // passed over. For "ab" and an empty pattern, the match at 0 is skipped, the one at 1
            // cuts off "a", and "b" follows after the loop.
            if (matchStart != partStart || matchEnd != matchStart) {
                // An empty match at the very end of the string ends no part.
                if (matchStart == length && matchEnd == matchStart)
                    break;
                result->push(exec, substringValue(exec, s, partStart, matchStart - partStart));
                // Tested after every push, for parts and captures alike, so the array stops at
                // exactly limit elements.
                if (result->length() >= limit)
                    return result;
                partStart = matchEnd;
                // The captured groups go between the parts: "a1b" split by /(\d)/ gives "a", "1",
                // "b". A group that took no part in the match gives undefined.
                for (unsigned i = 1; i <= regExp->numSubpatterns(); ++i) {
                    int start = ovector[2 * i];
                    result->push(exec, start < 0
                                           ? jsUndefined()
                                           : substringValue(exec, s, start, ovector[2 * i + 1] - start));
                    if (result->length() >= limit)
                        return result;
                }
            }
            // Steps one unit past an empty match, since searching again from the same place would
            // find it again.
            position = matchEnd == matchStart ? matchStart + 1 : matchEnd;
        }
        // The rest after the last separator is a part even when it is empty, as when the text ends
        // with a separator.
        result->push(exec, substringValue(exec, s, partStart, length - partStart));
        return result;
    }

    // An empty separator cuts the text into single UTF-16 units, so a surrogate pair is divided.
    // It needs its own loop, because the search loop below would not move forward by an empty
    // separator's size.
    if (separatorText.isEmpty()) {
        if (s.isEmpty())
            return result;
        // The last unit is pushed after the loop, where no limit check is needed because the
        // function returns anyway. The test for an empty text above keeps length - 1 from being
        // negative.
        for (int i = 0; i < length - 1; ++i) {
            result->push(exec, jsSingleCharacterSubstring(exec, s, static_cast<unsigned>(i)));
            if (result->length() >= limit)
                return result;
        }
        result->push(exec, jsSingleCharacterSubstring(exec, s, static_cast<unsigned>(length - 1)));
        return result;
    }
    int partStart = 0;
    // Each search starts right after the previous separator. "a,b," split by "," finds 1 and 3 and
    // pushes "a" and "b"; partStart is then 4, and the last push adds an empty string.
    for (int found = s.find(separatorText, 0); found != -1; found = s.find(separatorText, partStart)) {
        result->push(exec, substringValue(exec, s, partStart, found - partStart));
        if (result->length() >= limit)
            return result;
        partStart = found + separatorText.size();
    }
    result->push(exec, substringValue(exec, s, partStart, length - partStart));
    return result;
}

} // namespace VS
