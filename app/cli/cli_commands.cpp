#include "cli_commands.h"

#include "model/model_file.h"
#include "model/store.h"

#include <cstdio>

namespace strakel::cli {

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
int needsQt(const char* command) {
    std::fprintf(stderr, "strakel-cli: %s draws through Qt, and this strakel-cli was built without "
                         "it; use a build with Qt\n", command);
    return 1;
}
} // namespace
int runRender(const std::vector<std::string>&) { return needsQt("render"); }
int runReport(const std::vector<std::string>&) { return needsQt("report"); }
#endif

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"convert", "convert IN.fei OUT.fei", "read a model file and save it again", runConvert},
        {"analyse", "analyse MODEL.fei", "analyse a model and write MODEL.lis beside it",
         runAnalyse},
        {"bandwidth", "bandwidth MODEL.fei", "print the node-number spread: maximum, average, RMS",
         runBandwidth},
        {"render",
         "render MODEL.fei OUT.png|OUT.svg [--size WxH] [--analyse] [--contour C] [--scale S] "
         "[--bands]",
         "draw the view that Open (and Calculate) would show into a PNG or SVG", runRender},
        {"plot", "plot MODEL.fei --device CODE OUT [--analyse]",
         "draw that view through a terminal or plotter of the device table into OUT", runPlot},
        {"import", "import MESH.msh OUT.fei [options]",
         "make a model of a Gmsh mesh (import alone lists the options)", runImport},
        {"export", "export MODEL.fei OUT.vtu|OUT.csv",
         "analyse a model and write its nodal results for ParaView or as CSV", runExport},
        {"report", "report MODEL.fei OUT.pdf",
         "analyse a model and write a short PDF report of the model and its results", runReport},
        {"solve", "solve MESH.msh OUT.vtu|OUT.csv [options]",
         "analyse a mesh of any size with the sparse solver (solve alone lists the options)",
         runSolve},
    };
    return table;
}

std::string pathLengthFault(const std::string& path, const char* what) {
    constexpr auto limit = static_cast<std::size_t>(model::FileName::length);
    if (path.size() <= limit) return {};
    return std::string("the ") + what + " name is longer than " + std::to_string(limit) +
           " characters";
}

void reportWritten(const std::string& path) {
    std::printf("wrote %s\n", path.c_str());
}

void printReadProblems(const char* command, const std::string& file) {
    constexpr std::size_t kScreenful = 20;
    const auto& problems = model::READ_PROBLEMS;
    for (std::size_t k = 0; k < problems.size() && k < kScreenful; ++k)
        std::fprintf(stderr, "strakel-cli %s: %s: %s\n", command, file.c_str(),
                     problems[k].c_str());
    if (problems.size() > kScreenful)
        std::fprintf(stderr, "strakel-cli %s: %s: %zu more problems (see pmain.log)\n", command,
                     file.c_str(), problems.size() - kScreenful);
}

void printAnalysisWarnings(const char* command, const analysis::AnalysisOutcome& outcome) {
    for (const std::string& note : outcome.notes)
        std::fprintf(stderr, "strakel-cli %s: note: %s\n", command, note.c_str());
    for (const std::string& warning : outcome.warnings)
        std::fprintf(stderr, "strakel-cli %s: warning: %s\n", command, warning.c_str());
    if (const std::size_t n = outcome.warnings.size(); n > 0)
        std::fprintf(stderr, "strakel-cli %s: %zu %s in the listing\n", command, n,
                     n == 1 ? "warning" : "warnings");
    if (model::ANALYSIS.IVALID == 1) printErrorEstimate(command, analysis::LAST_ERROR_ESTIMATE);
}

void printErrorEstimate(const char* command, const analysis::ErrorEstimate& estimate) {
    if (estimate.largest < 0) return;
    std::fprintf(stderr,
                 "strakel-cli %s: estimated discretisation error %.2g %% (energy norm); largest in "
                 "element %d\n",
                 command, estimate.percent, estimate.largest + 1);
}

} // namespace strakel::cli
