// strakel-cli solve MESH.msh OUT.vtu|OUT.csv [options]: a Gmsh mesh of any size analysed with
// the sparse solver, straight to a results file; no model file and no fixed tables.
#include "analysis/big_model.h"
#include "analysis/phase_clock.h"
#include "cli_commands.h"
#include "common/errors.h"
#include "exchange/big_results.h"
#include "exchange/gmsh_driver.h"
#include "exchange/gmsh_mesh.h"
#include "exchange/mesh_import.h"
#include "model/model_file.h"
#include "model/store.h"
#include "model_session.h"

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace strakel::cli {

namespace {

const char* const kUsage =
    "usage: strakel-cli solve STUDY.toml [--quiet]\n"
    "       strakel-cli solve MESH.msh|MODEL.fei|MODEL.geo OUT.vtu|OUT.csv\n"
    "         [--problem stress|strain|axisymmetric] [--material [GROUP=]E,NU]\n"
    "         [--thickness [GROUP=]T] [--fix GROUP=x|y|xy] [--force GROUP=FX,FY]\n"
    "         [--pressure GROUP=P] [--rods GROUP] [--adapt TARGET[%] [--max-cycles N]] [--quiet]\n"
    "  Analyses a mesh of any size with a sparse Cholesky factorisation (the groups and\n"
    "  options as for import) and writes the displacements, reactions, loads and stresses\n"
    "  for ParaView (.vtu) or as CSV. A model file is analysed as it stands; a Gmsh geometry\n"
    "  is meshed by gmsh first and, with --adapt, meshed again with the sizes the error\n"
    "  estimate asks for until the estimated error is at most TARGET per cent (5 cycles at\n"
    "  most unless --max-cycles says otherwise). Each phase is reported on stderr with its\n"
    "  time, unless --quiet is given.\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "strakel-cli solve: %s\n", message.c_str());
    return 1;
}

bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Session {
    exchange::ImportOptions options;
    bool quiet = false;
    analysis::PhaseClock clock;

    void phase(const char* name, double seconds, const std::string& detail = {}) const {
        if (!quiet)
            std::fprintf(stderr, "strakel-cli solve: %-9s %7.2f s%s\n", name, seconds,
                         detail.empty() ? "" : ("  " + detail).c_str());
    }
};

// Reads a mesh or a model file into MODEL; false after a message on stderr.
bool readModel(const std::string& file, Session& s, exchange::MeshModel& model) {
    if (endsWith(file, ".fei")) {
        // A model file, read as File / Open reads it.
        if (const std::string fault = pathLengthFault(file, "model file"); !fault.empty())
            return fail(fault), false;
        std::string message;
        model::FILES.STORE_FILE = file;
        if (model::READ_FILE(&message) != 1) return fail(message), false;
        if (!model::readProblems.empty()) {
            printReadProblems("solve", file);
            return fail("the model file has problems (see pmain.log); nothing was solved"), false;
        }
        model = exchange::MeshModel{};
        model.model = analysis::bigModelOfStore();
        s.phase("read", s.clock.lap(),
                std::to_string(model.model.nodes()) + " nodes, " +
                    std::to_string(model.model.elements()) + " elements");
        return true;
    }
    exchange::GmshMesh mesh;
    std::string message;
    if (!exchange::readGmshMeshFile(file, mesh, message)) return fail(message), false;
    exchange::ImportReport imported;
    if (!exchange::buildMeshModel(mesh, s.options, model, imported, message))
        return fail(message), false;
    for (std::size_t r = 0; r < model.rowNames.size(); ++r) {
        if (!model.materialSet[r])
            return fail("material \"" + model.rowNames[r] +
                        "\" has no values: give them with --material"),
                   false;
        if (!model.thicknessSet[r] && s.options.problemType != model::kAxisymmetric)
            return fail("physical property \"" + model.rowNames[r] +
                        "\" has no thickness: give it with --thickness"),
                   false;
    }
    s.phase("read", s.clock.lap(),
            std::to_string(imported.nodes) + " nodes, " + std::to_string(imported.elements) +
                " elements, " + std::to_string(imported.restraints) + " restraints, " +
                std::to_string(imported.loads) + " loads");
    for (const std::string& note : imported.notes)
        std::fprintf(stderr, "strakel-cli solve: note: %s\n", note.c_str());
    return true;
}

void analyse(const exchange::MeshModel& model, Session& s, analysis::BigResults& results) {
    results = analysis::BigResults{};
    analysis::analyseBig(model.model, results, [&](const char* phase, double seconds) {
        s.clock.lap();
        std::string detail;
        // The factor's size and work, which the ordering decides.
        if (std::string(phase) == "factorise" && results.factor.factorEntries > 0.0) {
            char figures[64];
            std::snprintf(figures, sizeof figures, "%.3g entries, %.3g flops",
                          results.factor.factorEntries, results.factor.flops);
            detail = figures;
        }
        s.phase(phase, seconds, detail);
    });
    if (!results.warnings.empty()) {
        std::fprintf(stderr, "strakel-cli solve: %zu warnings:\n", results.warnings.size());
        for (std::size_t k = 0; k < results.warnings.size() && k < 20; ++k)
            std::fprintf(stderr, "strakel-cli solve: warning: %s\n", results.warnings[k].c_str());
        if (results.warnings.size() > 20)
            std::fprintf(stderr, "strakel-cli solve: %zu more warnings\n",
                         results.warnings.size() - 20);
    }
    if (results.heldFreedoms > 0)
        std::fprintf(stderr,
                     "strakel-cli solve: %d freedoms that no element stiffens are held by a unit "
                     "spring\n",
                     results.heldFreedoms);
    const auto& a = results.accuracy;
    std::fprintf(stderr,
                 "strakel-cli solve: estimated relative error of the displacements %.1e "
                 "(energy of the residual; %s)\n",
                 a.estimatedError,
                 a.refined ? "after one step of refinement" : "no refinement needed");
    printErrorEstimate("solve", results.error);
}

// Takes "--adapt TARGET[%]" and "--max-cycles N" out of ARGS; false after a message.
bool adaptOptions(std::vector<std::string>& args, double& target, int& cycles) {
    for (std::size_t i = 2; i < args.size();) {
        const bool adapt = args[i] == "--adapt", limit = args[i] == "--max-cycles";
        if (!adapt && !limit) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) return fail(args[i] + " needs a value"), false;
        std::string value = args[i + 1];
        if (adapt && !value.empty() && value.back() == '%') value.pop_back();
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        const bool ok = !value.empty() && *end == '\0' &&
                        (adapt ? v > 0.0 && v < 100.0 : v >= 1.0 && v <= 100.0 && v == static_cast<int>(v));
        if (!ok) return fail("cannot read " + args[i] + " " + args[i + 1]), false;
        if (adapt)
            target = v;
        else
            cycles = static_cast<int>(v);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    }
    return true;
}

