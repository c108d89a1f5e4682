// strakel-cli solve MESH.msh OUT.vtu|OUT.csv [options]: a Gmsh mesh of any size analysed with
// the sparse solver, straight to a results file; no model file and no fixed tables.
#include "analysis/big_model.h"
#include "cli_commands.h"
#include "common/errors.h"
#include "exchange/big_results.h"
#include "exchange/gmsh_mesh.h"
#include "exchange/mesh_model.h"
#include "model/model_file.h"
#include "model/store.h"
#include "model_session.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace strakel::cli {

namespace {

const char* const kUsage =
    "usage: strakel-cli solve MESH.msh OUT.vtu|OUT.csv [--problem stress|strain|axisymmetric]\n"
    "         [--material [GROUP=]E,NU] [--thickness [GROUP=]T] [--fix GROUP=x|y|xy]\n"
    "         [--force GROUP=FX,FY] [--pressure GROUP=P] [--rods GROUP] [--quiet]\n"
    "  Analyses a mesh of any size with a sparse Cholesky factorisation (the groups and\n"
    "  options as for import) and writes the displacements, reactions, loads and stresses\n"
    "  for ParaView (.vtu) or as CSV. Each phase is reported on stderr with its time, unless\n"
    "  --quiet is given.\n";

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

int solve(const std::vector<std::string>& args) {
    exchange::ImportOptions options;
    std::vector<std::string> flags;
    if (!parseImportOptions("solve", args, 2, options, kUsage, {"--quiet"}, &flags)) return 2;
    const bool quiet = !flags.empty();
    const std::string& meshFile = args[0];
    const std::string& output = args[1];
    const bool vtu = endsWith(output, ".vtu"), csv = endsWith(output, ".csv");
    if (!vtu && !csv) return fail("the output file must end in .vtu or .csv: " + output);

    auto clock = std::chrono::steady_clock::now();
    auto lap = [&] {
        const auto now = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(now - clock).count();
        clock = now;
        return s;
    };
    auto report = [&](const char* phase, double seconds, const std::string& detail = {}) {
        if (!quiet)
            std::fprintf(stderr, "strakel-cli solve: %-9s %7.2f s%s\n", phase, seconds,
                         detail.empty() ? "" : ("  " + detail).c_str());
    };

    exchange::MeshModel meshModel;
    if (endsWith(meshFile, ".fei")) {
        // A model file, read as File / Open reads it.
        if (const std::string fault = pathLengthFault(meshFile, "model file"); !fault.empty())
            return fail(fault);
        std::string message;
        model::FILES.STORE_FILE = meshFile;
        if (model::READ_FILE(&message) != 1) return fail(message);
        if (!model::READ_PROBLEMS.empty()) {
            printReadProblems("solve", meshFile);
            return fail("the model file has problems (see pmain.log); nothing was solved");
        }
        meshModel.model = analysis::bigModelOfStore();
        report("read", lap(),
               std::to_string(meshModel.model.nodes()) + " nodes, " +
                   std::to_string(meshModel.model.elements()) + " elements");
    } else {
        exchange::GmshMesh mesh;
        std::string message;
        if (!exchange::readGmshMeshFile(meshFile, mesh, message)) return fail(message);
        exchange::ImportReport imported;
        if (!exchange::buildMeshModel(mesh, options, meshModel, imported, message)) return fail(message);
        for (std::size_t r = 0; r < meshModel.rowNames.size(); ++r) {
            if (!meshModel.materialSet[r])
                return fail("material \"" + meshModel.rowNames[r] +
                            "\" has no values: give them with --material");
            if (!meshModel.thicknessSet[r] && options.problemType != model::kAxisymmetric)
                return fail("physical property \"" + meshModel.rowNames[r] +
                            "\" has no thickness: give it with --thickness");
        }
        report("read", lap(),
               std::to_string(imported.nodes) + " nodes, " + std::to_string(imported.elements) +
                   " elements, " + std::to_string(imported.restraints) + " restraints, " +
                   std::to_string(imported.loads) + " loads");
        for (const std::string& note : imported.notes)
            std::fprintf(stderr, "strakel-cli solve: note: %s\n", note.c_str());
    }

    analysis::BigResults results;
    analysis::analyseBig(meshModel.model, results, [&](const char* phase, double seconds) {
        lap();
        report(phase, seconds);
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
                 a.estimatedError, a.refined ? "after one step of refinement" : "no refinement needed");
    if (results.error.largest >= 0)
        std::fprintf(stderr,
                     "strakel-cli solve: estimated discretisation error %.1f %% (energy norm); "
                     "largest in element %d\n",
                     results.error.percent, results.error.largest + 1);

    std::string message;
    const bool written = WRITE_THROUGH_PART_FILE(
        output,
        [&](const std::string& part, std::string& why) {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            if (vtu)
                exchange::writeVtuAppended(out, exchange::bigResultsGrid(meshModel, results));
            else
                exchange::writeBigCsv(out, meshModel, results);
            out.flush();
            if (!out) why = "could not write " + output + " in full (is the disk full?)";
            return static_cast<bool>(out);
        },
        message);
    if (!written) return fail(message);
    report("write", lap(), output);
    std::fprintf(stderr, "strakel-cli solve: wrote %s; peak memory %.0f MiB\n", output.c_str(),
                 peakMiB());
    return 0;
}

} // namespace

int runSolve(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        std::fputs(kUsage, args.empty() ? stdout : stderr);
        return args.empty() ? 0 : 2;
    }
    try {
        return solve(args);
    } catch (const CommandStop& stop) {
        return fail(stop.what());
    } catch (const std::bad_alloc&) {
        return fail("out of memory: the mesh is too big for this machine");
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

} // namespace strakel::cli
