// A loadable library that is not a plug-in: it exports no metadata. Its initialiser leaves a mark
// in the environment, so a test can tell whether anything ever opened it.
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int not_a_plugin()
{
    return 1;
}

__attribute__((constructor)) static void leaveMark()
{
    setenv("VX_NOT_A_PLUGIN_OPENED", "1", 1);
}
