#ifndef ExecState_h
#define ExecState_h

// A call frame as native code sees it. An ExecState has no storage of its own: its address is
// the frame's register 0, so `this` and the arguments lie below it, the eight-slot header at
// indexes -8 ... -1, and the callee's locals from 0 up. The global data, the lexical global
// object and the global `this` all come from the head node of the frame's scope chain, which
// every frame (the header-only global frame of a global object included) carries.

#include "CallFrame.h"
#include "JSGlobalData.h"
#include "ScopeChainNode.h"

namespace VS {

class Arguments;
class CodeBlock;
class JSGlobalObject;
class JSObject;
struct HashTable;
union Instruction;

class ExecState : private Register {
public:
    static ExecState *fromRegisters(Register *registers) { return static_cast<ExecState *>(registers); }
    Register *registers() { return this; }
    const Register *registers() const { return this; }

    // A frame register, or (for indexes from firstConstantRegisterIndex up) a constant of the
    // frame's code block.
    JSValue r(int index) const;
    Register &registerAt(int index) { return registers()[index]; }

    CodeBlock *codeBlock() const { return slot(CodeBlockSlot).codeBlock(); }
    ScopeChainNode *scopeChain() const { return slot(ScopeChainSlot).scopeChain(); }
    // The caller exactly as recorded: with the host-call bit, and the word 1 for "no caller".
    Register *callerFrameWord() const { return reinterpret_cast<Register *>(slot(CallerFrameSlot).word()); }
    bool hasHostCallFrameFlag() const { return slot(CallerFrameSlot).word() & hostCallFrameFlag; }
    // The caller with the host-call bit removed; null when there is none.
    ExecState *callerFrame() const
    {
        uintptr_t word = slot(CallerFrameSlot).word() & ~hostCallFrameFlag;
        return reinterpret_cast<ExecState *>(word);
    }
    Instruction *returnPC() const { return slot(ReturnPCSlot).vPC(); }
    int returnValueRegister() const { return slot(ReturnValueRegisterSlot).i(); }
    // Counts `this`.
    int argumentCount() const { return slot(ArgumentCountSlot).i(); }
    JSObject *callee() const { return slot(CalleeSlot).object(); }
    Arguments *optionalCalleeArguments() const { return slot(OptionalCalleeArgumentsSlot).arguments(); }

    void setCodeBlock(CodeBlock *codeBlock) { registerAt(CodeBlockSlot) = Register::withPointer(codeBlock); }
    void setScopeChain(ScopeChainNode *scopeChain)
    {
        registerAt(ScopeChainSlot) = Register::withPointer(scopeChain);
    }
    void setCallerFrameWord(Register *caller) { registerAt(CallerFrameSlot) = Register::withPointer(caller); }
    void setReturnPC(Instruction *returnPC) { registerAt(ReturnPCSlot) = Register::withPointer(returnPC); }
    void setReturnValueRegister(int index) { registerAt(ReturnValueRegisterSlot) = Register::withInt(index); }
    void setArgumentCount(int argc) { registerAt(ArgumentCountSlot) = Register::withInt(argc); }
    void setCallee(JSObject *callee) { registerAt(CalleeSlot) = Register::withPointer(callee); }
    void setOptionalCalleeArguments(Arguments *arguments)
    {
        registerAt(OptionalCalleeArgumentsSlot) = Register::withPointer(arguments);
    }

    // The register named by the code block's this-register index; a frame without a code block
    // (a host call) keeps `this` just below its arguments, and the global frame answers the
    // global `this`.
    JSValue thisValue() const;

    JSGlobalData &globalData() const { return *scopeChain()->globalData; }
    Heap *heap() const { return &globalData().heap; }
    const CommonIdentifiers &propertyNames() const { return *globalData().propertyNames; }
    JSGlobalObject *lexicalGlobalObject() const { return scopeChain()->globalObject; }
    JSObject *globalThisValue() const { return scopeChain()->globalThis; }
    // The lexical global object when this is that object's own global frame; otherwise the one
    // the outermost entry into script code chose (the lexical one when nothing is running).
    JSGlobalObject *dynamicGlobalObject() const;

    bool hadException() const { return static_cast<bool>(globalData().exception); }
    JSValue exception() const { return globalData().exception; }
    void setException(JSValue exception) { globalData().exception = exception; }
    void clearException() { globalData().exception = JSValue(); }

    // The per-global-object tables of the built-ins with lazily built properties.
    static const HashTable *arrayTable(ExecState *);
    static const HashTable *dateTable(ExecState *);
    static const HashTable *jsonTable(ExecState *);
    static const HashTable *mathTable(ExecState *);
    static const HashTable *numberTable(ExecState *);
    static const HashTable *regExpTable(ExecState *);
    static const HashTable *regExpConstructorTable(ExecState *);
    static const HashTable *stringTable(ExecState *);

    ExecState() = delete;
    ExecState(const ExecState &) = delete;
    ExecState &operator=(const ExecState &) = delete;

private:
    const Register &slot(int index) const { return registers()[index]; }
};

static_assert(sizeof(ExecState) == sizeof(Register), "a frame view is its register 0");

} // namespace VS

#endif // ExecState_h
