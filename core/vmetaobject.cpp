// Meta-object tables: lookups, the handles onto their entries, and the builder that makes them
// from a class description.

#include "vmetaobject_p.h"

#include <vlogging.h>
#include <vobject.h>

#include <cstring>

// ---------------------------------------------------------------------------------------------
// Tables

const VMetaObjectTables *VMetaObjectTables::ownerOfMethod(int index) const
{
    // Walks from this class towards the root and stops at the first level whose half-open range
    // holds the index. If the super class ends at 5 methods and this class adds 3, this level
    // covers 5 to 7: index 6 is answered here, index 3 further up, and index 8 matches no level
    // and gives null.
    for (const VMetaObjectTables *t = this; t; t = t->super)
        if (index >= t->methodOffset && index < t->methodCount())
            return t;
    return nullptr;
}

const VMetaObjectTables *VMetaObjectTables::ownerOfProperty(int index) const
{
    for (const VMetaObjectTables *t = this; t; t = t->super)
        if (index >= t->propertyOffset && index < t->propertyCount())
            return t;
    return nullptr;
}

const VMetaObjectTables *VMetaObjectTables::ownerOfEnumerator(int index) const
{
    for (const VMetaObjectTables *t = this; t; t = t->super)
        if (index >= t->enumeratorOffset && index < t->enumeratorCount())
            return t;
    return nullptr;
}

