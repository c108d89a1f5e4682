// strakel-cli solve STUDY.toml [--quiet]: a study's load cases on one factorisation, with their
// combinations and envelopes, each written as a results file of its own.
#include "analysis/big_cases.h"
#include "analysis/big_model.h"
#include "analysis/phase_clock.h"
#include "cli_commands.h"
#include "common/errors.h"
#include "common/part_file.h"
#include "exchange/big_results.h"
#include "exchange/gmsh_driver.h"
#include "exchange/gmsh_mesh.h"
#include "exchange/study.h"
#include "exchange/study_loads.h"
#include "exchange/study_output.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace strakel::cli {
namespace {

namespace fs = std::filesystem;

// Returns 1 so a caller can `return fail(...)`; usage refusals pair it with 2 by the comma
// operator.
int fail(const std::string& message) {
    std::fprintf(stderr, "strakel-cli solve: %s\n", message.c_str());
    return 1;
}

// Options that a study says itself.
const char* const kStudyGives[] = {"--problem", "--material", "--thickness",
                                   "--fix",     "--force",    "--pressure",
                                   "--rods",    "--adapt",    "--max-cycles"};

// One results file to write: its name in messages and the collection, and its path.
struct Output {
    // Used in pathOf for the file name and as the entry's name in the .pvd collection.
    std::string name;
    std::string path;
    // Writes this output's whole content to the stream it is given; it runs only in the final
    // write loop.
    std::function<void(std::ostream&)> write;
};

// A temporary folder of this run's own for a study's .geo mesh; mkdtemp fills in the unique name,
// path_ stays empty on failure, and the folder with everything in it is removed on destruction
// without throwing.
class MeshFolder {
  public:
    MeshFolder() {
        std::string pattern = (fs::temp_directory_path() / "strakel-study.XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~MeshFolder() {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    MeshFolder(const MeshFolder&) = delete;
    MeshFolder& operator=(const MeshFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// ARGS[0] is the study file. Every later argument apart from --quiet is refused: those in
// kStudyGives with the reason, and any other, such as --gmsh-timeout, as unknown.
int solveStudy(const std::vector<std::string>& args) {
    // The command line's reader has taken --quiet out already; it leaves errors alone.
    const bool quiet = quietRun;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--quiet") continue;
        for (const char* option : kStudyGives)
            if (args[i] == option)
                return fail(args[i] +
                            " is not taken with a study: the study file gives the problem, "
                            "materials, supports and loads itself"),
                       2;
        return fail("unknown option or argument after a study: " + args[i]), 2;
    }
    analysis::PhaseClock clock;
    // Prints a phase line in the same form as the single-mesh solve.
    auto phase = [&](const char* name, double seconds, const std::string& detail) {
        if (!quiet)
            std::fprintf(stderr, "strakel-cli solve: %-9s %7.2f s%s\n", name, seconds,
                         detail.empty() ? "" : ("  " + detail).c_str());
    };

    exchange::Study study;
    std::string message;
    if (!exchange::readStudy(args[0], study, message)) return fail(message);
    std::string meshFile = study.meshPath();
    MeshFolder folder;
    // A .geo mesh path, recognised by a case-sensitive suffix, is meshed once into the folder,
    // with an empty size field; no adaptation is done for a study.
    if (meshFile.size() > 4 && meshFile.compare(meshFile.size() - 4, 4, ".geo") == 0) {
        if (folder.path().empty()) return fail("cannot make a temporary folder");
        const std::string msh = folder.path() + "/study.msh";
        if (!exchange::meshGeometry(meshFile, msh, {}, message)) return fail(message);
        phase("mesh", clock.lap(), "gmsh");
        meshFile = msh;
    }
    exchange::GmshMesh mesh;
    if (!exchange::readGmshMeshFile(meshFile, mesh, message)) return fail(message);
    exchange::StudyModel model;
    if (!exchange::buildStudyModel(study, mesh, model, message)) return fail(message);
    // Drops the parsed mesh once the study model is built, so that it does not stay allocated
    // during the analysis.
    mesh = exchange::GmshMesh{};
    phase("read", clock.lap(),
          std::to_string(model.mesh.model.nodes()) + " nodes, " +
              std::to_string(model.mesh.model.elements()) + " elements, " +
              std::to_string(study.cases.size()) + " cases");
    for (const std::string& note : model.notes)
        if (!quiet) std::fprintf(stderr, "strakel-cli solve: note: %s\n", note.c_str());

    std::vector<analysis::BigResults> results;
    std::size_t solved = 0;
    // All cases share one factorisation, with a solve, recover and estimate phase for each case in
    // turn. solved counts finished cases: estimate is taken as each case's last phase, so after
    // case 0's estimate the next solve is labelled with case 1's name.
    analysis::analyseBigCases(model.mesh.model, model.cases, results,
                              [&](const char* name, double seconds) {
                                  clock.lap();
                                  const std::string p(name);
                                  std::string detail;
                                  if (p == "solve" || p == "recover" || p == "estimate")
                                      detail = study.cases[solved].name;
                                  if (p == "estimate") ++solved;
                                  phase(name, seconds, detail);
                              });
    // Unlike a single solve, every warning of each case is printed, with no limit and no mesh
    // tags.
    for (std::size_t c = 0; c < results.size() && !quiet; ++c) {
        const analysis::BigResults& r = results[c];
        std::fprintf(stderr, "strakel-cli solve: case %s:\n", study.cases[c].name.c_str());
        for (const std::string& w : r.warnings)
            std::fprintf(stderr, "strakel-cli solve: warning: %s\n", w.c_str());
        std::fprintf(stderr,
                     "strakel-cli solve: estimated relative error of the displacements %.1e "
                     "(energy of the residual; %s)\n",
                     r.accuracy.estimatedError,
                     r.accuracy.refined ? "after one step of refinement" : "no refinement needed");
        printErrorEstimate("solve", r.error);
    }
    // Held freedoms are reported once, from the first case, because the cases share one stiffness
    // matrix.
    if (!quiet && results.front().heldFreedoms > 0)
        std::fprintf(stderr,
                     "strakel-cli solve: %d freedoms that no element stiffens are held by a unit "
                     "spring\n",
                     results.front().heldFreedoms);

    // Every result by name: the cases, then the combinations.
    std::vector<std::pair<std::string, const analysis::BigResults*>> named;
    // At this point named holds only the cases, so a combination can draw on cases but not on
    // other combinations; a name that matches no case adds nothing to it.
    for (std::size_t c = 0; c < results.size(); ++c)
        named.push_back({study.cases[c].name, &results[c]});
    std::vector<analysis::BigResults> combined(study.combinations.size());
    for (std::size_t k = 0; k < study.combinations.size(); ++k) {
        std::vector<const analysis::BigResults*> parts;
        std::vector<double> factors;
        for (const auto& [name, factor] : study.combinations[k].factors)
            for (const auto& [n, r] : named)
                if (n == name) {
                    parts.push_back(r);
                    factors.push_back(factor);
                }
        // The combination is the factored sum of the matched cases' results, built on the shared
        // model.
        combined[k] = analysis::combineResults(model.mesh.model, parts, factors);
    }
    for (std::size_t k = 0; k < combined.size(); ++k)
        named.push_back({study.combinations[k].name, &combined[k]});
    // Returns the first result with that name, or nullptr when there is none.
    auto resultNamed = [&](const std::string& name) {
        for (const auto& [n, r] : named)
            if (n == name) return r;
        return static_cast<const analysis::BigResults*>(nullptr);
    };

    const fs::path output = study.outputPath();
    const bool vtu = output.extension() == ".vtu";
    // A single result with no envelopes goes to the study's output path as it is. Otherwise each
    // file takes its name as a middle part: output "out.vtu" and case "dead" give "out.dead.vtu".
    const bool several = named.size() + study.envelopes.size() > 1;
    auto pathOf = [&](const std::string& name) {
        if (!several) return output.string();
        fs::path p = output;
        p.replace_filename(output.stem().string() + "." + name + output.extension().string());
        return p.string();
    };
    std::vector<Output> outputs;
    for (const auto& [name, r] : named)
        outputs.push_back({name, pathOf(name), [&, r = r](std::ostream& out) {
                               if (vtu)
                                   exchange::writeVtuAppended(
                                       out, exchange::bigResultsGrid(model.mesh, *r));
                               else
                                   exchange::writeBigCsv(out, model.mesh, *r);
                           }});
    for (const exchange::StudyEnvelope& e : study.envelopes)
        outputs.push_back({e.name, pathOf(e.name), [&, e = &e](std::ostream& out) {
                               // A VTU envelope is gathered from each listed result's grid.
                               if (vtu) {
                                   exchange::VtuEnvelope envelope;
                                   for (const std::string& n : e->of)
                                       envelope.add(
                                           exchange::bigResultsGrid(model.mesh, *resultNamed(n)));
                                   exchange::writeVtuAppended(out, envelope.grid());
                                   return;
                               }
                               // A CSV envelope is built from each listed result's CSV text,
                               // written to a string first.
                               exchange::CsvEnvelope envelope;
                               for (const std::string& n : e->of) {
                                   std::ostringstream table;
                                   exchange::writeBigCsv(table, model.mesh, *resultNamed(n));
                                   (void)envelope.add(table.str());
                               }
                               envelope.write(out);
                           }});
    // A .pvd collection is added only for several VTU files. It is added last, so its list covers
    // every file before it, and it gives each file's bare name for use beside it, with the
    // output's stem as its own name.
    if (vtu && several) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const Output& o : outputs)
            files.push_back({o.name, fs::path(o.path).filename().string()});
        fs::path pvd = output;
        pvd.replace_extension(".pvd");
        outputs.push_back({output.stem().string(), pvd.string(),
                           [files](std::ostream& out) { exchange::writePvd(out, files); }});
    }
    // Files are written in order; the first one that fails stops the command, and the files
    // already written stay in place.
    for (const Output& o : outputs) {
        const bool written = writeThroughPartFile(
            o.path,
            [&](const std::string& part, std::string& why) {
                std::ofstream out(part, std::ios::binary | std::ios::trunc);
                o.write(out);
                out.flush();
                if (!out) why = "could not write " + o.path + " in full (is the disk full?)";
                return static_cast<bool>(out);
            },
            message);
        if (!written) return fail(message);
        reportWritten(o.path);
    }
    // One write line covers all files, the .pvd included.
    phase("write", clock.lap(), std::to_string(outputs.size()) + " files");
    return 0;
}

} // namespace

// Refusals thrown below reach the caller's, runSolve's, handlers.
int runSolveStudy(const std::vector<std::string>& args) {
    // A thin entry point for runSolve; refusals and allocation failures are left to runSolve's
    // handlers.
    return solveStudy(args);
}

} // namespace strakel::cli
