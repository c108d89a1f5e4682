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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace strakel::cli {

namespace {

// Printed by runSolve on stdout when it is given no arguments and on stderr for a malformed
// command line; it is also passed to parseImportOptions for its own refusals.
const char* const kUsage =
    "usage: strakel-cli solve STUDY.toml [--quiet]\n"
    "       strakel-cli solve MESH.msh|MODEL.fei|MODEL.geo OUT.vtu|OUT.csv\n"
    "         [--problem stress|strain|axisymmetric] [--material [GROUP=]E,NU]\n"
    "         [--thickness [GROUP=]T] [--fix GROUP=x|y|xy] [--force GROUP=FX,FY]\n"
    "         [--pressure GROUP=P] [--rods GROUP] [--adapt TARGET[%] [--max-cycles N]]\n"
    "         [--gmsh-timeout S] [--quiet]\n"
    "  Analyses a mesh of any size with a sparse Cholesky factorisation (the groups and\n"
    "  options as for import) and writes the displacements, reactions, loads and stresses\n"
    "  for ParaView (.vtu) or as CSV. A model file is analysed as it stands; a Gmsh geometry\n"
    "  is meshed by gmsh first and, with --adapt, meshed again with the sizes the error\n"
    "  estimate asks for until the estimated error is at most TARGET per cent (5 cycles at\n"
    "  most unless --max-cycles says otherwise). Each phase is reported on stderr with its\n"
    "  time, unless --quiet is given.\n";

// Returns 1 so that a caller can write `return fail(...)`; callers that must return false or 2 use
// the comma operator, as in `return fail(m), false`.
int fail(const std::string& message) {
    std::fprintf(stderr, "strakel-cli solve: %s\n", message.c_str());
    return 1;
}

// Divides ru_maxrss by 1024, taking it as kibibytes as Linux reports it, so 524288 becomes 512
// MiB; the value is the run's peak so far, not its current use.
double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Carries what the phases of one solve share: the import options that parseImportOptions fills and
// buildMeshModel reads, and one clock that each reported phase laps, so that every time is
// measured from the previous lap.
struct Session {
    exchange::ImportOptions options;
    analysis::PhaseClock clock;

    // Prints nothing when the global quietRun is set; a detail, when given, follows the time after
    // two spaces.
    void phase(const char* name, double seconds, const std::string& detail = {}) const {
        if (!quietRun)
            std::fprintf(stderr, "strakel-cli solve: %-9s %7.2f s%s\n", name, seconds,
                         detail.empty() ? "" : ("  " + detail).c_str());
    }
};

// Declared ahead because readModel rewrites its notes with it.
std::string withTags(const std::string& text, const exchange::MeshModel& m);

// Reads a mesh or a model file into MODEL; false after a message on stderr.
bool readModel(const std::string& file, Session& s, exchange::MeshModel& model) {
    // A .fei file goes through the global model store instead of the Gmsh reader, so none of the
    // mesh-group options are used for it.
    if (hasExtension(file, ".fei")) {
        // A model file, read as File / Open reads it.
        if (const std::string fault = pathLengthFault(file, "model file"); !fault.empty())
            return fail(fault), false;
        std::string message;
        // READ_FILE takes its path from this global, so it must be set before the call; any result
        // other than 1 is a failure whose text is in message.
        model::FILES.STORE_FILE = file;
        if (model::READ_FILE(&message) != 1) return fail(message), false;
        // The file was read but produced problems; these are listed and the command refuses rather
        // than solving a partly read model.
        if (!model::readProblems.empty()) {
            printReadProblems("solve", file);
            return fail("the model file has problems (see pmain.log); nothing was solved"), false;
        }
        // Resets everything a previous read left, so that row names and tags from an earlier mesh
        // do not survive; only the analysis model is filled from the store.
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
    // Every physical group row needs material values, and a thickness as well unless the problem
    // is axisymmetric, where no thickness is asked for.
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
    // Import notes name model element and node numbers, so they are rewritten to show the mesh
    // file's tags as well.
    for (const std::string& text : imported.notes)
        note("solve", "note: " + withTags(text, model));
    return true;
}

// The estimate with as many significant digits (two at least) as it takes to tell it from
// TARGET, so that a cycle that continues shows why.
std::string percentText(double percent, double target) {
    // Starts at two significant digits and adds one until the two texts differ. For percent 4.96
    // and target 5: with 2 digits both print "5"; with 3 digits "4.96" differs from "5" and is
    // returned. Equal values stop at once, and 8 digits is the limit for values that differ only
    // further down.
    char text[32];
    for (int digits = 2;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, percent);
        char goal[32];
        std::snprintf(goal, sizeof goal, "%.*g", digits, target);
        if (percent == target || std::string(text) != goal || digits >= 8) return text;
    }
}

void analyseModel(const exchange::MeshModel& model, Session& s, analysis::BigResults& results);

// TEXT with the mesh file's tag after every "element N" and "node N" of the model, so that a
// message names what the user finds in the mesh; unchanged for a model file, which has none.
std::string withTags(const std::string& text, const exchange::MeshModel& m) {
    // Static so the pattern is compiled once; the word boundaries keep "node 12" from matching
    // inside "anode 123", and either capital or small first letter is accepted.
    static const std::regex item(R"(\b([Ee]lement|[Nn]ode) (\d+)\b)");
    std::string out;
    auto at = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it) {
        const std::smatch& match = *it;
        // Copies the text between the previous match and this one unchanged.
        out.append(at, match[0].first);
        out += match[0].str();
        const bool element = std::tolower(static_cast<unsigned char>(match[1].str()[0])) == 'e';
        const std::vector<long>& tags = element ? m.elementTags : m.nodeTags;
        // Model numbers are 1-based indices into the tag list: with elementTags {10, 20, 30},
        // "element 3" becomes "element 3 (tag 30 in the mesh)". A number of 0 or one past the list
        // is left as written.
        const long k = std::stol(match[2].str());
        if (k >= 1 && static_cast<std::size_t>(k) <= tags.size())
            out +=
                " (tag " + std::to_string(tags[static_cast<std::size_t>(k - 1)]) + " in the mesh)";
        // Continues after this match so the remaining text is copied once at the end.
        at = match[0].second;
    }
    out.append(at, text.cend());
    return out;
}

// Clears the previous cycle's results first, then adds mesh tags to any refusal that the analysis
// throws; runSolve catches the rethrown CommandStop and prints it.
void analyse(const exchange::MeshModel& model, Session& s, analysis::BigResults& results) {
    results = analysis::BigResults{};
    try {
        analyseModel(model, s, results);
    } catch (const CommandStop& stop) {
        throw CommandStop(withTags(stop.what(), model));
    }
    // With --quiet nothing about accuracy or warnings is printed.
    if (quietRun) return;
    if (!results.warnings.empty()) {
        std::fprintf(stderr, "strakel-cli solve: %zu warnings:\n", results.warnings.size());
        // At most the first 20 warnings are printed; the rest are only counted.
        for (std::size_t k = 0; k < results.warnings.size() && k < 20; ++k)
            std::fprintf(stderr, "strakel-cli solve: warning: %s\n",
                         withTags(results.warnings[k], model).c_str());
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
    // A negative largest means there is no element-by-element estimate; the index is printed
    // 1-based so that withTags can map it to a mesh tag.
    if (const auto& e = results.error; e.largest >= 0) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "estimated discretisation error %.2g %% (energy norm); largest in "
                      "element %d",
                      e.percent, e.largest + 1);
        note("solve", withTags(line, model));
    }
}

