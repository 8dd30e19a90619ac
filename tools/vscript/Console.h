#ifndef Console_h
#define Console_h

// The interactive console: reads programs line by line (gathering lines until they can be
// evaluated), evaluates each in `engine`, prints its completion value (nothing for undefined) or
// "Uncaught exception at line N: TEXT", and keeps going until the end of input. Text left
// unfinished at the end of input is still evaluated, so its error is shown. `evaluate` runs one
// text (the shell's time limit wraps it) and answers false when it was stopped, having said so
// itself. Answers the exit status, 0.

#include <functional>

class VScriptEngine;
class VScriptValue;
class VString;

typedef std::function<bool(const VString &text, VScriptValue &result)> ConsoleEvaluator;

int runConsole(VScriptEngine &engine, const ConsoleEvaluator &evaluate);

#endif // Console_h
