#pragma once
#include <string>
#include <vector>

namespace strakel::cli {

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    const char* options; // one line for each option and argument, for --help
    int (*run)(const std::vector<std::string>& args);
};

// Prints a command's usage, summary and options on standard output, for
// `strakel-cli COMMAND --help` and `strakel-cli help COMMAND`.
void printCommandHelp(const Command& command);

// The table of subcommands (cli_commands.cpp). Each command's code is in a file of its own.
const std::vector<Command>& commands();

// Empty when the path fits the model's file name, otherwise the refusal naming what it is
// ("model file", "output file"): a longer path would be cut and another file read or written.
std::string pathLengthFault(const std::string& path, const char* what);

// Says on standard output which file a command wrote.
void reportWritten(const std::string& path);

// Prints the reader's problems with the model file on stderr, a screenful at most and then a
// count of the rest; the log file keeps them all.
void printReadProblems(const char* command, const std::string& file);

} // namespace strakel::cli
