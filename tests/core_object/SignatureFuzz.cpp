// Signature text from scripts reaches the normaliser and the lookups: any bytes must give a
// bounded result and lookups that answer -1 or a valid index.

#include <vmetaobject.h>
#include <vobject.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    VByteArray once = VMetaObject::normalizedSignature(text.c_str());
    if (size_t(once.size()) > 2 * text.size() + 8)
        std::abort();
    VByteArray type = VMetaObject::normalizedType(text.c_str());
    if (size_t(type.size()) > 2 * text.size() + 8)
        std::abort();
    int index = VObject::staticMetaObject.indexOfMethod(once.constData());
    if (index < -1 || index >= VObject::staticMetaObject.methodCount())
        std::abort();
    VMetaObject::checkConnectArgs(once.constData(), text.c_str());
    return 0;
}
