#ifndef CallWindow_h
#define CallWindow_h

// The argument window of a script callee. `frame` is where the callee's header would start if
// the caller's argc values (this included), written just below it, matched the callee's
// parameter count. Fewer values are padded with undefined and the frame moves up past them; more
// values stay in place for the arguments object and the declared ones are copied just below a
// frame moved up past the copies. Answers the callee's frame, or null when it does not fit.

#include "CallFrame.h"
#include "CodeBlock.h"
#include "RegisterFile.h"

namespace VS {

inline Register *slideRegisterWindowForCallFrom(CodeBlock *newCodeBlock, RegisterFile *registerFile,
                                                Register *frame, int argc)
{
    int parameterCount = newCodeBlock->m_numParameters;
    if (argc == parameterCount)
        return registerFile->grow(frame + newCodeBlock->m_numCalleeRegisters) ? frame : nullptr;
    if (argc < parameterCount) {
        int missing = parameterCount - argc;
        Register *newFrame = frame + missing;
        if (!registerFile->grow(newFrame + newCodeBlock->m_numCalleeRegisters))
            return nullptr;
        Register *firstMissing = frame - callFrameHeaderSize;
        for (int i = 0; i < missing; ++i)
            firstMissing[i] = jsUndefined();
        return newFrame;
    }
    Register *newFrame = frame + parameterCount;
    if (!registerFile->grow(newFrame + newCodeBlock->m_numCalleeRegisters))
        return nullptr;
    Register *source = frame - callFrameHeaderSize - argc;
    Register *destination = newFrame - callFrameHeaderSize - parameterCount;
    for (int i = 0; i < parameterCount; ++i)
        destination[i] = source[i];
    return newFrame;
}

} // namespace VS

#endif // CallWindow_h
