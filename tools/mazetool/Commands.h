#pragma once
// Subcommands of mazetool. Each returns the process exit code.

#include <functional>
#include <string>
#include <vector>

namespace mazetool {

using Args = std::vector<std::string>;

struct Command {
    std::string path;   // "level show"
    std::string usage;  // "level show FILE"
    std::string help;   // one line
    std::function<int(const Args&)> run;
};

// Every subcommand; a new one adds itself in Commands.cpp.
const std::vector<Command>& AllCommands();
int Dispatch(const Args& args);
std::string HelpText();

}  // namespace mazetool
