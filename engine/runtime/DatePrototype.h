#ifndef DatePrototype_h
#define DatePrototype_h

// Date.prototype: itself a date object whose time value is NaN. Its methods are the function rows
// of dateTable, each materialised as a stored property the first time it is looked up (through the
// global object's own copy of the table).

#include "DateInstance.h"

namespace VS {

struct HashTable;

class DatePrototype : public DateInstance {
public:
    DatePrototype(RefPtr<Structure>, JSValue notANumber);
    static DatePrototype *create(ExecState *, RefPtr<Structure>);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    using JSObject::getOwnPropertySlot;
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;
};

// The constant rows every global object copies.
extern const HashTable dateTable;

} // namespace VS

#endif // DatePrototype_h
