// Arbitrary bytes through the text operations that take untrusted input: decoding, formatting
// with markers, splitting, case mapping, number parsing. Nothing may crash, and the round trips
// that must hold do hold.

#include <vbytearray.h>
#include <vstring.h>
#include <vstringlist.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data);
    int length = int(size);

    VString decoded = VString::fromUtf8(bytes, length);
    // Decoding the encoding of any string gives back the string, lone surrogates aside (the
    // decoder never produces them).
    if (VString::fromUtf8(decoded.toUtf8()) != decoded)
        std::abort();
    VString latin1 = VString::fromLatin1(bytes, length);
    if (latin1.toLatin1() != VByteArray(bytes, length))
        std::abort();

    // The same bytes read as UTF-16 code units, lone surrogates and all.
    VString raw = VString::fromUtf16(reinterpret_cast<const char16_t *>(data), length / 2);
    (void)raw.toUtf8();
    (void)raw.toUpper();
    (void)raw.toLower().toCaseFolded();
    (void)raw.trimmed().simplified();

    VString filled = decoded.arg(VString("A")).arg(42).arg(1.5).arg(VString("%1"), VString("%2"));
    (void)filled;
    VStringList pieces = decoded.split(VString(","));
    if (pieces.join(VString(",")) != decoded)
        std::abort();
    (void)decoded.split(VString(), V::SkipEmptyParts);
    (void)decoded.replace(VString("a"), VString("bb"), V::CaseInsensitive);
    bool ok;
    (void)decoded.toInt(&ok, 0);
    (void)decoded.toDouble(&ok);
    (void)VByteArray(bytes, length).toLongLong(&ok, 16);
    (void)VByteArray::fromBase64(VByteArray(bytes, length));
    (void)decoded.indexOf(latin1.left(3), length % 7 - 3, V::CaseInsensitive);
    (void)decoded.lastIndexOf(latin1.right(2), -(length % 5));
    (void)decoded.mid(length % 11 - 5, length % 13 - 6);
    return 0;
}
