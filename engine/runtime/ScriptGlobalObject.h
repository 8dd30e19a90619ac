#ifndef ScriptGlobalObject_h
#define ScriptGlobalObject_h

// A global object whose declared variables live in interpreter registers, named by its symbol
// table. While its program runs, the registers are the register file's global area just below the
// frames; when another global object takes that area, its values are copied into an array of its
// own and copied back when it runs again. Names outside the symbol table are ordinary properties.

#include "JSGlobalObject.h"
#include "Register.h"
#include "SymbolTable.h"

#include <vector>

namespace VS {

class RegisterFile;

class ScriptGlobalObject : public JSGlobalObject {
public:
    explicit ScriptGlobalObject(JSGlobalData *);
    ~ScriptGlobalObject() override;

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    SymbolTable &symbolTable() const { return v->symbolTable; }
    Register *registers() const { return v->registers; }
    Register &registerAt(int index) const { return v->registers[index]; }

    // Makes the register file's global area hold this object's variables, resized to `count`.
    void copyGlobalsTo(RegisterFile &, int count);
    // Takes the values back out of the register file before another global object uses it.
    void copyGlobalsFrom(RegisterFile &);

    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
    void put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) override;
    void putWithAttributes(ExecState *, const Identifier &, JSValue, unsigned attributes) override;
    bool deleteProperty(ExecState *, const Identifier &) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;
    bool isVariableObject() const override { return true; }
    void markChildren(MarkStack &) override;

private:
    struct VariableData {
        SymbolTable symbolTable;
        // Own storage while the register file holds another object's variables; index -1 is last.
        std::vector<Register> savedRegisters;
        Register *registers = nullptr;
        int count = 0;
        bool inRegisterFile = false;
    };
    VariableData *v;
};

inline ScriptGlobalObject *asScriptGlobalObject(JSObject *object)
{
    return object && object->inherits(&ScriptGlobalObject::info) ? static_cast<ScriptGlobalObject *>(object)
                                                                 : nullptr;
}

} // namespace VS

#endif // ScriptGlobalObject_h
