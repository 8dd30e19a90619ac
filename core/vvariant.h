#ifndef VVARIANT_H
#define VVARIANT_H

// A value of any registered meta-type, owned by the variant. The invariant: a variant of type 0 is
// invalid and holds nothing; any other variant holds exactly one constructed value of its type,
// either inline (small trivially copyable types, and VString and VByteArray, which are one pointer
// to shared data and so may be moved bitwise) or in its own heap block. Copies are deep copies
// made with the type's copy constructor (the library's own text and container types share their
// data implicitly, so copying them is cheap).
//
// Conversions (canConvert/convert and the toX() functions) follow one table: the numeric types, bool
// and VChar convert among each other (doubles to integers round half away from zero, and a value
// out of the target's range fails); numbers, bool and VChar convert to and from VString and
// VByteArray (decimal text, "true"/"false", shortest round-trip text for floating point; the text
// "", "0" and "false" (any case) is the false boolean); VString and VByteArray convert through
// UTF-8; a VString becomes a one-element VStringList and a one-element VStringList a VString;
// VStringList and the variant list convert element-wise; VDate, VTime and VDateTime convert to and
// from ISO 8601 text, a VDateTime to its date and time and a VDate to local midnight; a pointer to
// a VObject subclass converts to VObject*; and the converters hosts register with VMetaType.
// A failed conversion leaves the variant unchanged.

#include <vbytearray.h>
#include <vglobal.h>
#include <vlist.h>
#include <vmap.h>
#include <vmetatype.h>
#include <vstring.h>
#include <vstringlist.h>

class VDate;
class VTime;
class VDateTime;
class VRegExp;
class VObject;
class VVariant;

typedef VList<VVariant> VVariantList;
typedef VMap<VString, VVariant> VVariantMap;

class V_CORE_EXPORT VVariant {
public:
    VVariant() noexcept;
    // A variant of `typeId` holding a copy of `*copy`, or the type's default value when `copy` is
    // null. An unknown id, void or 0 gives an invalid variant.
    VVariant(int typeId, const void *copy);
    VVariant(const VVariant &other);
    VVariant(VVariant &&other) noexcept;
    ~VVariant();
    VVariant &operator=(const VVariant &other);
    VVariant &operator=(VVariant &&other) noexcept;

    VVariant(bool value);
    VVariant(int value);
    VVariant(unsigned int value);
    VVariant(long value);
    VVariant(unsigned long value);
    VVariant(long long value);
    VVariant(unsigned long long value);
    VVariant(float value);
    VVariant(double value);
    VVariant(const char *utf8); // a VString
    VVariant(VChar value);
    VVariant(const VString &value);
    VVariant(const VByteArray &value);
    VVariant(const VStringList &value);
    VVariant(const VVariantList &value);
    VVariant(const VVariantMap &value);
    VVariant(const VDate &value);
    VVariant(const VTime &value);
    VVariant(const VDateTime &value);
    VVariant(const VRegExp &value);
    VVariant(VObject *value);
    // Other pointers would silently become bool; use fromValue() for registered pointer types.
    template <typename T> VVariant(T *) = delete;

    bool isValid() const { return m_type != 0; }
    // True for an invalid variant, a null VString or VByteArray and a null pointer.
    bool isNull() const;
    void clear();
    void swap(VVariant &other) noexcept;

    int userType() const { return m_type; }
    int type() const { return m_type; }
    // The type's registered name; null for an invalid variant.
    const char *typeName() const;

    // The payload, a value of userType(); null for an invalid variant.
    const void *constData() const;
    const void *data() const { return constData(); }
    void *data();

    bool canConvert(int targetType) const;
    // Replaces the payload by its conversion to `targetType`; false (variant unchanged) on failure.
    bool convert(int targetType);
    // Writes the conversion to `targetType` into `target`, a constructed value of that type.
    [[nodiscard]] bool convertTo(int targetType, void *target) const;

    // Equality: invalid equals invalid; numbers compare by value across numeric types; values of
    // one type use the type's equality; otherwise one side is converted to the other's type.
    bool cmp(const VVariant &other) const;
    bool operator==(const VVariant &other) const { return cmp(other); }
    bool operator!=(const VVariant &other) const { return !cmp(other); }

    bool toBool() const;
    int toInt(bool *ok = nullptr) const;
    unsigned int toUInt(bool *ok = nullptr) const;
    long long toLongLong(bool *ok = nullptr) const;
    unsigned long long toULongLong(bool *ok = nullptr) const;
    double toDouble(bool *ok = nullptr) const;
    float toFloat(bool *ok = nullptr) const;
    VChar toChar() const;
    VString toString() const;
    VByteArray toByteArray() const;
    VStringList toStringList() const;
    VVariantList toList() const;
    VVariantMap toMap() const;
    VDate toDate() const;
    VTime toTime() const;
    VDateTime toDateTime() const;
    VRegExp toRegExp() const;

    static const char *typeToName(int typeId) { return VMetaType::typeName(typeId); }
    static int nameToType(const char *name) { return VMetaType::type(name); }

    template <typename T> static VVariant fromValue(const T &value)
    {
        if constexpr (std::is_same<T, VVariant>::value)
            return VVariant(VMetaType::VVariant, &value);
        else
            return VVariant(vMetaTypeId<T>(), &value);
    }

    template <typename T> void setValue(const T &value) { *this = fromValue(value); }

    // The payload as T: itself when the type matches, its conversion when one exists, else T().
    template <typename T> T value() const
    {
        if constexpr (std::is_same<T, VVariant>::value) {
            return *this;
        } else {
            const int target = vMetaTypeId<T>();
            if (m_type == target && target != 0)
                return *static_cast<const T *>(constData());
            // A value that does not convert gives the type's default.
            T result{};
            if (target != 0)
                (void)convertTo(target, &result);
            return result;
        }
    }

    template <typename T> bool canConvert() const { return canConvert(vMetaTypeId<T>()); }

private:
    void *storage();
    const void *storageConst() const;
    void construct(int typeId, const void *copy);
    void destroyPayload();

    int m_type = 0;
    bool m_onHeap = false;
    union {
        long long m_integer;
        double m_double;
        void *m_pointer;
        unsigned char m_bytes[sizeof(long long) > sizeof(void *) ? sizeof(long long) : sizeof(void *)];
    } m_inline;
};

template <typename T> inline T vvariant_cast(const VVariant &variant)
{
    return variant.template value<T>();
}

#endif // VVARIANT_H
