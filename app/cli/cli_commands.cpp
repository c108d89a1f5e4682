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
    std::fprintf(stderr,
                 "strakel-cli: %s draws through Qt, and this strakel-cli was built without "
                 "it; use a build with Qt\n",
                 command);
    return 1;
}
} // namespace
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
         runRender},
        {"plot", "plot MODEL.fei --device CODE OUT [--analyse]",
         "draw that view through a terminal or plotter of the device table into OUT",
         "  --device CODE       the device code of the device table\n"
         "  OUT                 the file that receives the device's stream\n"
         "  --analyse           analyse first and draw the results\n",
         runPlot},
        {"import", "import MESH.msh OUT.fei [options]",
         "make a model of a Gmsh mesh (import alone lists the options)",
         "  --problem stress|strain|axisymmetric   the problem type (default plane stress)\n"
         "  --material [GROUP=]E,NU                 the material of all or of a group\n"
         "  --thickness [GROUP=]T                   the thickness (or area of rods)\n"
         "  --fix GROUP=x|y|xy                      restrain the group's nodes\n"
         "  --force GROUP=FX,FY                     a total force spread over the group\n"
         "  --pressure GROUP=P                      a pressure on the group's edges\n"
         "  --rods GROUP                            the group's lines become rods\n",
         runImport},
        {"export", "export MODEL.fei OUT.vtu|OUT.csv",
         "analyse a model and write its nodal results for ParaView or as CSV",
         "  OUT.vtu|OUT.csv     VTK unstructured grid for ParaView, or a table of nodal values\n",
         runExport},
        {"report", "report MODEL.fei OUT.pdf [--units TEXT]",
         "analyse a model and write a PDF report of the model and its results",
         "  OUT.pdf             the report\n"
         "  --units TEXT        the units the model is in, such as \"N, mm, MPa\", written under\n"
         "                      the title and in every table heading\n",
         runReport},
        {"solve", "solve MESH.msh|MODEL.fei|MODEL.geo OUT.vtu|OUT.csv [options]",
         "analyse a mesh of any size with the sparse solver (solve alone lists the options)",
         "  the import's options, and:\n"
         "  --adapt TARGET[%]   with a Gmsh geometry: mesh again until the estimated error is at\n"
         "                      most TARGET per cent\n"
         "  --max-cycles N      at most N meshes of the geometry (default 5)\n"
         "  --quiet             leave out the phases and their times\n",
         runSolve},
    };
    return table;
}

void printCommandHelp(const Command& command) {
    std::printf("usage: strakel-cli %s\n%s\n\n%s", command.usage, command.summary, command.options);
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
    const auto& problems = model::readProblems;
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
    if (model::ANALYSIS.IVALID == 1) printErrorEstimate(command, analysis::lastErrorEstimate);
}

void printErrorEstimate(const char* command, const analysis::ErrorEstimate& estimate) {
    if (estimate.largest < 0) return;
    std::fprintf(stderr,
                 "strakel-cli %s: estimated discretisation error %.2g %% (energy norm); largest in "
                 "element %d\n",
                 command, estimate.percent, estimate.largest + 1);
}

} // namespace strakel::cli
