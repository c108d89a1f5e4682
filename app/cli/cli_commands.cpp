/*
 * Holds the strakel-cli subcommand table and the helpers the commands share: argument
 * normalisation, help text, checks on paths before anything is written, and messages on stderr.
 * Each table entry's flags and valued lists feed normaliseArguments, which rewrites a command's
 * arguments before its run function reads them. quietRun, set there by --quiet, is read by
 * reportWritten, note, printAnalysisWarnings and printErrorEstimate to hold back their output. The
 * fault helpers return an empty string when all is well and a refusal otherwise, so a command can
 * loop over several and stop at the first non-empty one.
 */
#include "cli_commands.h"

#include "model/model_file.h"
#include "model/store.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace strakel::cli {

// Declared here so that the table in commands() can name them; the run functions are defined in
// the command files.
int runConvert(const std::vector<std::string>& args);
int runAnalyse(const std::vector<std::string>& args);
int runBandwidth(const std::vector<std::string>& args);
int runRender(const std::vector<std::string>& args);
int runPlot(const std::vector<std::string>& args);
int runImport(const std::vector<std::string>& args);
int runExport(const std::vector<std::string>& args);
int runReport(const std::vector<std::string>& args);
int runSolve(const std::vector<std::string>& args);

#if !STRAKEL_WITH_QT
namespace {
// Prints the refusal and gives exit status 1, as the commands do for a failure that is not a wrong
// command line.
int needsQt(const char* command) {
    std::fprintf(stderr,
                 "strakel-cli: %s draws through Qt, and this strakel-cli was built without "
                 "it; use a build with Qt\n",
                 command);
    return 1;
}
} // namespace
// Without Qt, render and report keep their table entries, so help still lists them, but running
// them only prints the refusal.
int runRender(const std::vector<std::string>&) {
    return needsQt("render");
}
int runReport(const std::vector<std::string>&) {
    return needsQt("report");
}
#endif

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"convert", "convert IN.fei OUT.fei", "read a model file and save it again",
         "  IN.fei              the model to read\n"
         "  OUT.fei             the file to write it to, as File / Save writes it\n",
         runConvert},
        {"analyse", "analyse MODEL.fei", "analyse a model and write MODEL.lis beside it",
         "  MODEL.fei           the model; the listing goes to MODEL.lis beside it\n", runAnalyse},
        {"bandwidth", "bandwidth MODEL.fei", "print the node-number spread: maximum, average, RMS",
         "  MODEL.fei           the model whose element node numbers are measured\n", runBandwidth},
        {"render",
         "render MODEL.fei OUT.png|OUT.svg [--size WxH] [--analyse] [--contour C] [--scale S|auto] "
         "[--bands] [--no-numbers]",
         "draw the view that Open (and Calculate) would show into a PNG or SVG",
         "  OUT.png|OUT.svg     the picture; a name ending in .svg is written as SVG\n"
         "  --size WxH          the picture in pixels (default 1260x949)\n"
         "  --analyse           analyse first and draw the deformed shape\n"
         "  --contour C         contour lines of component C, 1..9 or its name (\"von Mises\")\n"
         "  --scale S|auto      deflection scale; auto draws the largest displacement as 5 % of\n"
         "                      the model's larger side and writes the magnification\n"
         "  --bands             filled bands of the component (von Mises unless --contour)\n"
         "  --no-numbers        leave out the node and element numbers\n",
         runRender, "--analyse --bands --no-numbers", "--size --contour --scale"},
        {"plot", "plot MODEL.fei --device CODE OUT [--analyse]",
         "draw that view through a terminal or plotter of the device table into OUT",
         "  --device CODE       the device code of the device table\n"
         "  OUT                 the file that receives the device's stream\n"
         "  --analyse           analyse first and draw the results\n",
         runPlot, "--analyse", "--device"},
        {"import", "import MESH.msh OUT.fei [options]",
         "make a model of a Gmsh mesh (import alone lists the options)",
         "  --problem stress|strain|axisymmetric   the problem type (default plane stress)\n"
         "  --material [GROUP=]E,NU                 the material of all or of a group\n"
         "  --thickness [GROUP=]T                   the thickness (or area of rods)\n"
         "  --fix GROUP=x|y|xy                      restrain the group's nodes\n"
         "  --force GROUP=FX,FY                     a total force spread over the group\n"
         "  --pressure GROUP=P                      a pressure on the group's edges\n"
         "  --rods GROUP                            the group's lines become rods\n",
         runImport, "", "--problem --material --thickness --fix --force --pressure --rods"},
        {"export", "export MODEL.fei OUT.vtu|OUT.csv",
         "analyse a model and write its nodal results for ParaView or as CSV",
         "  OUT.vtu|OUT.csv     VTK unstructured grid for ParaView, or a table of nodal values\n",
         runExport},
        {"report", "report MODEL.fei OUT.pdf [--units TEXT]",
         "analyse a model and write a PDF report of the model and its results",
         "  OUT.pdf             the report\n"
         "  --units TEXT        the units the model is in, such as \"N, mm, MPa\", written under\n"
         "                      the title and in every table heading\n",
         runReport, "", "--units"},
        {"solve", "solve MESH.msh|MODEL.fei|MODEL.geo OUT.vtu|OUT.csv [options]",
         "analyse a mesh of any size with the sparse solver, or a study file (STUDY.toml) of "
         "load cases, combinations and envelopes (solve alone lists the options)",
         "  the import's options, and:\n"
         "  --adapt TARGET[%]   with a Gmsh geometry: mesh again until the estimated error is at\n"
         "                      most TARGET per cent\n"
         "  --max-cycles N      at most N meshes of the geometry (default 5)\n"
         "  --gmsh-timeout S    stop a gmsh that has not finished after S seconds (default 600)\n",
         runSolve, "",
         "--problem --material --thickness --fix --force --pressure --rods --adapt --max-cycles "
         "--gmsh-timeout"},
    };
    return table;
}

