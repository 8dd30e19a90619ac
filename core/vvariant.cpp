/*
 * Holds one value together with its type id, and converts and compares such values. construct()
 * places the payload in the inline storage or on the heap and destroyPayload() ends it; type id 0
 * means that there is no value, and the flag m_onHeap tells which storage is in use. convertTo()
 * carries the conversion rules: registered converters come first, then numbers pass through the
 * exact Number form, and text, lists and dates follow rules of their own. canConvert(), convert(),
 * the number readers with an ok flag and the mixed-type part of cmp() are built on it.
 */
#include "vvariant.h"

#include "vdate.h"
#include "vdatetime.h"
#include "vregexp.h"
#include "vtime.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// A number read from any numeric payload, kept exactly: integers as signed or unsigned 64-bit,
// floating point as double.
struct Number {
    // Names the one value field below that counts; the others stay 0. None means that no number
    // could be read, and both writeNumber() and numbersEqual() refuse it.
    enum Kind { None, Signed, Unsigned, Floating } kind = None;
    long long signedValue = 0;
    unsigned long long unsignedValue = 0;
    double floatingValue = 0;
};

// Type flags are asked for only from VMetaType::User upwards, so a built-in id is answered without
// a lookup.
bool isEnumeration(int type)
{
    return type >= VMetaType::User && (VMetaType::typeFlags(type) & VMetaType::IsEnumeration);
}

// The range test relies on the ids from Bool to Double being contiguous and holding nothing but
// number types. VChar lies outside that range and is named separately; it counts as a number
// through its code unit.
bool isNumeric(int type)
{
    return (type >= VMetaType::Bool && type <= VMetaType::Double) || type == VMetaType::VChar ||
           isEnumeration(type);
}

bool isText(int type)
{
    return type == VMetaType::VString || type == VMetaType::VByteArray;
}

bool isPointerType(int type)
{
    if (type == VMetaType::VoidStar || type == VMetaType::VObjectStar)
        return true;
    return type >= VMetaType::User && (VMetaType::typeFlags(type) & VMetaType::IsPointer);
}

Number makeSigned(long long value)
{
    Number n;
    n.kind = Number::Signed;
    n.signedValue = value;
    return n;
}

Number makeUnsigned(unsigned long long value)
{
    Number n;
    n.kind = Number::Unsigned;
    n.unsignedValue = value;
    return n;
}

Number makeFloating(double value)
{
    Number n;
    n.kind = Number::Floating;
    n.floatingValue = value;
    return n;
}

// The caller must pass data that points to a value of exactly this type, since each case reads it
// through a cast. A type that is not numeric gives a Number of kind None.
Number readNumber(int type, const void *data)
{
    switch (type) {
    case VMetaType::Bool:
        // A bool becomes the signed number 1 or 0, which is why numberToText() can look at
        // signedValue alone for this type.
        return makeSigned(*static_cast<const bool *>(data) ? 1 : 0);
    case VMetaType::Int:
        return makeSigned(*static_cast<const int *>(data));
    case VMetaType::UInt:
        return makeUnsigned(*static_cast<const unsigned int *>(data));
    case VMetaType::Long:
        return makeSigned(*static_cast<const long *>(data));
    case VMetaType::ULong:
        return makeUnsigned(*static_cast<const unsigned long *>(data));
    case VMetaType::LongLong:
        return makeSigned(*static_cast<const long long *>(data));
    case VMetaType::ULongLong:
        return makeUnsigned(*static_cast<const unsigned long long *>(data));
    case VMetaType::Short:
        return makeSigned(*static_cast<const short *>(data));
    case VMetaType::UShort:
        return makeUnsigned(*static_cast<const unsigned short *>(data));
    case VMetaType::Char:
        return makeSigned(*static_cast<const char *>(data));
    case VMetaType::SChar:
        return makeSigned(*static_cast<const signed char *>(data));
    case VMetaType::UChar:
        return makeUnsigned(*static_cast<const unsigned char *>(data));
    case VMetaType::Float:
        return makeFloating(*static_cast<const float *>(data));
    case VMetaType::Double:
        return makeFloating(*static_cast<const double *>(data));
    case VMetaType::VChar:
        return makeUnsigned(static_cast<const VChar *>(data)->unicode());
    default:
        break;
    }
    if (isEnumeration(type)) {
        // The enumeration's own C++ type is not known here, so its bytes are read as a signed
        // integer of the same size. integerShape() and storeInteger() treat enumerations as signed
        // too, so a value read here is written back with the same bytes.
        switch (VMetaType::sizeOf(type)) {
        case 1:
            return makeSigned(*static_cast<const int8_t *>(data));
        case 2:
            return makeSigned(*static_cast<const int16_t *>(data));
        case 4:
            return makeSigned(*static_cast<const int32_t *>(data));
        case 8:
            return makeSigned(*static_cast<const int64_t *>(data));
        default:
            break;
        }
    }
    return Number();
}

