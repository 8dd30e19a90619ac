/*
 * Implements JSON.stringify and JSON.parse. Stringifier turns a value into text and Walker applies
 * a reviver to a parsed value. Both keep nested arrays and objects on an explicit stack instead of
 * recursing in C++, so deep documents don't use up the machine stack. toJSON, replacers, revivers
 * and getters can run script at many points, so the code checks for a pending exception after such
 * calls and stops. Each holder on a stack is also pushed on a RootedStack, and the two must be
 * pushed and popped together.
 */
#include "JSONFunctions.h"

#include "ArgList.h"
#include "CallData.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "ExecState.h"
#include "HashSet.h"
#include "Interpreter.h"
#include "JSArray.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "JSWrapperObjects.h"
#include "LiteralParser.h"
#include "NumberConversion.h"
#include "PropertyDescriptor.h"
#include "PropertyNameArray.h"
#include "StringBuilder.h"
#include "TimeoutPoll.h"
#include <algorithm>
#include <charconv>
#include <deque>
#include <vector>

namespace VS {

// The reviver walk may nest no deeper than this many arrays and objects.
static constexpr size_t maximumReviverDepth = 40000;

// Number and String objects are converted through toNumber and toString, which can run script, so
// a caller has to check for an exception afterwards. Boolean objects give up their stored value
// directly. Other values come back unchanged.
JSValue unwrapBoxedPrimitive(ExecState *exec, JSValue value)
{
    if (!value.isObject())
        return value;
    JSObject *object = asObject(value);
    // Plain objects and arrays, nearly every object a document holds, box nothing.
    const ClassInfo *classInfo = object->classInfo();
    if (classInfo == &JSObject::info || classInfo == &JSArray::info)
        return value;
    if (object->inherits(&NumberObject::info))
        return jsNumber(exec, object->toNumber(exec));
    if (object->inherits(&StringObject::info))
        return jsString(exec, object->toString(exec));
    if (object->inherits(&BooleanObject::info))
        return static_cast<JSWrapperObject *>(object)->internalValue();
    return value;
}

namespace {

// A property key as toJSON and the replacer see it: a string, for an index as well.
class PropertyNameForFunctionCall {
public:
    // Keeps only a pointer, so the identifier must outlive this object. The string is made in
    // value(), and so only when a toJSON method or a replacer is really called.
    explicit PropertyNameForFunctionCall(const Identifier &name) : m_identifier(&name) {}
    explicit PropertyNameForFunctionCall(unsigned index) : m_index(index) {}
    JSValue value(ExecState *exec) const
    {
        if (m_identifier)
            return jsString(exec, m_identifier->ustring());
        return jsString(exec, UString::from(m_index));
    }

private:
    // Null means that the key is the index, for example 3, which value() turns into the string 3.
    const Identifier *m_identifier = nullptr;
    unsigned m_index = 0;
};

// Roots a stack of cells: the array lives in a local of a machine-stack frame.
class RootedStack {
public:
    explicit RootedStack(ExecState *exec) : m_array(constructEmptyArray(exec)) {}
    void push(ExecState *exec, JSValue value) { m_array->push(exec, value); }
    void pop() { m_array->pop(); }

private:
    // Mirrors holders whose own records lie in a deque or vector, so that the collector can reach
    // them from this one array.
    JSArray *m_array;
};

// Copies stretches of ordinary characters in one go and breaks them only at a character that needs
// an escape. runStart is the first character not yet copied.
void appendQuotedString(StringBuilder &builder, const UString &string)
{
    static const char hexDigits[] = "0123456789abcdef";
    const UChar *data = string.data();
    size_t length = static_cast<size_t>(string.size());
    builder.reserveAdditional(length + 10);
    builder.append('"');
    size_t runStart = 0;
    for (size_t i = 0; i < length; ++i) {
        UChar c = data[i];
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // Writes the stretch before this character and moves the start past it. For a, quote, b
        // this copies a, then the escaped quote, and the final append after the loop copies b.
        builder.append(data + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
        case '\b':
            builder.append("\\b");
            break;
        case '\t':
            builder.append("\\t");
            break;
        case '\n':
            builder.append("\\n");
            break;
        case '\f':
            builder.append("\\f");
            break;
        case '\r':
            builder.append("\\r");
            break;
        case '"':
            builder.append("\\\"");
            break;
        case '\\':
            builder.append("\\\\");
            break;
        default: {
            // Only characters below 0x20 get here, so the first two digits are always 0. 0x1F
            // gives 001f after the backslash and u.
            char escape[7] = {'\\', 'u', '0', '0', hexDigits[(c >> 4) & 0xF], hexDigits[c & 0xF], 0};
            builder.append(escape);
            break;
        }
        }
    }
    builder.append(data + runStart, length - runStart);
    builder.append('"');
}

// A finite number's text, written straight into the builder: most numbers of a document are
// seen once, so going through the number-text cache would only allocate.
void appendNumber(StringBuilder &builder, JSValue number)
{
    char buffer[NumberToStringBufferLength];
    size_t length;
    // The caller must have ruled out NaN and the infinities. to_chars writes no terminator, so the
    // length is the distance from the buffer's start to the returned pointer: 3 for 120.
    if (number.isImmediateInteger())
        length = static_cast<size_t>(
            std::to_chars(buffer, buffer + sizeof buffer, number.getInt32Fast()).ptr - buffer);
    else
        length = doubleToStringInJavaScriptFormat(number.uncheckedGetNumber(), buffer);
    builder.appendLatin1(buffer, length);
}

// Serializes one value and serves for one stringify call, because a failure can leave entries on
// its stacks. The constructor settles the gap and the replacer, stringify starts the work, and
// appendStringifiedValue and Holder::appendNextProperty then take turns: the first writes simple
// values and stacks containers, the second fetches the next member of the innermost container.
class Stringifier {
public:
    Stringifier(ExecState *, JSValue replacer, JSValue space);
    // The text, undefined when the value has no JSON form, or null with an exception pending.
    JSValue stringify(JSValue);

private:
    // StringifyFailed makes appendNextProperty write null in place of the value, and
    // StringifyFailedDueToUndefinedValue makes it remove the whole member.
    enum StringifyResult { StringifyFailed, StringifySucceeded, StringifyFailedDueToUndefinedValue };

