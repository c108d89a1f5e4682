// The accuracy figure after a solve: the refinement routine on its own with a factor that is
// deliberately a little wrong, and the analysis of a stiff block on a soft support in five node
// numberings against a solution of the same assembled matrix in extended precision.
#include "analysis/element_routine.h"
#include "analysis/freedoms.h"
#include "analysis/solution_accuracy.h"
#include "test_driver_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>

namespace strakel::analysis {
namespace {

using namespace testing;
using model::DATA1;
// The reference solutions carry 34 digits, so that a matrix of condition 1e14 still leaves them
// twenty.
__extension__ typedef __float128 Quad;
using Dense = std::vector<std::vector<Quad>>;

Quad magnitude(Quad v) {
    return v < 0 ? -v : v;
}

// x = A^-1 b by Gaussian elimination with partial pivoting.
std::vector<Quad> solveDense(Dense a, std::vector<Quad> b) {
    const std::size_t n = b.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (magnitude(a[i][k]) > magnitude(a[p][k])) p = i;
        std::swap(a[k], a[p]);
        std::swap(b[k], b[p]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const Quad f = a[i][k] / a[k][k];
            for (std::size_t j = k; j < n; ++j)
                a[i][j] -= f * a[k][j];
            b[i] -= f * b[k];
        }
    }
    std::vector<Quad> x(n);
    for (std::size_t k = n; k-- > 0;) {
        Quad s = b[k];
        for (std::size_t j = k + 1; j < n; ++j)
            s -= a[k][j] * x[j];
        x[k] = s / a[k][k];
    }
    return x;
}

TEST(RefineSolution, OneStepRecoversWhatAnInexactFactorLost) {
    // K u = F solved with the inverse of K perturbed by a relative 1e-5: the first solution is
    // wrong in its sixth digit; one step brings it to the tenth, and the estimate says so.
    const Dense k = {{4, -1, 0}, {-1, 4, -1}, {0, -1, 3}};
    const std::vector<double> load = {1.0, 2.0, 3.0};
    const std::vector<char> free = {1, 1, 1};
    const std::vector<Quad> exact = solveDense(k, {1, 2, 3});
    Dense wrong = k;
    for (auto& row : wrong)
        for (auto& v : row)
            v *= Quad(1) + Quad(1e-5);
    const StiffnessProduct multiply = [&](const std::vector<double>& x,
                                          std::vector<long double>& y) {
        for (std::size_t i = 0; i < 3; ++i) {
            y[i] = 0;
            for (std::size_t j = 0; j < 3; ++j)
                y[i] += static_cast<long double>(k[i][j]) * x[j];
        }
    };
    const FactorSolve solve = [&](std::vector<double>& b) {
        const std::vector<Quad> x = solveDense(wrong, {b[0], b[1], b[2]});
        for (std::size_t i = 0; i < 3; ++i)
            b[i] = static_cast<double>(x[i]);
        return true;
    };
    std::vector<double> u = load;
    solve(u);
    auto error = [&](const std::vector<double>& v) {
        Quad e = 0, s = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            e = std::max(e, magnitude(v[i] - exact[i]));
            s = std::max(s, magnitude(exact[i]));
        }
        return static_cast<double>(e / s);
    };
    const double before = error(u);
    const SolutionAccuracy acc = refineSolution(multiply, solve, load, free, u);
    EXPECT_TRUE(acc.refined);
    EXPECT_GT(acc.firstCorrection, before / 3);
    EXPECT_LT(acc.firstCorrection, before * 3);
    EXPECT_LT(error(u), 1e-9);
    EXPECT_GT(acc.estimatedError, error(u) / 10);
    EXPECT_LT(acc.estimatedError, 1e-8);
    EXPECT_GT(acc.energyRatio, 0.0);
}

TEST(RefineSolution, AnExactSolutionIsKeptBitForBit) {
    const StiffnessProduct multiply = [](const std::vector<double>& x,
                                         std::vector<long double>& y) {
        y[0] = 2.0L * x[0];
        y[1] = 0.0L; // prescribed
    };
    const FactorSolve solve = [](std::vector<double>& b) {
        b[0] /= 2.0;
        return true;
    };
    std::vector<double> u = {0.75, 5.0};
    const SolutionAccuracy acc = refineSolution(multiply, solve, {1.5, 0.0}, {1, 0}, u);
    EXPECT_FALSE(acc.refined);
    EXPECT_EQ(acc.estimatedError, 0.0);
    EXPECT_EQ(u, (std::vector<double>{0.75, 5.0}));
}

