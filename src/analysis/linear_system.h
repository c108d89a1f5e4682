#pragma once
// The stiffness equations of an analysis, whatever holds them: element matrices added at their
// freedoms, prescribed values, loads, a factorisation that names the freedom where it fails, the
// solution with its accuracy, and the products that give the reactions. The classic analysis
// holds them in the skyline store (skyline_system.h), the analysis of big models in a sparse
// Cholesky factor (sparse_system.h).
//
// Freedoms are numbered as freedoms.h numbers them: freedomIndex(node, direction), from 1.
// A vector over the freedoms holds freedom f at position f - 1.
//
// The calls come in this order: assemble the elements and prescribe the restrained freedoms
// (in either order), add the loads, factorise, solve, refine; then displacements() and
// restrainedForces(). Loads and prescribed values given after factorise() are not used.
#include "analysis/skyline.h"
#include "analysis/solution_accuracy.h"
#include "common/table.h"

#include <vector>

namespace strakel::analysis {

// How a factorisation ended. A pivot judged against its own assembled diagonal (diagonal over
// pivot, infinite when the pivot is zero or not positive) beyond kPivotFailRatio makes the
// outcome FAILED, beyond kPivotWarnRatio WARNED. A FAILED outcome with a finite ratio is a fall
// that the accuracy of the solution judges; with an infinite one the matrix is not positive
// definite there.
struct FactorOutcome {
    enum class Kind { Ok, Warned, Failed } kind = Kind::Ok;
    // Solved, SignificanceLost when a pivot fell by more than 10**30, FAILED when no factor
    // was made or a pivot reached zero: then solve() gives no solution.
    SolveStatus status = SolveStatus::Solved;
    int freedom = 0;                // the worst pivot's freedom, 0 when none
    double ratio = 0.0;             // its diagonal over its pivot
    std::vector<PivotEntry> failed; // freedoms whose pivots passed the refusal ratio
    double flops = 0.0;             // floating-point operations of the factorisation, when known
    double factorEntries = 0.0;     // entries of the factor, when known
};

class LinearSystem {
  public:
    virtual ~LinearSystem() = default;

    virtual int freedoms() const = 0;

    // Adds the leading COUNT x COUNT block of MATRIX at the freedoms FREEDOMS(1..COUNT).
    virtual void assemble(MatI freedoms, MatD matrix, int count) = 0;
    // Restrains FREEDOM at VALUE.
    virtual void prescribe(int freedom, double value) = 0;
    // Adds a load at a free freedom; at a restrained one the support takes it and it is ignored.
    virtual void addLoad(int freedom, double value) = 0;

    // Free freedoms that no element stiffens get a unit spring on their diagonal first.
    virtual FactorOutcome factorise() = 0;
    // The first solution with the factor; false when the factor gives none (a zero pivot).
    virtual bool solve() = 0;
    // The residual, energy error ratio and one refinement step of solution_accuracy.h; the
    // refined solution replaces the first when the step keeps it. largestCorrection is a freedom.
    virtual SolutionAccuracy refine() = 0;

    // Every freedom's displacement: the solution at free ones, the prescribed value elsewhere.
    virtual std::vector<double> displacements() const = 0;
    // K u at the restrained freedoms with the assembled matrix, 0 at free ones.
    virtual std::vector<double> restrainedForces(const std::vector<double>& u) = 0;
};

// Whether row A of the leading N x N block of K has a non-zero entry: the element stiffens its
// freedom A. Decided by the element matrix alone, never by comparing magnitudes.
template <class Matrix> bool stiffensRow(const Matrix& K, int a, int n) {
    for (int b = 1; b <= n; ++b)
        if (K(a, b) != 0.0) return true;
    return false;
}

} // namespace strakel::analysis
