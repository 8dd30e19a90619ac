/*
 * Builds string cells whose text is either flat or a tree of fibers, and writes that tree out as
 * one buffer when the text is needed. Concatenation adds up lengths and fiber counts first, then
 * fills the fibers of a new cell, or a separately allocated Rope when there are too many to fit.
 * resolveRope later copies the pieces into m_value and drops the fibers, so a cell with a fiber
 * count of zero is flat. Fibers hold counted references, taken on append and given back on
 * release. The factories reuse shared cells for the empty string and for single characters below
 * 0x100, and the property lookups answer length and indices from the cell before going to the
 * prototypes.
 */
#include "JSString.h"

#include "Error.h"
#include "ExecState.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSWrapperObjects.h"
#include "PropertyDescriptor.h"
#include "PropertySlot.h"
#include "StringMemory.h"
#include "Structure.h"
#include <cstdlib>
#include <new>

namespace VS {

// Fibers -------------------------------------------------------------------------------------------

RopeFiber RopeFiber::fromString(UStringImpl *string)
{
    RopeFiber fiber;
    fiber.m_bits = reinterpret_cast<uintptr_t>(string);
    return fiber;
}

RopeFiber RopeFiber::fromRope(Rope *rope)
{
    RopeFiber fiber;
    // The low bit marks a rope and is clear for a text, so both kinds of object must sit at even
    // addresses. Making a fiber takes no reference; whoever stores it must call ref() or hand over
    // a reference already held.
    fiber.m_bits = reinterpret_cast<uintptr_t>(rope) | 1;
    return fiber;
}

unsigned RopeFiber::length() const
{
    return isRope() ? rope()->length() : static_cast<unsigned>(string()->length());
}

void RopeFiber::ref() const
{
    // A fiber that is neither a rope nor a text is left alone, so a slot reset to RopeFiber() can
    // be released again without effect.
    if (isRope())
        rope()->ref();
    else if (isString())
        string()->ref();
}

void RopeFiber::deref() const
{
    if (isRope())
        rope()->deref();
    else if (isString())
        string()->deref();
}

// Ropes --------------------------------------------------------------------------------------------

RefPtr<Rope> Rope::createOrNull(unsigned fiberCount)
{
    void *memory = allocateStringMemory(allocationSize(fiberCount));
    if (!memory)
        return nullptr;
    Rope *rope = new (memory) Rope(fiberCount);
    // Slot 0 is part of the object itself; the others lie in the extra memory behind it and have
    // to be constructed in place before a fiber can be assigned to them.
    for (unsigned i = 1; i < fiberCount; ++i)
        new (&rope->m_fibers[i]) RopeFiber();
    // The reference the new rope starts with is taken over, not added to, so the rope dies with
    // its last RefPtr or fiber.
    return adoptRef(rope);
}

size_t Rope::allocationSize(unsigned fiberCount)
{
    // sizeof(Rope) already includes one fiber, so five fibers need sizeof(Rope) plus four more.
    // The same figure is passed when the memory is freed, so m_fiberCount must not change during a
    // rope's life.
    return sizeof(Rope) + (fiberCount > 1 ? fiberCount - 1 : 0) * sizeof(RopeFiber);
}

void Rope::appendFiber(unsigned &index, RopeFiber fiber)
{
    // The length is summed here without an overflow check; the concatenation functions compare the
    // total with the limit before they create the rope.
    ASSERT(index < m_fiberCount);
    fiber.ref();
    m_fibers[index++] = fiber;
    m_length += fiber.length();
}

void Rope::append(unsigned &index, const UString &string)
{
    appendFiber(index, RopeFiber::fromString(string.rep()));
}

void Rope::append(unsigned &index, JSString *string)
{
    // A string that is still a rope passes on its own fibers instead of being flattened, so it
    // uses up fiberCount() slots. A cell that wraps a Rope has just one fiber and adds that whole
    // rope as a single shared child.
    if (string->isRope()) {
        for (unsigned i = 0; i < string->fiberCount(); ++i)
            appendFiber(index, string->fiber(i));
    } else
        append(index, string->tryGetValue());
}

void Rope::releaseFibers(Vector<Rope *, 32> &workList)
{
    for (unsigned i = 0; i < m_fiberCount; ++i) {
        // If the same child sits in two slots and nothing else holds it, its count is two: the
        // first slot lowers it to one, and the second then finds the last reference and queues the
        // child. It is therefore queued once.
        RopeFiber &fiber = m_fibers[i];
        if (fiber.isRope()) {
            Rope *child = fiber.rope();
            // A child only this rope holds is freed from the work list, not recursively.
            if (child->hasOneRef())
                workList.append(child);
            else
                child->deref();
        } else
            fiber.deref();
        fiber = RopeFiber();
    }
}

void Rope::destructNonRecursive()
{
    // Repeated appending can nest ropes very deeply, and a recursive release could exhaust the
    // stack. The list takes the place of the recursion: each rope taken from it queues the
    // children it was the last to hold, and is freed after its fibers are released.
    Vector<Rope *, 32> workList;
    releaseFibers(workList);
    freeStringMemory(this, allocationSize(m_fiberCount));
    while (!workList.isEmpty()) {
        Rope *rope = workList.takeLast();
        rope->releaseFibers(workList);
        freeStringMemory(rope, allocationSize(rope->m_fiberCount));
    }
}

// String cells -------------------------------------------------------------------------------------

JSString::JSString(JSGlobalData *globalData, const UString &value)
    : JSCell(globalData->stringStructure.get()), m_length(static_cast<uint32_t>(value.size())),
      m_fiberCount(0), m_value(value)
{
    // Each shared buffer is reported to the heap once, and only when it is large.
    unsigned cost = m_value.cost();
    if (cost > 256)
        globalData->heap.reportExtraMemoryCost(cost);
}

// Unlike the constructor above, this one does not report the buffer's cost to the heap: the tag
// says that the text has another owner.
JSString::JSString(JSGlobalData *globalData, const UString &value, HasOtherOwnerTag)
    : JSCell(globalData->stringStructure.get()), m_length(static_cast<uint32_t>(value.size())),
      m_fiberCount(0), m_value(value)
{
}

JSString::JSString(JSGlobalData *globalData, RefPtr<Rope> rope)
    : JSCell(globalData->stringStructure.get()), m_length(rope->length()), m_fiberCount(1), m_value()
{
    // The cell takes over the rope's reference, so no ref() is needed; releaseFibers() gives it
    // back. The length is read in the initializer list, before leakRef() empties the pointer.
    m_fibers[0] = RopeFiber::fromRope(rope.leakRef());
}

JSString::JSString(JSGlobalData *globalData, unsigned fiberCount, unsigned length)
    : JSCell(globalData->stringStructure.get()), m_length(length), m_fiberCount(fiberCount), m_value()
{
    // The cell starts with its fiber count set but its fibers not yet appended. The caller must
    // fill exactly fiberCount slots before anything reads the text, and the lengths of those
    // fibers must add up to m_length, because resolveRope sizes its buffer from it.
    ASSERT(fiberCount <= maxInlineFibers);
    ASSERT(length <= static_cast<unsigned>(UStringImpl::maxLength));
}

JSString::~JSString()
{
    releaseFibers();
}

void JSString::releaseFibers() const
{
    for (unsigned i = 0; i < m_fiberCount; ++i) {
        m_fibers[i].deref();
        m_fibers[i] = RopeFiber();
    }
    // A count of zero is what makes the cell flat, so from here on readers take m_value as the
    // whole text.
    m_fiberCount = 0;
}

const UString &JSString::tryGetValue() const
{
    // This never resolves a rope, so the caller has to know that the string is flat. Rope::append
    // does, as it tests isRope() first.
    ASSERT(!m_fiberCount);
    return m_value;
}

void JSString::appendStringInConstruct(unsigned &index, const UString &string)
{
    // m_length is not touched here: the caller either passed the total to the constructor or adds
    // to it afterwards.
    ASSERT(index < m_fiberCount);
    RopeFiber fiber = RopeFiber::fromString(string.rep());
    fiber.ref();
    m_fibers[index++] = fiber;
}

void JSString::appendStringInConstruct(unsigned &index, JSString *string)
{
    if (string->isRope()) {
        // Fibers are shared, not copied as text, so the slots needed are the operand's own fiber
        // count. A three-fiber string appended at index 1 fills slots 1 to 3 and leaves index at
        // 4.
        ASSERT(index + string->m_fiberCount <= m_fiberCount);
        for (unsigned i = 0; i < string->m_fiberCount; ++i) {
            string->m_fibers[i].ref();
            m_fibers[index++] = string->m_fibers[i];
        }
    } else
        appendStringInConstruct(index, string->m_value);
}

void JSString::appendValueInConstructAndIncrementLength(ExecState *exec, unsigned &index, JSValue value)
{
    // The total is checked in 64 bits; past the limit the fiber becomes the empty string (so the
    // cell stays consistent) and the out-of-memory error is raised.
    if (value.isString()) {
        JSString *string = asString(value);
        // With m_length three below the limit, a four-character string fails this test: its slot
        // gets the empty text and m_length stays as it was, so fibers and length still agree.
        if (static_cast<uint64_t>(m_length) + string->length() >
            static_cast<uint64_t>(UStringImpl::maxLength)) {
            appendStringInConstruct(index, UString(UStringImpl::empty()));
            throwOutOfMemoryError(exec);
            return;
        }
        appendStringInConstruct(index, string);
        m_length += string->length();
        return;
    }
    // A value that is not a string takes exactly one slot, whatever its text turns out to be.
    UString text = value.toString(exec);
    if (static_cast<uint64_t>(m_length) + static_cast<uint64_t>(text.size()) >
        static_cast<uint64_t>(UStringImpl::maxLength)) {
        appendStringInConstruct(index, UString(UStringImpl::empty()));
        throwOutOfMemoryError(exec);
        return;
    }
    appendStringInConstruct(index, text);
    m_length += static_cast<uint32_t>(text.size());
}

// Texts this long are flattened into a buffer with room to grow: a string built by appending
// and read after each append then extends its buffer instead of copying itself every time.
static constexpr unsigned minimumLengthWithSpareCapacity = 64;

// The first text of the concatenation, leftmost in the tree of fibers.
static UStringImpl *leftmostText(const RopeFiber &first)
{
    // The walk is a loop because ropes built by appending nest in their first fiber and can be
    // arbitrarily deep.
    RopeFiber fiber = first;
    while (fiber.isRope())
        fiber = fiber.rope()->fiber(0);
    return fiber.isString() ? fiber.string() : nullptr;
}

void JSString::resolveRope(ExecState *exec) const
{
    // Flattens the cell in place; it is const because the string's value does not change, only its
    // form. It gets a buffer by extending the leftmost text or creating a new one, copies the
    // fibers in from right to left, and finally releases them.
    ASSERT(m_fiberCount);
    UChar *buffer = nullptr;
    RefPtr<UStringImpl> rep;
    // Appending to a text that ends its buffer's text writes only the new characters.
    UStringImpl *prefix = leftmostText(m_fibers[0]);
    unsigned prefixLength = prefix ? static_cast<unsigned>(prefix->length()) : 0;
    // Extension needs a leftmost text that is not empty and something to add behind it. An empty
    // text can come first, since jsStringFromValues gives empty operands a fiber too.
    if (prefix && prefixLength && prefixLength < m_length) {
        UChar *appendAt;
        rep = UStringImpl::tryExtendInPlace(prefix, m_length - prefixLength, appendAt);
        // Step back to where the whole text starts. With a 60-character prefix and a total of 70,
        // ten characters are requested, appendAt is the place of character 60 and buffer that of
        // character 0.
        if (rep)
            buffer = appendAt - prefixLength;
    }
    bool extended = static_cast<bool>(rep);
    if (!rep) {
        rep = m_length >= minimumLengthWithSpareCapacity
                  ? UStringImpl::tryCreateUninitializedWithSpareCapacity(m_length, buffer)
                  : UStringImpl::tryCreateUninitialized(m_length, buffer);
    }
    if (!rep) {
        // Leave a consistent empty string behind: no fibers, no text, no length.
        releaseFibers();
        m_length = 0;
        m_value = UString();
        // Without an ExecState there is nowhere to raise the error, and the caller simply sees an
        // empty string.
        if (exec)
            throwOutOfMemoryError(exec);
        return;
    }
    m_value = UString(rep);

    // Writing starts at the end and moves left. The last fiber is taken first and those before it
    // wait in the queue, whose newest entry is always the next one to the left. Strings built by
    // appending nest in the first fiber, so the queue stays short for them.
    UChar *position = buffer + m_length;
    Vector<RopeFiber, 32> workQueue;
    for (unsigned i = 0; i + 1 < m_fiberCount; ++i)
        workQueue.append(m_fibers[i]);
    RopeFiber current = m_fibers[m_fiberCount - 1];
    // Take fibers "ab", a rope of "c" and "de", and "f", six characters in all. "f" goes to
    // position 5, then the rope is opened: "de" goes to 3 and "c" to 2. "ab" comes last, with the
    // queue empty, and ends at 0.
    while (true) {
        if (current.isRope()) {
            Rope *rope = current.rope();
            unsigned count = rope->fiberCount();
            for (unsigned i = 0; i + 1 < count; ++i)
                workQueue.append(rope->fiber(i));
            current = rope->fiber(count - 1);
            continue;
        }
        UStringImpl *string = current.string();
        unsigned length = static_cast<unsigned>(string->length());
        position -= length;
        // When extending, the leftmost text is already in place.
        if (workQueue.isEmpty()) {
            if (!extended)
                UStringImpl::copyChars(position, string->data(), length);
            break;
        }
        UStringImpl::copyChars(position, string->data(), length);
        current = workQueue.takeLast();
    }
    // The fiber lengths add up to m_length exactly when the last piece ends at the start of the
    // buffer.
    ASSERT(position == buffer);
    // The fibers can go only now: their texts were the source of the copies, and this may drop the
    // last reference to them.
    releaseFibers();
    // The new buffer is memory the collector should know about, so that dead strings' buffers
    // are collected in time.
    if (exec && !extended) {
        unsigned cost = m_value.cost();
        if (cost > 256)
            exec->globalData().heap.reportExtraMemoryCost(cost);
    }
}

JSValue JSString::toPrimitive(ExecState *, PreferredPrimitiveType) const
{
    return JSValue(this);
}

bool JSString::getPrimitiveNumber(ExecState *exec, double &number, JSValue &primitive)
{
    primitive = JSValue(this);
    number = value(exec).toDouble();
    return false;
}

bool JSString::toBoolean(ExecState *) const
{
    // The length alone decides, so a rope need not be resolved, and "0" is true like any other
    // text that is not empty.
    return m_length;
}
double JSString::toNumber(ExecState *exec) const
{
    return value(exec).toDouble();
}
UString JSString::toString(ExecState *exec) const
{
    return value(exec);
}
UString JSString::toThisString(ExecState *exec) const
{
    return value(exec);
}
JSString *JSString::toThisJSString(ExecState *)
{
    return this;
}
JSObject *JSString::toObject(ExecState *exec) const
{
    return constructString(exec, const_cast<JSString *>(this));
}
JSObject *JSString::toThisObject(ExecState *exec) const
{
    return constructString(exec, const_cast<JSString *>(this));
}

JSString *JSString::getIndex(ExecState *exec, unsigned index)
{
    // The index must be below the length; the callers in this file compare it with m_length first.
    return jsSingleCharacterSubstring(exec, value(exec), index);
}

bool JSString::getStringPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (propertyName == exec->propertyNames().length) {
        // m_length is right for ropes too, so asking for the length does not build the text.
        slot.setValue(jsNumber(exec, m_length));
        return true;
    }
    bool isStrictUInt32;
    unsigned index = propertyName.toStrictUInt32(&isStrictUInt32);
    // For "abc", index 2 gives "c", while index 3 returns false and leaves the lookup to go on
    // elsewhere.
    if (isStrictUInt32 && index < m_length) {
        slot.setValue(getIndex(exec, index));
        return true;
    }
    return false;
}

