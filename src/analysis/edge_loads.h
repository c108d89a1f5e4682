#pragma once
// Distributed loads on element edges turned into consistent nodal forces: a normal pressure on
// one edge of a continuum element (the window's pressure command and the mesh import both use
// it), a uniform traction along a line of nodes, and adding nodal forces to the point loads.
#include <array>
#include <string>
#include <vector>

namespace strakel::analysis {

// Nodal forces on the nodes of one edge, in edge order: corner, (middle,) corner.
struct EdgeForces {
    int nodeCount = 0; // 2 for a straight-sided element, 3 for a quadratic one
    std::array<int, 3> nodes{};
    std::array<double, 3> fx{}, fy{};
};

enum class EdgeStatus {
    Ok,
    NoElement,    // the element number is outside the model
    NotContinuum, // a rod or beam has no edges to load
    NotAnEdge,    // the two nodes are not neighbouring corners of the element
};

// The consistent nodal forces of a normal pressure PRESSURE (positive pushing into the body)
// on the edge of continuum element ELEMENT between its corner nodes NODE_A and NODE_B: the edge
// integral of N_i p n, times the element's thickness in plane problems and 2 pi r in
// axisymmetry. A quadratic edge's middle node is found from the element. Either node order and
// either element orientation give the same forces.
EdgeStatus edgePressureForces(int element, int nodeA, int nodeB, double pressure,
                              EdgeForces& forces);

// The first continuum element that has corners NODE_A and NODE_B as neighbours; 0 if none.
int findEdgeElement(int nodeA, int nodeB);
// Every continuum element with that edge, in element order: two or more for an edge inside
// the model, where a pressure has no surface to act on.
std::vector<int> findEdgeElements(int nodeA, int nodeB);

// An edge given by its points, in edge order: end, (middle,) end.
struct EdgePoints {
    int nodeCount = 0; // 2 or 3
    std::array<double, 3> x{}, y{};
};

// The consistent nodal forces (nodes left 0) of a normal pressure PRESSURE on an edge whose
// body lies to the left of the way from its first point to its last (INWARD 1) or to the
// right (INWARD -1), times THICKNESS in plane problems and 2 pi r in axisymmetry.
EdgeForces edgePressure(const EdgePoints& edge, double pressure, double inward, double thickness,
                        bool axisymmetric);

// The consistent nodal forces (nodes left 0) of a uniform traction (TX, TY) per unit length of
// the edge in plane problems, per unit area of the ring it sweeps (2 pi r ds) in axisymmetry.
// No thickness is applied.
EdgeForces edgeTraction(const EdgePoints& edge, double tx, double ty, bool axisymmetric);

// A force on one freedom: node, direction (1 x, 2 y), value.
struct NodalForce {
    int node = 0;
    int direction = 0;
    double value = 0.0;
};

// The nonzero components of edge forces as nodal forces. Components below a millionth of the
// largest are rounding left over from the edge's direction and carry no load.
std::vector<NodalForce> nodalForcesOf(const EdgeForces& forces);

// Adds the forces to the point loads: a force on a node and direction that already has a load
// row is added to it, others take new rows. When the load table cannot take the new rows
// nothing is changed, ROWS_NEEDED says how many rows the loads would fill in all, and the
// result is false.
bool addPointLoads(const std::vector<NodalForce>& forces, int& rowsNeeded);

} // namespace strakel::analysis
