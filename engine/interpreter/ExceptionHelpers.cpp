#include "ExceptionHelpers.h"

#include "CodeBlock.h"
#include "Error.h"
#include "Executable.h"
#include "GlobalFunctionAlgorithms.h"
#include "Interpreter.h"
#include "JSGlobalObject.h"
#include "JSNotAnObject.h"
#include "JSString.h"
#include "ScopeChain.h"

#include "ScopeChainNode.h"
#include "SourceProvider.h"
#include "StringBuilder.h"
#include <new>

namespace VS {

namespace {

ExecState *execFor(ScopeChainNode *scopeChain)
{
    return scopeChain->globalObject->globalExec();
}

UString valueText(ExecState *exec, JSValue value)
{
    UString text = value.toString(exec);
    return text;
}

// ReadOnly and DontDelete keep script code from overwriting or deleting a recorded position.
void putPosition(ExecState *exec, JSObject *error, const char *name, int value)
{
    error->putWithAttributes(exec, Identifier(exec, name), jsNumber(exec, value), ReadOnly | DontDelete);
}

// Builds the quoting error of one of the interpreter's error kinds.
JSObject *createQuotingError(ScopeChainNode *scopeChain, RegisterFile &registerFile, CodeBlock *codeBlock,
                             unsigned bytecodeOffset, JSValue value, const char *errorText, int kind)
{
    ExecState *exec = execFor(scopeChain);
    ScopeChain staticChain = Interpreter::staticScopeChain(scopeChain, registerFile);
    int divot = 0, startOffset = 0, endOffset = 0;
    int line = codeBlock->expressionRangeForBytecodeOffset(exec, staticChain, bytecodeOffset, divot,
                                                           startOffset, endOffset);
    int expressionStart = divot - startOffset;
    int expressionStop = divot;
    if (kind == 1) {
        int start = startOffset ? divot - (startOffset - 4) : divot;
        SourceProvider *provider = codeBlock->source();
        while (start < divot && start < provider->length() && isStrWhiteSpace(provider->data()[start]))
            ++start;
        expressionStart = start;
    } else if (kind == 2) {
        expressionStart = divot;
        expressionStop = divot + endOffset;
    }
    SourceProvider *provider = codeBlock->source();
    UString source = provider->getRange(0, provider->length());
    UString message =
        createErrorMessage(exec, source, expressionStart, expressionStop, valueText(exec, value), errorText);
    ScriptExecutable *owner = codeBlock->ownerExecutable();
    JSObject *error = Error::create(exec, TypeError, message, line, owner->sourceID(), owner->sourceURL());
    putPosition(exec, error, "expressionBeginOffset", divot - startOffset);
    putPosition(exec, error, "expressionCaretOffset", divot);
    putPosition(exec, error, "expressionEndOffset", divot + endOffset);
    return error;
}

} // namespace

UString createErrorMessage(ExecState *, const UString &source, int expressionStart, int expressionStop,
                           const UString &value, const UString &error)
{
    int length = static_cast<int>(source.size());
    StringBuilder builder;
    if (!expressionStop || expressionStart > length) {
        builder.append(value);
        builder.append(" is ");
        builder.append(error);
        return builder.release();
    }
    const UChar *data = source.data();
    if (expressionStart < expressionStop) {
        builder.append("Result of expression '");
        builder.append(source.substr(expressionStart, expressionStop - expressionStart));
        builder.append("' [");
        builder.append(value);
        builder.append("] is ");
        builder.append(error);
        builder.append(".");
        return builder.release();
    }
    int start = expressionStart;
    int passed = 0;
    while (start > 0 && passed < 20 && data[start - 1] != '\n') {
        --start;
        ++passed;
    }
    while (start < expressionStart - 1 && isStrWhiteSpace(data[start]))
        ++start;
    int stop = expressionStart;
    passed = 0;
    while (stop < length && passed < 20 && data[stop] != '\n') {
        ++stop;
        ++passed;
    }
    while (stop > expressionStart && isStrWhiteSpace(data[stop - 1]))
        --stop;
    builder.append("Result of expression near '...");
    builder.append(source.substr(start, stop - start));
    builder.append("...' [");
    builder.append(value);
    builder.append("] is ");
    builder.append(error);
    builder.append(".");
    return builder.release();
}

JSObject *createStackOverflowError(ExecState *exec)
{
    return createError(exec, RangeError, "Maximum call stack size exceeded.");
}

namespace {

// Thrown when a script runs out of time: no script handler may catch it.
class InterruptedExecutionError : public JSObject {
public:
    explicit InterruptedExecutionError(JSGlobalData *globalData)
        : JSObject(globalData->interruptedExecutionErrorStructure)
    {
    }
    bool isWatchdogException() const override { return true; }
    UString toString(ExecState *) const override { return "JavaScript execution exceeded timeout."; }
};

} // namespace

JSObject *createInterruptedExecutionException(JSGlobalData *globalData)
{
    return new (globalData) InterruptedExecutionError(globalData);
}

JSObject *createUndefinedVariableErrorFor(ScopeChainNode *scopeChain, RegisterFile &registerFile,
                                          CodeBlock *codeBlock, const Identifier &ident,
                                          unsigned bytecodeOffset)
{
    ExecState *exec = execFor(scopeChain);
    ScopeChain staticChain = Interpreter::staticScopeChain(scopeChain, registerFile);
    int divot = 0, startOffset = 0, endOffset = 0;
    int line = codeBlock->expressionRangeForBytecodeOffset(exec, staticChain, bytecodeOffset, divot,
                                                           startOffset, endOffset);
    ScriptExecutable *owner = codeBlock->ownerExecutable();
    StringBuilder message;
    message.append("Can't find variable: ");
    message.append(ident.ustring());
    JSObject *error =
        Error::create(exec, ReferenceError, message.release(), line, owner->sourceID(), owner->sourceURL());
    putPosition(exec, error, "expressionBeginOffset", divot - startOffset);
    putPosition(exec, error, "expressionCaretOffset", divot);
    putPosition(exec, error, "expressionEndOffset", divot + endOffset);
    return error;
}

JSObject *createNotAFunctionErrorFor(ScopeChainNode *scopeChain, RegisterFile &registerFile,
                                     CodeBlock *codeBlock, JSValue callee, unsigned bytecodeOffset)
{
    return createQuotingError(scopeChain, registerFile, codeBlock, bytecodeOffset, callee, "not a function",
                              0);
}

JSObject *createNotAConstructorErrorFor(ScopeChainNode *scopeChain, RegisterFile &registerFile,
                                        CodeBlock *codeBlock, JSValue callee, unsigned bytecodeOffset)
{
    return createQuotingError(scopeChain, registerFile, codeBlock, bytecodeOffset, callee,
                              "not a constructor", 1);
}

JSObject *createInvalidParamErrorFor(ScopeChainNode *scopeChain, RegisterFile &registerFile,
                                     CodeBlock *codeBlock, const char *op, JSValue value,
                                     unsigned bytecodeOffset)
{
    std::string text = std::string("not a valid argument for '") + op + "'";
    return createQuotingError(scopeChain, registerFile, codeBlock, bytecodeOffset, value, text.c_str(), 2);
}

JSObject *createNotAnObjectErrorFor(ScopeChainNode *scopeChain, RegisterFile &registerFile,
                                    CodeBlock *codeBlock, JSNotAnObjectErrorStub *stub,
                                    unsigned bytecodeOffset)
{
    ExecState *exec = execFor(scopeChain);
    JSValue value = stub->isNull() ? jsNull() : jsUndefined();
    ScopeChain staticChain = Interpreter::staticScopeChain(scopeChain, registerFile);
    OpcodeID followingOpcode;
    if (codeBlock->getByIdExceptionInfoForBytecodeOffset(exec, staticChain, bytecodeOffset,
                                                         followingOpcode)) {
        if (followingOpcode == op_construct)
            return createQuotingError(scopeChain, registerFile, codeBlock, bytecodeOffset, value,
                                      "not a constructor", 1);
        return createQuotingError(scopeChain, registerFile, codeBlock, bytecodeOffset, value,
                                  "not a valid argument for 'instanceof'", 2);
    }
    return createQuotingError(scopeChain, registerFile, codeBlock, bytecodeOffset, value, "not an object", 0);
}

int lineNumberFor(ScopeChainNode *scopeChain, RegisterFile &registerFile, CodeBlock *codeBlock,
                  unsigned bytecodeOffset)
{
    ScopeChain staticChain = Interpreter::staticScopeChain(scopeChain, registerFile);
    return codeBlock->lineNumberForBytecodeOffset(execFor(scopeChain), staticChain, bytecodeOffset);
}

static void putPositions(ScopeChainNode *scopeChain, RegisterFile &registerFile, CodeBlock *codeBlock,
                         JSObject *object, unsigned bytecodeOffset, bool explicitThrow)
{
    ExecState *exec = execFor(scopeChain);
    static const char *const names[] = {
        "lineNumber",         "sourceId", "fileName", "expressionBeginOffset", "expressionCaretOffset",
        "expressionEndOffset"};
    for (const char *name : names) {
        if (object->hasProperty(exec, Identifier(exec, name)))
            return;
    }
    ScopeChain staticChain = Interpreter::staticScopeChain(scopeChain, registerFile);
    if (explicitThrow) {
        int divot = 0, startOffset = 0, endOffset = 0;
        int line = codeBlock->expressionRangeForBytecodeOffset(exec, staticChain, bytecodeOffset, divot,
                                                               startOffset, endOffset);
        putPosition(exec, object, "lineNumber", line);
        putPosition(exec, object, "expressionBeginOffset", divot - startOffset);
        putPosition(exec, object, "expressionEndOffset", divot + endOffset);
    } else
        putPosition(exec, object, "lineNumber",
                    codeBlock->lineNumberForBytecodeOffset(exec, staticChain, bytecodeOffset));
    ScriptExecutable *owner = codeBlock->ownerExecutable();
    object->putWithAttributes(exec, Identifier(exec, "sourceId"),
                              jsNumber(exec, static_cast<double>(owner->sourceID())), ReadOnly | DontDelete);
    object->putWithAttributes(exec, Identifier(exec, "fileName"), jsString(exec, owner->sourceURL()),
                              ReadOnly | DontDelete);
}

void decorateThrownObject(ScopeChainNode *scopeChain, RegisterFile &registerFile, CodeBlock *codeBlock,
                          JSObject *object, unsigned bytecodeOffset, bool explicitThrow)
{
    // The positions are a courtesy: with memory exhausted the object is thrown without them, since
    // a failure here would only raise the out-of-memory error again, at the same instruction.
    try {
        putPositions(scopeChain, registerFile, codeBlock, object, bytecodeOffset, explicitThrow);
    } catch (const std::bad_alloc &) {
    }
}

void reportUncaughtException(JSGlobalData *globalData, Register *frame, unsigned bytecodeOffset,
                             JSValue exception)
{
    if (globalData->clientData)
        globalData->clientData->uncaughtException(frame, bytecodeOffset, exception);
}

} // namespace VS
