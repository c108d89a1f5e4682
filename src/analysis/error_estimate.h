#pragma once
// A recovery-based estimate of the discretisation error: in every continuum element, the
// energy norm of the difference between the recovered (averaged) nodal stresses, interpolated
// over the element by its shape functions, and the element's own stresses. Rods carry an
// exact axial stress and are left out.
#include "analysis/element_work.h"

#include <functional>
#include <vector>

namespace strakel::analysis {

// The squared energy norms of one element: of the stress difference and of its own stresses.
struct ElementEnergy {
    double error2 = 0.0;
    double energy2 = 0.0;
};

// W holds the gathered element (ELCOR, ELMAT, ELSIZ, ELDIS, IELEM) of continuum TYPE;
// RECOVERED holds the recovered stresses at its nodes, NSTSS values a node in its node order
// (3: sigma x, y, tau xy; 4 in axisymmetry: sigma r, z, theta, tau rz). Uses the work struct's
// scratch; writes nothing to the listing.
ElementEnergy elementErrorEnergy(ElementWork& W, int type, int problemType,
                                 const double* recovered);

struct ErrorEstimate {
    std::vector<double> elementError; // the energy norm of each element's error (0 for rods)
    double error = 0.0;               // ||e||, over the whole model
    double energy = 0.0;              // ||u||
    double percent = 0.0;             // eta = ||e|| / sqrt(||u||^2 + ||e||^2), in per cent
    int largest = -1;                 // the element (from 0) of the largest error
    // Each element's error over the mean a element would have if the whole error were spread
    // evenly over them: above 1 where the mesh is coarser than the error asks.
    double relative(std::size_t e) const;
    void finish(); // the totals from the element values
    std::vector<double> elementEnergy2, elementError2;
};

// A mesh as the estimate reads it: nodes and elements numbered from 0; GATHER fills the work
// struct of element E (ELCOR, ELMAT, ELSIZ, ELDIS and IELEM) from the model and its solution.
struct EstimateMesh {
    int nodes = 0;
    int elements = 0;
    int problemType = 1;
    std::function<int(int e)> type;
    std::function<int(int e)> material;       // the material row; none: one material throughout
    std::function<const int*(int e)> nodesOf; // in this program's node order
    std::function<double(int n)> x, y;
    std::function<void(int e, ElementWork& W)> gather;
};

// The estimate with the stresses recovered by patches: around every corner node, each stress
// component is fitted by least squares to the element stresses at the elements' reduced
// integration points (a complete polynomial of the elements' order), and every node takes the
// mean of the fits of the patches it belongs to. Each material is recovered on its own, so a
// patch never crosses a material boundary, where the true stress jumps.
ErrorEstimate estimateError(const EstimateMesh& mesh);

} // namespace strakel::analysis

namespace strakel::analysis {

// The estimate of the last analysis of the model in the store, made once after its stresses
// are recovered; empty (no elements) while the results are not valid.
inline ErrorEstimate lastErrorEstimate;

// The estimate of the model in the store and its displacements.
ErrorEstimate estimateErrorOfStore();

} // namespace strakel::analysis
