#ifndef VSCRIPTGLOBAL_H
#define VSCRIPTGLOBAL_H

// The export macro of the engine library. Everything not marked with it is hidden.

#include <vglobal.h>

#if defined(VSCRIPT_STATIC)
#define VSCRIPT_EXPORT
#else
#define VSCRIPT_EXPORT __attribute__((visibility("default")))
#endif

#endif // VSCRIPTGLOBAL_H
