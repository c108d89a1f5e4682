#pragma once
// The accuracy of a solved linear system, judged after the solve from the system itself rather
// than from the pivots: the residual r = F - K u summed in extended precision, the energy error
// ratio |u.r| / |u.K u|, and one step of iterative refinement u + K^-1 r with the factor already
// made. The correction left after that step estimates the relative error of the displacements;
// it does not depend on the order of the equations. Any storage of K can use it: the caller
// passes the product with the assembled matrix and the solve with its factor.
#include <functional>
#include <vector>

namespace strakel::analysis {

// y = K x over all equations, summed in extended precision. x and y are indexed from 0.
using StiffnessProduct = std::function<void(const std::vector<double>& x,
                                            std::vector<long double>& y)>;
// Replaces b by K^-1 b on the free equations with the factor of the first solve; b is zero on
// prescribed equations and stays so. Returns false when the factor cannot be used.
using FactorSolve = std::function<bool(std::vector<double>& b)>;

// A refinement that changes the displacements by less than this, relative to the largest, is
// not applied: the first solution is kept bit for bit. Sound models stay below it (a slender
// cantilever of aspect 100 changes by 9e-10), so their listings, whose stresses show ten
// digits, stay as they were.
constexpr double kRefinementKept = 1e-8;
// Estimated relative errors of the displacements beyond which the results are a warning, and
// beyond which they are no answer.
constexpr double kAccuracyWarning = 1e-6;
constexpr double kAccuracyRefusal = 1e-3;

struct SolutionAccuracy {
    double energyRatio = 0.0;    // |u.r| / |u.K u| of the first solution
    double firstCorrection = 0.0; // the refinement step, relative to the largest displacement
    double estimatedError = 0.0; // relative error of the displacements as returned
    bool refined = false;        // the displacements are the refined ones
    int largestCorrection = 0;   // equation (from 1) where the last correction is largest
    // What the rounding of the stiffness entries themselves costs, which no residual of the
    // assembled matrix sees: part of estimatedError.
    double roundingError = 0.0;
};

// The relative rounding of an assembled stiffness entry, one unit of the last place: with signs
// that vary from equation to equation it gives about twice the change that summing the element
// matrices without rounding makes (a stiff block on a soft support, contrasts 1e6 to 1e12).
constexpr double kStiffnessRounding = 2.2e-16;

// LOAD holds the loads on free equations (prescribed ones are ignored); U holds the solution on
// free equations and the prescribed values on the others, and receives the refined solution when
// the step changes it by more than kRefinementKept. FREE marks the free equations.
SolutionAccuracy refineSolution(const StiffnessProduct& multiply, const FactorSolve& solve,
                                const std::vector<double>& load, const std::vector<char>& free,
                                std::vector<double>& u);

// The change of the displacements U that a rounding of every stiffness entry by
// kStiffnessRounding of itself brings, relative to the largest displacement: the solution of
// K d = v, v the entry magnitudes |K| |u| times that rounding with signs that vary from
// equation to equation. MAGNITUDE gives |K| x.
double roundingSensitivity(const StiffnessProduct& magnitude, const FactorSolve& solve,
                           const std::vector<char>& free, const std::vector<double>& u);

} // namespace strakel::analysis
