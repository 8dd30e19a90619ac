#ifndef LabelScope_h
#define LabelScope_h

// A statement that break or continue may name or leave: a loop, a switch or a labelled
// statement, with its targets and the scope depth its code runs at (so that a jump to it knows how
// many scopes to pop and finally blocks to run).

#include "Identifier.h"
#include "Label.h"

namespace VS {

class LabelScope {
public:
    enum Type { LoopScope = 0, SwitchScope = 1, LabelledScope = 2 };

    LabelScope(Type type, const Identifier *name, int scopeDepth, Label *breakTarget, Label *continueTarget)
        : m_type(type), m_name(name), m_scopeDepth(scopeDepth), m_breakTarget(breakTarget),
          m_continueTarget(continueTarget)
    {
    }

    void ref() { ++m_refCount; }
    void deref() { --m_refCount; }
    int refCount() const { return m_refCount; }

    Type type() const { return m_type; }
    const Identifier *name() const { return m_name; }
    int scopeDepth() const { return m_scopeDepth; }
    Label *breakTarget() const { return m_breakTarget.get(); }
    Label *continueTarget() const { return m_continueTarget.get(); }

private:
    int m_refCount = 0;
    Type m_type;
    const Identifier *m_name;
    int m_scopeDepth;
    CountedRef<Label> m_breakTarget;
    CountedRef<Label> m_continueTarget;
};

} // namespace VS

#endif // LabelScope_h