bool JSString::getStringPropertySlot(ExecState *exec, unsigned propertyName, PropertySlot &slot)
{
    if (propertyName < m_length) {
        slot.setValue(getIndex(exec, propertyName));
        return true;
    }
    return false;
}

bool JSString::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    // A string answers every read itself, so a lookup never has to make a wrapper object.
    if (getStringPropertySlot(exec, propertyName, slot))
        return true;
    JSObject *stringPrototype = exec->lexicalGlobalObject()->stringPrototype();
    // This name is answered before the walk below, so it yields the string prototype without
    // searching the chain.
    if (propertyName == exec->propertyNames().underscoreProto) {
        slot.setValue(stringPrototype);
        return true;
    }
    // The base is the string itself, set before any prototype gets to fill the slot.
    slot.setBase(this);
    for (JSObject *object = stringPrototype;;) {
        if (object->getOwnPropertySlot(exec, propertyName, slot))
            return true;
        JSValue prototype = object->prototype();
        if (!prototype.isObject())
            break;
        object = asObject(prototype);
    }
    // A name found nowhere still counts as answered, with undefined, so this function returns true
    // on every path.
    slot.setUndefined();
    return true;
}

bool JSString::getOwnPropertySlot(ExecState *exec, unsigned propertyName, PropertySlot &slot)
{
    if (getStringPropertySlot(exec, propertyName, slot))
        return true;
    // The prototypes are searched by name, so an index past the end becomes its decimal form: 7 on
    // "abc" is looked up as "7". Indices inside the string return earlier and never pay for an
    // identifier.
    return getOwnPropertySlot(exec, Identifier(exec, UString::from(propertyName)), slot);
}

