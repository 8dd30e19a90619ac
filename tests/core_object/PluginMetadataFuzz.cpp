// Untrusted bytes as a plug-in library file: reading its declared metadata must never crash,
// overflow or leak, and what it accepts must name an interface. The seeds are minimal 32- and
// 64-bit libraries holding nothing but a plug-in note.

#include <vpluginmetadata.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = "/tmp/vx-plugin-metadata-fuzz-" + std::to_string(getpid()) + ".so";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    VPluginFileMetaData metaData;
    if (vReadPluginMetaData(VString::fromUtf8(path.c_str()), &metaData) && metaData.iid.isEmpty())
        std::abort();
    return 0;
}
