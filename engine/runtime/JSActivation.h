#ifndef JSActivation_h
#define JSActivation_h

// The variable object of a function call whose code needs a full scope chain. While the call
// runs, its registers are the frame's own; when the frame is left (return or unwinding) the frame
// is copied into an array the activation owns (tear-off) and every register index keeps its
// meaning relative to the new registers pointer, header slots included.

#include "Executable.h"
#include "JSVariableObject.h"

#include <memory>

namespace VS {

class Arguments;

class JSActivation : public JSVariableObject {
public:
    JSActivation(ExecState *, RefPtr<FunctionExecutable>, Register *frame);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    bool isDynamicScope() const override;
    bool isActivationObject() const override { return true; }
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    void put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) override;
    void putWithAttributes(ExecState *, const Identifier &, JSValue, unsigned attributes) override;
    bool deleteProperty(ExecState *, const Identifier &) override;
    JSObject *toThisObject(ExecState *) const override;
    void markChildren(MarkStack &) override;

    // Copies the frame into storage of its own; an arguments object that still aliases the frame
    // follows it into the copy.
    void copyRegisters(Arguments *);
    bool isTornOff() const { return static_cast<bool>(data()->registerArray); }
    FunctionExecutable *executable() const { return data()->executable.get(); }

    static JSValue argumentsGetter(ExecState *, const Identifier &, const PropertySlot &);

private:
    struct JSActivationData : JSVariableObjectData {
        JSActivationData(RefPtr<FunctionExecutable> executable, Register *frame)
            : JSVariableObjectData(executable->codeBlock()->sharedSymbolTable(), frame),
              sharedSymbolTable(executable->codeBlock()->sharedSymbolTable()),
              executable(std::move(executable))
        {
        }
        // Keeps the table alive when the function is recompiled while this activation lives.
        RefPtr<SharedSymbolTable> sharedSymbolTable;
        RefPtr<FunctionExecutable> executable;
        std::unique_ptr<Register[]> registerArray;
        size_t registerArraySize = 0;
    };
    JSActivationData *data() const { return static_cast<JSActivationData *>(d); }
};

inline JSActivation *asActivation(JSValue value)
{
    return static_cast<JSActivation *>(value.asCell());
}

} // namespace VS

#endif // JSActivation_h
