#ifndef VSCRIPTSYNTAXCHECKRESULT_H
#define VSCRIPTSYNTAXCHECKRESULT_H

/// \class VScriptSyntaxCheckResult vscriptsyntaxcheckresult.h
///
/// The verdict of a syntax check (VScriptEngine::checkSyntax): whether a program text is complete
/// and valid, incomplete (more text could still make it valid), or wrong, and for the last two
/// where and why.
///
/// Handles share one reference-counted record; copying is cheap and a copy never changes. A
/// default-constructed (null) result reads as a valid verdict with no error position.

#include "vscriptglobal.h"

#include <vstring.h>

class VScriptSyntaxCheckResultPrivate;

class VSCRIPT_EXPORT VScriptSyntaxCheckResult {
public:
    /// The verdict on a text.
    enum State {
        ErrorState = 0,        ///< the text is wrong
        IntermediateState = 1, ///< the text ended too early: a console would ask for another line
        ValidState = 2         ///< the text is a complete program
    };

    /// The null result: ValidState, line and column -1, null message.
    VScriptSyntaxCheckResult();
    ///@{
    /// Another handle to the same result.
    VScriptSyntaxCheckResult(const VScriptSyntaxCheckResult &other);
    VScriptSyntaxCheckResult &operator=(const VScriptSyntaxCheckResult &other);
    ///@}
    ~VScriptSyntaxCheckResult();

    /// Whether the text is wrong, incomplete or a complete program.
    State state() const;

    ///@{
    /// The 1-based line and column of the token at which the check stopped; -1 for a valid text,
    /// and for an incomplete one that ended inside a regular-expression literal.
    int errorLineNumber() const;
    int errorColumnNumber() const;
    ///@}

    /// Why the check stopped, for example "Expected `,', `]'"; empty for a valid text, and for an
    /// error where more than two different tokens could have followed.
    VString errorMessage() const;

private:
    explicit VScriptSyntaxCheckResult(VScriptSyntaxCheckResultPrivate *record);

    VScriptSyntaxCheckResultPrivate *d;

    friend class VScriptSyntaxCheckResultPrivate;
};

#endif // VSCRIPTSYNTAXCHECKRESULT_H
