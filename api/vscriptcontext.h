#ifndef VSCRIPTCONTEXT_H
#define VSCRIPTCONTEXT_H

/// \class VScriptContext vscriptcontext.h
///
/// VScriptContext: the host's view of one call frame of an engine: the global frame, a script
/// function's frame, the frame of a host function called from script, or a frame the host pushed
/// with VScriptEngine::pushContext(). A context has no storage of its own; every call reads or
/// writes the frame. A context pointer is valid only while its frame exists: the global context for
/// the life of the engine, a pushed context until it is popped, the context of a host function
/// until that function returns. Contexts are never created or deleted by the host.

#include "vscriptglobal.h"
#include "vscriptvalue.h"

#include <vstring.h>
#include <vstringlist.h>

class VScriptEngine;

class VSCRIPT_EXPORT VScriptContext {
public:
    /// What state() answers.
    enum FrameState { NormalExecution = 0, ExceptionExecution = 1 };
    /// The kinds of error object throwError() makes: Error, ReferenceError, SyntaxError,
    /// TypeError, RangeError and URIError.
    enum Error {
        UnknownErrorKind = 0,
        ReferenceErrorKind = 1,
        SyntaxErrorKind = 2,
        TypeErrorKind = 3,
        RangeErrorKind = 4,
        URIErrorKind = 5
    };

    /// The engine the frame belongs to.
    VScriptEngine *engine() const;
    /// The context of the frame that called this one; null for the outermost (global) context.
    VScriptContext *parentContext() const;

    /// The function running in the frame; invalid for the global context and for a context made
    /// by VScriptEngine::pushContext().
    VScriptValue callee() const;
    /// Whether the frame runs a construction with the new operator.
    bool isCalledAsConstructor() const;

    ///@{
    /// The arguments, `this` excluded. argument() is invalid for a negative index and undefined
    /// from argumentCount() on.
    int argumentCount() const;
    VScriptValue argument(int index) const;
    ///@}
    /// The frame's arguments object, made on first request and the same object afterwards for a
    /// host frame or a script function.
    VScriptValue argumentsObject() const;

    ///@{
    /// The frame's `this`; the global object when there is none. setThisObject() ignores values
    /// that are not objects and warns about objects of another engine; for the global context it
    /// replaces the global object.
    VScriptValue thisObject() const;
    void setThisObject(const VScriptValue &thisObject);
    ///@}

    ///@{
    /// The variable object of the frame's scope; a host frame gets one on first request, and the
    /// host's evaluate() inside the context declares its variables there. setActivationObject()
    /// makes another object hold the frame's variables.
    VScriptValue activationObject() const;
    void setActivationObject(const VScriptValue &activation);
    ///@}

    /// Not available: warns and answers an invalid value.
    VScriptValue returnValue() const;
    /// Stores the value in the register of a calling script frame that receives the result.
    void setReturnValue(const VScriptValue &result);

    /// ExceptionExecution while the engine has a pending exception.
    FrameState state() const;
    ///@{
    /// Each throws a new error object (or the value) in this frame and answers it; a host
    /// function that throws should return that value.
    VScriptValue throwError(Error error, const VString &text);
    VScriptValue throwError(const VString &text);
    VScriptValue throwValue(const VScriptValue &value);
    ///@}

    /// The objects of the frame's scope chain, innermost first.
    VScriptValueList scopeChain() const;
    ///@{
    /// pushScope() ignores values that are not objects; popScope() answers the removed object.
    void pushScope(const VScriptValue &object);
    VScriptValue popScope();
    ///@}

    /// One line per frame, innermost first, each as toString() gives it.
    VStringList backtrace() const;
    /// "name(param = value, ...) at file:line", e.g. "add(a = 1, b = 'x') at calc:3"; the file
    /// part is left out when the frame has no file name, and the line is -1 when none is known.
    VString toString() const;

    VScriptContext(const VScriptContext &) = delete;
    VScriptContext &operator=(const VScriptContext &) = delete;

private:
    // A context is the frame itself, seen through this class.
    VScriptContext();
    ~VScriptContext();
};

#endif // VSCRIPTCONTEXT_H
