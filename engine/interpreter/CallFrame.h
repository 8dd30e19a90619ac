#ifndef CallFrame_h
#define CallFrame_h

// A call frame is a window of the register file: `this` and the arguments, an eight-slot header,
// then the callee's locals. A frame is addressed by its register 0; the header slots sit at the
// fixed negative indexes below. The caller-frame slot carries a flag in bit 0 when the caller is
// native code (a return then leaves the interpreter loop); the word 1 alone means "no caller".

#include "Register.h"

#include <cstdint>

namespace VS {

class JSFunction;

enum CallFrameHeaderEntry : int {
    CodeBlockSlot = -8,
    ScopeChainSlot = -7,
    CallerFrameSlot = -6,
    ReturnPCSlot = -5,
    ReturnValueRegisterSlot = -4,
    ArgumentCountSlot = -3,
    CalleeSlot = -2,
    OptionalCalleeArgumentsSlot = -1,
};

constexpr int callFrameHeaderSize = 8;
constexpr uintptr_t hostCallFrameFlag = 1;
constexpr int firstConstantRegisterIndex = 0x40000000;

namespace Frame {

inline CodeBlock *codeBlock(Register *frame)
{
    return frame[CodeBlockSlot].codeBlock();
}
inline ScopeChainNode *scopeChain(Register *frame)
{
    return frame[ScopeChainSlot].scopeChain();
}
inline Register *callerFrame(Register *frame)
{
    return reinterpret_cast<Register *>(frame[CallerFrameSlot].word());
}
inline bool callerIsHost(Register *frame)
{
    return frame[CallerFrameSlot].word() & hostCallFrameFlag;
}
inline Register *callerFrameNoFlags(Register *frame)
{
    return reinterpret_cast<Register *>(frame[CallerFrameSlot].word() & ~hostCallFrameFlag);
}
inline int argumentCount(Register *frame)
{
    return frame[ArgumentCountSlot].i();
}
inline JSObject *callee(Register *frame)
{
    return frame[CalleeSlot].object();
}
inline Arguments *optionalCalleeArguments(Register *frame)
{
    return frame[OptionalCalleeArgumentsSlot].arguments();
}
inline Instruction *returnPC(Register *frame)
{
    return frame[ReturnPCSlot].vPC();
}

inline Register *addHostFlag(Register *frame)
{
    return reinterpret_cast<Register *>(reinterpret_cast<uintptr_t>(frame) | hostCallFrameFlag);
}
inline Register *noCaller()
{
    return reinterpret_cast<Register *>(hostCallFrameFlag);
}

inline void init(Register *frame, CodeBlock *codeBlock, Instruction *returnPC, ScopeChainNode *scopeChain,
                 Register *callerFrame, int returnValueRegister, int argc, JSObject *callee)
{
    frame[CodeBlockSlot] = Register::withPointer(codeBlock);
    frame[ScopeChainSlot] = Register::withPointer(scopeChain);
    frame[CallerFrameSlot] = Register::withPointer(callerFrame);
    frame[ReturnPCSlot] = Register::withPointer(returnPC);
    frame[ReturnValueRegisterSlot] = Register::withInt(returnValueRegister);
    frame[ArgumentCountSlot] = Register::withInt(argc);
    frame[CalleeSlot] = Register::withPointer(callee);
    frame[OptionalCalleeArgumentsSlot] = Register();
}

} // namespace Frame

} // namespace VS

#endif // CallFrame_h
