#ifndef MathObject_h
#define MathObject_h

// The Math object: eight stored read-only constants, and eighteen functions that are rows of a
// static table, each materialised as a stored property the first time it is looked up.

#include "JSObject.h"

namespace VS {

struct HashTable;

class MathObject : public JSObject {
public:
    MathObject(ExecState *, RefPtr<Structure>);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    using JSObject::getOwnPropertySlot;
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;
};

// The constant rows every global object copies.
extern const HashTable mathTable;

} // namespace VS

#endif // MathObject_h
