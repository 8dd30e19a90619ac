#ifndef NumberConstructor_h
#define NumberConstructor_h

// The Number constructor. Its five constants are value rows of a static table, computed on each
// read and never stored; "prototype" and "length" are ordinary read-only properties.

#include "InternalFunction.h"

namespace VS {

class NumberPrototype;
struct HashTable;

class NumberConstructor : public InternalFunction {
public:
    NumberConstructor(ExecState *, RefPtr<Structure>, NumberPrototype *);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    using InternalFunction::getOwnPropertySlot;
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;
};

// The constant rows every global object copies.
extern const HashTable numberTable;

} // namespace VS

#endif // NumberConstructor_h
