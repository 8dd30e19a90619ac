/*
 * Finds a plug-in's declaration by reading the ELF file as plain data. The file header is checked
 * first, then the program header table is read, and the contents of its note segments go to
 * parseNotes() until one holds a plug-in note. Offsets and sizes from the file are compared with
 * the file or segment size before they are used for reading. The caller's structure is written
 * only after a whole note has been accepted.
 */
#include <vpluginmetadata.h>

#include <vplugin.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Notes are small; a bigger note segment is not one a plug-in macro wrote.
constexpr uint64_t maxNoteSegmentSize = 64 * 1024;
// Bounds the table allocated below: 4096 headers of 56 bytes are 224 KiB in a 64-bit process.
constexpr uint16_t maxProgramHeaders = 4096;

using Ehdr = std::conditional<sizeof(void *) == 8, Elf64_Ehdr, Elf32_Ehdr>::type;
using Phdr = std::conditional<sizeof(void *) == 8, Elf64_Phdr, Elf32_Phdr>::type;
constexpr unsigned char nativeClass = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;

unsigned char nativeByteOrder()
{
    // The number 1 has its low byte first in memory on a little-endian machine, so the first byte
    // reads 1 there and 0 on a big-endian one.
    const uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first ? ELFDATA2LSB : ELFDATA2MSB;
}

bool readAt(std::ifstream &file, uint64_t offset, void *buffer, size_t size)
{
    // An earlier short read leaves the stream in a failed state, in which the read below would
    // fetch nothing.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(static_cast<char *>(buffer), static_cast<std::streamsize>(size));
    return static_cast<size_t>(file.gcount()) == size;
}

uint64_t alignedTo(uint64_t value, uint64_t alignment)
{
    // Works for powers of two only. With alignment 4, 5 becomes (5 + 3) & ~3 = 8, and 8 stays 8.
    return (value + alignment - 1) & ~(alignment - 1);
}

// Finds the plug-in note among the notes of one segment.
bool parseNotes(const std::vector<char> &notes, uint64_t alignment, VPluginFileMetaData *metaData)
{
    const uint64_t headerSize = 3 * sizeof(uint32_t);
    uint64_t at = 0;
    // The check on end keeps at within the buffer, so this subtraction cannot wrap below zero.
    while (notes.size() - at >= headerSize) {
        uint32_t header[3];
        std::memcpy(header, notes.data() + at, sizeof(header));
        const uint64_t nameAt = at + headerSize;
        // The sizes are 32-bit values added in 64 bits, so the sums cannot overflow. For the
        // plug-in note the name takes 5 bytes with its NUL, padded to 8, which puts the
        // description 12 + 8 = 20 bytes into the note.
        const uint64_t descriptionAt = nameAt + alignedTo(header[0], alignment);
        const uint64_t end = descriptionAt + alignedTo(header[1], alignment);
        if (descriptionAt > notes.size() || end > notes.size() || header[1] > notes.size())
            return false;
        const char *name = notes.data() + nameAt;
        if (header[2] == VPluginNoteType && header[0] == sizeof(V_PLUGIN_NOTE_NAME) &&
            std::memcmp(name, V_PLUGIN_NOTE_NAME, sizeof(V_PLUGIN_NOTE_NAME)) == 0) {
            // The description: NUL-ended texts, the interface id, the class name, then the keys.
            const char *text = notes.data() + descriptionAt;
            const char *textEnd = text + header[1];
            // A final NUL is required because strlen() below has no other limit; with it, the last
            // step lands exactly on textEnd.
            if (header[1] == 0 || textEnd[-1] != '\0')
                return false;
            std::vector<VString> parts;
            while (text < textEnd) {
                // For example, the six bytes "i\0C\0k\0" give three parts: interface id "i", class
                // name "C" and key "k".
                const size_t length = std::strlen(text);
                parts.push_back(VString::fromUtf8(text, static_cast<int>(length)));
                text += length + 1;
            }
            // The id and class name must be present, while a note without keys is accepted. The
            // output is first written after this test, so a rejected note leaves it untouched.
            if (parts.size() < 2 || parts[0].isEmpty())
                return false;
            metaData->iid = parts[0];
            metaData->className = parts[1];
            metaData->keys.clear();
            for (size_t i = 2; i < parts.size(); ++i)
                metaData->keys.append(parts[i]);
            return true;
        }
        // Other notes, such as a linker's build ID, may come first in the same segment and are
        // stepped over.
        at = end;
    }
    return false;
}

} // namespace

bool vReadPluginMetaData(const VString &fileName, VPluginFileMetaData *metaData)
{
    if (!metaData || fileName.isEmpty())
        return false;
    std::ifstream file(fileName.toUtf8().constData(), std::ios::binary);
    if (!file)
        return false;
    file.seekg(0, std::ios::end);
    const auto fileSize = static_cast<uint64_t>(file.tellg());

    Ehdr header;
    if (fileSize < sizeof(header) || !readAt(file, 0, &header, sizeof(header)))
        return false;
    // The entry size must match Phdr because the table is read straight into an array of that
    // type.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != nativeClass ||
        header.e_ident[EI_DATA] != nativeByteOrder() || header.e_type != ET_DYN ||
        header.e_phentsize != sizeof(Phdr) || header.e_phnum > maxProgramHeaders)
        return false;
    // Subtracting after the first comparison avoids the wrap that e_phoff plus the table size
    // could cause with a huge offset.
    if (header.e_phoff > fileSize || uint64_t(header.e_phnum) * sizeof(Phdr) > fileSize - header.e_phoff)
        return false;

    std::vector<Phdr> programHeaders(header.e_phnum);
    if (!programHeaders.empty() &&
        !readAt(file, header.e_phoff, programHeaders.data(), programHeaders.size() * sizeof(Phdr)))
        return false;
    for (const Phdr &segment : programHeaders) {
        // An unsuitable segment is skipped rather than failing the file, since a later one may
        // hold the note.
        if (segment.p_type != PT_NOTE || segment.p_filesz > maxNoteSegmentSize ||
            segment.p_offset > fileSize || segment.p_filesz > fileSize - segment.p_offset)
            continue;
        std::vector<char> notes(static_cast<size_t>(segment.p_filesz));
        if (notes.empty() || !readAt(file, segment.p_offset, notes.data(), notes.size()))
            continue;
        // Notes in a segment aligned to 8 are padded to 8; every other segment pads to 4.
        if (parseNotes(notes, segment.p_align == 8 ? 8 : 4, metaData))
            return true;
    }
    return false;
}

VString vSharedLibrarySuffix()
{
#if defined(__APPLE__)
    return VString::fromLatin1(".dylib");
#elif defined(_WIN32)
    return VString::fromLatin1(".dll");
#else
    return VString::fromLatin1(".so");
#endif
}
