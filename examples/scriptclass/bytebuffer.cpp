/*
 * Gives scripts fixed-size byte arrays whose storage stays on the host side. Each script object
 * carries only a number as its data, and bytes() turns that number into a vector after checking
 * the object's class. For a property access, queryProperty first decides whether the name is
 * handled and picks an id; property, setProperty and propertyFlags then work from that id alone.
 * The functions on the shared prototype reach the same storage through the class of their this
 * object. The constructor class makes buffers through a ByteBufferClass it borrows, which must
 * therefore outlive it.
 */
#include "bytebuffer.h"

#include <vscriptcontext.h>

namespace {

// Walks the indices of one buffer.
class ByteBufferIterator : public VScriptClassPropertyIterator {
public:
    // Takes the size once; that is enough because a buffer's length does not change after
    // newBuffer.
    ByteBufferIterator(const VScriptValue &object, uint size)
        : VScriptClassPropertyIterator(object), m_size(size)
    {
    }

    bool hasNext() const override { return m_position < m_size; }
    // The position lies between elements, and m_current is the element just stepped over, which
    // name() and id() report. With two bytes, next() gives 0 then 1, and previous() then gives 1
    // again. Callers check hasNext() or hasPrevious() first: stepping back from position 0 would
    // wrap the unsigned counter.
    void next() override { m_current = m_position++; }
    bool hasPrevious() const override { return m_position > 0; }
    void previous() override { m_current = --m_position; }
    void toFront() override { m_position = 0; }
    void toBack() override { m_position = m_size; }
    VScriptString name() const override
    {
        return object().engine()->toStringHandle(VString::number(m_current));
    }
    uint id() const override { return m_current; }

private:
    uint m_size;
    uint m_position = 0;
    uint m_current = 0;
};

// Null when the object's class is not a ByteBufferClass. The prototype functions need this test
// because a script can call them on any this value.
ByteBufferClass *bufferClassOf(const VScriptValue &object)
{
    return dynamic_cast<ByteBufferClass *>(object.scriptClass());
}

// Buffer.prototype.fill(value): every byte becomes `value`; answers the buffer.
VScriptValue fill(VScriptContext *context, VScriptEngine *)
{
    VScriptValue self = context->thisObject();
    ByteBufferClass *buffers = bufferClassOf(self);
    if (!buffers)
        return context->throwError(VScriptContext::TypeErrorKind,
                                   "Buffer.prototype.fill called on a non-buffer");
    std::vector<unsigned char> *bytes = buffers->bytes(self);
    // Only the low eight bits are kept, so 300 is stored as 44 and -1 as 255.
    unsigned char value = static_cast<unsigned char>(context->argument(0).toInt32());
    std::fill(bytes->begin(), bytes->end(), value);
    return self;
}

// Buffer.prototype.sum(): the sum of the bytes.
VScriptValue sum(VScriptContext *context, VScriptEngine *engine)
{
    VScriptValue self = context->thisObject();
    ByteBufferClass *buffers = bufferClassOf(self);
    if (!buffers)
        return context->throwError(VScriptContext::TypeErrorKind,
                                   "Buffer.prototype.sum called on a non-buffer");
    double total = 0;
    for (unsigned char byte : *buffers->bytes(self))
        total += byte;
    return VScriptValue(engine, total);
}

// Buffer.prototype.toString(): "Buffer(3) [1, 2, 3]".
VScriptValue toString(VScriptContext *context, VScriptEngine *engine)
{
    VScriptValue self = context->thisObject();
    ByteBufferClass *buffers = bufferClassOf(self);
    // Answers plain text where fill and sum throw, so that converting Buffer.prototype itself to a
    // string, which is a plain object holding this function, still works.
    if (!buffers)
        return VScriptValue(engine, "[object Buffer]");
    const std::vector<unsigned char> &bytes = *buffers->bytes(self);
    VString text = "Buffer(" + VString::number(int(bytes.size())) + ") [";
    for (size_t i = 0; i < bytes.size(); ++i)
        text += (i ? ", " : "") + VString::number(int(bytes[i]));
    return VScriptValue(engine, text + "]");
}

} // namespace

// The "length" handle is made once here for queryProperty to compare names against, and one
// prototype object serves every buffer of this class.
ByteBufferClass::ByteBufferClass(VScriptEngine *engine)
    : VScriptClass(engine), m_length(engine->toStringHandle("length")), m_prototype(engine->newObject())
{
    // Hidden keeps the methods out of for-in, which should list a buffer's indices only.
    const VScriptValue::PropertyFlags method = VScriptValue::HiddenProperty;
    m_prototype.setProperty("fill", engine->newFunction(fill, 1), method);
    m_prototype.setProperty("sum", engine->newFunction(sum), method);
    m_prototype.setProperty("toString", engine->newFunction(toString), method);
}

VScriptValue ByteBufferClass::newBuffer(int size)
{
    // The object made below stores the position of this entry, so the third buffer holds 2.
    // Entries are not removed or reordered, which keeps those numbers valid, and the extra pointer
    // level keeps each byte vector at its address when m_buffers grows.
    m_buffers.push_back(std::make_unique<std::vector<unsigned char>>(size_t(size)));
    // The bytes live outside the engine's heap, so the collector has to be told of their size.
    engine()->reportAdditionalMemoryCost(size);
    return engine()->newObject(this, VScriptValue(engine(), int(m_buffers.size() - 1)));
}

