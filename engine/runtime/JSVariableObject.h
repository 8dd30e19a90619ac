#ifndef JSVariableObject_h
#define JSVariableObject_h

// An object whose named variables live in interpreter registers: a symbol table maps each name
// to a register index relative to `registers()` (negative indexes are parameters). Names that are
// not in the table are ordinary properties. Activations and static scope objects derive from it.

#include "JSObject.h"
#include "Register.h"
#include "SymbolTable.h"

namespace VS {

class JSVariableObject : public JSObject {
public:
    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    // The variable state lives in a separate record: a cell has room for one more word only.
    struct JSVariableObjectData {
        JSVariableObjectData(SymbolTable *symbolTable, Register *registers)
            : symbolTable(symbolTable), registers(registers)
        {
        }
        virtual ~JSVariableObjectData() = default;
        SymbolTable *symbolTable;
        Register *registers;
    };

    ~JSVariableObject() override { delete d; }

    SymbolTable &symbolTable() const { return *d->symbolTable; }
    Register *registers() const { return d->registers; }
    void setRegisters(Register *registers) { d->registers = registers; }
    Register &registerAt(int index) const { return d->registers[index]; }

    bool isVariableObject() const override { return true; }
    // Whether names outside the symbol table may appear at run time.
    virtual bool isDynamicScope() const = 0;

    bool deleteProperty(ExecState *, const Identifier &) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;

protected:
    JSVariableObject(RefPtr<Structure> structure, JSVariableObjectData *data)
        : JSObject(std::move(structure)), d(data)
    {
    }

    bool symbolTableGet(const Identifier &, PropertySlot &);
    // False when the name has no entry; a read-only entry ignores the write but answers true.
    bool symbolTablePut(const Identifier &, JSValue);
    bool symbolTablePutWithAttributes(const Identifier &, JSValue, unsigned attributes);

    JSVariableObjectData *d;
};

inline JSValue *registerSlot(Register &r)
{
    return reinterpret_cast<JSValue *>(&r);
}

} // namespace VS

#endif // JSVariableObject_h
