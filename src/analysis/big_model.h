#pragma once
// A model of any size for the batch solver of big meshes: growable arrays owned by the caller,
// never the fixed tables of the model store. Nodes, elements, materials and properties are
// numbered from 0 here; messages name them from 1, as the listing does.
#include "analysis/error_estimate.h"
#include "analysis/sparse_system.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace strakel::analysis {

struct BigModel {
    int problemType = 1; // IPROB_TYPE: 1 plane stress, 2 plane strain, 3 axisymmetric
    std::vector<double> x, y;
    std::vector<int> elementType;     // the model's type codes (rods and plane elements)
    std::vector<int> elementMaterial; // row of materials
    std::vector<int> elementProperty; // row of properties
    Connectivity elementNodes;        // in this program's node order, anticlockwise
    std::vector<std::array<double, 10>> materials;  // as a material row: 1 E, 2 nu
    std::vector<std::array<double, 10>> properties; // as a property row: 1 thickness or area
    struct Value {
        int node = 0;
        int direction = 0; // 0 x, 1 y
        double value = 0.0;
    };
    std::vector<Value> restraints; // prescribed displacements
    std::vector<Value> loads;      // nodal forces; several on one freedom add up
    // Elastic supports: KX and KY times the matrix of the integrals of N_i N_j over a curve's
    // edge (count 2 or 3 nodes; the weights of the ring in axisymmetry), or at one node
    // (count 1, weights {1}). Common to every load case.
    struct Spring {
        int count = 1;
        std::array<int, 3> nodes{};
        std::array<double, 9> weights{}; // row-major, count x count
        double kx = 0.0, ky = 0.0;
    };
    std::vector<Spring> springs;

    int nodes() const { return static_cast<int>(x.size()); }
    int elements() const { return static_cast<int>(elementType.size()); }
};

// Per node, the rows of the averaged nodal stresses (stress_components.h), with sigma z of
// plane problems (0 in plane stress) in row 4; row k of node n is at (n * kStressRows + k - 1).
inline constexpr int kStressRows = 9;

struct BigResults {
    std::vector<double> displacement;  // 2 per node
    std::vector<double> reaction;      // 2 per node, non-zero at restrained freedoms only
    std::vector<double> load;          // 2 per node, the applied loads
    std::vector<double> nodalStress;   // kStressRows per node, averaged over continuum elements
    std::vector<int> nodalCount;       // continuum elements met at each node
    std::vector<double> elementStress; // kStressRows per element: the mean of its nodal values
    std::vector<double> rodForce;      // per element: a rod's axial force (0 for others)
    std::vector<std::string> warnings; // as the listing would write them
    FactorOutcome factor;
    SolutionAccuracy accuracy; // largestCorrection: a freedom (freedoms.h), or 0
    int heldFreedoms = 0;      // freedoms no element stiffens, held by a unit spring
    ErrorEstimate error;       // the discretisation error, per element and in all
};

// Reports a phase as it ends: its name and its seconds.
using PhaseReport = std::function<void(const char* phase, double seconds)>;

// Checks, assembles, orders, factorises, solves and recovers. Throws CommandStop with the
// message naming the element, node and direction or row when the model cannot be analysed.
void analyseBig(const BigModel& model, BigResults& results, const PhaseReport& phaseDone = {});

// One load case on a model's supports: its nodal loads (in place of the model's) and the
// values of restrained freedoms that it moves (a settlement); the others keep the model's.
struct BigLoadCase {
    std::vector<BigModel::Value> loads;
    std::vector<BigModel::Value> settlements; // only at freedoms the model restrains
    // The thermal strain alpha x (T - reference) of each material row (empty: none), taken off
    // the strain when the stresses are recovered; its loads are among LOADS (thermalLoads()).
    std::vector<double> thermalStrain;
};

// The initial stress D x thermal strain of a continuum element of material MATERIAL, in the rows
// of the nodal stresses (plane: x, y, xy, z; axisymmetry: r, z, hoop, rz); in plane strain
// row 4 is E x the strain (what sigma z loses), in plane stress 0.
std::array<double, 4> thermalStress(int problemType, const std::array<double, 10>& material,
                                    double strain);

// Every case on one factorisation: assembles and factorises once, then solves, refines,
// recovers and estimates each case; RESULTS gets one entry a case, in order. The phases after
// the factorisation are reported once a case.
void analyseBigCases(const BigModel& model, const std::vector<BigLoadCase>& cases,
                     std::vector<BigResults>& results, const PhaseReport& phaseDone = {});

} // namespace strakel::analysis

namespace strakel::analysis {

// The model in the store as a big model, as the classic analysis reads it: the problem type
// of its flags, and of several loads or restraints on one freedom the last.
BigModel bigModelOfStore();

} // namespace strakel::analysis

namespace strakel::analysis {

// The element sizes a new mesh needs for the estimated error to come down to TARGET per cent:
// each continuum element's size (the side of a square or an equilateral triangle of its area)
// scaled by (its error over an even share of the target)^(-1/p), p the order of its shape
// functions, the change held between a quarter and twice the size. Rods get 0.
std::vector<double> adaptedSizes(const BigModel& model, const ErrorEstimate& estimate,
                                 double targetPercent);

} // namespace strakel::analysis