// analyseBig reports each phase's own duration; the session clock is still lapped here so that the
// next phase timed from it in solve (write, mesh, read) does not include the analysis.
void analyseModel(const exchange::MeshModel& model, Session& s, analysis::BigResults& results) {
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
}

// The Given flags record that an option was typed, so that solve can refuse one that does not fit
// the input, even when its value equals the default.
struct CycleOptions {
    double target = 0.0; // the estimated error to reach, per cent; 0 without --adapt
    int cycles = 5;      // meshes of the geometry at most
    bool cyclesGiven = false;
    double gmshTimeout = exchange::kGmshTimeoutSeconds;
    bool timeoutGiven = false;
};

// Takes "--adapt TARGET[%]", "--max-cycles N" and "--gmsh-timeout S" out of ARGS; false after
// a message.
bool cycleOptions(std::vector<std::string>& args, CycleOptions& o) {
    // Starts after the input and output; an option's pair is erased in place and i is not
    // advanced, so that parseImportOptions later sees none of them. A repeated option keeps its
    // last value.
    for (std::size_t i = 2; i < args.size();) {
        const bool adapt = args[i] == "--adapt", limit = args[i] == "--max-cycles",
                   timeout = args[i] == "--gmsh-timeout";
        if (!adapt && !limit && !timeout) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) return fail(args[i] + " needs a value"), false;
        std::string value = args[i + 1];
        // A trailing % is allowed only for --adapt, so "--adapt 2.5%" gives a target of 2.5.
        if (adapt && !value.empty() && value.back() == '%') value.pop_back();
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        // The whole value must be a number. The target must lie strictly between 0 and 100, the
        // timeout in (0, 1e6] seconds, and the cycle count must be a whole number from 1 to 100;
        // NaN fails each of these tests.
        const bool ok = !value.empty() && *end == '\0' &&
                        (adapt     ? v > 0.0 && v < 100.0
                         : timeout ? v > 0.0 && v <= 1e6
                                   : v >= 1.0 && v <= 100.0 && v == static_cast<int>(v));
        if (!ok) return fail("cannot read " + args[i] + " " + args[i + 1]), false;
        if (adapt) {
            o.target = v;
        } else if (timeout) {
            o.gmshTimeout = v;
            o.timeoutGiven = true;
        } else {
            o.cycles = static_cast<int>(v);
            o.cyclesGiven = true;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    }
    return true;
}

