/*
 * Works out per-node, per-freedom and per-element results from the stored model (DATA1, DATA2) and
 * the averaged stresses in AVERAGE after an analysis. Node, element and load counts are clamped to
 * the store's limits before they size or index anything. Element stresses and rod forces are
 * recomputed by running the element's routine again through elementWork, which takes SIG as STRES
 * times the element displacements ELDIS. Vectors indexed by node or freedom leave entry 0 unused,
 * so numbers index them directly.
 */
#include "analysis/result_fields.h"

#include "analysis/average.h"
#include "analysis/driver.h"
#include "analysis/element_routine.h"
#include "analysis/freedoms.h"
#include "analysis/matrix.h"
#include "analysis/output.h"
#include "analysis/stress_recovery.h"
#include "model/store.h"

#include <algorithm>
#include <memory>

namespace strakel::analysis {

using model::DATA1;
using model::DATA2;

namespace {

// A negative or oversized TOTNOD cannot size a vector or index past the node arrays.
int nodeCount() {
    return std::clamp(DATA2.NCONT(model::TOTNOD), 0, model::kMaxNodes);
}

bool isContinuum(int type) {
    return type >= model::kTri3Type && type <= model::kTri6Type;
}

// The element's stress matrices times its displacements, with the routine's listing lines
// (a clockwise element's Jacobian warnings, written once by the analysis) dropped.
bool elementWork(int IELEM, ElementWork& W, bool rod) {
    // The element number is checked against both the stored count and the array limit.
    if (IELEM < 1 || IELEM > std::min(DATA2.NCONT(model::TOTELS), model::kMaxElements))
        return false;
    const int type = DATA1.ELDAT(IELEM, 1);
    if (rod ? type != model::kRodType : !isContinuum(type)) return false;
    // The listing stream is saved and cleared so writeLine drops the routine's lines; it is
    // restored before the status is tested, so a failing element restores it as well.
    std::ostream* listing = listingOut;
    listingOut = nullptr;
    gatherElement(W, IELEM, true);
    const ElementStatus status = rod ? elementRoutine(type, W, DATA1.IPROB_TYPE)
                                     : nodalStressRoutine(type, W, DATA1.IPROB_TYPE);
    listingOut = listing;
    if (status != ElementStatus::Ok) return false;
    // SIG gets NSTTO rows, one NSTSS block per stress point.
    MATVEC(W.STRES, W.ELDIS, W.SIG, W.NSTTO, W.NODEF);
    return true;
}

} // namespace

std::vector<double> nodeMeanPoisson(double fallback) {
    const int nodes = nodeCount();
    std::vector<double> sum(static_cast<std::size_t>(nodes) + 1, 0.0);
    std::vector<int> count(static_cast<std::size_t>(nodes) + 1, 0);
    const int elements = std::clamp(DATA2.NCONT(model::TOTELS), 0, model::kMaxElements);
    for (int e = 1; e <= elements; ++e) {
        const int type = DATA1.ELDAT(e, 1);
        const int m = DATA1.ELDAT(e, 2);
        // An element with an out-of-range material number adds nothing to any of its nodes.
        if (!isContinuum(type) || m < 1 || m > model::kMaxMaterials) continue;
        for (int k = 1; k <= model::nodpelOf(type); ++k) {
            const int n = DATA1.ELDAT(e, 3 + k);
            if (n < 1 || n > nodes) continue;
            // Each element adds its MATE(m, 2) once per node entry; a node shared by elements with
            // 0.3 and 0.2 gets a mean of 0.25.
            sum[static_cast<std::size_t>(n)] += DATA1.MATE(m, 2);
            ++count[static_cast<std::size_t>(n)];
        }
    }
    std::vector<double> mean(static_cast<std::size_t>(nodes) + 1, fallback);
    for (std::size_t n = 1; n < mean.size(); ++n)
        if (count[n] > 0) mean[n] = sum[n] / count[n];
    return mean;
}

double planeStrainSigmaZ(const std::vector<double>& meanNu, int N) {
    if (N < 1 || static_cast<std::size_t>(N) >= meanNu.size()) return 0.0;
    const auto& s = AVERAGE.AVE_STRESS;
    // With nu 0.25, sigma x 100 and sigma y 60 this gives 0.25 * 160 = 40.
    return meanNu[static_cast<std::size_t>(N)] * (static_cast<double>(s(1, N)) + s(2, N));
}

double freedomReaction(int I) {
    if (I < 1 || I > model::kMaxDof) return 0.0;
    return DATA1.FIX(I) == 1 ? DATA1.REAC(I) : 0.0;
}

std::vector<double> freedomLoads() {
    // The number of the last node's last freedom, capped at kMaxDof.
    const int freedoms = std::min(freedomIndex(nodeCount(), kFreedomsPerNode), model::kMaxDof);
    std::vector<double> loads(static_cast<std::size_t>(freedoms) + 1, 0.0);
    const int rows = std::clamp(DATA2.NCONT(model::TOTLOD), 0, model::kMaxLoads);
    for (int i = 1; i <= rows; ++i) {
        const int g = freedomIndex(DATA1.NDLD(i, 1), DATA1.NDLD(i, 2));
        // Of several rows on one freedom the analysis applies the last, and so do the files.
        if (DATA1.NDLD(i, 2) >= 1 && DATA1.NDLD(i, 2) <= 2 && g >= 1 && g <= freedoms)
            loads[static_cast<std::size_t>(g)] = DATA1.PTLD(i);
    }
    return loads;
}

bool elementStresses(int IELEM, std::array<double, 9>& stresses) {
    stresses.fill(0.0);
    auto work = std::make_unique<ElementWork>();
    ElementWork& W = *work;
    if (!elementWork(IELEM, W, false)) return false;
    const int problem = DATA1.IPROB_TYPE;
    const double nu = W.ELMAT(2);
    // One NSTSS block of SIG is read per node, so the nodal stress routine must leave NSTSS *
    // NODEL rows.
    for (int p = 1; p <= W.NODEL; ++p) {
        const int k0 = (p - 1) * W.NSTSS;
        const double sx = W.SIG(k0 + 1), sy = W.SIG(k0 + 2), sc = W.SIG(k0 + 3);
        const double sd = W.NSTSS >= 4 ? W.SIG(k0 + 4) : 0.0;
        double s1 = 0, s2 = 0, s3 = 0, theta = 0, taumax = 0, vm = 0;
        GET_STRESS(sx, sy, sc, sd, problem, nu, s1, s2, s3, theta, taumax, vm);
        const double sz = problem == model::kPlaneStrain ? nu * (sx + sy) : 0.0;
        const std::array<double, 9> point = {
            sx, sy, sc, problem == model::kAxisymmetric ? sd : sz, s1, s2, s3, taumax, vm};
        for (std::size_t k = 0; k < point.size(); ++k)
            stresses[k] += point[k] / W.NODEL;
    }
    return true;
}

bool rodForces(int IELEM, double& stress, double& force) {
    stress = force = 0.0;
    auto work = std::make_unique<ElementWork>();
    ElementWork& W = *work;
    if (!elementWork(IELEM, W, true)) return false;
    // The rod routine's SIG holds the axial stress in row 1 and the axial force in row 2.
    stress = W.SIG(1);
    force = W.SIG(2);
    return true;
}

} // namespace strakel::analysis
