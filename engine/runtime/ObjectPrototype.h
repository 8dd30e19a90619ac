#ifndef ObjectPrototype_h
#define ObjectPrototype_h

// Object.prototype. While no property with an array-index name has ever been put on it, an index
// lookup answers "not found" without searching; the first such put turns the shortcut off for good.

#include "JSObject.h"

namespace VS {

class ArgList;

class JSGlobalObject;

class ObjectPrototype : public JSObject {
public:
    ObjectPrototype(ExecState *, JSGlobalObject *, RefPtr<Structure>);

    using JSObject::getOwnPropertySlot;
    using JSObject::put;
    using JSObject::putWithAttributes;
    bool getOwnPropertySlot(ExecState *, unsigned propertyName, PropertySlot &) override;
    void put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) override;
    void putWithAttributes(ExecState *, const Identifier &, JSValue, unsigned attributes) override;
    // Definitions note index names too: accessors defined with them must be found by index.
    bool defineOwnProperty(ExecState *, const Identifier &, PropertyDescriptor &, bool shouldThrow) override;
    void defineGetter(ExecState *, const Identifier &, JSObject *getterFunction,
                      unsigned attributes = 0) override;
    void defineSetter(ExecState *, const Identifier &, JSObject *setterFunction,
                      unsigned attributes = 0) override;

    bool hasNoPropertiesWithIndexNames() const { return m_hasNoPropertiesWithIndexNames; }

private:
    void notePropertyName(const Identifier &);

    bool m_hasNoPropertiesWithIndexNames = true;
};

JSValue objectProtoFuncToString(ExecState *, JSObject *, JSValue, const ArgList &);

} // namespace VS

#endif // ObjectPrototype_h
