#include "vscriptversion.h"

extern "C" const char *vScriptVersion()
{
    return VSCRIPT_VERSION_STR;
}
