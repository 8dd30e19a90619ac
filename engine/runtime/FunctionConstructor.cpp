/*
 * Builds a script function at run time from the arguments of a Function call or construction. The
 * arguments are joined into the text of one parenthesised function expression, which is compiled
 * as global code and wrapped in a JSFunction whose scope chain holds just a global object. Plain
 * calls and `new` share this path, so both give the same result. Each failure on the way (a
 * throwing string conversion, a text that is too long, a syntax error) ends the work before any
 * function object is made.
 */
#include "FunctionConstructor.h"

#include "ArgList.h"
#include "CallData.h"
#include "Debugger.h"
#include "Error.h"
#include "ExecState.h"
#include "Executable.h"
#include "FunctionPrototype.h"
#include "JSFunction.h"
#include "JSGlobalObject.h"
#include "ScopeChainNode.h"
#include "SourceCode.h"
#include "StringBuilder.h"

namespace VS {

FunctionConstructor::FunctionConstructor(ExecState *exec, RefPtr<Structure> structure,
                                         FunctionPrototype *functionPrototype)
    : InternalFunction(std::move(structure))
{
    putDirectWithoutTransition(exec->propertyNames().prototype, functionPrototype,
                               ReadOnly | DontEnum | DontDelete);
    putDirectWithoutTransition(exec->propertyNames().length, jsNumber(exec, 1), ReadOnly | DontEnum);
    putName(exec, Identifier(exec, "Function"));
}

static JSValue callFunctionConstructor(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return constructFunction(exec, args);
}

static JSObject *constructWithFunctionConstructor(ExecState *exec, JSObject *, const ArgList &args)
{
    return constructFunction(exec, args);
}

CallType FunctionConstructor::getCallData(CallData &callData)
{
    callData.native.function = callFunctionConstructor;
    return CallTypeHost;
}

ConstructType FunctionConstructor::getConstructData(ConstructData &constructData)
{
    constructData.native.function = constructWithFunctionConstructor;
    return ConstructTypeHost;
}

// The last argument is the body and those before it are parameters: ("a", "b", "return a+b")
// becomes "(function(a,b) { return a+b\n})".
JSObject *constructFunction(ExecState *exec, const ArgList &args, const Identifier &functionName,
                            const UString &sourceURL, int lineNumber)
{
    StringBuilder program;
    if (args.isEmpty())
        program.append("(function() { \n})");
    else if (args.size() == 1) {
        program.append("(function() { ");
        program.append(args.at(0).toString(exec));
        // The line break keeps a body that ends in a // comment from swallowing the closing brace.
        program.append("\n})");
    } else {
        program.append("(function(");
        program.append(args.at(0).toString(exec));
        // At least two arguments are present here, so the unsigned size() - 1 cannot wrap.
        for (size_t i = 1; i < args.size() - 1; ++i) {
            program.append(',');
            program.append(args.at(i).toString(exec));
        }
        program.append(") { ");
        program.append(args.at(args.size() - 1).toString(exec));
        program.append("\n})");
    }
    // Converting an argument can run script that throws; the exception stays pending and the text
    // is dropped.
    if (exec->hadException())
        return nullptr;
    if (program.hasOverflowed())
        return throwOutOfMemoryError(exec);

    // Called from its own global frame the lexical global object is the one; called from script
    // code of any global object, the one whose evaluation is running.
    JSGlobalObject *lexicalGlobalObject = exec->lexicalGlobalObject();
    JSGlobalObject *dynamicGlobalObject = exec->globalData().dynamicGlobalObject;
    JSGlobalObject *globalObject = exec == lexicalGlobalObject->globalExec() || !dynamicGlobalObject
                                       ? lexicalGlobalObject
                                       : dynamicGlobalObject;
    SourceCode source = exec->globalData().runtimeSource(program.release(), sourceURL, lineNumber);
    // Stays -1 if the parser reports no line.
    int errorLine = -1;
    UString errorMessage;
    RefPtr<FunctionExecutable> executable = FunctionExecutable::fromGlobalCode(
        functionName, exec, debuggerFor(globalObject), source, &errorLine, &errorMessage);
    if (!executable) {
        if (errorMessage.isNull())
            errorMessage = "Syntax error";
        return throwError(exec, SyntaxError, errorMessage, errorLine, source.provider()->asID(),
                          source.provider()->url());
    }

    // The null first argument means no enclosing scope: lookup ends at the global object.
    ScopeChainNode *scopeChain = new ScopeChainNode(nullptr, globalObject, &exec->globalData(), globalObject,
                                                    globalObject->toThisObject(exec));
    JSFunction *function = new (exec) JSFunction(exec, executable, scopeChain);
    // Gives up the reference held since the `new` above. This must follow the construction of the
    // function, which is handed the bare pointer.
    scopeChain->deref();
    return function;
}

// Functions made by script carry the name "anonymous", which toString prints, and count lines from
// 1.
JSObject *constructFunction(ExecState *exec, const ArgList &args)
{
    return constructFunction(exec, args, Identifier(exec, "anonymous"), UString(), 1);
}

} // namespace VS
