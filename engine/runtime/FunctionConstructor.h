#ifndef FunctionConstructor_h
#define FunctionConstructor_h

// The Function constructor: compiles the text of a function expression built from its arguments
// into a script function that closes over the global object only, never over the caller's scope.

#include "InternalFunction.h"

namespace VS {

class ArgList;

class FunctionPrototype;

class FunctionConstructor : public InternalFunction {
public:
    FunctionConstructor(ExecState *, RefPtr<Structure>, FunctionPrototype *);

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;
};

// The text is "(function(parameters) { body\n})"; a text that does not parse throws the parser's
// SyntaxError, with its line, source identifier and URL.
JSObject *constructFunction(ExecState *, const ArgList &, const Identifier &functionName,
                            const UString &sourceURL, int lineNumber);
JSObject *constructFunction(ExecState *, const ArgList &);

} // namespace VS

#endif // FunctionConstructor_h
