/*
 * Turns a callee, or a program's URL and line, into the identifier that profile nodes are matched
 * by. The start and the end of a call each build theirs afresh, so both must come out equal or the
 * end is ignored.
 */
#include "CallIdentifier.h"

#include "Executable.h"
#include "InternalFunction.h"
#include "JSFunction.h"

namespace VS {

CallIdentifier CallIdentifier::forFunction(ExecState *exec, JSValue function)
{
    CallIdentifier identifier;
    // The cast to InternalFunction below relies on this test, and isObject has to come before
    // asObject.
    if (!function.isObject() || !asObject(function)->inherits(&InternalFunction::info)) {
        // A callable host object or script class: nothing names it.
        identifier.name = UString("(function)");
        return identifier;
    }
    InternalFunction *internalFunction = static_cast<InternalFunction *>(asObject(function));
    identifier.name = internalFunction->calculatedDisplayName(exec);
    if (identifier.name.isEmpty())
        identifier.name = UString("(anonymous function)");
    if (internalFunction->inherits(&JSFunction::info)) {
        JSFunction *scriptFunction = static_cast<JSFunction *>(internalFunction);
        if (!scriptFunction->isHostFunction()) {
            identifier.url = scriptFunction->executable()->sourceURL();
            identifier.lineNumber = scriptFunction->executable()->lineNo();
        }
    }
    return identifier;
}

CallIdentifier CallIdentifier::forProgram(const UString &url, int lineNumber)
{
    CallIdentifier identifier;
    identifier.name = UString("(program)");
    identifier.url = url;
    identifier.lineNumber = lineNumber;
    return identifier;
}

} // namespace VS
