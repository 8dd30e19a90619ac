#ifndef JSObject_h
#define JSObject_h

// The base of every script object. Property values live in the object's storage at offsets given
// by its Structure: three inline slots while the structure's capacity is 3, then a separately
// allocated array of `propertyStorageCapacity()` values owned by the object. Offsets below the
// structure's anonymous-slot count hold internal values of wrapper classes. The object holds a
// reference on its structure; the structure changes only through transitions (setStructure).
//
// Operations that may run script code (getters, setters, valueOf/toString) are marked "may run
// script": they may collect and may leave an exception pending.

#include "ClassInfo.h"
#include "JSCell.h"
#include "PropertyDescriptor.h"
#include "PropertySlot.h"
#include "PutPropertySlot.h"
#include "Structure.h"

namespace VS {

class GetterSetter;
class HashEntry;
class InternalFunction;
class PropertyNameArray;

// Bit flags, combined with bitwise or and passed around as plain unsigned values: ReadOnly |
// DontEnum is 2 | 4 = 6. Zero means no restriction, which is what the defaulted attributes
// parameters below pass.
enum PropertyAttribute : unsigned {
    None = 0,
    ReadOnly = 1 << 1,
    DontEnum = 1 << 2,
    DontDelete = 1 << 3,
    Function = 1 << 4,
    Getter = 1 << 5,
    Setter = 1 << 6,
};

class JSObject : public JSCell {
public:
    // The structure must not be null, because the inline accessors dereference m_structure without
    // testing it.
    explicit JSObject(RefPtr<Structure>);
    ~JSObject() override;

    static RefPtr<Structure> createStructure(JSValue prototype)
    {
        return Structure::create(
            prototype, TypeInfo(ObjectType, HasInstanceCheck | CustomHasInstance | CustomOwnPropertyLookup |
                                                CustomChildMarking | CustomPropertyNames));
    }

    static const ClassInfo info;

    void markChildren(MarkStack &) override;
    // The default marking: the prototype and the property storage.
    void markChildrenDirect(MarkStack &);

    JSValue prototype() const;
    void setPrototype(JSValue prototype);
    void setStructure(RefPtr<Structure>);
    Structure *inheritorID();

    UString className() const;

    JSValue get(ExecState *, const Identifier &propertyName) const; // may run script
    JSValue get(ExecState *, unsigned propertyName) const;          // may run script

    bool getPropertySlot(ExecState *, const Identifier &propertyName, PropertySlot &);
    bool getPropertySlot(ExecState *, unsigned propertyName, PropertySlot &);

    bool getOwnPropertySlot(ExecState *, const Identifier &propertyName, PropertySlot &) override;
    bool getOwnPropertySlot(ExecState *, unsigned propertyName, PropertySlot &) override;
    virtual bool getOwnPropertyDescriptor(ExecState *, const Identifier &propertyName, PropertyDescriptor &);

    void put(ExecState *, const Identifier &propertyName, JSValue,
             PutPropertySlot &) override; // may run script
    void put(ExecState *, unsigned propertyName, JSValue) override;

    virtual void putWithAttributes(ExecState *, const Identifier &propertyName, JSValue, unsigned attributes,
                                   bool checkReadOnly, PutPropertySlot &);
    virtual void putWithAttributes(ExecState *, const Identifier &propertyName, JSValue, unsigned attributes);
    virtual void putWithAttributes(ExecState *, unsigned propertyName, JSValue, unsigned attributes);

    bool propertyIsEnumerable(ExecState *, const Identifier &propertyName) const;
    bool hasProperty(ExecState *, const Identifier &propertyName) const;
    bool hasProperty(ExecState *, unsigned propertyName) const;
    bool hasOwnProperty(ExecState *, const Identifier &propertyName) const;

    bool deleteProperty(ExecState *, const Identifier &propertyName) override;
    bool deleteProperty(ExecState *, unsigned propertyName) override;

    virtual JSValue defaultValue(ExecState *, PreferredPrimitiveType) const; // may run script
    virtual bool hasInstance(ExecState *, JSValue value, JSValue prototypeProperty);