// A block of NX x NY stiff quadrilaterals (modulus CONTRAST) on one row of soft ones (modulus
// 1), restrained along the bottom, pressed down and pushed sideways at the top. The grid points
// are numbered in the order KEY sorts them.
struct GridPoint {
    int i, j;
    double x, y;
};
using Order = bool (*)(const GridPoint&, const GridPoint&);

constexpr int kNx = 6, kNy = 4;

void softSupport(double contrast, Order order, int seed) {
    ModelBuilder m(1);
    std::vector<GridPoint> points;
    for (int j = 0; j <= kNy + 1; ++j)
        for (int i = 0; i <= kNx; ++i)
            points.push_back({i, j, 1.0 * i, j == 0 ? 0.0 : 0.2 + 1.0 * (j - 1)});
    if (order) {
        std::stable_sort(points.begin(), points.end(), order);
    } else {
        unsigned state = static_cast<unsigned>(seed);
        for (std::size_t k = points.size(); k > 1; --k) {
            state = state * 1103515245u + 12345u;
            std::swap(points[k - 1], points[(state >> 8) % k]);
        }
    }
    std::vector<int> number((kNx + 1) * (kNy + 2));
    for (const GridPoint& p : points)
        number[static_cast<std::size_t>(p.j * (kNx + 1) + p.i)] = m.node(p.x, p.y);
    auto at = [&](int i, int j) { return number[static_cast<std::size_t>(j * (kNx + 1) + i)]; };
    m.material(1.0, 0.3);
    m.material(contrast, 0.3);
    m.property(1.0);
    for (int j = 0; j <= kNy; ++j)
        for (int i = 0; i < kNx; ++i)
            m.element(model::kQuad4Type, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)},
                      j == 0 ? 1 : 2);
    for (int i = 0; i <= kNx; ++i) {
        m.restrain(at(i, 0), 1);
        m.restrain(at(i, 0), 2);
    }
    m.load(at(0, kNy + 1), 1, 0.3);
    for (int i = 0; i <= kNx; ++i)
        m.load(at(i, kNy + 1), 2, -1.0);
}

// The relative error of DISP against the solution in 34 digits of the same assembled matrix
// (summed in double, as the skyline sums) or, with EXACT_SUMS, of the element matrices summed
// without rounding, which the solution's residual cannot see.
double actualError(bool exactSums = false) {
    const int n = model::DATA2.NCONT(model::TOTDOF);
    std::vector<std::vector<double>> sums(static_cast<std::size_t>(n),
                                          std::vector<double>(static_cast<std::size_t>(n)));
    Dense exact(static_cast<std::size_t>(n), std::vector<Quad>(static_cast<std::size_t>(n)));
    auto work = std::make_unique<ElementWork>();
    for (int e = 1; e <= model::DATA2.NCONT(model::TOTELS); ++e) {
        gatherElement(*work, e, false);
        EXPECT_EQ(elementRoutine(DATA1.ELDAT(e, 1), *work, DATA1.IPROB_TYPE), ElementStatus::Ok);
        // As the skyline assembles: the upper triangle, from the row of the smaller freedom.
        for (int a = 1; a <= work->NODEF; ++a)
            for (int b = 1; b <= work->NODEF; ++b)
                if (work->ELDF(a) <= work->ELDF(b)) {
                    const auto i = static_cast<std::size_t>(work->ELDF(a) - 1);
                    const auto j = static_cast<std::size_t>(work->ELDF(b) - 1);
                    sums[i][j] += work->ELK(a, b);
                    exact[i][j] += work->ELK(a, b);
                }
    }
    Dense k(static_cast<std::size_t>(n), std::vector<Quad>(static_cast<std::size_t>(n)));
    for (std::size_t i = 0; i < k.size(); ++i)
        for (std::size_t j = 0; j < k.size(); ++j)
            k[i][j] = exactSums ? (i <= j ? exact[i][j] : exact[j][i])
                                : (i <= j ? sums[i][j] : sums[j][i]);
    std::vector<char> fixed(static_cast<std::size_t>(n));
    for (int r = 1; r <= model::DATA2.NCONT(model::TOTCON); ++r)
        fixed[static_cast<std::size_t>(freedomIndex(DATA1.NDCN(r, 1), DATA1.NDCN(r, 2)) - 1)] = 1;
    std::vector<Quad> f(static_cast<std::size_t>(n));
    for (int r = 1; r <= model::DATA2.NCONT(model::TOTLOD); ++r)
        f[static_cast<std::size_t>(freedomIndex(DATA1.NDLD(r, 1), DATA1.NDLD(r, 2)) - 1)] =
            DATA1.PTLD(r);
    std::vector<std::size_t> freeRows;
    for (std::size_t i = 0; i < fixed.size(); ++i)
        if (!fixed[i]) freeRows.push_back(i);
    Dense kff(freeRows.size(), std::vector<Quad>(freeRows.size()));
    std::vector<Quad> ff(freeRows.size());
    for (std::size_t a = 0; a < freeRows.size(); ++a) {
        ff[a] = f[freeRows[a]];
        for (std::size_t b = 0; b < freeRows.size(); ++b)
            kff[a][b] = k[freeRows[a]][freeRows[b]];
    }
    const std::vector<Quad> u = solveDense(kff, ff);
    Quad error = 0, size = 0;
    for (std::size_t a = 0; a < freeRows.size(); ++a) {
        error = std::max(error, magnitude(DATA1.DISP(static_cast<int>(freeRows[a]) + 1) - u[a]));
        size = std::max(size, magnitude(u[a]));
    }
    return static_cast<double>(error / size);
}

