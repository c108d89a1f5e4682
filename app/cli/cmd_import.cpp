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
    // What the import made of the mesh: notes on stderr, as every command gives them.
    note("import", std::to_string(report.nodes) + " nodes, " + std::to_string(report.elements) +
                       " elements, " + std::to_string(report.restraints) + " restraints, " +
                       std::to_string(report.loads) + " loads");
    note("import", "bandwidth (largest node-number spread in an element): " +
                       std::to_string(report.bandwidthBefore) + " before renumbering, " +
                       std::to_string(report.bandwidthAfter) + " after");
    if (report.turned > 0)
        note("import", std::to_string(report.turned) + " clockwise elements turned anticlockwise");
    note("import", "surface groups: " + joined(report.surfaceGroups));
    note("import", "curve groups: " + joined(report.curveGroups));
    note("import", "point groups: " + joined(report.pointGroups));
    for (const std::string& text : report.notes)
        note("import", "note: " + text);
    reportWritten(args[1]);
    return 0;
}

} // namespace strakel::cli
