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
    // The command's options, blank-separated: those that stand alone and those that take a
    // value (given as "--opt value" or "--opt=value"). Any other option is refused by name.
    const char* flags = "";
    const char* valued = "";
};

// Set by --quiet, which every command takes: only errors reach stderr, and the "wrote" lines
// and notes are left out.
inline bool quietRun = false;

// Brings a command's arguments into one form before the command reads them: "--opt=value"
// becomes "--opt" "value"; --quiet is taken out (it sets quietRun). Returns a refusal naming
// the option when one is unknown to COMMAND or a flag is given a value; empty when all is well.
std::string normaliseArguments(const Command& command, std::vector<std::string>& args);

// A note or a line of progress on stderr, "strakel-cli COMMAND: TEXT", left out under --quiet.
void note(const char* command, const std::string& text);

// Whether PATH ends in EXTENSION (".fei"), in any case.
bool hasExtension(const std::string& path, const char* extension);

// Empty when OUTPUT is another file than INPUT; otherwise the refusal. The same file is found
// through another path ("./x.fei", "../dir/x.fei") and through hard and symbolic links.
std::string sameFileFault(const std::string& input, const std::string& output);

// Empty when TARGET can be written (its part file can be made beside it, and TARGET is not a
// folder); otherwise "cannot write TARGET: " and the cause the system gave.
std::string writeFault(const std::string& target);

// The cause the system gave for the last failed call, or "" when it gave none.
std::string systemCause();

// "cannot write TARGET" and, when the system gave one, ": " and its cause.
std::string cannotWrite(const std::string& target);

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
