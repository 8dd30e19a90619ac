#ifndef Register_h
#define Register_h

// One slot of the register file: a value, or in a frame header a pointer or an integer. A slot is
// one pointer-sized word on every target; integers stored in it keep their 32-bit meaning.

#include "JSValue.h"

#include <cstdint>

namespace VS {

class Arguments;
class CallFrame;
class CodeBlock;
class JSActivation;
class JSObject;
class JSPropertyNameIterator;
class ScopeChainNode;
union Instruction;

class Register {
public:
    Register() : m_word(0) {}
    Register(JSValue value) : m_word(static_cast<uintptr_t>(JSValue::encode(value))) {}

    static Register withInt(int32_t value)
    {
        Register r;
        r.m_word = static_cast<uintptr_t>(static_cast<intptr_t>(value));
        return r;
    }
    template <typename T> static Register withPointer(T *pointer)
    {
        Register r;
        r.m_word = reinterpret_cast<uintptr_t>(pointer);
        return r;
    }

    JSValue jsValue() const { return JSValue::decode(static_cast<EncodedJSValue>(m_word)); }
    int32_t i() const { return static_cast<int32_t>(static_cast<intptr_t>(m_word)); }
    uintptr_t word() const { return m_word; }
    CodeBlock *codeBlock() const { return reinterpret_cast<CodeBlock *>(m_word); }
    ScopeChainNode *scopeChain() const { return reinterpret_cast<ScopeChainNode *>(m_word); }
    Instruction *vPC() const { return reinterpret_cast<Instruction *>(m_word); }
    Arguments *arguments() const { return reinterpret_cast<Arguments *>(m_word); }
    JSObject *object() const { return reinterpret_cast<JSObject *>(m_word); }
    JSActivation *activation() const { return reinterpret_cast<JSActivation *>(m_word); }
    JSPropertyNameIterator *propertyNameIterator() const
    {
        return reinterpret_cast<JSPropertyNameIterator *>(m_word);
    }

private:
    uintptr_t m_word;
};

static_assert(sizeof(Register) == sizeof(void *), "a register is one pointer-sized word");

} // namespace VS

#endif // Register_h
