#ifndef SCRIPTCLASS_BYTEBUFFER_H
#define SCRIPTCLASS_BYTEBUFFER_H

// Fixed-size byte buffers for scripts, written as a host author writes script classes:
//
//     var b = new Buffer(4);      // four zero bytes
//     b[0] = 72;                  // stored as a byte (0..255, wrapping)
//     b.length                    // 4, read-only
//     for (var i in b) ...        // "0", "1", "2", "3"
//     b.fill(7); b.sum();         // methods of Buffer.prototype
//     b instanceof Buffer         // true
//
// ByteBufferClass is the class of the buffers; BufferConstructorClass is the class of the one
// "Buffer" object, callable and deciding instanceof. The buffer class owns the bytes of every
// buffer it made, so both classes must outlive the engine's use of their objects.

#include <vscriptclass.h>
#include <vscriptclasspropertyiterator.h>
#include <vscriptengine.h>

#include <memory>
#include <vector>

class ByteBufferClass : public VScriptClass {
public:
    static constexpr int maxSize = 1 << 20;

    explicit ByteBufferClass(VScriptEngine *engine);

    // A buffer of `size` zero bytes (0 <= size <= maxSize).
    VScriptValue newBuffer(int size);
    // The bytes of a buffer of this class; null for any other value.
    std::vector<unsigned char> *bytes(const VScriptValue &object);

    QueryFlags queryProperty(const VScriptValue &object, const VScriptString &name, QueryFlags flags,
                             uint *id) override;
    VScriptValue property(const VScriptValue &object, const VScriptString &name, uint id) override;
    void setProperty(VScriptValue &object, const VScriptString &name, uint id,
                     const VScriptValue &value) override;
    VScriptValue::PropertyFlags propertyFlags(const VScriptValue &object, const VScriptString &name,
                                              uint id) override;
    VScriptClassPropertyIterator *newIterator(const VScriptValue &object) override;
    VScriptValue prototype() const override { return m_prototype; }
    VString name() const override { return VString("Buffer"); }

private:
    static constexpr uint lengthId = uint(-1);

    VScriptString m_length;
    VScriptValue m_prototype;
    // Indexed by the number each buffer holds as its data.
    std::vector<std::unique_ptr<std::vector<unsigned char>>> m_buffers;
};

// The class of the global "Buffer": `new Buffer(n)` and `Buffer(n)` make a buffer, and
// `x instanceof Buffer` is true for buffers only.
class BufferConstructorClass : public VScriptClass {
public:
    BufferConstructorClass(VScriptEngine *engine, ByteBufferClass *buffers);

    // The "Buffer" object, with the buffers' prototype as its "prototype".
    VScriptValue newConstructor();

    bool supportsExtension(Extension extension) const override;
    VVariant extension(Extension extension, const VVariant &argument) override;

private:
    ByteBufferClass *m_buffers;
};

#endif // SCRIPTCLASS_BYTEBUFFER_H
