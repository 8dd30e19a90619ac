#ifndef GlobalEvalFunction_h
#define GlobalEvalFunction_h

// The global object's eval function: a built-in method that also keeps the global object it was
// made for alive, so that the global object outlives every reference to its eval function.

#include "PrototypeFunction.h"

namespace VS {

class JSGlobalObject;

class GlobalEvalFunction : public PrototypeFunction {
public:
    GlobalEvalFunction(ExecState *, RefPtr<Structure>, int length, const Identifier &name, NativeFunction,
                       JSGlobalObject *cachedGlobalObject);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    JSGlobalObject *cachedGlobalObject() const { return m_cachedGlobalObject; }
    void markChildren(MarkStack &) override;

private:
    JSGlobalObject *m_cachedGlobalObject;
};

} // namespace VS

#endif // GlobalEvalFunction_h
