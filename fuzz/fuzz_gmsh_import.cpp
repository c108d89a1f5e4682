// The Gmsh reader and the mesh import on arbitrary files: a file is read or refused with a
// message, never a crash or a runaway allocation; an import that refuses leaves the store as
// it was, and one that succeeds leaves a model within the tables whose elements name its
// nodes. The options name the file's own groups, so restraints, forces and pressures are
// made from whatever curves and points it has.
#include <cstdint>
#include <sstream>
#include <string>

#include "exchange/gmsh_mesh.h"
#include "exchange/mesh_import.h"
#include "fuzz_support.h"

using namespace strakel;
using namespace strakel::model;

namespace {

// A store that no import writes: its node count tells whether a refusal touched it.
constexpr int kSentinelNodes = 3;

exchange::ImportOptions optionsFor(const exchange::GmshMesh& mesh, int problem) {
    exchange::ImportOptions o;
    o.problemType = problem;
    o.materials.push_back({"", 200000.0, 0.3});
    o.thickness.push_back({"", 1.0, 0.0});
    int curve = 0;
    for (const auto& [key, name] : mesh.groupNames) {
        if (key.first == 0) o.forces.push_back({name, 1.0, -2.0});
        if (key.first != 1) continue;
        switch (curve++ % 4) {
        case 0:
            o.fixes.push_back({name, true, true});
            break;
        case 1:
            o.pressures.push_back({name, 1.5, 0.0});
            break;
        case 2:
            o.forces.push_back({name, 0.0, 10.0});
            break;
        default:
            o.rods.push_back(name);
            break;
        }
    }
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    exchange::GmshMesh mesh;
    std::string message;
    if (!exchange::readGmshMesh(in, mesh, message)) {
        fuzz::require(!message.empty(), "a refused mesh file says why");
        return 0;
    }
    for (const exchange::GmshElement& e : mesh.elements) {
        const int nodes = exchange::gmshElementNodeCount(e.type);
        fuzz::require(nodes == 0 || static_cast<int>(e.nodes.size()) == nodes,
                      "a known element type has its number of nodes");
    }
    // The problem type follows the size, so that each input meets one of the three.
    const int problem = 1 + static_cast<int>(size % 3);
    NEW_SYSTEM();
    DATA2.NCONT(TOTNOD) = kSentinelNodes;
    exchange::ImportReport report;
    if (!exchange::importMesh(mesh, optionsFor(mesh, problem), report, message)) {
        fuzz::require(!message.empty(), "a refused import says why");
        fuzz::require(DATA2.NCONT(TOTNOD) == kSentinelNodes, "a refused import leaves the store");
        return 0;
    }
    fuzz::checkStore();
    fuzz::require(report.nodes == DATA2.NCONT(TOTNOD), "the report counts the nodes stored");
    for (int e = 1; e <= DATA2.NCONT(TOTELS); ++e)
        for (int k = 1; k <= nodpelOf(DATA1.ELDAT(e, 1)); ++k) {
            const int n = DATA1.ELDAT(e, 3 + k);
            fuzz::require(n >= 1 && n <= DATA2.NCONT(TOTNOD), "elements name stored nodes");
        }
    for (int i = 1; i <= DATA2.NCONT(TOTLOD); ++i)
        fuzz::require(DATA1.NDLD(i, 1) >= 1 && DATA1.NDLD(i, 1) <= DATA2.NCONT(TOTNOD),
                      "loads stand on stored nodes");
    return 0;
}
