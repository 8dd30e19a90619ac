#ifndef VSCRIPTDECLARATIVECLASS_P_H
#define VSCRIPTDECLARATIVECLASS_P_H

// The state behind VScriptDeclarativeClass, the conversions between its one-word Value and the
// engine's value, and the checked way back from a name handle to the engine's identifier.

#include "vscriptdeclarativeclass.h"

#include "Identifier.h"
#include "JSValue.h"

namespace VS {
class ExecState;
}

class VScriptDeclarativeClassPrivate {
public:
    static VScriptDeclarativeClassPrivate *get(VScriptDeclarativeClass *scriptClass)
    {
        return scriptClass->d_ptr.get();
    }

    VScriptEngine *engine = nullptr;
    VScriptDeclarativeClass *q_ptr = nullptr;
    // The frame of the property access or call in progress, else null. The context is made from
    // it only when the class asks: most accesses never do.
    VS::ExecState *frame = nullptr;
    bool supportsCall = false;
};

namespace VScript {

// Gives a variable a value for a scope and puts back the one it had: the class's current frame
// during an access (which may run script reaching another object of the same class), the engine's
// current frame during a write or a call.
template <typename T> class ScopedAssignment {
public:
    ScopedAssignment(T &variable, T value) : m_variable(variable), m_previous(variable) { variable = value; }
    ~ScopedAssignment() { m_variable = m_previous; }
    ScopedAssignment(const ScopedAssignment &) = delete;
    ScopedAssignment &operator=(const ScopedAssignment &) = delete;

private:
    T &m_variable;
    T m_previous;
};

} // namespace VScript

class VScriptDeclarativeValueAccess {
public:
    static VS::JSValue get(const VScriptDeclarativeClass::Value &value)
    {
        return VS::JSValue::decode(value.m_word);
    }
    static VScriptDeclarativeClass::Value make(VS::JSValue engineValue)
    {
        VScriptDeclarativeClass::Value value;
        value.m_word = VS::JSValue::encode(engineValue);
        return value;
    }
};

namespace VScript {

// The handle of a name: its interned representation.
inline VScriptDeclarativeClass::Identifier declarativeHandle(const VS::Identifier &name)
{
    return name.rep();
}

// The identifier a handle stands for. A debug build first makes sure the handle is still a member
// of the engine's table (the address is compared, never followed), and stops with a clear message
// instead of reading a freed name.
VS::Identifier identifierFromHandle(VScriptEnginePrivate *engine, VScriptDeclarativeClass::Identifier handle);

} // namespace VScript

#endif // VSCRIPTDECLARATIVECLASS_P_H
