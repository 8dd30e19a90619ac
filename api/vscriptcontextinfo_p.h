#ifndef VSCRIPTCONTEXTINFO_P_H
#define VSCRIPTCONTEXTINFO_P_H

// Where a context's frame stands, read from the engine's current frame and the frames between
// it and the context: the line is known for the current context (the agent's line, else the
// uncaught exception's) and for every context that called another one (the call instruction's
// line); the file, the script id and the function come from the frame itself.

#include "vscriptcontextinfo.h"

#include "UString.h"

#include <atomic>
#include <cstdint>
#include <vector>

class VScriptEnginePrivate;
namespace VS {
class ExecState;
}

namespace VScript {

struct FrameDescription {
    int64_t scriptId = -1;
    int line = -1;
    VS::UString fileName;
    VS::UString functionName;
    bool scriptFunction = false;
    int functionStartLine = -1;
    int functionEndLine = -1;
    std::vector<VS::UString> parameterNames;
    // Host methods and properties: their kind and meta index.
    VScriptContextInfo::FunctionKind hostKind = VScriptContextInfo::NativeFunctionType;
    int metaIndex = -1;
};

FrameDescription describeFrame(VScriptEnginePrivate *engine, VS::ExecState *contextFrame);

} // namespace VScript

class VScriptContextInfoPrivate {
public:
    std::atomic<int> ref{1};
    qint64 scriptId = -1;
    qint32 lineNumber = -1;
    qint32 columnNumber = -1;
    VString fileName;
    VString functionName;
    VScriptContextInfo::FunctionKind functionType = VScriptContextInfo::NativeFunctionType;
    qint32 functionStartLineNumber = -1;
    qint32 functionEndLineNumber = -1;
    qint32 functionMetaIndex = -1;
    VStringList parameterNames;
};

#endif // VSCRIPTCONTEXTINFO_P_H
