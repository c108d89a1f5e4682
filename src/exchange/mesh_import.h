#pragma once
// A Gmsh mesh made into a model in the store: elements turned anticlockwise in this program's
// node order, nodes numbered densely and then for a small profile, and the physical groups
// mapped by name to materials, properties, restraints and loads.
#include "analysis/big_model.h"
#include "analysis/edge_loads.h"
#include "exchange/gmsh_mesh.h"

#include <string>
#include <vector>

namespace strakel::exchange {

struct GroupValues {
    std::string group; // empty: every surface group
    double a = 0.0, b = 0.0;
};

struct GroupFix {
    std::string group;
    bool x = false, y = false;
};

struct ImportOptions {
    int problemType = 1;                // IPROB_TYPE
    std::vector<GroupValues> materials; // E, nu
    std::vector<GroupValues> thickness; // t (a)
    std::vector<GroupFix> fixes;
    std::vector<GroupValues> forces;    // total FX, FY
    std::vector<GroupValues> pressures; // p (a)
    std::vector<std::string> rods;      // curve groups whose 2-node lines become rods
};

struct ImportReport {
    int nodes = 0, elements = 0, restraints = 0, loads = 0;
    int bandwidthBefore = 0, bandwidthAfter = 0; // largest node-number spread in an element
    int turned = 0;                              // elements that were clockwise
    std::vector<std::string> surfaceGroups, curveGroups, pointGroups;
    std::vector<std::string> notes; // values left unset, loads left to supports, limits
    bool valuesLeft = false;        // a material or thickness the options did not give
};

// The mesh made into a model of any size, numbered from 0, before it goes anywhere.
struct MeshModel {
    analysis::BigModel model;
    std::vector<double> z;                       // each node's z, in the model's plane
    std::vector<long> nodeTags;                  // the Gmsh tag of each node
    std::vector<long> elementTags;               // the Gmsh tag of each element
    std::vector<std::string> rowNames;           // the group behind each material and property row
    std::vector<bool> materialSet, thicknessSet; // whether the options gave the row's values
    std::vector<analysis::NodalForce> forces;    // the loads before they are added up
};

// The mapping of the groups and every check below, without the model store: the nodes keep the
// dense order of their tags unless CLASSIC_TABLES, which also holds the model to the store's
// tables and numbers its nodes for a small profile, as the store's analysis wants them.
bool buildMeshModel(const GmshMesh& mesh, const ImportOptions& options, MeshModel& result,
                    ImportReport& report, std::string& message, bool classicTables = false);

// Checks the mesh and the options and, when everything fits, replaces the model in the store
// (the results are marked invalid). False with the reason in MESSAGE when something does not
// fit: nodes, elements, groups, restraints or loads beyond the tables, a group the file lacks,
// one of the wrong dimension for its option or without elements of it, a mesh outside the xy
// plane, a material or thickness the analysis would refuse, restraints or loads on nodes of no
// imported element, 3-D or unsupported elements. Restraints and loads are worked out on the
// mesh, so every check comes before the store is touched. A force on a curve is spread evenly
// over its length, in axisymmetry over the ring area it sweeps about the axis.
bool importMesh(const GmshMesh& mesh, const ImportOptions& options, ImportReport& report,
                std::string& message);

// The problem type named "stress", "strain" or "axisymmetric", as the import options and
// study files name it; 0 for any other name.
int problemTypeNamed(const std::string& name);
// Reads "[GROUP=]A,B" (or "[GROUP=]A" when COUNT is 1) into VALUES; false when malformed.
bool parseGroupValues(const std::string& text, int count, GroupValues& values);

} // namespace strakel::exchange
