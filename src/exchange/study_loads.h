#pragma once
// A study made into a big model and its load cases: the mesh's groups mapped to materials,
// supports, forces, pressures (uniform or varying linearly in x and y), settlements and body
// forces, every group checked against the mesh first.
#include "analysis/big_model.h"
#include "exchange/gmsh_mesh.h"
#include "exchange/mesh_import.h"
#include "exchange/study.h"

#include <string>
#include <vector>

namespace strakel::exchange {

struct StudyModel {
    MeshModel mesh;
    std::vector<analysis::BigLoadCase> cases; // in the study's order
    std::vector<std::string> notes;
};

// False with one line naming the study file, the line and the group in MESSAGE when a group
// is missing, of the wrong dimension or empty, a surface group has no material, a plane
// problem's material no thickness, a body force a material without density, or a settlement
// moves a group that no support holds in that direction.
bool buildStudyModel(const Study& study, const GmshMesh& mesh, StudyModel& result,
                     std::string& message);

} // namespace strakel::exchange