// The width in bits and signedness of an integer target; false for non-integer targets.
bool integerShape(int type, int *bits, bool *isSigned)
{
    switch (type) {
    case VMetaType::Int:
        *bits = 32;
        *isSigned = true;
        return true;
    case VMetaType::UInt:
        *bits = 32;
        *isSigned = false;
        return true;
    case VMetaType::Long:
        *bits = int(sizeof(long) * 8);
        *isSigned = true;
        return true;
    case VMetaType::ULong:
        *bits = int(sizeof(unsigned long) * 8);
        *isSigned = false;
        return true;
    case VMetaType::LongLong:
        *bits = 64;
        *isSigned = true;
        return true;
    case VMetaType::ULongLong:
        *bits = 64;
        *isSigned = false;
        return true;
    case VMetaType::Short:
        *bits = 16;
        *isSigned = true;
        return true;
    case VMetaType::UShort:
        *bits = 16;
        *isSigned = false;
        return true;
    // Whether plain char is signed depends on the platform, so its range is either -128..127 or
    // 0..255. storeInteger() receives the same flag and picks the matching value.
    case VMetaType::Char:
        *bits = 8;
        *isSigned = std::numeric_limits<char>::is_signed;
        return true;
    case VMetaType::SChar:
        *bits = 8;
        *isSigned = true;
        return true;
    case VMetaType::UChar:
        *bits = 8;
        *isSigned = false;
        return true;
    case VMetaType::VChar:
        *bits = 16;
        *isSigned = false;
        return true;
    default:
        break;
    }
    if (isEnumeration(type)) {
        const int size = VMetaType::sizeOf(type);
        if (size == 1 || size == 2 || size == 4 || size == 8) {
            *bits = size * 8;
            *isSigned = true;
            return true;
        }
    }
    return false;
}

// Both forms of the number are passed in, and each case takes the one that fits the signedness of
// its type. writeNumber() has checked the range beforehand, so the narrowing casts lose nothing;
// this function makes no check of its own.
void storeInteger(int type, int bits, bool isSigned, long long signedValue, unsigned long long unsignedValue,
                  void *target)
{
    switch (type) {
    case VMetaType::Int:
        *static_cast<int *>(target) = int(signedValue);
        return;
    case VMetaType::UInt:
        *static_cast<unsigned int *>(target) = (unsigned int)(unsignedValue);
        return;
    case VMetaType::Long:
        *static_cast<long *>(target) = long(signedValue);
        return;
    case VMetaType::ULong:
        *static_cast<unsigned long *>(target) = (unsigned long)(unsignedValue);
        return;
    case VMetaType::LongLong:
        *static_cast<long long *>(target) = signedValue;
        return;
    case VMetaType::ULongLong:
        *static_cast<unsigned long long *>(target) = unsignedValue;
        return;
    case VMetaType::Short:
        *static_cast<short *>(target) = short(signedValue);
        return;
    case VMetaType::UShort:
        *static_cast<unsigned short *>(target) = (unsigned short)(unsignedValue);
        return;
    case VMetaType::Char:
        *static_cast<char *>(target) = char(isSigned ? signedValue : (long long)unsignedValue);
        return;
    case VMetaType::SChar:
        *static_cast<signed char *>(target) = (signed char)(signedValue);
        return;
    case VMetaType::UChar:
        *static_cast<unsigned char *>(target) = (unsigned char)(unsignedValue);
        return;
    case VMetaType::VChar:
        *static_cast<VChar *>(target) = VChar(ushort(unsignedValue));
        return;
    default:
        break;
    }
    // Only enumerations get this far, because integerShape() accepts no other type without a case
    // above. They are written as a signed integer of their width, the counterpart of the reading
    // in readNumber().
    switch (bits) {
    case 8:
        *static_cast<int8_t *>(target) = int8_t(signedValue);
        return;
    case 16:
        *static_cast<int16_t *>(target) = int16_t(signedValue);
        return;
    case 32:
        *static_cast<int32_t *>(target) = int32_t(signedValue);
        return;
    case 64:
        *static_cast<int64_t *>(target) = int64_t(signedValue);
        return;
    default:
        return;
    }
}