    // One array or object that is partly written. Its index and names let the work resume at the
    // next member after a nested container has been completed.
    class Holder {
    public:
        Holder(JSObject *object)
            : m_object(object), m_isArray(object->inherits(&JSArray::info)), m_isJSArray(isJSArray(object))
        {
        }
        JSObject *object() const { return m_object; }
        // Appends the next piece; false once the closing bracket is written.
        bool appendNextProperty(Stringifier &, StringBuilder &);

    private:
        JSObject *m_object;
        bool m_isArray;
        // Narrower than m_isArray: it is required for reading elements directly with getIndex
        // instead of through get.
        bool m_isJSArray;
        bool m_started = false;
        unsigned m_index = 0;
        unsigned m_size = 0;
        // The builder's size just after the opening bracket. If the size is still the same later,
        // no member has been written.
        size_t m_afterOpeningBracket = 0;
        std::vector<Identifier> m_propertyNames;
    };

    StringifyResult appendStringifiedValue(StringBuilder &, JSValue, JSObject *holder,
                                           const PropertyNameForFunctionCall &);
    void indent();
    void unindent();
    void startNewLine(StringBuilder &) const;

    ExecState *m_exec;
    JSValue m_replacer;
    bool m_usingArrayReplacer = false;
    std::vector<Identifier> m_arrayReplacerPropertyNames;
    CallType m_replacerCallType = CallTypeNone;
    CallData m_replacerCallData;
    UString m_gap;
    // Holds only the containers now open, so an object that appears twice side by side is fine and
    // only one nested in itself is an error.
    HashSet<JSObject *> m_holderCycleDetector;
    // A deque, because a nested container is added at the back while appendNextProperty still runs
    // on the entry before it. A vector could move that entry when it grows.
    std::deque<Holder> m_holderStack;
    RootedStack m_holderObjects;
    UString m_repeatedGap;
    UString m_indent;
};

Stringifier::Stringifier(ExecState *exec, JSValue replacer, JSValue space)
    : m_exec(exec), m_replacer(replacer), m_holderObjects(exec)
{
    space = unwrapBoxedPrimitive(exec, space);
    if (space.isNumber()) {
        double count = std::min(10.0, space.uncheckedGetNumber());
        if (count >= 1) {
            StringBuilder spaces;
            for (int i = 0; i < static_cast<int>(count); ++i)
                spaces.append(' ');
            m_gap = spaces.release();
        }
    } else if (space.isString()) {
        // A string gap is cut to its first 10 characters.
        UString text = space.toString(exec);
        m_gap = text.size() > 10 ? text.substr(0, 10) : text;
    }

    if (!replacer.isObject())
        return;
    JSObject *replacerObject = asObject(replacer);
    if (replacerObject->inherits(&JSArray::info)) {
        m_usingArrayReplacer = true;
        PropertyNameArray names(exec);
        // The length is read once, but each element is fetched through get, which can run script,
        // hence the exception checks within the loop.
        unsigned length = replacerObject->get(exec, exec->propertyNames().length).toUInt32(exec);
        for (unsigned i = 0; i < length && !exec->hadException(); ++i) {
            JSValue name = replacerObject->get(exec, i);
            if (exec->hadException())
                break;
            // Elements of other kinds are skipped: a list of a, 1 and true selects the properties
            // a and 1.
            if (name.isString() || name.isNumber() || name.isObject(&NumberObject::info) ||
                name.isObject(&StringObject::info)) {
                UString text = name.toString(exec);
                if (exec->hadException())
                    break;
                names.add(Identifier(exec, text));
            }
        }
        m_arrayReplacerPropertyNames.assign(names.begin(), names.end());
        return;
    }
    // For an object that can't be called the type stays CallTypeNone, and the replacer then has no
    // effect.
    m_replacerCallType = replacerObject->getCallData(m_replacerCallData);
}

JSValue Stringifier::stringify(JSValue value)
{
    ExecState *exec = m_exec;
    if (exec->hadException())
        return jsNull();
    // The outermost value needs a holder too, since a replacer is called with the holder as its
    // this value. The wrapper is not an array, so an undefined or callable outermost value yields
    // undefined and not null.
    JSObject *wrapper = new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
    Identifier emptyName(exec, "");
    wrapper->putDirect(emptyName, value);
    StringBuilder builder;
    StringifyResult result =
        appendStringifiedValue(builder, value, wrapper, PropertyNameForFunctionCall(emptyName));
    if (exec->hadException())
        return jsNull();
    if (result != StringifySucceeded)
        return jsUndefined();
    // Building the final string can itself raise an exception, so it is checked once more before
    // the text is used.
    UString text = builder.release(exec);
    if (exec->hadException())
        return jsNull();
    return jsString(exec, text);
}

// Applies toJSON, then the replacer, then unwraps boxed primitives, and only then decides how to
// write the value. Each step sees the previous step's result. Simple values are written at once.
// For an array or object, a nested call only stacks it and reports success, while the outermost
// call goes on to write everything.
Stringifier::StringifyResult
Stringifier::appendStringifiedValue(StringBuilder &builder, JSValue value, JSObject *holder,
                                    const PropertyNameForFunctionCall &propertyName)
{
    ExecState *exec = m_exec;

    if (value.isObject()) {
        JSValue toJSON = asObject(value)->get(exec, exec->propertyNames().toJSON);
        if (exec->hadException())
            return StringifyFailed;
        CallData callData;
        CallType callType = toJSON.getCallData(callData);
        if (callType != CallTypeNone) {
            MarkedArgumentBuffer arguments;
            arguments.append(propertyName.value(exec));
            value = call(exec, toJSON, callType, callData, value, arguments);
            if (exec->hadException())
                return StringifyFailed;
        }
    }

    if (m_replacerCallType != CallTypeNone) {
        MarkedArgumentBuffer arguments;
        arguments.append(propertyName.value(exec));
        arguments.append(value);
        value = call(exec, m_replacer, m_replacerCallType, m_replacerCallData, holder, arguments);
        if (exec->hadException())
            return StringifyFailed;
    }

    // In an array, undefined goes on to the isObject test below and fails there, which
    // appendNextProperty writes as null to keep the later elements at their positions.
    if (value.isUndefined() && !holder->inherits(&JSArray::info))
        return StringifyFailedDueToUndefinedValue;
    if (value.isNull()) {
        builder.append("null");
        return StringifySucceeded;
    }

    value = unwrapBoxedPrimitive(exec, value);
    if (exec->hadException())
        return StringifyFailed;
    if (value.isBoolean()) {
        builder.append(value.isTrue() ? "true" : "false");
        return StringifySucceeded;
    }
    if (value.isString()) {
        appendQuotedString(builder, value.toString(exec));
        return StringifySucceeded;
    }
    if (value.isNumber()) {
        double number = value.uncheckedGetNumber();
        // JSON has no notation for NaN or the infinities, so they become null.
        if (!std::isfinite(number))
            builder.append("null");
        else
            appendNumber(builder, value);
        return StringifySucceeded;
    }
    if (!value.isObject())
        return StringifyFailed;

    JSObject *object = asObject(value);
    CallData callData;
    // A callable value has no JSON form: it becomes null as an array element, and as an object's
    // member it is left out.
    if (object->getCallData(callData) != CallTypeNone) {
        if (holder->inherits(&JSArray::info)) {
            builder.append("null");
            return StringifySucceeded;
        }
        return StringifyFailedDueToUndefinedValue;
    }

    // add reports in second whether the object was new. If it was not, it is still open further
    // out and the structure contains itself.
    if (!m_holderCycleDetector.add(object).second) {
        throwError(exec, TypeError, "JSON.stringify cannot serialize cyclic structures.");
        return StringifyFailed;
    }
    bool holderStackWasEmpty = m_holderStack.empty();
    m_holderStack.emplace_back(object);
    m_holderObjects.push(exec, object);
    // Nothing of the nested container has been written yet. For an object whose member a is the
    // array [1], this returns after the colon, and the loop of the outermost call then writes the
    // array's bracket, the 1 and the closing bracket before it returns to the object.
    if (!holderStackWasEmpty)
        return StringifySucceeded;

    // The outermost object runs the loop that serializes everything nested in it.
    TimeoutPoll timeout(exec);
    while (!m_holderStack.empty()) {
        if (timeout.tick())
            return StringifyFailed;
        Holder &top = m_holderStack.back();
        if (!top.appendNextProperty(*this, builder)) {
            // The object has to leave the detector before pop_back destroys the entry that top
            // refers to.
            m_holderCycleDetector.remove(top.object());
            m_holderStack.pop_back();
            m_holderObjects.pop();
        }
        if (exec->hadException())
            return StringifyFailed;
    }
    return StringifySucceeded;
}

bool Stringifier::Holder::appendNextProperty(Stringifier &stringifier, StringBuilder &builder)
{
    ExecState *exec = stringifier.m_exec;

    // The opening is delayed to the first call, so getters and the length of a nested container
    // are read only when its turn comes.
    if (!m_started) {
        m_started = true;
        if (m_isArray) {
            m_size = m_object->get(exec, exec->propertyNames().length).toUInt32(exec);
            builder.append('[');
        } else {
            if (stringifier.m_usingArrayReplacer)
                m_propertyNames = stringifier.m_arrayReplacerPropertyNames;
            else {
                PropertyNameArray names(exec);
                m_object->getOwnPropertyNames(exec, names, EnumerableOnly);
                m_propertyNames.assign(names.begin(), names.end());
            }
            m_size = static_cast<unsigned>(m_propertyNames.size());
            builder.append('{');
        }
        m_afterOpeningBracket = builder.size();
        stringifier.indent();
        if (exec->hadException())
            return true;
    }

    // Checked before anything else is written, so an empty container opens and closes in two
    // calls.
    if (m_index == m_size) {
        stringifier.unindent();
        // An object whose members were all left out closes directly after its opening bracket,
        // without a line break.
        if (m_size && builder.size() != m_afterOpeningBracket)
            stringifier.startNewLine(builder);
        builder.append(m_isArray ? ']' : '}');
        return false;
    }

    StringifyResult result;
    // Taken before the comma, the line break and the name, so that cutting back to it removes all
    // of them. With a undefined and b equal to 1, the builder returns to its size after the
    // bracket, and b is then written without a comma.
    size_t rollBackPoint = builder.size();
    if (m_isArray) {
        // Advanced before the value is handled, because a nested container is written by later
        // turns of the loop and this holder must then continue with the next element.
        unsigned index = m_index++;
        JSValue value;
        if (m_isJSArray && asArray(m_object)->canGetIndex(index))
            value = asArray(m_object)->getIndex(index);
        else {
            value = m_object->get(exec, index);
            if (exec->hadException())
                return false;
        }
        if (index)
            builder.append(',');
        stringifier.startNewLine(builder);
        result =
            stringifier.appendStringifiedValue(builder, value, m_object, PropertyNameForFunctionCall(index));
    } else {
        // The names are taken once, when the object starts; each value is read when its turn comes
        // (a getter may have deleted it by then, and the replacer then sees undefined).
        const Identifier &name = m_propertyNames[m_index++];
        JSValue value = m_object->get(exec, name);
        if (exec->hadException())
            return false;
        if (builder.size() != m_afterOpeningBracket)
            builder.append(',');
        stringifier.startNewLine(builder);
        appendQuotedString(builder, name.ustring());
        builder.append(':');
        if (!stringifier.m_gap.isEmpty())
            builder.append(' ');
        result =
            stringifier.appendStringifiedValue(builder, value, m_object, PropertyNameForFunctionCall(name));
    }

    // With an exception pending the null written here does no harm, as stringify discards the text
    // in that case.
    if (result == StringifyFailed)
        builder.append("null");
    else if (result == StringifyFailedDueToUndefinedValue)
        builder.resize(rollBackPoint);
    return true;
}

// m_repeatedGap only grows and m_indent is a prefix of it, so returning to a depth already reached
// builds nothing new. With a gap of two spaces, the second level needs 4 characters: the stored 2
// are extended by the gap, and later visits to that level reuse them.
void Stringifier::indent()
{
    int newSize = m_indent.size() + m_gap.size();
    if (newSize > m_repeatedGap.size()) {
        StringBuilder repeated;
        repeated.append(m_repeatedGap);
        repeated.append(m_gap);
        m_repeatedGap = repeated.release(m_exec);
    }
    m_indent = m_repeatedGap.substr(0, newSize);
}

void Stringifier::unindent()
{
    // Takes one gap off the indentation, so the closing bracket lines up with the line that opened
    // the container.
    m_indent = m_repeatedGap.substr(0, std::max(0, m_indent.size() - m_gap.size()));
}

void Stringifier::startNewLine(StringBuilder &builder) const
{
    if (m_gap.isEmpty())
        return;
    builder.append('\n');
    builder.append(m_indent);
}

// A reviver's answer becomes an own, writable, enumerable and configurable property, even where the
// value came from a prototype; a property the reviver made non-configurable keeps its value.
void defineRevivedValue(ExecState *exec, JSObject *holder, const Identifier &name, JSValue value)
{
    PropertyDescriptor descriptor;
    // Attributes of 0 mean that none of ReadOnly, DontEnum and DontDelete is set.
    descriptor.setDescriptor(value, 0);
    holder->defineOwnProperty(exec, name, descriptor, false);
}

// The reviver pass of JSON.parse.
class Walker {
public:
    Walker(ExecState *exec, JSValue reviver, CallType callType, const CallData &callData)
        : m_exec(exec), m_reviver(reviver), m_callType(callType), m_callData(callData)
    {
    }
    JSValue walk(JSValue);

private:
    // One open array or object. index is the member being worked on, and it stays there until the
    // reviver's answer for it has been stored. propertyNames remains empty for arrays.
    struct Frame {
        JSObject *holder;
        bool isArray;
        unsigned index;
        std::vector<Identifier> propertyNames;
    };
    JSValue callReviver(JSObject *thisObject, JSValue key, JSValue value)
    {
        MarkedArgumentBuffer arguments;
        arguments.append(key);
        arguments.append(value);
        return call(m_exec, m_reviver, m_callType, m_callData, thisObject, arguments);
    }

