// vscript: the command-line shell.

#include "vscriptversion.h"

#include <cstdio>
#include <cstring>

namespace {

void printUsage(FILE *out)
{
    std::fprintf(out,
                 "Usage: vscript [options] [FILE...]\n"
                 "\n"
                 "Options:\n"
                 "  --version    print the version and exit\n"
                 "  --help       print this help and exit\n");
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vscript %s\n", VSCRIPT_VERSION_STR);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage(stdout);
            return 0;
        }
    }
    std::printf("vscript %s\n", VSCRIPT_VERSION_STR);
    printUsage(stdout);
    return 0;
}