// Stores n as the given type and returns false when it does not fit, in which case target is left
// as it was. Targets are handled in three groups: bool takes any number, the floating types take
// any number with possible rounding, and integers are range checked. Target must already point to
// a value of that type.
bool writeNumber(const Number &n, int type, void *target)
{
    if (n.kind == Number::None)
        return false;
    if (type == VMetaType::Bool) {
        bool value = false;
        switch (n.kind) {
        case Number::Signed:
            value = n.signedValue != 0;
            break;
        case Number::Unsigned:
            value = n.unsignedValue != 0;
            break;
        case Number::Floating:
            // The value is tested without rounding, so 0.2 gives true although it would give 0 as
            // an int. NaN compares unequal to 0 and needs its own test to give false.
            value = n.floatingValue != 0 && !std::isnan(n.floatingValue);
            break;
        case Number::None:
            break;
        }
        *static_cast<bool *>(target) = value;
        return true;
    }
    if (type == VMetaType::Double || type == VMetaType::Float) {
        double value = 0;
        switch (n.kind) {
        case Number::Signed:
            // Large integers may be rounded here: a double has 53 significant bits, so
            // 9007199254740993 becomes 9007199254740992. The conversion still counts as a success.
            value = double(n.signedValue);
            break;
        case Number::Unsigned:
            value = double(n.unsignedValue);
            break;
        case Number::Floating:
            value = n.floatingValue;
            break;
        case Number::None:
            break;
        }
        if (type == VMetaType::Double)
            *static_cast<double *>(target) = value;
        else
            *static_cast<float *>(target) = float(value);
        return true;
    }
    int bits = 0;
    bool isSigned = false;
    if (!integerShape(type, &bits, &isSigned))
        return false;
    // Bring the value to an exact (negative?, magnitude) form, then check the target's range.
    bool negative = false;
    unsigned long long magnitude = 0;
    switch (n.kind) {
    case Number::Signed:
        negative = n.signedValue < 0;
        // The negation is done in unsigned arithmetic because the lowest long long has no positive
        // counterpart; negating it as a signed value would overflow. Here it gives the magnitude
        // 2^63.
        magnitude =
            negative ? 0ull - (unsigned long long)(n.signedValue) : (unsigned long long)(n.signedValue);
        break;
    case Number::Unsigned:
        magnitude = n.unsignedValue;
        break;
    case Number::Floating: {
        if (std::isnan(n.floatingValue))
            return false;
        // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The range is checked
        // after rounding: 255.4 fits an unsigned char as 255, but 255.5 becomes 256 and is
        // refused.
        const double rounded = std::round(n.floatingValue);
        // The cast below is undefined for values of 2^64 and more, so they have to be turned away
        // first. Infinity is caught by this test as well.
        if (std::fabs(rounded) >= std::ldexp(1.0, 64))
            return false;
        negative = rounded < 0;
        magnitude = (unsigned long long)(std::fabs(rounded));
        if (magnitude == 0)
            negative = false;
        break;
    }
    case Number::None:
        return false;
    }
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for the full width.
    const unsigned long long unsignedLimit = bits == 64 ? ~0ull : (1ull << bits) - 1;
    const unsigned long long positiveLimit = isSigned ? (unsignedLimit >> 1) : unsignedLimit;
    // A signed type reaches one further below zero than above it. For 8 bits unsignedLimit is 255,
    // so a signed target takes magnitudes up to 127, or up to 128 when negative. For an unsigned
    // target the limit is 0, which refuses every negative number.
    const unsigned long long negativeLimit = isSigned ? positiveLimit + 1 : 0;
    if (negative ? magnitude > negativeLimit : magnitude > positiveLimit)
        return false;
    // Subtracting from 0 wraps to the bit pattern of the negative number: magnitude 128 becomes
    // -128. A magnitude above the long long range passes the checks only for an unsigned 64-bit
    // target, and that one is stored from magnitude instead.
    const long long signedValue = negative ? (long long)(0ull - magnitude) : (long long)(magnitude);
    storeInteger(type, bits, isSigned, signedValue, magnitude, target);
    return true;
}

VString numberToText(int type, const Number &n)
{
    if (type == VMetaType::Bool)
        return VString::fromLatin1(n.signedValue ? "true" : "false");
    switch (n.kind) {
    case Number::Signed:
        return VString::number((long long)n.signedValue);
    case Number::Unsigned:
        return VString::number((unsigned long long)n.unsignedValue);
    case Number::Floating: {
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // value. That takes far fewer than 64 characters, so the result needs no error check.
        char buffer[64];
        std::to_chars_result result;
        // The value has to go back to float first, so that the shortest text is chosen for float
        // precision. 0.1f gives "0.1" this way; as a double it would give "0.10000000149011612".
        if (type == VMetaType::Float)
            result = std::to_chars(buffer, buffer + sizeof buffer, float(n.floatingValue));
        else
            result = std::to_chars(buffer, buffer + sizeof buffer, n.floatingValue);
        return VString::fromLatin1(buffer, int(result.ptr - buffer));
    }
    case Number::None:
        break;
    }
    return VString();
}

