#pragma once
// A Gmsh mesh made into a model of any size: the elements turned anticlockwise in this
// program's node order, the nodes numbered densely in the order of their tags, and the
// physical groups mapped by name to materials, properties, restraints and loads, as the mesh
// import maps them. Nothing is written to the model store.
#include "analysis/big_model.h"
#include "exchange/gmsh_mesh.h"
#include "exchange/mesh_import.h"

#include <string>
#include <vector>

namespace strakel::exchange {

struct MeshModel {
    analysis::BigModel model;
    std::vector<long> nodeTags;        // the Gmsh tag of each node
    std::vector<std::string> rowNames; // the group behind each material and property row
    std::vector<bool> materialSet, thicknessSet;
};

// False with the reason in MESSAGE when the mesh or the options do not fit; REPORT as the
// import's (counts, groups, turned elements; no bandwidth).
bool buildMeshModel(const GmshMesh& mesh, const ImportOptions& options, MeshModel& result,
                    ImportReport& report, std::string& message);

} // namespace strakel::exchange
