#ifndef ShellCommand_h
#define ShellCommand_h

// The shell's special modes (`vscript --dump-ast FILE`, `vscript --check FILE...` ...). Each mode
// lives in its own source file and registers itself with a static ShellCommand object, so that
// main.cpp never needs to know about them:
//
//     static int runDumpAst(int argc, char **argv); // argv[0] is the option itself
//     static ShellCommand dumpAst("--dump-ast", "FILE", "print the syntax tree of FILE", runDumpAst);
//
// A mode is also found by "OPTION=VALUE" (argv[0] then carries the value). A mode returns the
// process exit status: 0 success, 1 the input had errors, 2 bad usage or an
// unreadable file.

#include <vector>

struct ShellCommand {
    typedef int (*Runner)(int argc, char **argv);

    ShellCommand(const char *option, const char *arguments, const char *help, Runner runner);

    const char *option;
    const char *arguments;
    const char *help;
    Runner runner;

    static const std::vector<const ShellCommand *> &all();
    static const ShellCommand *find(const char *option);
};

#endif // ShellCommand_h