// Parses text as the given numeric type, with separate rules for bool and VChar. The other types
// share writeNumber(), so text meets the same rounding and range checks as a number does.
bool textToNumber(const VString &text, int type, void *target)
{
    if (type == VMetaType::Bool) {
        // Every text has a truth value, so this conversion cannot fail. Blank text, "0" and
        // "false" in any letter case are false and all else is true, so " FALSE " gives false
        // while "no" and "0.0" give true.
        const VString trimmed = text.trimmed();
        *static_cast<bool *>(target) =
            !(trimmed.isEmpty() || trimmed == VString::fromLatin1("0") ||
              trimmed.compare(VString::fromLatin1("false"), V::CaseInsensitive) == 0);
        return true;
    }
    if (type == VMetaType::VChar) {
        // The text stands for the character itself and not for a code, and it is not trimmed: "7"
        // gives the character 7, " " gives a space, and "65" is refused.
        if (text.size() != 1)
            return false;
        *static_cast<VChar *>(target) = text.at(0);
        return true;
    }
    bool ok = false;
    if (type != VMetaType::Double && type != VMetaType::Float) {
        // Integers are parsed as integers before double is tried, because a double would lose
        // digits above 2^53. Once a parse succeeds its range check is final: "300" for an unsigned
        // char is read as 300 and refused, without a further attempt.
        const long long asSigned = text.trimmed().toLongLong(&ok);
        if (ok)
            return writeNumber(makeSigned(asSigned), type, target);
        // This reaches the values above the long long range, such as "18446744073709551615".
        const unsigned long long asUnsigned = text.trimmed().toULongLong(&ok);
        if (ok)
            return writeNumber(makeUnsigned(asUnsigned), type, target);
    }
    // For an integer target this is the last attempt, which lets "2.6" give 3 and "1e3" give 1000.
    const double asDouble = text.trimmed().toDouble(&ok);
    if (!ok)
        return false;
    return writeNumber(makeFloating(asDouble), type, target);
}

// Target must already hold a constructed T, since the value is assigned to it and not constructed
// in place.
template <typename T> bool assign(void *target, const T &value)
{
    *static_cast<T *>(target) = value;
    return true;
}

// Writes to out only when it returns true.
bool convertToString(int type, const void *data, VString *out)
{
    if (isNumeric(type)) {
        // A VChar becomes a string of that one character. numberToText() would give the digits of
        // its code, "65" for "A".
        if (type == VMetaType::VChar) {
            *out = VString(*static_cast<const VChar *>(data));
            return true;
        }
        *out = numberToText(type, readNumber(type, data));
        return true;
    }
    switch (type) {
    case VMetaType::VByteArray:
        *out = VString::fromUtf8(*static_cast<const VByteArray *>(data));
        return true;
    case VMetaType::VStringList: {
        const VStringList &list = *static_cast<const VStringList *>(data);
        // Only a list of exactly one item has an unambiguous text; an empty or longer list is
        // refused and not joined.
        if (list.size() != 1)
            return false;
        *out = list.at(0);
        return true;
    }
    case VMetaType::VDate:
        *out = static_cast<const VDate *>(data)->toString();
        return true;
    case VMetaType::VTime:
        *out = static_cast<const VTime *>(data)->toString();
        return true;
    case VMetaType::VDateTime:
        *out = static_cast<const VDateTime *>(data)->toString();
        return true;
    default:
        return false;
    }
}

} // namespace

VVariant::VVariant() noexcept
{
    m_inline.m_integer = 0;
}

VVariant::VVariant(int typeId, const void *copy)
{
    // The storage is cleared before construct() runs because that may return early, leaving an
    // invalid variant that still has defined contents.
    m_inline.m_integer = 0;
    construct(typeId, copy);
}

// VString and VByteArray are one pointer to shared data, so they may live inline and be moved
// bitwise like the trivially copyable types.
static_assert(sizeof(VString) <= sizeof(long long) && sizeof(VByteArray) <= sizeof(long long),
              "the text types fit the inline storage");

// Tells whether values of this type live inside the variant. The move constructor and swap() copy
// the storage bitwise, so a type may be accepted here only if it survives that. Among user types
// these are movable pointers and enumerations no larger than a long long; a small struct goes to
// the heap even if it would fit.
static bool inlineStorable(int type)
{
    if ((type >= VMetaType::Bool && type <= VMetaType::VoidStar) || type == VMetaType::VObjectStar ||
        type == VMetaType::VString || type == VMetaType::VByteArray)
        return true;
    if (type >= VMetaType::User) {
        const VMetaType::TypeFlags flags = VMetaType::typeFlags(type);
        return (flags & (VMetaType::IsPointer | VMetaType::IsEnumeration)) &&
               (flags & VMetaType::MovableType) && VMetaType::sizeOf(type) <= int(sizeof(long long));
    }
    return false;
}

