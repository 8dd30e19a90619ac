#ifndef VGLOBAL_H
#define VGLOBAL_H

// Integer typedefs and the export macro shared by every public header of the core library.

#include <cstddef>
#include <cstdint>

typedef int8_t qint8;
typedef uint8_t quint8;
typedef int16_t qint16;
typedef uint16_t quint16;
typedef int32_t qint32;
typedef uint32_t quint32;
typedef int64_t qint64;
typedef uint64_t quint64;
typedef intptr_t qintptr;
typedef uintptr_t quintptr;
typedef double qreal;

typedef unsigned char uchar;
typedef unsigned short ushort;
typedef unsigned int uint;
typedef unsigned long ulong;

#if defined(VCORE_STATIC)
#define V_CORE_EXPORT
#elif defined(VCORE_BUILDING_LIBRARY)
#define V_CORE_EXPORT __attribute__((visibility("default")))
#else
#define V_CORE_EXPORT __attribute__((visibility("default")))
#endif

#define V_UNUSED(x) (void)(x)

// The version of the core library, as "major.minor.patch".
V_CORE_EXPORT const char *vCoreVersion();

#endif // VGLOBAL_H
