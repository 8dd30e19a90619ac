#ifndef ShellScripts_h
#define ShellScripts_h

// What the shell's ways of running scripts share: "print" output on standard output, reading a
// script file, and the report of an uncaught exception ("FILE:LINE: TEXT" and the backtrace on
// standard error).

#include <vlogging.h>

#include <cstdio>
#include <string>

class VScriptEngine;
class VScriptValue;
class VString;

// Makes "print" (a debug message) write its line to standard output while it exists; every other
// message goes to the handler installed before.
class PrintToStandardOutput {
public:
    PrintToStandardOutput();
    ~PrintToStandardOutput();
    PrintToStandardOutput(const PrintToStandardOutput &) = delete;
    PrintToStandardOutput &operator=(const PrintToStandardOutput &) = delete;
};

// The whole of `file` (read to its end); false on a read error.
bool readStream(FILE *file, std::string &contents);
// The text of the script file at `path`; false (with the shell's message on standard error) when it
// cannot be read.
bool readScriptFile(const char *path, std::string &contents);
VString scriptText(const std::string &contents);

// When the engine holds an uncaught exception (`result` being the value the run ended with):
// reports it, clears it and answers true.
bool reportUncaughtException(VScriptEngine &engine, const char *fileName, const VScriptValue &result);

#endif // ShellScripts_h
