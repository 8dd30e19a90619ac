/*
 * Keeps the table of the shell's modes: each ShellCommand enters its own address when constructed,
 * so it must stay in place while `all` and `find` hand that address out.
 */
#include "ShellCommand.h"

#include <cstring>

namespace {

std::vector<const ShellCommand *> &registry()
{
    // Created on first use, because static ShellCommand objects in other source files may be
    // constructed before this file's own statics.
    static std::vector<const ShellCommand *> commands;
    return commands;
}

} // namespace

ShellCommand::ShellCommand(const char *option, const char *arguments, const char *help, Runner runner)
    : option(option), arguments(arguments), help(help), runner(runner)
{
    registry().push_back(this);
}

const std::vector<const ShellCommand *> &ShellCommand::all()
{
    return registry();
}

const ShellCommand *ShellCommand::find(const char *option)
{
    for (const ShellCommand *command : registry()) {
        if (std::strcmp(command->option, option) == 0)
            return command;
        // "--option=VALUE": the mode reads its value from argv[0].
        size_t length = std::strlen(command->option);
        // For "--run", the text "--run=x" matches but "--runner" does not.
        if (std::strncmp(command->option, option, length) == 0 && option[length] == '=')
            return command;
    }
    return nullptr;
}