    // Default arguments of virtual functions come from the static type at the call, so an override
    // should declare the same default mode or the result will depend on the pointer type used.
    virtual void getPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode = EnumerableOnly);
    virtual void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode = EnumerableOnly);

    virtual JSObject *unwrappedObject();

    virtual void defineGetter(ExecState *, const Identifier &propertyName, JSObject *getterFunction,
                              unsigned attributes = 0);
    virtual void defineSetter(ExecState *, const Identifier &propertyName, JSObject *setterFunction,
                              unsigned attributes = 0);
    virtual JSValue lookupGetter(ExecState *, const Identifier &propertyName);
    virtual JSValue lookupSetter(ExecState *, const Identifier &propertyName);
    virtual bool defineOwnProperty(ExecState *, const Identifier &propertyName, PropertyDescriptor &,
                                   bool shouldThrow);

    // A non-extensible object takes no new own properties and keeps its prototype.
    bool isExtensible() const { return m_structure->isExtensible(); }
    virtual void preventExtensions();

    virtual bool isGlobalObject() const;
    virtual bool isVariableObject() const;
    virtual bool isActivationObject() const;
    virtual bool isWatchdogException() const;
    virtual bool isNotAnObjectErrorStub() const;
    virtual bool compareToObject(ExecState *, JSObject *other);
    // True while the object's own lookups answer more than its structure shows and may change
    // without a structure change (a host delegate, say): the interpreter caches no access that
    // reaches such an object.
    virtual bool hasUncacheablePropertyLookup() const;

    JSValue toPrimitive(ExecState *, PreferredPrimitiveType = HintNone) const override;
    bool getPrimitiveNumber(ExecState *, double &number, JSValue &primitive) override;
    bool toBoolean(ExecState *) const override;
    double toNumber(ExecState *) const override;
    UString toString(ExecState *) const override;
    JSObject *toObject(ExecState *) const override;
    JSObject *toThisObject(ExecState *) const override;
    // A subclass that does not override this reports the base's info.
    const ClassInfo *classInfo() const override { return &info; }

    // Structure-level access, without lookup rules.
    JSValue getDirect(const Identifier &propertyName) const
    {
        PropertyOffset offset = m_structure->get(propertyName);
        return offset != notFound ? getDirectOffset(offset) : JSValue();
    }
    JSValue *getDirectLocation(const Identifier &propertyName)
    {
        PropertyOffset offset = m_structure->get(propertyName);
        return offset != notFound ? locationForOffset(offset) : nullptr;
    }
    JSValue *getDirectLocation(const Identifier &propertyName, unsigned &attributes)
    {
        JSCell *specificFunction;
        PropertyOffset offset = m_structure->get(propertyName, attributes, specificFunction);
        return offset != notFound ? locationForOffset(offset) : nullptr;
    }
    JSValue getDirectOffset(PropertyOffset offset) const { return propertyStorage()[offset]; }
    void putDirectOffset(PropertyOffset offset, JSValue value) { propertyStorage()[offset] = value; }
    PropertyOffset offsetForLocation(JSValue *location) const
    {
        return static_cast<PropertyOffset>(location - propertyStorage());
    }
    JSValue *locationForOffset(PropertyOffset offset) { return &propertyStorage()[offset]; }
    const JSValue *locationForOffset(PropertyOffset offset) const { return &propertyStorage()[offset]; }

    void putDirect(const Identifier &propertyName, JSValue value, unsigned attributes, bool checkReadOnly,
                   PutPropertySlot &);
    void putDirect(const Identifier &propertyName, JSValue value, unsigned attributes = 0);
    void putDirect(const Identifier &propertyName, JSValue value, PutPropertySlot &);
    void putDirectFunction(const Identifier &propertyName, JSCell *value, unsigned attributes = 0);
    void putDirectFunction(const Identifier &propertyName, JSCell *value, unsigned attributes,
                           bool checkReadOnly, PutPropertySlot &);
    void putDirectWithoutTransition(const Identifier &propertyName, JSValue value, unsigned attributes = 0);
    void putDirectFunctionWithoutTransition(const Identifier &propertyName, JSCell *value,
                                            unsigned attributes = 0);
    // The function's own "name" is the property name.
    void putDirectFunction(ExecState *, InternalFunction *, unsigned attributes = 0);
    void putDirectFunction(ExecState *, InternalFunction *, unsigned attributes, bool checkReadOnly,
                           PutPropertySlot &);
    void putDirectFunctionWithoutTransition(ExecState *, InternalFunction *, unsigned attributes = 0);
    void putDirectInternal(const Identifier &propertyName, JSValue value, unsigned attributes,
                           bool checkReadOnly, PutPropertySlot &, JSCell *specificFunction);
    // Adds a property to the structure in place, its storage grown first; notFound, with the
    // object unchanged and the out-of-memory error pending, when memory ran out.
    PropertyOffset addPropertyInPlace(const Identifier &propertyName, unsigned attributes,
                                      JSCell *specificValue);
    // Moves the oldSize values into a larger storage and frees the old one unless it was inline.
    void adoptPropertyStorage(JSValue *newStorage, uint32_t oldSize);

    void removeDirect(const Identifier &propertyName);
    bool getPropertySpecificValue(ExecState *, const Identifier &propertyName,
                                  JSCell *&specificFunction) const;
    const HashEntry *findPropertyHashEntry(ExecState *, const Identifier &propertyName) const;
    bool deleteStaticFunction(ExecState *, const Identifier &propertyName);

    void flattenDictionaryObject() { m_structure->flattenDictionaryStructure(this); }
    void addAnonymousSlots(unsigned count);
    void allocatePropertyStorage(uint32_t oldSize, uint32_t newSize);
    // As allocatePropertyStorage; false, with the storage as it was, when the memory is not there.
    bool tryAllocatePropertyStorage(uint32_t oldSize, uint32_t newSize);
    bool isUsingInlineStorage() const { return m_structure->isUsingInlineStorage(); }
    JSValue *propertyStorage() { return isUsingInlineStorage() ? m_inlineStorage : m_externalStorage; }
    const JSValue *propertyStorage() const
    {
        return isUsingInlineStorage() ? m_inlineStorage : m_externalStorage;
    }

    // Only for the script-function class, whose cells may be recorded as specific values.
    static void setFunctionVirtualTableProbe(bool (*isScriptFunction)(const JSCell *))
    {
        s_isScriptFunction = isScriptFunction;
    }

