#ifndef VSCRIPTCLASS_P_H
#define VSCRIPTCLASS_P_H

// The state behind VScriptClass: its engine and the class itself. A debug build also keeps a
// flag that outlives the class, shared with the delegates of the objects that use it, so that an
// object whose class was deleted stops the process with a clear message instead of calling into
// freed memory.

#include "vscriptclass.h"

#include <memory>

class VScriptClassPrivate {
public:
    VScriptClassPrivate() = default;
    virtual ~VScriptClassPrivate() = default;

    static VScriptClassPrivate *get(VScriptClass *scriptClass) { return scriptClass->d_ptr.get(); }

    VScriptEngine *engine = nullptr;
    VScriptClass *q_ptr = nullptr;
#ifndef NDEBUG
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
#endif
};

#endif // VSCRIPTCLASS_P_H