void printCommandHelp(const Command& command) {
    // Each command's options text ends in a newline, so the shared lines follow straight on.
    std::printf("usage: strakel-cli %s\n%s\n\n%s", command.usage, command.summary, command.options);
    std::printf("  --quiet             only errors on stderr; no \"wrote\" lines\n"
                "  --version           the program's version\n"
                "  Every option also reads as --option=value.\n");
}

std::string pathLengthFault(const std::string& path, const char* what) {
    // A path of exactly the limit passes; one character more is refused.
    constexpr auto limit = static_cast<std::size_t>(model::FileName::length);
    if (path.size() <= limit) return {};
    return std::string("the ") + what + " name is longer than " + std::to_string(limit) +
           " characters";
}

void reportWritten(const std::string& path) {
    if (!quietRun) std::printf("wrote %s\n", path.c_str());
}

namespace {

// Splits on any whitespace, so "--analyse --bands" gives two words; a null or empty text gives an
// empty list.
std::vector<std::string> words(const char* text) {
    std::istringstream in(text ? text : "");
    std::vector<std::string> list;
    for (std::string w; in >> w;)
        list.push_back(w);
    return list;
}

bool listed(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

} // namespace

// Arguments are copied into a new list and given back only on success. On a refusal the caller's
// arguments are left as they were, although quietRun may already be set by an earlier --quiet.
std::string normaliseArguments(const Command& command, std::vector<std::string>& args) {
    const std::vector<std::string> flags = words(command.flags), valued = words(command.valued);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Anything not shaped like a long option is kept in place. This covers a file name, "-"
        // and a bare "--", so "--" does not end the options here.
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            out.push_back(a);
            continue;
        }
        // Only the part before the first '=' is the option's name: "--size=800x600" has the name
        // "--size".
        const std::size_t eq = a.find('=');
        const std::string name = a.substr(0, eq);
        if (name == "--quiet" || listed(flags, name)) {
            // A flag with any value is refused, even an empty one: "--quiet=" and "--bands=1" both
            // fail.
            if (eq != std::string::npos) return name + " takes no value";
            if (name == "--quiet")
                quietRun = true;
            else
                out.push_back(name);
        } else if (listed(valued, name)) {
            out.push_back(name);
            // With '=', everything after the first '=' is the value, even when it is empty:
            // "--units=" gives "--units" and "". Without '=', the next argument is taken. A valued
            // option that is the last argument is kept alone, and the command has to notice that
            // its value is missing.
            if (eq != std::string::npos)
                out.push_back(a.substr(eq + 1));
            else if (i + 1 < args.size())
                out.push_back(args[++i]); // the value, whatever it looks like
        } else {
            return "unknown option " + name;
        }
    }
    // Only the normalised list reaches the command, so "--quiet" never appears in what it reads.
    args = std::move(out);
    return {};
}

