// Reading and writing declared properties through variants.

#include "vmetaobject_p.h"

#include <vmetatype.h>
#include <vobject.h>
#include <vvariant.h>

// An enum property counts as int whatever its declared type name is, so that name need not be
// registered. The result is 0 when there is no entry or the name is unknown, and both read() and
// write() refuse such a property.
int VMetaProperty::userType() const
{
    const VMetaPropertyEntry *e = entry();
    if (!e)
        return 0;
    if (e->enumIndex >= 0)
        return VMetaType::Int;
    return VMetaType::type(e->typeName.c_str());
}

VVariant VMetaProperty::read(const VObject *object) const
{
    int type = userType();
    if (!entry() || !object || !m_metaObject->cast(object) || type == 0)
        return VVariant();
    if (type == VMetaType::VVariant) {
        // A VVariant property answers its value itself, not a variant holding it.
        VVariant value;
        void *argv[] = {&value};
        VMetaObject::metacall(const_cast<VObject *>(object), VMetaObject::ReadProperty, m_index, argv);
        return value;
    }
    // The variant is given the property's type first, because metacall receives a pointer to the
    // storage inside it and the value has to land there.
    VVariant value(type, nullptr);
    void *argv[] = {value.data()};
    VMetaObject::metacall(const_cast<VObject *>(object), VMetaObject::ReadProperty, m_index, argv);
    return value;
}

bool VMetaProperty::write(VObject *object, const VVariant &value) const
{
    if (!isWritable() || !object || !m_metaObject->cast(object))
        return false;
    int type = userType();
    if (type == 0)
        return false;
    if (type == VMetaType::VVariant) {
        void *argv[] = {const_cast<VVariant *>(&value)};
        VMetaObject::metacall(object, VMetaObject::WriteProperty, m_index, argv);
        return true;
    }
    VVariant converted = value;
    // For an enum property `type` is Int, so a string must be looked up as key names before the
    // general conversion below sees it. If the lookup fails, the write ends before metacall is
    // reached.
    if (isEnumType() && converted.userType() == VMetaType::VString) {
        VByteArray keys = converted.toString().toLatin1();
        bool ok = false;
        VMetaEnum e = enumerator();
        int number =
            isFlagType() ? e.keysToValue(keys.constData(), &ok) : e.keyToValue(keys.constData(), &ok);
        if (!ok)
            return false;
        converted = VVariant(number);
    }
    if (converted.userType() != type && !converted.convert(type))
        return false;
    void *argv[] = {converted.data()};
    VMetaObject::metacall(object, VMetaObject::WriteProperty, m_index, argv);
    return true;
}