bool JSString::getStringPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                           PropertyDescriptor &descriptor)
{
    // Describes only what belongs to the string itself and does not walk the prototypes, so a miss
    // returns false here. Characters stay enumerable, while length does not.
    if (propertyName == exec->propertyNames().length) {
        descriptor.setDescriptor(jsNumber(exec, m_length), ReadOnly | DontEnum | DontDelete);
        return true;
    }
    bool isStrictUInt32;
    unsigned index = propertyName.toStrictUInt32(&isStrictUInt32);
    if (isStrictUInt32 && index < m_length) {
        descriptor.setDescriptor(getIndex(exec, index), ReadOnly | DontDelete);
        return true;
    }
    if (propertyName == exec->propertyNames().underscoreProto) {
        descriptor.setDescriptor(exec->lexicalGlobalObject()->stringPrototype(), DontEnum);
        return true;
    }
    return false;
}

// Factories ----------------------------------------------------------------------------------------

JSString *jsEmptyString(JSGlobalData *globalData)
{
    return globalData->smallStrings.emptyString(globalData);
}
JSString *jsEmptyString(ExecState *exec)
{
    return jsEmptyString(&exec->globalData());
}

JSString *jsSingleCharacterString(JSGlobalData *globalData, UChar c)
{
    // Characters below 0x100 come from the shared small strings; a character such as 0x416 gets a
    // new cell each time.
    if (c < 0x100)
        return globalData->smallStrings.singleCharacterString(globalData, static_cast<unsigned char>(c));
    return new (globalData) JSString(globalData, UString(&c, 1));
}
JSString *jsSingleCharacterString(ExecState *exec, UChar c)
{
    return jsSingleCharacterString(&exec->globalData(), c);
}