std::vector<unsigned char> *ByteBufferClass::bytes(const VScriptValue &object)
{
    // The class must be this very instance: a number from another ByteBufferClass would index the
    // wrong m_buffers.
    if (object.scriptClass() != this)
        return nullptr;
    uint index = object.data().toUInt32();
    return index < m_buffers.size() ? m_buffers[index].get() : nullptr;
}

VScriptClass::QueryFlags ByteBufferClass::queryProperty(const VScriptValue &object, const VScriptString &name,
                                                        QueryFlags flags, uint *id)
{
    std::vector<unsigned char> *data = bytes(object);
    if (!data)
        return 0;
    // Claiming the write as well routes it to setProperty, where lengthId fails the range check
    // and the value is dropped. Without the claim, the engine would be left to handle the write
    // itself.
    if (name == m_length) {
        // Written lengths are dropped: the size is fixed.
        *id = lengthId;
        return flags;
    }
    // A name that is not an index, such as "sum", is left to ordinary lookup and so reaches the
    // prototype. Ids for bytes are the index itself, while lengthId is uint(-1), above the largest
    // ECMAScript array index.
    bool isIndex = false;
    quint32 index = name.toArrayIndex(&isIndex);
    if (!isIndex)
        return 0;
    *id = index;
    // Bytes past the end read as nothing (the prototype chain answers) and take no writes.
    return index < data->size() ? flags : flags & WriteAccessHandled;
}

VScriptValue ByteBufferClass::property(const VScriptValue &object, const VScriptString &, uint id)
{
    std::vector<unsigned char> *data = bytes(object);
    if (!data)
        return VScriptValue();
    if (id == lengthId)
        return VScriptValue(engine(), uint(data->size()));
    return id < data->size() ? VScriptValue(engine(), int((*data)[id])) : VScriptValue();
}

void ByteBufferClass::setProperty(VScriptValue &object, const VScriptString &, uint id,
                                  const VScriptValue &value)
{
    std::vector<unsigned char> *data = bytes(object);
    // One comparison drops both writes past the end and writes to length, since lengthId exceeds
    // any buffer size.
    if (!data || id >= data->size())
        return;
    (*data)[id] = static_cast<unsigned char>(value.toInt32());
}

VScriptValue::PropertyFlags ByteBufferClass::propertyFlags(const VScriptValue &, const VScriptString &,
                                                           uint id)
{
    if (id == lengthId)
        return VScriptValue::ReadOnlyProperty | VScriptValue::UndeletableProperty |
               VScriptValue::HiddenProperty;
    return VScriptValue::UndeletableProperty;
}

VScriptClassPropertyIterator *ByteBufferClass::newIterator(const VScriptValue &object)
{
    std::vector<unsigned char> *data = bytes(object);
    return data ? new ByteBufferIterator(object, uint(data->size())) : nullptr;
}

BufferConstructorClass::BufferConstructorClass(VScriptEngine *engine, ByteBufferClass *buffers)
    : VScriptClass(engine), m_buffers(buffers)
{
}

VScriptValue BufferConstructorClass::newConstructor()
{
    VScriptValue constructor = engine()->newObject(this);
    constructor.setProperty("prototype", m_buffers->prototype(),
                            VScriptValue::ReadOnlyProperty | VScriptValue::UndeletableProperty |
                                VScriptValue::HiddenProperty);
    // prototype() returns a value that refers to the shared object, so setting the property on
    // this temporary reaches all buffers and makes b.constructor === Buffer hold.
    VScriptValue(m_buffers->prototype())
        .setProperty("constructor", constructor, VScriptValue::HiddenProperty);
    return constructor;
}

// extension() treats whatever is not HasInstanceExtension as a call, so a further extension
// accepted here needs its own branch there.
bool BufferConstructorClass::supportsExtension(Extension extension) const
{
    return extension == CallableExtension || extension == HasInstanceExtension;
}

VVariant BufferConstructorClass::extension(Extension extension, const VVariant &argument)
{
    if (extension == HasInstanceExtension) {
        // [the constructor, the value tested]
        VScriptValueList pair = argument.value<VScriptValueList>();
        // Compares class identity rather than walking the prototype chain, so an object that
        // merely inherits from Buffer.prototype is not an instance.
        return VVariant(pair.size() == 2 && pair.at(1).scriptClass() == m_buffers);
    }
    // With new or without, Buffer(n) makes a buffer of n bytes.
    VScriptContext *context = argument.value<VScriptContext *>();
    double size = context->argument(0).toNumber();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. It must come before the conversion to int: 1e9 is rejected, 1048576 is the
    // largest size accepted, and 2.9 becomes 2.
    if (!(size >= 0 && size <= ByteBufferClass::maxSize))
        return VVariant::fromValue(context->throwError(VScriptContext::RangeErrorKind,
                                                       "Buffer size must be between 0 and " +
                                                           VString::number(ByteBufferClass::maxSize)));
    return VVariant::fromValue(m_buffers->newBuffer(int(size)));
}
