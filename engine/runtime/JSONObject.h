#ifndef JSONObject_h
#define JSONObject_h

// The JSON object: a plain object of class "JSON" whose two methods, parse and stringify, are
// rows of a static table, each made on its first lookup and then kept as a hidden stored property.

#include "JSObject.h"

namespace VS {

struct HashTable;

class JSONObject : public JSObject {
public:
    JSONObject(ExecState *, RefPtr<Structure>);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    using JSObject::getOwnPropertySlot;
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
};

// The constant rows every engine copies.
extern const HashTable jsonTable;

} // namespace VS

#endif // JSONObject_h
