#pragma once
#include "analysis/driver.h"
#include "analysis/error_estimate.h"
#include "exchange/mesh_import.h"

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

// Reads the group options of a mesh command (--problem, --material, --thickness, --fix,
// --force, --pressure, --rods) from ARGS[FIRST] on; the words in FLAGS stand alone and are
// collected in GIVEN. False after a message on stderr (kUsage after an unknown option).
bool parseImportOptions(const char* command, const std::vector<std::string>& args,
                        std::size_t first, exchange::ImportOptions& options, const char* usage,
                        const std::vector<std::string>& flags = {},
                        std::vector<std::string>* given = nullptr);

// Prints what the listing of an analysis warns of, each warning once and then their count,
// and its notes (freedoms held, accuracy figures) on stderr, prefixed "strakel-cli COMMAND: ".
void printAnalysisWarnings(const char* command, const analysis::AnalysisOutcome& outcome);

// The estimated discretisation error of an analysis on stderr, with the element where it is
// largest; nothing for a model without continuum elements.
void printErrorEstimate(const char* command, const analysis::ErrorEstimate& estimate);

} // namespace strakel::cli
