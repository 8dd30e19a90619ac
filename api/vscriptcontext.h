#ifndef VSCRIPTCONTEXT_H
#define VSCRIPTCONTEXT_H

// VScriptContext: the host's view of one activation frame of an engine (the global frame, a
// script function's frame, or a frame the host pushed with VScriptEngine::pushContext). A context
// pointer is valid only while its frame exists: the global context for the life of the engine, a
// pushed context until it is popped. Contexts are never created or deleted by the host.

#include "vscriptglobal.h"

#include <vstringlist.h>

class VScriptEngine;

class VSCRIPT_EXPORT VScriptContext {
public:
    // The engine the frame belongs to.
    VScriptEngine *engine() const;
    // The frame that called this one; null for the outermost (global) context.
    VScriptContext *parentContext() const;
    // One line per frame, innermost first ("<global>() at -1" for the global frame).
    VStringList backtrace() const;

    VScriptContext(const VScriptContext &) = delete;
    VScriptContext &operator=(const VScriptContext &) = delete;

private:
    // A context is the frame itself, seen through this class.
    VScriptContext();
    ~VScriptContext();
};

#endif // VSCRIPTCONTEXT_H
