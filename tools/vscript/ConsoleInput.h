#ifndef ConsoleInput_h
#define ConsoleInput_h

// The console's line collector: lines typed at the prompt are gathered until the text they make
// could be evaluated (a complete program, or one that is plainly wrong and will be reported by the
// engine), and the console shows its continuation prompt while it is not.
//
// Invariant: pending() is empty, or holds lines that together form a text the syntax checker calls
// incomplete; the text handed out by addLine() never loses or reorders a line.

#include <vstring.h>

class ConsoleInput {
public:
    // Adds one line as typed, without its line break. Returns true when the collected text is ready
    // for evaluation; it is then in `text` and the collector starts over.
    bool addLine(const VString &line, VString &text);

    // More lines are needed: the console should show its continuation prompt.
    bool isContinuing() const { return !m_pending.isEmpty(); }

    const VString &pending() const { return m_pending; }

    // Drops an unfinished text (the user pressed the interrupt key).
    void clear() { m_pending = VString(); }

private:
    VString m_pending;
};

// The question the console asks of the syntax checker: false only when the text is incomplete.
bool consoleCanEvaluate(const VString &text);

#endif // ConsoleInput_h
