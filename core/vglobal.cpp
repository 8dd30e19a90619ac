/*
 * Returns a string literal with static storage, so callers never free it.
 */
#include "vglobal.h"

const char *vCoreVersion()
{
    return "0.1.0";
}