// The size of a built-in type whose values are plain bytes, 0 for every other type: such values
// are made, copied and ended without asking the type registry.
static size_t plainBuiltinSize(int type)
{
    switch (type) {
    case VMetaType::Bool:
        return sizeof(bool);
    case VMetaType::Int:
    case VMetaType::UInt:
        return sizeof(int);
    case VMetaType::Long:
    case VMetaType::ULong:
        return sizeof(long);
    case VMetaType::LongLong:
    case VMetaType::ULongLong:
        return sizeof(long long);
    case VMetaType::Short:
    case VMetaType::UShort:
        return sizeof(short);
    case VMetaType::Char:
    case VMetaType::SChar:
    case VMetaType::UChar:
        return 1;
    case VMetaType::Float:
        return sizeof(float);
    case VMetaType::Double:
        return sizeof(double);
    case VMetaType::VoidStar:
    case VMetaType::VObjectStar:
        return sizeof(void *);
    default:
        return 0;
    }
}

// Makes the payload from copy, or a default value when copy is null. It does not end an earlier
// payload, so it may run only on a variant that has none, as in the constructors. For an unknown
// type or a failed creation the variant stays invalid.
void VVariant::construct(int typeId, const void *copy)
{
    m_type = 0;
    m_onHeap = false;
    // A size other than 0 marks a plain type. Clearing the whole storage first gives such a type
    // the value 0 when there is nothing to copy.
    if (size_t size = plainBuiltinSize(typeId)) {
        m_inline.m_integer = 0;
        if (copy)
            std::memcpy(&m_inline, copy, size);
        m_type = typeId;
        return;
    }
    if (typeId <= VMetaType::Void || !VMetaType::isRegistered(typeId))
        return;
    if (inlineStorable(typeId)) {
        m_inline.m_integer = 0;
        if (!VMetaType::construct(typeId, &m_inline, copy))
            return;
    } else {
        void *value = VMetaType::create(typeId, copy);
        if (!value)
            return;
        m_inline.m_pointer = value;
        m_onHeap = true;
    }
    // The type is recorded last, so that each early return above leaves type 0 and
    // destroyPayload() never ends a value that was not made.
    m_type = typeId;
}

// Ends the payload in the way that matches how construct() made it, then resets the variant to
// invalid. A second call therefore finds type 0 and does nothing.
void VVariant::destroyPayload()
{
    if (m_type == 0)
        return;
    // Plain values have no destructor to run, so clearing the fields is enough. This includes
    // VObject pointers: the variant drops the pointer and leaves the object alone.
    if (!m_onHeap && plainBuiltinSize(m_type)) {
        m_type = 0;
        m_inline.m_integer = 0;
        return;
    }
    if (m_onHeap)
        VMetaType::destroy(m_type, m_inline.m_pointer);
    else
        VMetaType::destruct(m_type, &m_inline);
    m_type = 0;
    m_onHeap = false;
    m_inline.m_integer = 0;
}

VVariant::VVariant(const VVariant &other)
{
    m_inline.m_integer = 0;
    if (other.m_type)
        construct(other.m_type, other.constData());
}

VVariant::VVariant(VVariant &&other) noexcept
{
    // Inline payloads are trivially copyable, heap payloads move by their pointer.
    m_type = other.m_type;
    m_onHeap = other.m_onHeap;
    m_inline = other.m_inline;
    // The source must give up its payload, or both destructors would end the same value. It is
    // left as an invalid variant that can be assigned to again.
    other.m_type = 0;
    other.m_onHeap = false;
    other.m_inline.m_integer = 0;
}

VVariant::~VVariant()
{
    destroyPayload();
}

VVariant &VVariant::operator=(const VVariant &other)
{
    if (this != &other) {
        // The copy is made before the old payload ends, because other may live inside that
        // payload, as when a variant holding a list is assigned one of the list's own elements.
        // After the swap the old payload is destroyed together with copy.
        VVariant copy(other);
        swap(copy);
    }
    return *this;
}

VVariant &VVariant::operator=(VVariant &&other) noexcept
{
    if (this != &other) {
        // The value is taken out of other first, which also works when other is an element inside
        // this variant's payload. The old payload ends with moved at the end of the block.
        VVariant moved(std::move(other));
        swap(moved);
    }
    return *this;
}

void VVariant::swap(VVariant &other) noexcept
{
    // Exchanging the three fields moves payloads of either kind without running their
    // constructors, so nothing here can fail.
    std::swap(m_type, other.m_type);
    std::swap(m_onHeap, other.m_onHeap);
    std::swap(m_inline, other.m_inline);
}

void VVariant::clear()
{
    destroyPayload();
}

