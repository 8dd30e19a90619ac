// vscript: the command-line shell.

#include "ShellCommand.h"
#include "vscriptversion.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void printUsage(FILE *out)
{
    std::fprintf(out, "Usage: vscript [options] [FILE...]\n"
                      "\n"
                      "Options:\n"
                      "  --version    print the version and exit\n"
                      "  --help       print this help and exit\n"
                      "  -e TEXT      evaluate TEXT\n"
                      "  -p TEXT      evaluate TEXT and print its value\n"
                      "  --timeout MS end an evaluation that runs longer than MS milliseconds\n"
                      "  --stats      print heap statistics at exit\n"
                      "  --library-path DIR\n"
                      "               look for extensions in DIR/script (before --import)\n"
                      "  --import NAME\n"
                      "               import the extension NAME before the files that follow\n"
                      "  FILE, -      evaluate FILE (- for standard input)\n");
    // Registered commands describe themselves, so a new one shows up in the help without a change
    // to the text above.
    for (const ShellCommand *command : ShellCommand::all())
        std::fprintf(out, "  %s %s\n      %s\n", command->option, command->arguments, command->help);
}

} // namespace

// Evaluates the programs named on the command line (EvaluateFiles.cpp).
int evaluateFiles(int argc, char **argv);

int main(int argc, char **argv)
{
    // A registered command is recognised only as the first argument. Its runner gets the arguments
    // shifted by one, so argv[0] is the option itself: "vscript --profile=5 a.js" calls
    // runProfiler with argc 2, argv[0] "--profile=5" and argv[1] "a.js", and the row limit is
    // parsed from argv[0].
    if (argc > 1) {
        if (const ShellCommand *command = ShellCommand::find(argv[1]))
            return command->runner(argc - 1, argv + 1);
    }
    // The whole line is searched before anything is evaluated, so "vscript a.js --help" prints the
    // help and never runs a.js. If both options are given, the one further left wins.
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
    // Without arguments on a terminal: the interactive console.
    if (argc > 1 || isatty(STDIN_FILENO))
        return evaluateFiles(argc, argv);
    std::printf("vscript %s\n", VSCRIPT_VERSION_STR);
    printUsage(stdout);
    return 0;
}
