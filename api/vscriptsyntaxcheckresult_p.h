#ifndef VSCRIPTSYNTAXCHECKRESULT_P_H
#define VSCRIPTSYNTAXCHECKRESULT_P_H

// The record behind VScriptSyntaxCheckResult handles, and the static check that fills one: what
// VScriptEngine::checkSyntax returns and what VScriptEngine::canEvaluate asks. The record is
// immutable once made, so handles may share it without copying on write.

#include "vscriptsyntaxcheckresult.h"

#include <atomic>

class VScriptSyntaxCheckResultPrivate {
public:
    static VScriptSyntaxCheckResult create(VScriptSyntaxCheckResult::State state, int errorLineNumber,
                                           int errorColumnNumber, const VString &errorMessage);

    std::atomic<int> ref{1};
    VScriptSyntaxCheckResult::State state = VScriptSyntaxCheckResult::ValidState;
    int errorColumnNumber = -1;
    int errorLineNumber = -1;
    VString errorMessage;
};

// Runs the syntax checker over the program text. Needs no engine and runs no script code.
VScriptSyntaxCheckResult vScriptCheckSyntax(const VString &program);

// False only when the text is incomplete: an error verdict still lets the caller evaluate the text
// (and hear the engine's own error).
bool vScriptCanEvaluate(const VString &program);

#endif // VSCRIPTSYNTAXCHECKRESULT_P_H