protected:
    bool getOwnPropertySlotInline(ExecState *, const Identifier &propertyName, PropertySlot &);
    // The full lookup used by every get.
    bool getPropertySlotInline(ExecState *, const Identifier &propertyName, PropertySlot &);
    void fillGetterPropertySlot(PropertySlot &, JSValue *location);
    // Stores the property a descriptor describes, with `attributes`: a data or generic descriptor
    // stores its value (or keeps `oldValue`), an accessor descriptor its getter and setter. Used for
    // a new property and for one re-created as the other kind.
    bool putDescriptor(ExecState *, const Identifier &propertyName, PropertyDescriptor &, unsigned attributes,
                       JSValue oldValue);
    // Around putting back a property that was just removed to be re-created (new attributes, the
    // other kind, an element moved out of an array's storage): an object that is not extensible
    // takes it all the same, since a property is replaced and none is added.
    bool beginReplacingProperty();
    void endReplacingProperty(bool began);

private:
    bool shadowsOnChain(ExecState *, JSObject *prototype, const Identifier &);
    JSCell *specificFunctionFor(JSValue) const;

    // The pointer shares its bytes with the start of the inline slots, so storing it destroys the
    // value in slot 0; inline values have to be copied out first. Nothing here records which
    // member is live, only the structure does. The pointer is raw, so the external array has to be
    // released explicitly.
    union {
        JSValue *m_externalStorage;
        JSValue m_inlineStorage[Structure::inlineStorageCapacity];
    };
    // Counted reference, so the structure stays alive while this object points to it.
    RefPtr<Structure> m_inheritorID;

    // One pointer shared by all objects, installed through setFunctionVirtualTableProbe.
    static bool (*s_isScriptFunction)(const JSCell *);
};

// With 8-byte pointers the limit is 64 bytes. If a JSValue is also 8 bytes, three inline slots
// take 24 and m_inheritorID 8, leaving 32 for the base class. A new field or a larger inline
// capacity eats into that, and subclasses are not covered by this check.
static_assert(sizeof(JSObject) <= 8 * sizeof(void *), "an object fits a heap cell");

inline JSObject *asObject(JSCell *cell)
{
    return static_cast<JSObject *>(cell);
}
inline JSObject *asObject(JSValue value)
{
    return static_cast<JSObject *>(value.asCell());
}

// Raises the TypeError of a failed definition when asked to, and answers false.
bool throwTypeErrorIf(ExecState *, bool shouldThrow, const char *message);
// A non-configurable property refuses to become configurable or to change its enumerability.
bool allowsAttributeChange(ExecState *, const PropertyDescriptor &current,
                           const PropertyDescriptor &requested, bool shouldThrow);

} // namespace VS

#endif // JSObject_h