struct Numbering {
    const char* name;
    Order order; // null: a shuffle
};

const Numbering kNumberings[] = {
    {"rows", [](const GridPoint& a, const GridPoint& b) { return a.j < b.j; }},
    {"columns", [](const GridPoint& a, const GridPoint& b) { return a.i < b.i; }},
    {"by -x", [](const GridPoint& a, const GridPoint& b) { return a.x > b.x; }},
    {"top down", [](const GridPoint& a, const GridPoint& b) { return a.j > b.j; }},
    {"shuffled", nullptr},
};

TEST(SolutionAccuracy, StiffBlockOnSoftSupportIsRightWarnedOrRefusedInEveryNumbering) {
    const bool print = std::getenv("STRAKEL_PRINT_ACCURACY") != nullptr;
    for (double contrast : {1e6, 1e7, 1e8, 1e9, 1e10, 1e12, 1e14}) {
        for (const Numbering& numbering : kNumberings) {
            SCOPED_TRACE(std::string(numbering.name) + " contrast " + std::to_string(contrast));
            softSupport(contrast, numbering.order, 7);
            AnalysisOutcome outcome;
            const std::string listing = analyse(outcome);
            const double estimate = outcome.accuracy.estimatedError;
            const bool solved = outcome.status != AnalysisStatus::FAILED;
            const double actual = solved ? actualError() : std::nan("");
            const double exact = solved ? actualError(true) : std::nan("");
            if (print)
                std::printf("contrast %.0e %-9s %-7s estimated %.1e (rounding %.1e) actual %.1e "
                            "against exact sums %.1e refined %d\n",
                            contrast, numbering.name,
                            outcome.status == AnalysisStatus::VALID     ? "valid"
                            : outcome.status == AnalysisStatus::WARNING ? "warning"
                                                                        : "refused",
                            estimate, outcome.accuracy.roundingError, actual, exact,
                            outcome.accuracy.refined ? 1 : 0);
            if (outcome.status == AnalysisStatus::FAILED) {
                EXPECT_GT(estimate, kAccuracyRefusal) << outcome.message;
                continue;
            }
            // Never optimistic by more than a digit; silent only when right to the printed
            // digits.
            EXPECT_LE(actual, std::max(10 * estimate, 1e-14));
            EXPECT_LE(exact, std::max(10 * estimate, 1e-14));
            if (outcome.status == AnalysisStatus::VALID) {
                EXPECT_LE(exact, 1e-6);
            } else {
                EXPECT_NE(listing.find(" Warning: the estimated relative error"),
                          std::string::npos);
            }
        }
    }
}

TEST(SolutionAccuracy, SoundModelsAreNeitherRefinedNorListedDifferently) {
    softSupport(1.0, kNumberings[0].order, 0);
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    EXPECT_EQ(outcome.status, AnalysisStatus::VALID);
    EXPECT_FALSE(outcome.accuracy.refined);
    EXPECT_LT(outcome.accuracy.estimatedError, kRefinementKept);
    EXPECT_EQ(listing.find("Equations refined"), std::string::npos);
    EXPECT_EQ(listing.find("estimated relative error"), std::string::npos);
    EXPECT_LT(actualError(), 1e-13);
}

} // namespace
} // namespace strakel::analysis