// A folder of this run's own for the meshes of a geometry, removed at the end.
class WorkFolder {
  public:
    WorkFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "strakel-solve.XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~WorkFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

int solve(std::vector<std::string> args) {
    Session s;
    double target = 0.0;
    int cycles = 5;
    if (!adaptOptions(args, target, cycles)) return 2;
    std::vector<std::string> flags;
    if (!parseImportOptions("solve", args, 2, s.options, kUsage, {"--quiet"}, &flags)) return 2;
    s.quiet = !flags.empty();
    const std::string& input = args[0];
    const std::string& output = args[1];
    const bool vtu = endsWith(output, ".vtu"), csv = endsWith(output, ".csv");
    if (!vtu && !csv) return fail("the output file must end in .vtu or .csv: " + output);
    const bool geometry = endsWith(input, ".geo");
    if (target > 0.0 && !geometry)
        return fail("--adapt needs a Gmsh geometry (.geo) to mesh again");
    if (!geometry) cycles = 1;

    exchange::MeshModel model;
    analysis::BigResults results;
    WorkFolder work;
    if (geometry && work.path().empty()) return fail("cannot make a temporary folder");
    std::string sizeField;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        analysis::PhaseClock cycleClock;
        std::string file = input;
        if (geometry) {
            file = work.path() + "/cycle" + std::to_string(cycle) + ".msh";
            std::string message;
            if (!exchange::meshGeometry(input, file, sizeField, message)) return fail(message);
            s.phase("mesh", s.clock.lap(), "gmsh");
        }
        if (!readModel(file, s, model)) return 1;
        analyse(model, s, results);
        if (target <= 0.0) break;
        const double percent = results.error.percent;
        std::fprintf(stderr,
                     "strakel-cli solve: cycle %d: %d nodes, %d elements, estimated error %.2g %%, "
                     "%.2f s\n",
                     cycle, model.model.nodes(), model.model.elements(), percent, cycleClock.lap());
        if (percent <= target) break;
        if (cycle == cycles) {
            std::fprintf(stderr,
                         "strakel-cli solve: warning: the estimated error is still %.2f %% after %d "
                         "cycles (target %.2f %%); the last mesh's results are written\n",
                         percent, cycles, target);
            break;
        }
        sizeField = work.path() + "/size.pos";
        std::string message;
        if (!exchange::writeSizeField(sizeField,
                                      model.model,
                                      analysis::adaptedSizes(model.model, results.error, target),
                                      message))
            return fail(message);
    }

    std::string message;
    const bool written = writeThroughPartFile(
        output,
        [&](const std::string& part, std::string& why) {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            if (vtu)
                exchange::writeVtuAppended(out, exchange::bigResultsGrid(model, results));
            else
                exchange::writeBigCsv(out, model, results);
            out.flush();
            if (!out) why = "could not write " + output + " in full (is the disk full?)";
            return static_cast<bool>(out);
        },
        message);
    if (!written) return fail(message);
    s.phase("write", s.clock.lap(), output);
    std::fprintf(stderr, "strakel-cli solve: wrote %s; peak memory %.0f MiB\n", output.c_str(),
                 peakMiB());
    return 0;
}

} // namespace

int runSolveStudy(const std::vector<std::string>& args); // cmd_solve_study.cpp

int runSolve(const std::vector<std::string>& args) {
    if (!args.empty() && endsWith(args[0], ".toml")) return runSolveStudy(args);
    if (args.size() < 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        std::fputs(kUsage, args.empty() ? stdout : stderr);
        return args.empty() ? 0 : 2;
    }
    try {
        return solve(std::vector<std::string>(args));
    } catch (const CommandStop& stop) {
        return fail(stop.what());
    } catch (const std::bad_alloc&) {
        return fail("out of memory: the mesh is too big for this machine");
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

} // namespace strakel::cli
