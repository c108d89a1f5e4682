#pragma once
#include <string>
#include <vector>

namespace strakel::cli {

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
};

// The table of subcommands (cli_commands.cpp). Each command's code is in a file of its own.
const std::vector<Command>& commands();

} // namespace strakel::cli
