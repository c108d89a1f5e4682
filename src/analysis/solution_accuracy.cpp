#include "analysis/solution_accuracy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace strakel::analysis {
namespace {

struct Residual {
    std::vector<double> r;  // F - K u on free equations, 0 elsewhere
    long double work = 0.0L; // u.K u over all equations
    long double error = 0.0L; // u.r over the free ones
};

Residual residualOf(const StiffnessProduct& multiply, const std::vector<double>& load,
                    const std::vector<char>& free, const std::vector<double>& u) {
    std::vector<long double> ku(u.size(), 0.0L);
    multiply(u, ku);
    Residual res;
    res.r.assign(u.size(), 0.0);
    for (std::size_t i = 0; i < u.size(); ++i) {
        res.work += static_cast<long double>(u[i]) * ku[i];
        if (!free[i]) continue;
        const long double ri = static_cast<long double>(load[i]) - ku[i];
        res.r[i] = static_cast<double>(ri);
        res.error += static_cast<long double>(u[i]) * ri;
    }
    return res;
}

// Largest magnitude over the free equations and where it is (0 when all are zero).
double largest(const std::vector<double>& v, const std::vector<char>& free, int* where) {
    double m = 0.0;
    int at = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (free[i] && !(std::fabs(v[i]) <= m)) {
            m = std::fabs(v[i]);
            at = static_cast<int>(i) + 1;
        }
    if (where) *where = at;
    return m;
}

double relative(double part, double whole) {
    if (part == 0.0) return 0.0;
    if (!(whole > 0.0) || !std::isfinite(part)) return std::numeric_limits<double>::infinity();
    return part / whole;
}

} // namespace

SolutionAccuracy refineSolution(const StiffnessProduct& multiply, const FactorSolve& solve,
                                const std::vector<double>& load, const std::vector<char>& free,
                                std::vector<double>& u) {
    SolutionAccuracy acc;
    const double size = largest(u, free, nullptr);
    if (size == 0.0) return acc; // nothing moves: nothing to be wrong about
    Residual first = residualOf(multiply, load, free, u);
    acc.energyRatio = first.work == 0.0L
                          ? (first.error == 0.0L ? 0.0 : std::numeric_limits<double>::infinity())
                          : static_cast<double>(std::fabs(first.error / first.work));
    std::vector<double> step = std::move(first.r);
    if (!solve(step)) {
        acc.firstCorrection = acc.estimatedError = std::numeric_limits<double>::infinity();
        return acc;
    }
    acc.firstCorrection = relative(largest(step, free, &acc.largestCorrection), size);
    acc.estimatedError = acc.firstCorrection;
    if (!(acc.firstCorrection > kRefinementKept) || !std::isfinite(acc.firstCorrection))
        return acc;

    // The refined solution, and what a second step would still change: when the steps shrink
    // by a ratio q, the error left is the next step over 1 - q.
    std::vector<double> refined = u;
    for (std::size_t i = 0; i < u.size(); ++i)
        if (free[i]) refined[i] += step[i];
    Residual second = residualOf(multiply, load, free, refined);
    std::vector<double> next = std::move(second.r);
    if (!solve(next)) return acc;
    int where = 0;
    const double rest = relative(largest(next, free, &where), largest(refined, free, nullptr));
    const double ratio = rest / acc.firstCorrection;
    if (!(ratio < 0.5)) return acc; // the steps do not shrink: the first one is the error
    u = std::move(refined);
    acc.refined = true;
    acc.estimatedError = rest / (1.0 - ratio);
    acc.largestCorrection = where;
    return acc;
}

double roundingSensitivity(const StiffnessProduct& magnitude, const FactorSolve& solve,
                           const std::vector<char>& free, const std::vector<double>& u) {
    const double size = largest(u, free, nullptr);
    if (size == 0.0) return 0.0;
    std::vector<double> a(u.size());
    for (std::size_t i = 0; i < u.size(); ++i)
        a[i] = std::fabs(u[i]);
    std::vector<long double> ka(u.size(), 0.0L);
    magnitude(a, ka);
    std::vector<double> v(u.size(), 0.0);
    for (std::size_t i = 0; i < u.size(); ++i) {
        // Signs from a multiplicative hash of the equation: no pattern of the mesh follows them.
        const bool minus = ((static_cast<std::uint32_t>(i) * 2654435761u) >> 15) & 1u;
        if (free[i]) v[i] = (minus ? -1.0 : 1.0) * kStiffnessRounding * static_cast<double>(ka[i]);
    }
    if (!solve(v)) return std::numeric_limits<double>::infinity();
    return relative(largest(v, free, nullptr), size);
}

} // namespace strakel::analysis