void note(const char* command, const std::string& text) {
    if (!quietRun) std::fprintf(stderr, "strakel-cli %s: %s\n", command, text.c_str());
}

bool hasExtension(const std::string& path, const char* extension) {
    // Compares the last n characters without regard to case, so "OUT.VTU" ends in ".vtu". A path
    // no longer than the extension itself, such as ".fei", also matches.
    const std::size_t n = std::strlen(extension);
    if (path.size() < n) return false;
    for (std::size_t k = 0; k < n; ++k)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - n + k])) !=
            std::tolower(static_cast<unsigned char>(extension[k])))
            return false;
    return true;
}

std::string sameFileFault(const std::string& input, const std::string& output) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // equivalent reports an error instead of an answer when either path does not exist.
    bool same = fs::equivalent(input, output, ec);
    if (ec) {
        // One of them does not exist yet: compare the paths as the system would resolve them.
        std::error_code a, b;
        const fs::path in = fs::weakly_canonical(input, a), to = fs::weakly_canonical(output, b);
        // If either path cannot be resolved, the two are taken as different files and nothing is
        // refused.
        same = !a && !b && in == to;
    }
    if (!same) return {};
    return "the output " + output + " is the input " + input +
           "; writing it would destroy the input, so nothing was written";
}

std::string systemCause() {
    // Reads errno at the time of the call. The callers set errno to 0 before the operation that
    // may fail, so an older cause is not reported with a new failure.
    return errno != 0 ? std::strerror(errno) : "";
}

std::string cannotWrite(const std::string& target) {
    const std::string cause = systemCause();
    return "cannot write " + target + (cause.empty() ? "" : ": " + cause);
}

std::string writeFault(const std::string& target) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Checked first because the probe below opens TARGET.part, not TARGET, and would succeed
    // beside a folder named TARGET.
    if (fs::is_directory(target, ec)) return "cannot write " + target + ": it is a folder";
    const std::string part = target + ".part";
    // The part file is opened for appending because that creates it when it is missing and never
    // truncates one that is already there. A part file that existed before the probe is left in
    // place; one the probe made is removed again.
    const bool existed = fs::exists(part, ec);
    errno = 0;
    std::FILE* f = std::fopen(part.c_str(), "ab");
    if (!f) return cannotWrite(target);
    std::fclose(f);
    if (!existed) fs::remove(part, ec);
    return {};
}

void printReadProblems(const char* command, const std::string& file) {
    // With 25 problems, the first 20 are printed, followed by "5 more problems".
    constexpr std::size_t kScreenful = 20;
    const auto& problems = model::readProblems;
    for (std::size_t k = 0; k < problems.size() && k < kScreenful; ++k)
        std::fprintf(stderr, "strakel-cli %s: %s: %s\n", command, file.c_str(),
                     problems[k].c_str());
    if (problems.size() > kScreenful)
        std::fprintf(stderr, "strakel-cli %s: %s: %zu more problems (see pmain.log)\n", command,
                     file.c_str(), problems.size() - kScreenful);
}

void printAnalysisWarnings(const char* command, const analysis::AnalysisOutcome& outcome) {
    // Under --quiet the warnings and their count are held back too, not only the notes. Notes come
    // first, then each warning, then the count, which reads "1 warning" or "3 warnings".
    if (quietRun) return;
    for (const std::string& note : outcome.notes)
        std::fprintf(stderr, "strakel-cli %s: note: %s\n", command, note.c_str());
    for (const std::string& warning : outcome.warnings)
        std::fprintf(stderr, "strakel-cli %s: warning: %s\n", command, warning.c_str());
    if (const std::size_t n = outcome.warnings.size(); n > 0)
        std::fprintf(stderr, "strakel-cli %s: %zu %s in the listing\n", command, n,
                     n == 1 ? "warning" : "warnings");
    if (model::ANALYSIS.IVALID == 1) printErrorEstimate(command, analysis::lastErrorEstimate);
}

void printErrorEstimate(const char* command, const analysis::ErrorEstimate& estimate) {
    // A negative largest element means there is no estimate. The element index is counted from
    // zero and printed from one, and %.2g prints a percent of 12.34 as "12" and 0.0123 as "0.012".
    if (estimate.largest < 0 || quietRun) return;
    std::fprintf(stderr,
                 "strakel-cli %s: estimated discretisation error %.2g %% (energy norm); largest in "
                 "element %d\n",
                 command, estimate.percent, estimate.largest + 1);
}

} // namespace strakel::cli