// A folder of this run's own for the meshes of a geometry, removed at the end.
class WorkFolder {
  public:
    // mkdtemp replaces the XXXXXX in the buffer with a unique name and creates the folder; on
    // failure path_ stays empty, and solve checks that only when it needs the folder.
    WorkFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "strakel-solve.XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    // Removes the folder and every mesh and size field in it; the error_code overload keeps the
    // destructor from throwing.
    ~WorkFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    // Not copyable, so that one folder is removed exactly once.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Takes ARGS by value because cycleOptions erases from it; runSolve has made sure there are at
// least an input and an output.
int solve(std::vector<std::string> args) {
    Session s;
    CycleOptions co;
    if (!cycleOptions(args, co)) return 2;
    const double target = co.target;
    int cycles = co.cycles;
    const std::string& input = args[0];
    const std::string& output = args[1];
    // A model file holds its own problem type, materials, properties, restraints and loads:
    // the options that map a mesh's groups do not apply to it.
    if (hasExtension(input, ".fei"))
        for (std::size_t i = 2; i < args.size(); ++i)
            if (args[i].rfind("--", 0) == 0)
                return fail(args[i] + " does not apply to a model file (" + input +
                            " holds its own problem, materials, properties, restraints and "
                            "loads)"),
                       2;
    // Returns 2 for a usage error, whereas faults found while working return 1.
    if (!parseImportOptions("solve", args, 2, s.options, kUsage)) return 2;
    const bool vtu = hasExtension(output, ".vtu"), csv = hasExtension(output, ".csv");
    if (!vtu && !csv) return fail(output + ": the output must end in .vtu or .csv"), 2;
    // Only a .geo input is meshed here, so only it can be meshed again for --adapt.
    const bool geometry = hasExtension(input, ".geo");
    if (target > 0.0 && !geometry)
        return fail("--adapt needs a Gmsh geometry (.geo) to mesh again"), 2;
    if (co.cyclesGiven && target <= 0.0) return fail("--max-cycles applies only with --adapt"), 2;
    if (co.timeoutGiven && !geometry)
        return fail("--gmsh-timeout applies only to a Gmsh geometry (.geo)"), 2;
    // A mesh or model file has nothing to remesh, so it gets a single pass.
    if (!geometry) cycles = 1;
    // The output is checked before the work: a solve that cannot write its result is not run.
    for (const std::string& fault : {sameFileFault(input, output), writeFault(output)})
        if (!fault.empty()) return fail(fault);

    // model and results outlive the loop: whatever the last cycle left in them is what gets
    // written.
    exchange::MeshModel model;
    analysis::BigResults results;
    WorkFolder work;
    if (geometry && work.path().empty()) return fail("cannot make a temporary folder");
    // Empty for the first cycle, so gmsh meshes with the geometry's own sizes; from then on it
    // names the size field written by the previous cycle.
    std::string sizeField;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        // Times the whole cycle for its summary line, apart from the phase laps.
        analysis::PhaseClock cycleClock;
        std::string file = input;
        if (geometry) {
            // Each cycle writes its own mesh file in the work folder.
            file = work.path() + "/cycle" + std::to_string(cycle) + ".msh";
            std::string message;
            if (!exchange::meshGeometry(input, file, sizeField, message, co.gmshTimeout))
                return fail(message);
            s.phase("mesh", s.clock.lap(), "gmsh");
        }
        if (!readModel(file, s, model)) return 1;
        analyse(model, s, results);
        // Without --adapt, a single analysis is all that is needed.
        if (target <= 0.0) break;
        // Each cycle prints both numbers with percentText at matching precision, so that a
        // continuing cycle shows an estimate that is visibly above the target.
        const double percent = results.error.percent;
        char line[160];
        std::snprintf(line, sizeof line,
                      "cycle %d: %d nodes, %d elements, estimated error %s %% "
                      "(target %s %%), %.2f s",
                      cycle, model.model.nodes(), model.model.elements(),
                      percentText(percent, target).c_str(), percentText(target, percent).c_str(),
                      cycleClock.lap());
        note("solve", line);
        // The target is met, so this mesh's results are the ones written.
        if (percent <= target) break;
        // Out of cycles: the unmet target is a warning, not a failure, and the last results are
        // still written.
        if (cycle == cycles) {
            std::snprintf(line, sizeof line,
                          "warning: the estimated error is still %s %% after %d %s (target %s "
                          "%%); the last mesh's results are written",
                          percentText(percent, target).c_str(), cycles,
                          cycles == 1 ? "cycle" : "cycles", percentText(target, percent).c_str());
            note("solve", line);
            break;
        }
        sizeField = work.path() + "/size.pos";
        std::string message;
        // The new element sizes come from this cycle's error estimate and the target; the next
        // meshGeometry call reads them from size.pos.
        if (!exchange::writeSizeField(sizeField, model.model,
                                      analysis::adaptedSizes(model.model, results.error, target),
                                      message))
            return fail(message);
    }

