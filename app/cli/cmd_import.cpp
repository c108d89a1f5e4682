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

// Reads the options; false after a message on stderr.
bool parseOptions(const std::vector<std::string>& args, exchange::ImportOptions& options) {
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            fail(option + " needs a value");
            return false;
        }
        const std::string& value = args[++i];
        exchange::GroupValues v;
        bool ok = true;
        if (option == "--problem") {
            if (value == "stress")
                options.problemType = model::kPlaneStress;
            else if (value == "strain")
                options.problemType = model::kPlaneStrain;
            else if (value == "axisymmetric")
                options.problemType = model::kAxisymmetric;
            else
                ok = false;
        } else if (option == "--material") {
            ok = exchange::parseGroupValues(value, 2, v);
            options.materials.push_back(v);
        } else if (option == "--thickness") {
            ok = exchange::parseGroupValues(value, 1, v);
            options.thickness.push_back(v);
        } else if (option == "--force") {
            ok = exchange::parseGroupValues(value, 2, v) && !v.group.empty();
            options.forces.push_back(v);
        } else if (option == "--pressure") {
            ok = exchange::parseGroupValues(value, 1, v) && !v.group.empty();
            options.pressures.push_back(v);
        } else if (option == "--fix") {
            const auto eq = value.rfind('=');
            exchange::GroupFix f;
            ok = eq != std::string::npos && eq > 0;
            if (ok) {
                f.group = value.substr(0, eq);
                const std::string d = value.substr(eq + 1);
                f.x = d == "x" || d == "xy";
                f.y = d == "y" || d == "xy";
                ok = f.x || f.y;
            }
            options.fixes.push_back(f);
        } else if (option == "--rods") {
            options.rods.push_back(value);
        } else {
            fail("unknown option " + option);
            std::fputs(kUsage, stderr);
            return false;
        }
        if (!ok) {
            fail("cannot read " + option + " " + value);
            return false;
        }
    }
    return true;
}

} // namespace

int runImport(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    exchange::ImportOptions options;
    if (!parseOptions(args, options)) return 2;
    // The model file's name has the window's length, so a model saved here opens there.
    if (const std::string fault = pathLengthFault(args[1], "output file"); !fault.empty())
        return fail(fault);
    exchange::GmshMesh mesh;
    std::string message;
    if (!exchange::readGmshMeshFile(args[0], mesh, message)) return fail(message);
    exchange::ImportReport report;
    if (!exchange::importMesh(mesh, options, report, message)) return fail(message);
    if (model::saveModelAs(args[1], &message) != 1) return fail(message);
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
    for (const std::string& note : report.notes)
        std::fprintf(stderr, "strakel-cli import: note: %s\n", note.c_str());
    reportWritten(args[1]);
    return 0;
}

} // namespace strakel::cli
