#ifndef CachedCall_h
#define CachedCall_h

// One script function called many times from native code (array iteration and sorting, string
// replacement with a function): the frame is prepared once and re-run for each call. Arguments
// are numbered from 0; `this` is set separately. When preparation failed (stack overflow) the
// exception is in the out-parameter and call() answers undefined without running anything.

#include "Interpreter.h"
#include "JSFunction.h"
#include "JSGlobalObject.h"
#include "ScopeChainNode.h"

namespace VS {

class CachedCall {
public:
    CachedCall(ExecState *exec, JSFunction *function, int argumentCount, JSValue *exception)
        : m_dynamicScope(exec->globalData(), function->scope()->globalObject),
          m_interpreter(Interpreter::forGlobalData(&exec->globalData())), m_exception(exception)
    {
        m_closure = m_interpreter->prepareForRepeatCall(function->executable(), exec, function, argumentCount,
                                                        function->scope(), exception);
        m_valid = m_closure.newCallFrame && !*exception;
    }
    ~CachedCall()
    {
        if (m_valid)
            m_interpreter->endRepeatCall(m_closure);
    }
    CachedCall(const CachedCall &) = delete;
    CachedCall &operator=(const CachedCall &) = delete;

    void setThis(JSValue value) { m_closure.setArgument(0, value); }
    void setArgument(int index, JSValue value) { m_closure.setArgument(index + 1, value); }
    JSValue call()
    {
        if (!m_valid)
            return jsUndefined();
        return m_interpreter->execute(m_closure, m_exception);
    }

private:
    DynamicGlobalObjectScope m_dynamicScope;
    Interpreter *m_interpreter;
    JSValue *m_exception;
    CallFrameClosure m_closure;
    bool m_valid = false;
};

} // namespace VS

#endif // CachedCall_h