JSString *jsSingleCharacterSubstring(JSGlobalData *globalData, const UString &string, unsigned offset)
{
    ASSERT(offset < static_cast<unsigned>(string.size()));
    UChar c = string.data()[offset];
    if (c < 0x100)
        return globalData->smallStrings.singleCharacterString(globalData, static_cast<unsigned char>(c));
    return new (globalData)
        JSString(globalData, UString(UStringImpl::create(string.rep(), static_cast<int>(offset), 1)));
}
JSString *jsSingleCharacterSubstring(ExecState *exec, const UString &string, unsigned offset)
{
    return jsSingleCharacterSubstring(&exec->globalData(), string, offset);
}

JSString *jsNontrivialString(JSGlobalData *globalData, const UString &string)
{
    // The caller promises at least two characters, which is why the checks for shared small
    // strings are left out.
    ASSERT(string.size() > 1);
    return new (globalData) JSString(globalData, string);
}
JSString *jsNontrivialString(ExecState *exec, const UString &string)
{
    return jsNontrivialString(&exec->globalData(), string);
}
JSString *jsNontrivialString(JSGlobalData *globalData, const char *string)
{
    return jsNontrivialString(globalData, UString(string));
}
JSString *jsNontrivialString(ExecState *exec, const char *string)
{
    return jsNontrivialString(&exec->globalData(), UString(string));
}