VVariant::VVariant(bool value) : VVariant(VMetaType::Bool, &value) {}
VVariant::VVariant(int value) : VVariant(VMetaType::Int, &value) {}
VVariant::VVariant(unsigned int value) : VVariant(VMetaType::UInt, &value) {}
VVariant::VVariant(long value) : VVariant(VMetaType::Long, &value) {}
VVariant::VVariant(unsigned long value) : VVariant(VMetaType::ULong, &value) {}
VVariant::VVariant(long long value) : VVariant(VMetaType::LongLong, &value) {}
VVariant::VVariant(unsigned long long value) : VVariant(VMetaType::ULongLong, &value) {}
VVariant::VVariant(float value) : VVariant(VMetaType::Float, &value) {}
VVariant::VVariant(double value) : VVariant(VMetaType::Double, &value) {}
VVariant::VVariant(VChar value) : VVariant(VMetaType::VChar, &value) {}
VVariant::VVariant(const VString &value) : VVariant(VMetaType::VString, &value) {}
VVariant::VVariant(const VByteArray &value) : VVariant(VMetaType::VByteArray, &value) {}
VVariant::VVariant(const VStringList &value) : VVariant(VMetaType::VStringList, &value) {}
VVariant::VVariant(const VVariantList &value) : VVariant(VMetaType::VVariantList, &value) {}
VVariant::VVariant(const VVariantMap &value) : VVariant(VMetaType::VVariantMap, &value) {}
VVariant::VVariant(const VDate &value) : VVariant(VMetaType::VDate, &value) {}
VVariant::VVariant(const VTime &value) : VVariant(VMetaType::VTime, &value) {}
VVariant::VVariant(const VDateTime &value) : VVariant(VMetaType::VDateTime, &value) {}
VVariant::VVariant(const VRegExp &value) : VVariant(VMetaType::VRegExp, &value) {}
// The payload is the pointer itself, hence the address of the parameter. The object is not copied
// and must outlive the uses of the pointer.
VVariant::VVariant(VObject *value) : VVariant(VMetaType::VObjectStar, &value) {}

VVariant::VVariant(const char *utf8)
{
    m_inline.m_integer = 0;
    // A null pointer still makes a variant of type VString, holding a default-constructed string,
    // and not an invalid variant.
    const VString text = utf8 ? VString::fromUtf8(utf8) : VString();
    construct(VMetaType::VString, &text);
}

const void *VVariant::constData() const
{
    if (m_type == 0)
        return nullptr;
    // An inline payload lies within the variant itself, so the returned address is valid only
    // until the variant is moved from, swapped, reassigned or destroyed.
    return m_onHeap ? m_inline.m_pointer : static_cast<const void *>(&m_inline);
}

void *VVariant::data()
{
    if (m_type == 0)
        return nullptr;
    return m_onHeap ? m_inline.m_pointer : static_cast<void *>(&m_inline);
}

const char *VVariant::typeName() const
{
    return m_type ? VMetaType::typeName(m_type) : nullptr;
}

// An invalid variant is null, and a valid one is null when it holds a null string, byte array or
// pointer. Other types are never null, so the number 0 gives false.
bool VVariant::isNull() const
{
    switch (m_type) {
    case 0:
        return true;
    case VMetaType::VString:
        return static_cast<const VString *>(constData())->isNull();
    case VMetaType::VByteArray:
        return static_cast<const VByteArray *>(constData())->isNull();
    default:
        break;
    }
    if (isPointerType(m_type))
        return *static_cast<void *const *>(constData()) == nullptr;
    return false;
}

