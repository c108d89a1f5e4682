/*
 * Averages the nodal stresses of the continuum elements over the nodes into the single-precision
 * AVERAGE table and lists them. Elements are visited type by type; each one's nodal stresses come
 * from its stress matrix times its displacements, and the principal, shear and von Mises values
 * are derived per element node before summing. After the pass, every node that was met is divided
 * by its count and printed. Sums that overflow or vanish in single precision are tracked, so that
 * at most one warning of each kind names the first element concerned.
 */
#include "analysis/average.h"

#include "analysis/driver.h"
#include "analysis/matrix.h"
#include "analysis/output.h"
#include "analysis/stress_recovery.h"
#include "common/format.h"

#include <cmath>
#include <string>
#include <vector>

namespace strakel::analysis {
namespace {

bool continuum(int t) {
    return t == model::kTri3Type || t == model::kQuad4Type || t == model::kQuad8Type ||
           t == model::kTri6Type;
}

// The first element whose stresses the single-precision table cannot hold: beyond its range
// they become infinite, below its smallest number they become zero.
struct RangeLoss {
    int beyond = 0, below = 0;
};

// Adds a double-precision contribution to a single-precision sum, noting element IELEM in
// LOSS where the sum cannot hold it.
void accumulate(float& sum, double value, int IELEM, RangeLoss& loss) {
    // The sum is formed in double, so overflow or underflow shows as a finite or nonzero exact
    // value whose float rounding is infinite or zero; only the first element of each kind is kept.
    const double exact = static_cast<double>(sum) + value;
    sum = static_cast<float>(exact);
    if (loss.beyond == 0 && std::isfinite(exact) && !std::isfinite(sum)) loss.beyond = IELEM;
    if (loss.below == 0 && exact != 0.0 && sum == 0.0f) loss.below = IELEM;
}

} // namespace

void GETSTSA(ElementWork& W, int N1, int N2, int IPROB_TYPE) {
    if (N1 > N2) return;
    auto& A = AVERAGE;
    A.AVE_STRESS.fill(0.0f);
    A.NCOUNT.fill(0);
    const auto& D1 = model::DATA1;
    const int TOTELS = model::DATA2.NCONT(model::TOTELS);
    const int TOTNOD = model::DATA2.NCONT(model::TOTNOD);
    RangeLoss loss;

    // With types in the outer loop, elements of other types are skipped on each pass, so the
    // listing's sums are built type by type.
    for (int t = 1; t <= model::kMaxTypes; ++t) {
        if (!continuum(t)) continue;
        for (int IELEM = 1; IELEM <= TOTELS; ++IELEM) {
            if (D1.ELDAT(IELEM, 1) != t) continue;
            gatherElement(W, IELEM, true);
            const double ANU = W.ELMAT(2);
            // Material data were checked before assembly.
            (void)nodalStressRoutine(t, W, IPROB_TYPE);
            // SIG holds NSTSS components for each element node, node p's starting at (p-1) ×
            // NSTSS.
            MATVEC(W.STRES, W.ELDIS, W.SIG, W.NSTTO, W.NODEF);
            for (int p = 1; p <= W.NODEL; ++p) {
                const int n = D1.ELDAT(IELEM, 3 + p);
                A.INOD(p) = n;
                // NCOUNT counts visits, so a node shared by three elements is later divided by 3.
                A.NCOUNT(n) += 1;
                const int k0 = (p - 1) * W.NSTSS;
                for (int k = 1; k <= W.NSTSS; ++k)
                    accumulate(A.AVE_STRESS(k, n), W.SIG(k0 + k), IELEM, loss);
                // Plane problems have three components; the fourth is not read then.
                const double SD = W.NSTSS >= 4 ? W.SIG(k0 + 4) : 0.0;
                double s1 = 0, s2 = 0, s3 = 0, theta = 0, taumax = 0, vm = 0;
                GET_STRESS(W.SIG(k0 + 1), W.SIG(k0 + 2), W.SIG(k0 + 3), SD, IPROB_TYPE, ANU, s1, s2,
                           s3, theta, taumax, vm);
                accumulate(A.AVE_STRESS(5, n), s1, IELEM, loss);
                accumulate(A.AVE_STRESS(6, n), s2, IELEM, loss);
                accumulate(A.AVE_STRESS(7, n), s3, IELEM, loss);
                accumulate(A.AVE_STRESS(8, n), taumax, IELEM, loss);
                accumulate(A.AVE_STRESS(9, n), vm, IELEM, loss);
            }
        }
    }

    // The axisymmetric listing has four direct components and the plane listing three; columns 5
    // to 9 are listed in both.
    const int NSTSS = IPROB_TYPE == model::kAxisymmetric ? 4 : 3;
    writeLine(" Averaged nodal stresses");
    writeLine(
        IPROB_TYPE == model::kAxisymmetric
            ? "  Node  Sigma X  Sigma Y  Sigma Z  Tau XY   Sig 1    Sig 2    Sig 3   Tau max"
              "  vonMises"
            : "  Node  Sigma X  Sigma Y  Tau XY   Sig 1    Sig 2    Sig 3   Tau max  vonMises");
    std::vector<fmt::Item> items;
    for (int n = 1; n <= TOTNOD; ++n) {
        const int count = A.NCOUNT(n);
        // Nodes that no continuum element meets are neither divided nor listed and keep zeros.
        if (count <= 0) continue;
        for (int k = 1; k <= 9; ++k)
            A.AVE_STRESS(k, n) /= static_cast<float>(count);
        items.assign({fmt::Item{static_cast<long long>(n)}});
        for (int k = 1; k <= NSTSS; ++k)
            items.emplace_back(double{A.AVE_STRESS(k, n)});
        for (int k = 5; k <= 9; ++k)
            items.emplace_back(double{A.AVE_STRESS(k, n)});
        writeLine(fmt::layout("(I6,9(1X,F8.2))", items));
    }
    if (loss.beyond != 0)
        noteWarning("Element " + std::to_string(loss.beyond) +
                    ": its stresses are beyond the range of the averaged table (about 3.4e38); "
                    "check the units, the loads and the material values");
    if (loss.below != 0)
        noteWarning("Element " + std::to_string(loss.below) +
                    ": its stresses are below the smallest number of the averaged table (about "
                    "1.4e-45) and are listed as zero; check the units");
}

} // namespace strakel::analysis
