#ifndef VSCRIPTGLOBAL_H
#define VSCRIPTGLOBAL_H

/// \file
/// The export macro of the engine library. Everything not marked with it is hidden.

#include <vglobal.h>

#if defined(VSCRIPT_STATIC)
#define VSCRIPT_EXPORT
#else
/// Marks what the library exports: the classes and functions of the host interface. Empty
/// when VSCRIPT_STATIC is defined (the static build).
#define VSCRIPT_EXPORT __attribute__((visibility("default")))
#endif

#endif // VSCRIPTGLOBAL_H
