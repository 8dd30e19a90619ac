#ifndef ConsoleLineReader_h
#define ConsoleLineReader_h

// Where the console's lines come from. On a terminal, with the line-editing library built in, lines
// are read with editing and an in-memory history; otherwise they are read plainly from standard
// input, and prompts are shown only when standard input is a terminal (piped input gets the
// results alone).
//
// Invariant: a line handed out never contains its line break; the end of input is reported once
// no more characters can be read.

#include <string>

class ConsoleLineReader {
public:
    ConsoleLineReader();
    ~ConsoleLineReader();
    ConsoleLineReader(const ConsoleLineReader &) = delete;
    ConsoleLineReader &operator=(const ConsoleLineReader &) = delete;

    // Shows `prompt` (when prompts are shown) and reads one line. False at the end of input.
    bool readLine(const char *prompt, std::string &line);
    // Remembers a non-blank line for recall with the arrow keys (when editing).
    void addToHistory(const std::string &line);

    bool showsPrompts() const { return m_showPrompts; }
    bool isEditing() const { return m_editing; }

private:
    bool m_showPrompts;
    bool m_editing;
};

#endif // ConsoleLineReader_h