// Writes this value as targetType into target, which must hold a constructed value of that type.
// The rules are tried in a fixed order: same type, wrapping into or unwrapping a VVariant,
// registered converters, numbers, and then the rules for each target.
bool VVariant::convertTo(int targetType, void *target) const
{
    if (m_type == 0 || targetType <= VMetaType::Void || !target)
        return false;
    const void *source = constData();
    if (targetType == m_type) {
        // `target` holds a constructed value: replace it by a copy of ours.
        VMetaType::destruct(targetType, target);
        VMetaType::construct(targetType, target, source);
        return true;
    }
    if (targetType == VMetaType::VVariant)
        return assign(target, *this);
    if (m_type == VMetaType::VVariant)
        return static_cast<const VVariant *>(source)->convertTo(targetType, target);
    // Registered converters come before the built-in rules and can therefore override them. When
    // none succeeds, the rules below still get their turn.
    if (VMetaType::convertRegistered(m_type, source, targetType, target))
        return true;

    if (isNumeric(m_type) && isNumeric(targetType))
        return writeNumber(readNumber(m_type, source), targetType, target);
    if (isText(m_type) && isNumeric(targetType)) {
        const VString text = m_type == VMetaType::VString
                                 ? *static_cast<const VString *>(source)
                                 : VString::fromUtf8(*static_cast<const VByteArray *>(source));
        return textToNumber(text, targetType, target);
    }

    switch (targetType) {
    case VMetaType::VString: {
        VString text;
        if (!convertToString(m_type, source, &text))
            return false;
        return assign(target, text);
    }
    case VMetaType::VByteArray: {
        VString text;
        if (!convertToString(m_type, source, &text))
            return false;
        return assign(target, text.toUtf8());
    }
    case VMetaType::VStringList:
        if (m_type == VMetaType::VString) {
            VStringList list;
            list.append(*static_cast<const VString *>(source));
            return assign(target, list);
        }
        if (m_type == VMetaType::VVariantList) {
            VStringList list;
            // The conversion is all or nothing: one element without a text form, such as an
            // invalid variant, fails the whole list. Building a local list first keeps target
            // unchanged in that case.
            for (const VVariant &element : *static_cast<const VVariantList *>(source)) {
                VString text;
                if (!element.convertTo(VMetaType::VString, &text))
                    return false;
                list.append(text);
            }
            return assign(target, list);
        }
        return false;
    case VMetaType::VVariantList:
        if (m_type == VMetaType::VStringList) {
            VVariantList list;
            for (const VString &element : *static_cast<const VStringList *>(source))
                list.append(VVariant(element));
            return assign(target, list);
        }
        return false;
    case VMetaType::VDate:
        if (m_type == VMetaType::VDateTime)
            return assign(target, static_cast<const VDateTime *>(source)->date());
        if (m_type == VMetaType::VString) {
            const VDate date = VDate::fromString(*static_cast<const VString *>(source));
            // Text that does not parse gives an invalid date, which is reported as a failure and
            // not stored. Times and date-times from text are handled alike.
            return date.isValid() && assign(target, date);
        }
        return false;
    case VMetaType::VTime:
        if (m_type == VMetaType::VDateTime)
            return assign(target, static_cast<const VDateTime *>(source)->time());
        if (m_type == VMetaType::VString) {
            const VTime time = VTime::fromString(*static_cast<const VString *>(source));
            return time.isValid() && assign(target, time);
        }
        return false;
    case VMetaType::VDateTime:
        if (m_type == VMetaType::VDate)
            return assign(target, VDateTime(*static_cast<const VDate *>(source)));
        if (m_type == VMetaType::VString) {
            const VDateTime dateTime = VDateTime::fromString(*static_cast<const VString *>(source));
            return dateTime.isValid() && assign(target, dateTime);
        }
        return false;
    case VMetaType::VObjectStar:
        // A pointer type flagged as pointing to a VObject but registered without its converter:
        // such types are single-inheritance subclasses, whose pointers are VObject pointers.
        if (VMetaType::typeFlags(m_type) & VMetaType::PointerToVObject)
            return assign(target, *static_cast<VObject *const *>(source));
        return false;
    default:
        return false;
    }
}

bool VVariant::canConvert(int targetType) const
{
    if (m_type == 0 || targetType <= VMetaType::Void || !VMetaType::isRegistered(targetType))
        return false;
    if (targetType == m_type || targetType == VMetaType::VVariant)
        return true;
    // The conversion is tried on a temporary value, so the answer depends on the value held and
    // not just on the types: for Int, a variant with "12" gives true and one with "abc" gives
    // false. It costs as much as the conversion itself.
    VVariant trial(targetType, nullptr);
    return trial.isValid() && convertTo(targetType, trial.data());
}

bool VVariant::convert(int targetType)
{
    if (targetType == m_type && m_type != 0)
        return true;
    // The result is built in a separate variant and swapped in only on success, so a failed
    // conversion leaves this one with its old type and value.
    VVariant converted(targetType, nullptr);
    if (!converted.isValid() || !convertTo(targetType, converted.data()))
        return false;
    swap(converted);
    return true;
}

namespace {

bool numbersEqual(const Number &a, const Number &b)
{
    if (a.kind == Number::None || b.kind == Number::None)
        return false;
    // Once either side is floating both are compared as doubles, so the int 2 equals 2.0, and NaN
    // equals nothing.
    if (a.kind == Number::Floating || b.kind == Number::Floating) {
        auto asDouble = [](const Number &n) {
            return n.kind == Number::Floating ? n.floatingValue
                   : n.kind == Number::Signed ? double(n.signedValue)
                                              : double(n.unsignedValue);
        };
        return asDouble(a) == asDouble(b);
    }
    if (a.kind == b.kind)
        return a.kind == Number::Signed ? a.signedValue == b.signedValue : a.unsignedValue == b.unsignedValue;
    const Number &signedSide = a.kind == Number::Signed ? a : b;
    const Number &unsignedSide = a.kind == Number::Signed ? b : a;
    // The sign has to be tested before the cast: -1 turned into unsigned long long is
    // 18446744073709551615 and would equal that unsigned value.
    return signedSide.signedValue >= 0 &&
           (unsigned long long)(signedSide.signedValue) == unsignedSide.unsignedValue;
}

} // namespace