JSString *jsString(JSGlobalData *globalData, const UString &string)
{
    int size = string.size();
    if (!size)
        return globalData->smallStrings.emptyString(globalData);
    // One character alone does not settle it: from 0x100 up there is no shared cell, and control
    // falls through to the allocation below.
    if (size == 1) {
        UChar c = string.data()[0];
        if (c < 0x100)
            return globalData->smallStrings.singleCharacterString(globalData, static_cast<unsigned char>(c));
    }
    return new (globalData) JSString(globalData, string);
}
JSString *jsString(ExecState *exec, const UString &string)
{
    return jsString(&exec->globalData(), string);
}
JSString *jsString(ExecState *exec, const char *string)
{
    return jsString(&exec->globalData(), UString(string));
}

JSString *jsSubstring(JSGlobalData *globalData, const UString &string, unsigned offset, unsigned length)
{
    // The length is compared with what remains after offset, because offset + length could wrap
    // around. The first test keeps that subtraction from wrapping in turn. An offset equal to the
    // size is allowed with length 0 and gives the empty string.
    ASSERT(offset <= static_cast<unsigned>(string.size()) &&
           length <= static_cast<unsigned>(string.size()) - offset);
    if (!length)
        return globalData->smallStrings.emptyString(globalData);
    if (length == 1) {
        UChar c = string.data()[offset];
        if (c < 0x100)
            return globalData->smallStrings.singleCharacterString(globalData, static_cast<unsigned char>(c));
    }
    return new (globalData) JSString(
        globalData,
        UString(UStringImpl::create(string.rep(), static_cast<int>(offset), static_cast<int>(length))));
}
JSString *jsSubstring(ExecState *exec, const UString &string, unsigned offset, unsigned length)
{
    return jsSubstring(&exec->globalData(), string, offset, length);
}

