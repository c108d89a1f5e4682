#pragma once
#include "analysis/driver.h"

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

// Empty when the path fits the model's file name, otherwise the refusal naming what it is
// ("model file", "output file"): a longer path would be cut and another file read or written.
std::string pathLengthFault(const std::string& path, const char* what);

// Prints the reader's problems with the model file on stderr, a screenful at most and then a
// count of the rest; the log file keeps them all.
void printReadProblems(const char* command, const std::string& file);

// Prints what the listing of an analysis warns of, each warning once and then their count,
// and its notes (freedoms held, accuracy figures) on stderr, prefixed "strakel-cli COMMAND: ".
void printAnalysisWarnings(const char* command, const analysis::AnalysisOutcome& outcome);

} // namespace strakel::cli
