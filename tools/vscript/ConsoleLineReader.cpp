/*
 * Reads console lines through an editing library loaded at run time, or character by character
 * from standard input when that is not possible. The constructor settles the choice once in
 * m_editing, and the other methods follow it, so the library is called only after a successful
 * load.
 */
#include "ConsoleLineReader.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#ifdef VS_HAVE_LIBEDIT
#include <dlfcn.h>
#include <editline/readline.h>

namespace {

// The editing library's entry points, looked up once the console is on a terminal; when the
// library cannot be loaded the console reads plain lines.
struct LineEditor {
    decltype(&::readline) readline = nullptr;
    decltype(&::add_history) addHistory = nullptr;
    decltype(&::using_history) usingHistory = nullptr;
    decltype(&::clear_history) clearHistory = nullptr;

    static const LineEditor *load()
    {
        // Initialised on the first call only, so a failed load is not tried again. The library
        // stays open because the pointers lead into it.
        static const LineEditor editor = [] {
            LineEditor loaded;
            void *library = dlopen(VS_LIBEDIT_PATH, RTLD_NOW | RTLD_LOCAL);
            if (!library)
                return loaded;
            loaded.readline = reinterpret_cast<decltype(&::readline)>(dlsym(library, "readline"));
            loaded.addHistory = reinterpret_cast<decltype(&::add_history)>(dlsym(library, "add_history"));
            loaded.usingHistory =
                reinterpret_cast<decltype(&::using_history)>(dlsym(library, "using_history"));
            loaded.clearHistory =
                reinterpret_cast<decltype(&::clear_history)>(dlsym(library, "clear_history"));
            // All four or none: a partial set is reset to nulls, which is why testing readline
            // alone is enough below.
            if (!loaded.readline || !loaded.addHistory || !loaded.usingHistory || !loaded.clearHistory)
                loaded = LineEditor();
            return loaded;
        }();
        return editor.readline ? &editor : nullptr;
    }
};

const LineEditor *editor()
{
    return LineEditor::load();
}

} // namespace
#endif

ConsoleLineReader::ConsoleLineReader() : m_showPrompts(isatty(STDIN_FILENO)), m_editing(false)
{
#ifdef VS_HAVE_LIBEDIT
    // editor() comes last so that the library is loaded only when both streams are terminals.
    m_editing = m_showPrompts && isatty(STDOUT_FILENO) && editor();
    if (m_editing)
        editor()->usingHistory();
#endif
}

ConsoleLineReader::~ConsoleLineReader()
{
#ifdef VS_HAVE_LIBEDIT
    if (m_editing)
        editor()->clearHistory();
#endif
}

bool ConsoleLineReader::readLine(const char *prompt, std::string &line)
{
    line.clear();
#ifdef VS_HAVE_LIBEDIT
    if (m_editing) {
        std::fflush(stdout);
        char *text = editor()->readline(prompt);
        if (!text)
            return false;
        line = text;
        // readline returns allocated memory that the caller must free.
        std::free(text);
        return true;
    }
#endif
    if (m_showPrompts) {
        std::fputs(prompt, stdout);
        std::fflush(stdout);
    }
    // An int keeps EOF distinct from every byte value. An empty line ends on '\n' and still
    // returns true.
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
        editor()->addHistory(line.c_str());
#else
    (void)line;
#endif
}
