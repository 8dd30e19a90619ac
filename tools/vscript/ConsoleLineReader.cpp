#include "ConsoleLineReader.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#ifdef VS_HAVE_LIBEDIT
#include <editline/readline.h>
#endif

ConsoleLineReader::ConsoleLineReader() : m_showPrompts(isatty(STDIN_FILENO)), m_editing(false)
{
#ifdef VS_HAVE_LIBEDIT
    m_editing = m_showPrompts && isatty(STDOUT_FILENO);
    if (m_editing)
        using_history();
#endif
}

ConsoleLineReader::~ConsoleLineReader()
{
#ifdef VS_HAVE_LIBEDIT
    if (m_editing)
        clear_history();
#endif
}

bool ConsoleLineReader::readLine(const char *prompt, std::string &line)
{
    line.clear();
#ifdef VS_HAVE_LIBEDIT
    if (m_editing) {
        std::fflush(stdout);
        char *text = readline(prompt);
        if (!text)
            return false;
        line = text;
        std::free(text);
        return true;
    }
#endif
    if (m_showPrompts) {
        std::fputs(prompt, stdout);
        std::fflush(stdout);
    }
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line += static_cast<char>(c);
    // A last line without its line break still counts.
    return c != EOF || !line.empty();
}

void ConsoleLineReader::addToHistory(const std::string &line)
{
#ifdef VS_HAVE_LIBEDIT
    if (m_editing && line.find_first_not_of(" \t\r") != std::string::npos)
        add_history(line.c_str());
#else
    (void)line;
#endif
}