JSString *jsOwnedString(JSGlobalData *globalData, const UString &string)
{
    int size = string.size();
    if (!size)
        return globalData->smallStrings.emptyString(globalData);
    if (size == 1) {
        UChar c = string.data()[0];
        if (c < 0x100)
            return globalData->smallStrings.singleCharacterString(globalData, static_cast<unsigned char>(c));
    }
    // The only difference from jsString is this tag, which leaves the buffer's cost unreported.
    return new (globalData) JSString(globalData, string, JSString::HasOtherOwner);
}
JSString *jsOwnedString(ExecState *exec, const UString &string)
{
    return jsOwnedString(&exec->globalData(), string);
}

// Concatenation ------------------------------------------------------------------------------------

static bool concatenationFits(uint64_t length)
{
    return length <= static_cast<uint64_t>(UStringImpl::maxLength);
}

JSValue jsString(ExecState *exec, JSString *s1, JSString *s2)
{
    // When one side is empty the other cell is returned as it is, which saves an allocation and
    // keeps empty texts out of the fibers.
    if (!s1->length())
        return s2;
    if (!s2->length())
        return s1;
    // Widening one side first makes the addition 64-bit, so the sum cannot wrap before it is
    // compared with the limit.
    uint64_t length = static_cast<uint64_t>(s1->length()) + s2->length();
    if (!concatenationFits(length))
        return throwOutOfMemoryError(exec);
    JSGlobalData *globalData = &exec->globalData();
    // These counts must match the slots the appends below fill. A flat string and a string of two
    // fibers need three slots.
    unsigned fiberCount = s1->ropeFiberCount() + s2->ropeFiberCount();
    unsigned index = 0;
    if (fiberCount <= JSString::maxInlineFibers) {
        JSString *result = new (exec) JSString(globalData, fiberCount, static_cast<unsigned>(length));
        result->appendStringInConstruct(index, s1);
        result->appendStringInConstruct(index, s2);
        return result;
    }
    RefPtr<Rope> rope = Rope::createOrNull(fiberCount);
    if (!rope)
        return throwOutOfMemoryError(exec);
    rope->append(index, s1);
    rope->append(index, s2);
    // However many fibers the rope has, the new cell holds it as one, so the next concatenation
    // counts this string as a single fiber.
    return new (exec) JSString(globalData, std::move(rope));
}

JSValue jsString(ExecState *exec, const UString &u1, JSString *s2)
{
    if (!u1.size())
        return s2;
    // u1 is plain text, not a cell, so it goes through the factory, which returns a shared cell
    // for a single character below 0x100.
    if (!s2->length())
        return jsString(exec, u1);
    uint64_t length = static_cast<uint64_t>(u1.size()) + s2->length();
    if (!concatenationFits(length))
        return throwOutOfMemoryError(exec);
    JSGlobalData *globalData = &exec->globalData();
    // Plain text always takes one slot, ahead of those of s2.
    unsigned fiberCount = 1 + s2->ropeFiberCount();
    unsigned index = 0;
    if (fiberCount <= JSString::maxInlineFibers) {
        JSString *result = new (exec) JSString(globalData, fiberCount, static_cast<unsigned>(length));
        result->appendStringInConstruct(index, u1);
        result->appendStringInConstruct(index, s2);
        return result;
    }
    RefPtr<Rope> rope = Rope::createOrNull(fiberCount);
    if (!rope)
        return throwOutOfMemoryError(exec);
    rope->append(index, u1);
    rope->append(index, s2);
    return new (exec) JSString(globalData, std::move(rope));
}

