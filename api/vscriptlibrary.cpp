#include "vscriptglobal.h"
#include "vscriptversion.h"

// The library's version, for hosts that load it dynamically.
extern "C" VSCRIPT_EXPORT const char *vScriptVersion()
{
    return VSCRIPT_VERSION_STR;
}