// Compares by value across types, narrowing down case by case: invalid variants, nested variants,
// two numbers, equal types, text against a number, and last a conversion of one side to the
// other's type.
bool VVariant::cmp(const VVariant &other) const
{
    // Two invalid variants are equal, and an invalid one differs from every valid one.
    if (m_type == 0 || other.m_type == 0)
        return m_type == other.m_type;
    if (m_type == VMetaType::VVariant)
        return static_cast<const VVariant *>(constData())->cmp(other);
    if (other.m_type == VMetaType::VVariant)
        return cmp(*static_cast<const VVariant *>(other.constData()));
    // This comes before the test for equal types so that numbers of different types meet by value:
    // an int 5 equals an unsigned 5.
    if (isNumeric(m_type) && isNumeric(other.m_type))
        return numbersEqual(readNumber(m_type, constData()), readNumber(other.m_type, other.constData()));
    if (m_type == other.m_type)
        return VMetaType::equals(m_type, constData(), other.constData());
    // Text against a number compares as numbers, whichever side the text is on.
    if (isNumeric(m_type) != isNumeric(other.m_type) && (isText(m_type) || isText(other.m_type))) {
        const VVariant &number = isNumeric(m_type) ? *this : other;
        const VVariant &text = isNumeric(m_type) ? other : *this;
        // Reading the text as a double accepts every spelling of the number, so both "12" and
        // "12.0" equal the int 12. Text that is not a number makes the two unequal.
        double value = 0;
        if (!text.convertTo(VMetaType::Double, &value))
            return false;
        return numbersEqual(readNumber(number.m_type, number.constData()), makeFloating(value));
    }
    // Other is converted to this type first, and the opposite direction is tried only if that
    // fails. With "x" against the list "x", "y", the list has no single text, so "x" becomes a
    // one-item list, which then differs. The work is done on a copy, so neither operand changes.
    VVariant converted = other;
    if (converted.convert(m_type))
        return VMetaType::equals(m_type, constData(), converted.constData());
    converted = *this;
    if (converted.convert(other.m_type))
        return VMetaType::equals(other.m_type, converted.constData(), other.constData());
    return false;
}

bool VVariant::toBool() const
{
    return value<bool>();
}

namespace {

// Shared by the number readers below. A failed conversion returns zero and sets ok to false, so
// only ok tells a real 0 from a failure; ok may be null. For toInt(), 2.6 gives 3, while
// 3000000000 does not fit and gives 0 with ok false.
template <typename T> T convertedNumber(const VVariant &variant, bool *ok)
{
    T result{};
    const bool converted = variant.convertTo(vMetaTypeId<T>(), &result);
    if (ok)
        *ok = converted;
    // The result is returned only after a success, so whatever a failing converter may have
    // written to it does not reach the caller.
    return converted ? result : T{};
}

} // namespace

int VVariant::toInt(bool *ok) const
{
    return convertedNumber<int>(*this, ok);
}

unsigned int VVariant::toUInt(bool *ok) const
{
    return convertedNumber<unsigned int>(*this, ok);
}

long long VVariant::toLongLong(bool *ok) const
{
    return convertedNumber<long long>(*this, ok);
}

unsigned long long VVariant::toULongLong(bool *ok) const
{
    return convertedNumber<unsigned long long>(*this, ok);
}

double VVariant::toDouble(bool *ok) const
{
    return convertedNumber<double>(*this, ok);
}

float VVariant::toFloat(bool *ok) const
{
    return convertedNumber<float>(*this, ok);
}

// Like the readers that follow, this one has no ok flag; a caller who must detect a failed
// conversion can use convertTo() and check what it returns.
VChar VVariant::toChar() const
{
    return value<VChar>();
}

VString VVariant::toString() const
{
    return value<VString>();
}

VByteArray VVariant::toByteArray() const
{
    return value<VByteArray>();
}

VStringList VVariant::toStringList() const
{
    return value<VStringList>();
}

VVariantList VVariant::toList() const
{
    return value<VVariantList>();
}

VVariantMap VVariant::toMap() const
{
    return value<VVariantMap>();
}

VDate VVariant::toDate() const
{
    return value<VDate>();
}

VTime VVariant::toTime() const
{
    return value<VTime>();
}

VDateTime VVariant::toDateTime() const
{
    return value<VDateTime>();
}

VRegExp VVariant::toRegExp() const
{
    return value<VRegExp>();
}
