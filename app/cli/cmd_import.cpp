// strakel-cli import MESH.msh OUT.fei [options]: a Gmsh mesh made into a model, its physical
// groups mapped by name to materials, properties, restraints and loads.
#include "cli_commands.h"
#include "exchange/gmsh_mesh.h"
#include "exchange/mesh_import.h"
#include "model/model_file.h"
#include "model/store.h"

#include <cstdio>
#include <string>
#include <vector>

namespace strakel::cli {

namespace {

const char* const kUsage =
    "usage: strakel-cli import MESH.msh OUT.fei [--problem stress|strain|axisymmetric]\n"
    "         [--material [GROUP=]E,NU] [--thickness [GROUP=]T] [--fix GROUP=x|y|xy]\n"
    "         [--force GROUP=FX,FY] [--pressure GROUP=P] [--rods GROUP]\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "strakel-cli import: %s\n", message.c_str());
    return 1;
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names)
        s += (s.empty() ? "" : ", ") + ("\"" + n + "\"");
    return s.empty() ? "none" : s;
}

} // namespace

int runImport(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    exchange::ImportOptions options;
    if (!parseImportOptions("import", args, 2, options, kUsage)) return 2;
    // The model file's name has the window's length, so a model saved here opens there.
    for (const std::string& fault : {pathLengthFault(args[1], "output file"),
                                     sameFileFault(args[0], args[1]), writeFault(args[1])})
        if (!fault.empty()) return fail(fault);
    exchange::GmshMesh mesh;
    std::string message;
    if (!exchange::readGmshMeshFile(args[0], mesh, message)) return fail(message);
    exchange::ImportReport report;
    if (!exchange::importMesh(mesh, options, report, message)) return fail(message);
    if (model::saveModelAs(args[1], &message) != 1) return fail(message);
    if (quietRun) return 0;
    std::printf("%d nodes, %d elements, %d restraints, %d loads\n", report.nodes, report.elements,
                report.restraints, report.loads);
    std::printf("bandwidth (largest node-number spread in an element): %d before renumbering, "
                "%d after\n",
                report.bandwidthBefore, report.bandwidthAfter);
    if (report.turned > 0)
        std::printf("%d clockwise elements turned anticlockwise\n", report.turned);
    std::printf("surface groups: %s\ncurve groups: %s\npoint groups: %s\n",
                joined(report.surfaceGroups).c_str(), joined(report.curveGroups).c_str(),
                joined(report.pointGroups).c_str());
    for (const std::string& text : report.notes)
        note("import", "note: " + text);
    reportWritten(args[1]);
    return 0;
}

} // namespace strakel::cli