    std::string message;
    // The writer is handed a part path rather than OUTPUT; writeThroughPartFile passes back,
    // through message, the why text that the writer sets.
    const bool written = writeThroughPartFile(
        output,
        [&](const std::string& part, std::string& why) {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            if (vtu)
                exchange::writeVtuAppended(out, exchange::bigResultsGrid(model, results));
            else
                exchange::writeBigCsv(out, model, results);
            // Flushes before testing the stream so that a write that failed in the buffer is
            // caught as well.
            out.flush();
            if (!out) why = cannotWrite(output);
            return static_cast<bool>(out);
        },
        message);
    if (!written) return fail(message);
    s.phase("write", s.clock.lap(), output);
    char memory[64];
    // Reported after writing so that the peak covers the whole run.
    std::snprintf(memory, sizeof memory, "peak memory %.0f MiB", peakMiB());
    note("solve", memory);
    reportWritten(output);
    return 0;
}

} // namespace

// Defined in cmd_solve_study.cpp.
int runSolveStudy(const std::vector<std::string>& args); // cmd_solve_study.cpp

int runSolve(const std::vector<std::string>& args) {
    // A .toml first argument selects a study, which checks its own remaining arguments.
    const bool study = !args.empty() && hasExtension(args[0], ".toml");
    // An input and an output are needed, and neither may be an option. With no arguments at all
    // the usage goes to stdout with status 0; otherwise it goes to stderr with status 2.
    if (!study && (args.size() < 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0)) {
        std::fputs(kUsage, args.empty() ? stdout : stderr);
        return args.empty() ? 0 : 2;
    }
    try {
        if (study) return runSolveStudy(args);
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