namespace {

// Turns an absolute index into an entry by finding the declaring level first and then subtracting
// that level's offset. With an offset of 5, absolute index 6 reads methods[1]. The range test in
// ownerOfMethod() is what keeps the subtraction from going negative before the cast to size_t.
const VMetaMethodEntry *methodEntry(const VMetaObject *mo, int index)
{
    const VMetaObjectTables *t = vMetaTables(mo);
    if (!t || index < 0)
        return nullptr;
    const VMetaObjectTables *owner = t->ownerOfMethod(index);
    return owner ? &owner->methods[size_t(index - owner->methodOffset)] : nullptr;
}

// "Scope::Name" → "Name".
const char *unscoped(const char *name)
{
    // Keeps moving forward, so the last "::" wins: "A::B::C" gives "C". A name without a scope
    // comes back as the same pointer, which keyToValue() uses to tell the two cases apart. Reading
    // p[1] stays inside the string because p[0] is not the terminator.
    const char *last = name;
    for (const char *p = name; *p; ++p)
        if (p[0] == ':' && p[1] == ':')
            last = p + 2;
    return last;
}

VByteArray toByteArray(const std::string &s)
{
    return VByteArray(s.data(), int(s.size()));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// VMetaMethod

const VMetaMethodEntry *VMetaMethod::entry() const
{
    if (!m_metaObject)
        return nullptr;
    // Constructors have their own numbering from 0 and are not inherited, so m_index is looked up
    // in this class's list alone. Sending it through methodEntry() would pick an unrelated method
    // with the same number.
    if (m_constructor) {
        const VMetaObjectTables *t = m_metaObject->tables();
        return (m_index >= 0 && size_t(m_index) < t->constructors.size()) ? &t->constructors[size_t(m_index)]
                                                                          : nullptr;
    }
    return methodEntry(m_metaObject, m_index);
}

// The pointer refers to the string held in the table entry, so the caller must not free it. An
// invalid handle answers null rather than "", which keeps it distinct from an entry whose text is
// empty.
const char *VMetaMethod::signature() const
{
    const VMetaMethodEntry *e = entry();
    return e ? e->signature.c_str() : nullptr;
}

VByteArray VMetaMethod::name() const
{
    const VMetaMethodEntry *e = entry();
    return e ? toByteArray(e->name) : VByteArray();
}

const char *VMetaMethod::typeName() const
{
    const VMetaMethodEntry *e = entry();
    return e ? e->returnType.c_str() : nullptr;
}

VList<VByteArray> VMetaMethod::parameterTypes() const
{
    VList<VByteArray> list;
    if (const VMetaMethodEntry *e = entry())
        for (const std::string &t : e->parameterTypes)
            list.append(toByteArray(t));
    return list;
}

VList<VByteArray> VMetaMethod::parameterNames() const
{
    VList<VByteArray> list;
    if (const VMetaMethodEntry *e = entry())
        for (const std::string &t : e->parameterNames)
            list.append(toByteArray(t));
    return list;
}

int VMetaMethod::parameterCount() const
{
    const VMetaMethodEntry *e = entry();
    return e ? int(e->parameterTypes.size()) : 0;
}

const char *VMetaMethod::tag() const
{
    const VMetaMethodEntry *e = entry();
    return e ? e->tag.c_str() : nullptr;
}

// An invalid handle has no entry, so this and the two methods below fall back to Private, Method
// and 0. Those are also legitimate answers for a real method; use isValid() to tell them apart.
VMetaMethod::Access VMetaMethod::access() const
{
    const VMetaMethodEntry *e = entry();
    return e ? e->access : Private;
}

VMetaMethod::MethodType VMetaMethod::methodType() const
{
    const VMetaMethodEntry *e = entry();
    return e ? e->type : Method;
}

int VMetaMethod::attributes() const
{
    const VMetaMethodEntry *e = entry();
    return e ? e->attributes : 0;
}

bool VMetaMethod::invoke(VObject *object, void **argv) const
{
    // The order matters: entry() fails for a handle without a meta-object, so m_metaObject is not
    // null by the time cast() is called on it. Constructors are refused because their index would
    // be read as a method index by InvokeMetaMethod.
    if (!entry() || !object || m_constructor || !m_metaObject->cast(object))
        return false;
    // m_index is passed on as an absolute index. The result of metacall() is not examined, so true
    // means that the call was dispatched.
    VMetaObject::metacall(object, VMetaObject::InvokeMetaMethod, m_index, argv);
    return true;
}

// ---------------------------------------------------------------------------------------------
// VMetaEnum

const VMetaEnumEntry *VMetaEnum::entry() const
{
    const VMetaObjectTables *t = vMetaTables(m_metaObject);
    if (!t || m_index < 0)
        return nullptr;
    // The handle keeps the class it was requested from, which may be a subclass of the one
    // declaring the enumeration. The owner is therefore searched for on each access.
    const VMetaObjectTables *owner = t->ownerOfEnumerator(m_index);
    return owner ? &owner->enumerators[size_t(m_index - owner->enumeratorOffset)] : nullptr;
}

const char *VMetaEnum::name() const
{
    const VMetaEnumEntry *e = entry();
    return e ? e->name.c_str() : nullptr;
}

// Answers the name of the declaring class, not of the class the handle was obtained from. An
// enumeration inherited from a base class reports that base, and keyToValue() expects the same
// name in scoped keys.
const char *VMetaEnum::scope() const
{
    const VMetaObjectTables *t = vMetaTables(m_metaObject);
    const VMetaObjectTables *owner = t ? t->ownerOfEnumerator(m_index) : nullptr;
    return owner ? owner->metaObject->className() : nullptr;
}

bool VMetaEnum::isFlag() const
{
    const VMetaEnumEntry *e = entry();
    return e && e->isFlag;
}

int VMetaEnum::keyCount() const
{
    const VMetaEnumEntry *e = entry();
    return e ? int(e->keys.size()) : 0;
}

const char *VMetaEnum::key(int index) const
{
    const VMetaEnumEntry *e = entry();
    return (e && index >= 0 && size_t(index) < e->keys.size()) ? e->keys[size_t(index)].c_str() : nullptr;
}

// The answer for a bad index, -1, can also be the value of a real key, so bound the index with
// keyCount() when the difference matters.
int VMetaEnum::value(int index) const
{
    const VMetaEnumEntry *e = entry();
    return (e && index >= 0 && size_t(index) < e->values.size()) ? e->values[size_t(index)] : -1;
}

// Clears *ok first and sets it only on a match, so each early return reports failure. Since -1 may
// be a genuine key value, ok is the reliable way to detect an unknown key.
int VMetaEnum::keyToValue(const char *key, bool *ok) const
{
    if (ok)
        *ok = false;
    const VMetaEnumEntry *e = entry();
    if (!e || !key)
        return -1;
    // A scoped key must name this enumeration's scope.
    const char *bare = unscoped(key);
    if (bare != key) {
        const char *s = scope();
        // The scope is the text before the last "::", so the two colons are taken off. For
        // "Window::Open", bare lies 8 characters in and the length is 6. Comparing lengths before
        // the text stops a scope that is merely a prefix of the other from matching.
        size_t scopeLength = size_t(bare - key) - 2;
        if (!s || std::strlen(s) != scopeLength || std::strncmp(s, key, scopeLength) != 0)
            return -1;
    }
    for (size_t i = 0; i < e->keys.size(); ++i) {
        if (e->keys[i] == bare) {
            if (ok)
                *ok = true;
            return e->values[i];
        }
    }
    return -1;
}

// Several keys may share one value; the one declared first is answered. The match is exact, so a
// combination of flags gives null unless a key has just that value. Use valueToKeys() for
// combinations.
const char *VMetaEnum::valueToKey(int value) const
{
    const VMetaEnumEntry *e = entry();
    if (!e)
        return nullptr;
    for (size_t i = 0; i < e->values.size(); ++i)
        if (e->values[i] == value)
            return e->keys[i].c_str();
    return nullptr;
}

// Splits at '|', trims each piece and combines the values with a bitwise or: with A = 1 and B = 4,
// " A | B " gives 5. One unknown name rejects the whole text with -1, and *ok stays false because
// it is set only after the last piece. Whether the enumeration is declared as a flag is not
// checked here.
int VMetaEnum::keysToValue(const char *keys, bool *ok) const
{
    if (ok)
        *ok = false;
    const VMetaEnumEntry *e = entry();
    if (!e || !keys)
        return -1;
    int result = 0;
    const char *p = keys;
    for (;;) {
        const char *end = std::strchr(p, '|');
        if (!end)
            end = p + std::strlen(p);
        const char *first = p;
        const char *last = end;
        while (first < last && (*first == ' ' || *first == '\t'))
            ++first;
        while (last > first && (last[-1] == ' ' || last[-1] == '\t'))
            --last;
        // The piece is copied because keyToValue() needs a terminated string, while the piece ends
        // in the middle of the caller's text. An empty piece, as in "A||B", is looked up like any
        // other name.
        std::string one(first, size_t(last - first));
        bool found = false;
        int v = keyToValue(one.c_str(), &found);
        if (!found)
            return -1;
        result |= v;
        // Here end points either at a '|' or at the terminator. Stopping at the terminator keeps p
        // = end + 1 from stepping past the end of the text.
        if (!*end)
            break;
        p = end + 1;
    }
    if (ok)
        *ok = true;
    return result;
}

// Overlapping keys are each listed: with A = 1, B = 2 and AB = 3, the value 3 gives "A|B|AB". Bits
// that no key covers are dropped silently, so converting back with keysToValue() need not restore
// the original value.
VByteArray VMetaEnum::valueToKeys(int value) const
{
    VByteArray keys;
    const VMetaEnumEntry *e = entry();
    if (!e)
        return keys;
    for (size_t i = 0; i < e->values.size(); ++i) {
        int v = e->values[i];
        // A key of value 0 needs its own test, since (value & 0) == 0 holds for any value and
        // would add that key to every result.
        bool matches = v == 0 ? value == 0 : (value & v) == v;
        if (!matches)
            continue;
        if (!keys.isEmpty())
            keys.append('|');
        keys.append(e->keys[i].c_str());
    }
    return keys;
}

// ---------------------------------------------------------------------------------------------
// VMetaProperty (reading and writing through variants lives in vmetaproperty_variant.cpp)

const VMetaPropertyEntry *VMetaProperty::entry() const
{
    const VMetaObjectTables *t = vMetaTables(m_metaObject);
    if (!t || m_index < 0)
        return nullptr;
    const VMetaObjectTables *owner = t->ownerOfProperty(m_index);
    return owner ? &owner->properties[size_t(m_index - owner->propertyOffset)] : nullptr;
}

const char *VMetaProperty::name() const
{
    const VMetaPropertyEntry *e = entry();
    return e ? e->name.c_str() : nullptr;
}

const char *VMetaProperty::typeName() const
{
    const VMetaPropertyEntry *e = entry();
    return e ? e->typeName.c_str() : nullptr;
}

// A property counts as readable as soon as its entry exists; the accessor is not asked.
bool VMetaProperty::isReadable() const
{
    return entry() != nullptr;
}

// The accessor is used without a null test, here and in isResettable(), so each property entry
// must carry one.
bool VMetaProperty::isWritable() const
{
    const VMetaPropertyEntry *e = entry();
    return e && e->accessor->canWrite();
}

bool VMetaProperty::isResettable() const
{
    const VMetaPropertyEntry *e = entry();
    return e && e->accessor->canReset();
}

// The static flag is decisive when it is off: the object is not asked at all. Only with the flag
// set and an object given does the query go out through metacall().
bool VMetaProperty::isDesignable(const VObject *object) const
{
    const VMetaPropertyEntry *e = entry();
    if (!e || !(e->flags & VMetaClassBuilder::Designable))
        return false;
    if (!object)
        return true;
    // Starts as false, so a query that nothing answers makes the property not designable. The
    // answer comes back through argv[0], which points at this variable.
    bool result = false;
    void *argv[] = {&result};
    VMetaObject::metacall(const_cast<VObject *>(object), VMetaObject::QueryPropertyDesignable, m_index, argv);
    return result;
}

// Works like isDesignable(), with its own flag and its own query kind.
bool VMetaProperty::isScriptable(const VObject *object) const
{
    const VMetaPropertyEntry *e = entry();
    if (!e || !(e->flags & VMetaClassBuilder::Scriptable))
        return false;
    if (!object)
        return true;
    bool result = false;
    void *argv[] = {&result};
    VMetaObject::metacall(const_cast<VObject *>(object), VMetaObject::QueryPropertyScriptable, m_index, argv);
    return result;
}

// Looks only at the static flag. No object is taken, so a per-object answer has to be requested
// through metacall() with QueryPropertyStored.
bool VMetaProperty::isStored() const
{
    const VMetaPropertyEntry *e = entry();
    return e && (e->flags & VMetaClassBuilder::Stored);
}

bool VMetaProperty::isEnumType() const
{
    const VMetaPropertyEntry *e = entry();
    return e && e->enumIndex >= 0;
}

bool VMetaProperty::isFlagType() const
{
    const VMetaPropertyEntry *e = entry();
    return e && e->enumIndex >= 0 && e->isFlag;
}

// enumIndex is handed on with the handle's own meta-object, so it must be an absolute enumerator
// index. That also makes it work for an inherited property, because a base class's indexes keep
// their meaning in its subclasses.
VMetaEnum VMetaProperty::enumerator() const
{
    const VMetaPropertyEntry *e = entry();
    if (!e || e->enumIndex < 0)
        return VMetaEnum();
    return VMetaEnum(m_metaObject, e->enumIndex);
}

bool VMetaProperty::hasNotifySignal() const
{
    const VMetaPropertyEntry *e = entry();
    return e && e->notifyIndex >= 0;
}

VMetaMethod VMetaProperty::notifySignal() const
{
    const VMetaPropertyEntry *e = entry();
    if (!e || e->notifyIndex < 0)
        return VMetaMethod();
    // notifyIndex is an absolute method index too. The resulting handle names the class this
    // property was obtained from, even if a base class declares the signal.
    return m_metaObject->method(e->notifyIndex);
}

int VMetaProperty::notifySignalIndex() const
{
    const VMetaPropertyEntry *e = entry();
    return e ? e->notifyIndex : -1;
}

bool VMetaProperty::reset(VObject *object) const
{
    // isResettable() comes first because it is false for a handle without a meta-object, which
    // protects the m_metaObject access after it.
    if (!isResettable() || !object || !m_metaObject->cast(object))
        return false;
    void *argv[] = {nullptr};
    VMetaObject::metacall(object, VMetaObject::ResetProperty, m_index, argv);
    return true;
}

// ---------------------------------------------------------------------------------------------
// VMetaObject

bool VMetaObject::inherits(const VMetaObject *metaObject) const
{
    // A class counts as inheriting itself. Classes are compared by the address of their
    // meta-object, not by name, and the walk follows m_superClass without needing the tables. A
    // null argument matches nothing and gives false.
    for (const VMetaObject *m = this; m; m = m->m_superClass)
        if (m == metaObject)
            return true;
    return false;
}

// Only checks the type: the pointer comes back unchanged. metacast() is the one that adjusts it
// for a class or interface.
VObject *VMetaObject::cast(VObject *object) const
{
    return (object && object->metaObject()->inherits(this)) ? object : nullptr;
}

const VObject *VMetaObject::cast(const VObject *object) const
{
    return (object && object->metaObject()->inherits(this)) ? object : nullptr;
}

int VMetaObject::methodOffset() const
{
    return tables()->methodOffset;
}
int VMetaObject::methodCount() const
{
    return tables()->methodCount();
}
int VMetaObject::propertyOffset() const
{
    return tables()->propertyOffset;
}
int VMetaObject::propertyCount() const
{
    return tables()->propertyCount();
}
int VMetaObject::enumeratorOffset() const
{
    return tables()->enumeratorOffset;
}
int VMetaObject::enumeratorCount() const
{
    return tables()->enumeratorCount();
}
int VMetaObject::classInfoOffset() const
{
    return tables()->classInfoOffset;
}
int VMetaObject::classInfoCount() const
{
    return tables()->classInfoCount();
}
// Constructors are not inherited, so the size of the list is the whole count and there is no
// offset to add.
int VMetaObject::constructorCount() const
{
    return int(tables()->constructors.size());
}

// An index out of range gives a default handle, whose isValid() is false. A valid one stores this
// class rather than the declaring one, so the same inherited method fetched through a base and
// through a subclass compares unequal with operator==.
VMetaMethod VMetaObject::method(int index) const
{
    if (index < 0 || index >= methodCount())
        return VMetaMethod();
    return VMetaMethod(this, index, false);
}

VMetaMethod VMetaObject::constructor(int index) const
{
    if (index < 0 || index >= constructorCount())
        return VMetaMethod();
    return VMetaMethod(this, index, true);
}

VMetaProperty VMetaObject::property(int index) const
{
    if (index < 0 || index >= propertyCount())
        return VMetaProperty();
    return VMetaProperty(this, index);
}

VMetaEnum VMetaObject::enumerator(int index) const
{
    if (index < 0 || index >= enumeratorCount())
        return VMetaEnum();
    return VMetaEnum(this, index);
}

// Unlike the handles above, the result is resolved at once and names the declaring class as its
// meta-object. Its name and value point into the table's strings.
VMetaClassInfo VMetaObject::classInfo(int index) const
{
    for (const VMetaObjectTables *t = tables(); t; t = t->super) {
        if (index >= t->classInfoOffset && index < t->classInfoCount()) {
            const auto &entry = t->classInfo[size_t(index - t->classInfoOffset)];
            return VMetaClassInfo(t->metaObject, entry.first.c_str(), entry.second.c_str());
        }
    }
    return VMetaClassInfo();
}

namespace {

// Searches from the most-derived class upwards, so a signature redeclared in a subclass hides the
// inherited one. A negative type accepts any kind of method. The comparison is an exact text
// match, which is why the signature must already be normalised: "f( int )" does not find "f(int)".
int indexOfMethodOfType(const VMetaObject *mo, const char *signature, int type)
{
    if (!signature)
        return -1;
    for (const VMetaObjectTables *t = mo->tables(); t; t = t->super) {
        for (size_t i = 0; i < t->methods.size(); ++i) {
            const VMetaMethodEntry &e = t->methods[i];
            // Testing the type inside the loop lets the search go on past an entry with the right
            // signature but the wrong kind, and still find a match in a super class.
            if ((type < 0 || e.type == type) && e.signature == signature)
                return t->methodOffset + int(i);
        }
    }
    return -1;
}

} // namespace

int VMetaObject::indexOfMethod(const char *signature) const
{
    return indexOfMethodOfType(this, signature, -1);
}
int VMetaObject::indexOfSignal(const char *signature) const
{
    return indexOfMethodOfType(this, signature, VMetaMethod::Signal);
}
int VMetaObject::indexOfSlot(const char *signature) const
{
    return indexOfMethodOfType(this, signature, VMetaMethod::Slot);
}

// Looks at this class alone, so a super class's constructor is never found. The result is valid
// for constructor() and static_metacall(), not for method().
int VMetaObject::indexOfConstructor(const char *signature) const
{
    if (!signature)
        return -1;
    const VMetaObjectTables *t = tables();
    for (size_t i = 0; i < t->constructors.size(); ++i)
        if (t->constructors[i].signature == signature)
            return int(i);
    return -1;
}

int VMetaObject::indexOfProperty(const char *name) const
{
    if (!name)
        return -1;
    for (const VMetaObjectTables *t = tables(); t; t = t->super)
        for (size_t i = 0; i < t->properties.size(); ++i)
            if (t->properties[i].name == name)
                return t->propertyOffset + int(i);
    return -1;
}

int VMetaObject::indexOfEnumerator(const char *name) const
{
    if (!name)
        return -1;
    for (const VMetaObjectTables *t = tables(); t; t = t->super)
        for (size_t i = 0; i < t->enumerators.size(); ++i)
            if (t->enumerators[i].name == name)
                return t->enumeratorOffset + int(i);
    return -1;
}

int VMetaObject::indexOfClassInfo(const char *name) const
{
    if (!name)
        return -1;
    // Within one class the entries are scanned from the back, so the last of several with the same
    // name wins. With an offset of 2 and the name at local positions 0 and 1, the answer is 3. The
    // i-- > 0 form lets the unsigned counter stop at 0 without wrapping round.
    for (const VMetaObjectTables *t = tables(); t; t = t->super)
        for (size_t i = t->classInfo.size(); i-- > 0;)
            if (t->classInfo[i].first == name)
                return t->classInfoOffset + int(i);
    return -1;
}

VByteArray VMetaObject::normalizedSignature(const char *signature)
{
    if (!signature)
        return VByteArray();
    return toByteArray(vNormalizeTypeText(signature, std::strlen(signature)));
}

VByteArray VMetaObject::normalizedType(const char *type)
{
    if (!type)
        return VByteArray();
    return toByteArray(vNormalizeTypeText(type, std::strlen(type)));
}

namespace {

// The parameter list of a normalised signature: the text between the first '(' and the last ')'.
bool parameterList(const char *signature, std::string &list)
{
    // Taking the outermost parentheses keeps nested ones in the list: "f(void(*)(int))" gives
    // "void(*)(int)". A text without both, or with them in the wrong order, is rejected.
    const char *open = std::strchr(signature, '(');
    const char *close = std::strrchr(signature, ')');
    if (!open || !close || close < open)
        return false;
    list.assign(open + 1, size_t(close - open - 1));
    return true;
}

} // namespace

// Compares the parameter lists as plain text, so both signatures must be normalised. The method's
// name and the signal's name play no part.
bool VMetaObject::checkConnectArgs(const char *signal, const char *method)
{
    if (!signal || !method)
        return false;
    std::string signalArgs, methodArgs;
    if (!parameterList(signal, signalArgs) || !parameterList(method, methodArgs))
        return false;
    // A method without parameters fits any signal. It needs its own answer, because the check at
    // the end would look for a ',' at position 0 of the signal's list.
    if (methodArgs.empty())
        return true;
    // A signal list shorter than the method's compares as different here, so the index used in the
    // last step stays in range. For "int,bool" against "int", the character at 3 is ',' and the
    // lists fit; against "in" the text matches too, but the character at 2 is 't' and they do not.
    if (signalArgs.compare(0, methodArgs.size(), methodArgs) != 0)
        return false;
    // The method's list must end where one of the signal's parameters ends.
    return signalArgs.size() == methodArgs.size() || signalArgs[methodArgs.size()] == ',';
}

// A null object leaves the index as it came in, which for a valid index differs from the -1 that
// means handled.
int VMetaObject::metacall(VObject *object, Call call, int index, void **argv)
{
    if (!object)
        return index;
    return object->vx_metacall(call, index, argv);
}

int VMetaObject::static_metacall(Call call, int index, void **argv) const
{
    const VMetaObjectTables *t = tables();
    // Other call kinds and bad indexes are turned down with 0 before argv is touched.
    if (call != CreateInstance || index < 0 || size_t(index) >= t->constructors.size())
        return 0;
    const VMetaMethodEntry &e = t->constructors[size_t(index)];
    // There is no object yet, so null is passed in its place, and the new instance is delivered
    // through argv[0]. The count given is that of the parameters and leaves out slot 0.
    e.invoker->invoke(nullptr, int(e.parameterTypes.size()), argv);
    return -1;
}

// Answers null when no constructor has this signature. If argv is given, it must have the usual
// layout with a slot 0 in front and at least as many arguments as the constructor has parameters.
VObject *VMetaObject::newInstance(const char *constructorSignature, void **argv) const
{
    int index = indexOfConstructor(constructorSignature);
    if (index < 0)
        return nullptr;
    VObject *created = nullptr;
    int argc = int(tables()->constructors[size_t(index)].parameterTypes.size());
    // One slot more than there are parameters: a constructor with 2 parameters needs 3. The
    // caller's vector is copied so that slot 0 can point at the local result; the caller's own
    // slot 0 is neither read nor written.
    std::vector<void *> vector(size_t(argc) + 1, nullptr);
    // Without an argv, each argument slot stays null.
    for (int i = 1; i <= argc; ++i)
        vector[size_t(i)] = argv ? argv[i] : nullptr;
    vector[0] = &created;
    static_metacall(CreateInstance, index, vector.data());
    return created;
}

// At each level the class name is tried before the interfaces declared there, and only then does
// the search move to the super class. An interface redeclared in a subclass is therefore cast by
// the subclass's entry.
void *VMetaObject::metacast(VObject *object, const char *name) const
{
    if (!object || !name)
        return nullptr;
    for (const VMetaObjectTables *t = tables(); t; t = t->super) {
        // Names are compared by content, since the caller's text need not be the same string
        // object. A class without a classCast function gets the object pointer back unadjusted.
        if (std::strcmp(t->metaObject->className(), name) == 0)
            return t->classCast ? t->classCast(object) : object;
        for (const VMetaInterfaceEntry &i : t->interfaces)
            if (i.name == name)
                return i.cast(object);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Shared helpers of the handles

VMetaInvoker::~VMetaInvoker() = default;
// The default answer: whatever type and pointer are passed, no member is recognised.
bool VMetaInvoker::isMember(const std::type_info &, const void *) const
{
    return false;
}
VMetaCallArguments::~VMetaCallArguments() = default;
VMetaPropertyAccessor::~VMetaPropertyAccessor() = default;
VMetaArgumentCopier::~VMetaArgumentCopier() = default;
