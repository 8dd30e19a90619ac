#ifndef ExceptionHelpers_h
#define ExceptionHelpers_h

// The errors the interpreter builds itself. Those that quote the failing source expression take
// the position of the failing instruction from its code block and the chain it runs in.

#include "JSValue.h"

namespace VS {

class CodeBlock;
class ExecState;
class Identifier;
class JSGlobalData;
class JSNotAnObjectErrorStub;
class JSObject;
class Register;
class RegisterFile;
class ScopeChainNode;

JSObject *createStackOverflowError(ExecState *);
JSObject *createInterruptedExecutionException(JSGlobalData *);
JSObject *createUndefinedVariableErrorFor(ScopeChainNode *, RegisterFile &, CodeBlock *, const Identifier &,
                                          unsigned bytecodeOffset);
JSObject *createNotAFunctionErrorFor(ScopeChainNode *, RegisterFile &, CodeBlock *, JSValue callee,
                                     unsigned bytecodeOffset);
JSObject *createNotAConstructorErrorFor(ScopeChainNode *, RegisterFile &, CodeBlock *, JSValue callee,
                                        unsigned bytecodeOffset);
JSObject *createInvalidParamErrorFor(ScopeChainNode *, RegisterFile &, CodeBlock *, const char *op, JSValue,
                                     unsigned bytecodeOffset);
JSObject *createNotAnObjectErrorFor(ScopeChainNode *, RegisterFile &, CodeBlock *, JSNotAnObjectErrorStub *,
                                    unsigned bytecodeOffset);

// Gives a thrown object without position properties the position of the throwing instruction.
void decorateThrownObject(ScopeChainNode *, RegisterFile &, CodeBlock *, JSObject *, unsigned bytecodeOffset,
                          bool explicitThrow);
int lineNumberFor(ScopeChainNode *, RegisterFile &, CodeBlock *, unsigned bytecodeOffset);
// Tells the embedding layer about an exception no script frame will catch.
void reportUncaughtException(JSGlobalData *, Register *frame, unsigned bytecodeOffset, JSValue exception);

// The message of an error that quotes source text; exposed for tests.
UString createErrorMessage(ExecState *, const UString &source, int expressionStart, int expressionStop,
                           const UString &valueText, const UString &error);

} // namespace VS

#endif // ExceptionHelpers_h