    ExecState *m_exec;
    JSValue m_reviver;
    CallType m_callType;
    CallData m_callData;
};

// Visits members before their holder. For [1,[2]] the reviver gets 1 with key 0, then 2 with key 0
// of the inner array, then the inner array with key 1, and finally the outer array through the
// wrapper. Each turn opens or accepts toVisit, hands over a pending value if there is one, and
// then picks the next member.
JSValue Walker::walk(JSValue unfiltered)
{
    ExecState *exec = m_exec;
    std::vector<Frame> frames;
    RootedStack holders(exec);

    // The empty JSValue means that nothing is waiting, which is different from a JavaScript null
    // or undefined.
    JSValue pending; // a walked value waiting to be handed to the reviver
    JSValue toVisit = unfiltered;
    bool visit = true;
    TimeoutPoll timeout(exec);
    while (true) {
        if (timeout.tick())
            return jsUndefined();
        if (visit) {
            visit = false;
            if (toVisit.isObject()) {
                // The frames don't use the machine stack, so this explicit limit is what turns
                // excessive nesting into a stack overflow error.
                if (frames.size() >= maximumReviverDepth) {
                    exec->setException(createStackOverflowError(exec));
                    return jsUndefined();
                }
                JSObject *object = asObject(toVisit);
                Frame frame{object, object->inherits(&JSArray::info), 0, {}};
                if (!frame.isArray) {
                    PropertyNameArray names(exec);
                    object->getOwnPropertyNames(exec, names, EnumerableOnly);
                    frame.propertyNames.assign(names.begin(), names.end());
                }
                frames.push_back(std::move(frame));
                holders.push(exec, object);
            } else
                pending = toVisit;
        }

        if (pending) {
            // With no frame left, pending is the outermost value, and it gets its reviver call
            // after the loop.
            if (frames.empty())
                break;
            Frame &frame = frames.back();
            if (frame.isArray) {
                unsigned index = frame.index;
                JSValue filtered = callReviver(frame.holder, jsString(exec, UString::from(index)), pending);
                if (exec->hadException())
                    return jsNull();
                // An answer of undefined removes the member. In an array this leaves a hole and
                // the later elements keep their indexes.
                if (filtered.isUndefined())
                    frame.holder->deleteProperty(exec, index);
                else if (isJSArray(frame.holder) && asArray(frame.holder)->canSetIndex(index))
                    asArray(frame.holder)->setIndex(index, filtered);
                else
                    defineRevivedValue(exec, frame.holder, Identifier::from(exec, index), filtered);
            } else {
                const Identifier &name = frame.propertyNames[frame.index];
                JSValue filtered = callReviver(frame.holder, jsString(exec, name.ustring()), pending);
                if (exec->hadException())
                    return jsNull();
                if (filtered.isUndefined())
                    frame.holder->deleteProperty(exec, name);
                else
                    defineRevivedValue(exec, frame.holder, name, filtered);
            }
            if (exec->hadException())
                return jsNull();
            // Both changes are needed before the next member is chosen. If pending kept its value,
            // it could be handed over again as a member of the next container opened.
            ++frame.index;
            pending = JSValue();
        }

        // The next member of the innermost holder, or the holder itself once it is done. The
        // length is read afresh each time: a reviver may shorten the array it is in.
        Frame &frame = frames.back();
        bool hasNext;
        if (frame.isArray) {
            unsigned length = isJSArray(frame.holder)
                                  ? asArray(frame.holder)->length()
                                  : frame.holder->get(exec, exec->propertyNames().length).toUInt32(exec);
            if (exec->hadException())
                return jsNull();
            hasNext = frame.index < length;
            if (hasNext) {
                unsigned index = frame.index;
                if (isJSArray(frame.holder) && asArray(frame.holder)->canGetIndex(index))
                    toVisit = asArray(frame.holder)->getIndex(index);
                else
                    toVisit = frame.holder->get(exec, index);
            }
        } else {
            // The names were taken when the object was opened, so a member deleted since then is
            // still visited, with whatever value get finds for it.
            hasNext = frame.index < frame.propertyNames.size();
            if (hasNext) {
                toVisit = frame.holder->get(exec, frame.propertyNames[frame.index]);
            }
        }
        if (exec->hadException())
            return jsNull();
        if (hasNext)
            visit = true;
        else {
            // The finished holder becomes the pending value of its parent, whose index still
            // points at it. Once off both stacks it is held by this local variable.
            pending = frame.holder;
            frames.pop_back();
            holders.pop();
        }
    }

    // The reviver's last answer is returned as the result, without being stored in the wrapper.
    JSObject *wrapper = new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
    Identifier emptyName(exec, "");
    wrapper->putDirect(emptyName, pending);
    return callReviver(wrapper, jsString(exec, UString("")), pending);
}

} // namespace

JSValue JSONProtoFuncStringify(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    if (!args.size())
        return throwError(exec, GeneralError, "No input to stringify");
    // The constructor reads the gap and the replacer list and can run script, so an exception from
    // it ends the call before any text is produced.
    Stringifier stringifier(exec, args.at(1), args.at(2));
    if (exec->hadException())
        return jsNull();
    return stringifier.stringify(args.at(0));
}

JSValue JSONProtoFuncParse(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    if (!args.size())
        return throwError(exec, GeneralError, "JSON.parse requires at least one parameter");
    UString source = args.at(0).toString(exec);
    if (exec->hadException())
        return jsNull();
    LiteralParser parser(exec, source, LiteralParser::StrictJSON);
    JSValue unfiltered = parser.parseWholeText();
    if (exec->hadException())
        return jsNull();
    // An empty value without a pending exception means that the text didn't parse, and only here
    // is it turned into a SyntaxError. The text null does parse and is not caught by this test.
    if (!unfiltered)
        return throwError(exec, SyntaxError, "Unable to parse JSON string");
    if (args.size() < 2)
        return unfiltered;
    JSValue reviver = args.at(1);
    CallData callData;
    CallType callType = reviver.getCallData(callData);
    // A second argument that can't be called is ignored, and the parsed value is returned as it
    // is.
    if (callType == CallTypeNone)
        return unfiltered;
    return Walker(exec, reviver, callType, callData).walk(unfiltered);
}

} // namespace VS
