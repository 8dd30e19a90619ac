#ifndef VSCRIPTPROGRAM_P_H
#define VSCRIPTPROGRAM_P_H

// The record shared by VScriptProgram handles. While bound to an engine it holds the executable
// compiled there and is entered in the engine's `registeredPrograms`; evaluating it in another
// engine moves it there, and the engine's destruction detaches it (the text stays).

#include "vscriptprogram.h"

#include "Executable.h"
#include "RefPtr.h"

#include <atomic>
#include <cstdint>

class VScriptEnginePrivate;

class VScriptProgramPrivate {
public:
    VScriptProgramPrivate(const VString &sourceCode, const VString &fileName, int firstLineNumber)
        : sourceCode(sourceCode), fileName(fileName), firstLineNumber(firstLineNumber)
    {
    }
    ~VScriptProgramPrivate();

    std::atomic<int> ref{1};
    VString sourceCode;
    VString fileName;
    int firstLineNumber;
    VScriptEnginePrivate *engine = nullptr;
    VS::RefPtr<VS::EvalExecutable> executable;
    intptr_t sourceId = -1;
    bool isCompiled = false;

    static VScriptProgramPrivate *get(const VScriptProgram &program) { return program.d_ptr; }

    // The executable for `engine`, made (and the record moved to `engine`) when the record has
    // none for it.
    VS::EvalExecutable *executableFor(VScriptEnginePrivate *engine);
    // Called at the engine's destruction, with its identifier table current.
    void detach();

private:
    // Lets go of the executable and of the engine it was made in.
    void unbind();
};

#endif // VSCRIPTPROGRAM_P_H
