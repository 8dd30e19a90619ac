#ifndef VSCRIPTOUTOFMEMORY_P_H
#define VSCRIPTOUTOFMEMORY_P_H

// Memory exhausted with the engine's reserve already spent shows as std::bad_alloc from wherever
// it was needed (a compiler's buffers, a container in a built-in). It must not leave an embedding
// call: it becomes the "Out of memory" error, pending on the engine as a script's exception would
// be, and the call answers that error (a call without an answer returns).

#include "vscriptengine_p.h"

#include "Error.h"
#include "ExecState.h"

#include <new>
#include <type_traits>

namespace VScript {

template <typename Work> auto catchingOutOfMemory(VS::ExecState *exec, Work work) -> decltype(work())
{
    try {
        return work();
    } catch (const std::bad_alloc &) {
        VS::JSValue error = VS::createOutOfMemoryErrorOrNull(exec);
        exec->setException(error);
        if constexpr (!std::is_void_v<decltype(work())>)
            return error;
    }
}

// For a call that answers a handle: the error's handle, or an invalid handle when even that
// cannot be made.
template <typename Work> VScriptValue answeringOutOfMemory(VScriptEnginePrivate *engine, Work work)
{
    try {
        return work();
    } catch (const std::bad_alloc &) {
        VS::ExecState *exec = engine->currentFrame;
        VS::JSValue error = VS::createOutOfMemoryErrorOrNull(exec);
        exec->setException(error);
        try {
            return engine->scriptValueFromZelkValue(error);
        } catch (const std::bad_alloc &) {
            return VScriptValue();
        }
    }
}

} // namespace VScript

#endif // VSCRIPTOUTOFMEMORY_P_H