JSValue jsString(ExecState *exec, JSString *s1, const UString &u2)
{
    if (!s1->length())
        return jsString(exec, u2);
    if (!u2.size())
        return s1;
    uint64_t length = static_cast<uint64_t>(s1->length()) + u2.size();
    if (!concatenationFits(length))
        return throwOutOfMemoryError(exec);
    JSGlobalData *globalData = &exec->globalData();
    // The plain text comes last here, so resolving the result may extend the leftmost text of s1
    // instead of copying it.
    unsigned fiberCount = s1->ropeFiberCount() + 1;
    unsigned index = 0;
    if (fiberCount <= JSString::maxInlineFibers) {
        JSString *result = new (exec) JSString(globalData, fiberCount, static_cast<unsigned>(length));
        result->appendStringInConstruct(index, s1);
        result->appendStringInConstruct(index, u2);
        return result;
    }
    RefPtr<Rope> rope = Rope::createOrNull(fiberCount);
    if (!rope)
        return throwOutOfMemoryError(exec);
    rope->append(index, s1);
    rope->append(index, u2);
    return new (exec) JSString(globalData, std::move(rope));
}

// A string operand, tested without the out-of-line cell-type calls: concatenation asks this of
// every operand.
static inline bool isStringOperand(JSValue value)
{
    // The cell test must come first, since only a cell has a structure to ask for its type.
    return value.isCell() && value.asCell()->structure()->typeInfo().type() == StringType;
}

JSValue jsStringFromValues(ExecState *exec, const JSValue *values, unsigned count)
{
    ASSERT(count >= 2);
    // Convert first, so that lengths and fiber counts are known before anything is built. The
    // texts of the non-string operands are held here in operand order; the string cells stay
    // reachable from `values`. The operands are the generator's temporaries, which no conversion
    // can change between the two passes.
    Vector<UString, 4> converted;
    uint64_t length = 0;
    unsigned fiberCount = 0;
    for (unsigned i = 0; i < count; ++i) {
        JSValue value = values[i];
        if (isStringOperand(value)) {
            JSString *string = asString(value);
            length += string->length();
            fiberCount += string->ropeFiberCount();
        } else {
            converted.append(value.toString(exec));
            // A failed conversion ends the work before later operands are converted and before any
            // cell or rope exists.
            if (exec->hadException())
                return exec->exception();
            length += static_cast<uint64_t>(converted.last().size());
            fiberCount += 1;
        }
    }
    if (!concatenationFits(length))
        return throwOutOfMemoryError(exec);
    JSGlobalData *globalData = &exec->globalData();
    unsigned index = 0;
    // Counts only the operands that are not strings. For "a", 1, "b", 2 the first pass leaves "1"
    // and "2" in converted, with length 4 and four fibers; the second pass takes them at operands
    // 1 and 3. Both passes must therefore sort the operands by the same test.
    size_t nextConverted = 0;
    if (fiberCount <= JSString::maxInlineFibers) {
        JSString *result = new (exec) JSString(globalData, fiberCount, static_cast<unsigned>(length));
        for (unsigned i = 0; i < count; ++i) {
            if (isStringOperand(values[i]))
                result->appendStringInConstruct(index, asString(values[i]));
            else
                result->appendStringInConstruct(index, converted[nextConverted++]);
        }
        return result;
    }
    RefPtr<Rope> rope = Rope::createOrNull(fiberCount);
    if (!rope)
        return throwOutOfMemoryError(exec);
    // Same order and same test as the inline case above; only the place the fibers are stored
    // differs.
    for (unsigned i = 0; i < count; ++i) {
        if (isStringOperand(values[i]))
            rope->append(index, asString(values[i]));
        else
            rope->append(index, converted[nextConverted++]);
    }
    return new (exec) JSString(globalData, std::move(rope));
}

} // namespace VS
