/*
 * Exercises the skyline routines: SMSPAS assembles element matrices into a column store, and
 * SMSPSO solves with restrained freedoms. SMSPRE factorises, SMSPMU multiplies the symmetric store
 * by a vector, and a setting chooses the factorisation kernel. System builds the store and
 * steering vector from column heights and reads entries by row and column. The fixture captures
 * the routines' listing messages through listingOut, so tests compare them exactly. Hand-built
 * systems fix factor entries, messages and statuses, random systems are checked against a dense
 * solve, and a plain column loop gives the factor every kernel must match bit for bit.
 */
#include "analysis/output.h"
#include "analysis/skyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace strakel::analysis {
namespace {

// A small skyline system held in vectors, with views of their exact sizes.
struct System {
    int n = 0;
    std::vector<int> ld, fix;
    std::vector<double> a, b;

    // ld[j-1] is the running count of stored entries through column j, which is the 1-based store
    // position of column j's diagonal: heights {1, 2, 2} give ld = {1, 3, 5} and a store of 5.
    explicit System(const std::vector<int>& heights) : n(static_cast<int>(heights.size())) {
        int pos = 0;
        for (int h : heights)
            ld.push_back(pos += h);
        fix.assign(n, 0);
        a.assign(pos, 0.0);
        b.assign(n, 0.0);
    }
    MatD A() { return {a.data(), static_cast<int>(a.size()), 1}; }
    MatD B() { return {b.data(), n, 1}; }
    MatI LD() { return {ld.data(), n, 1}; }
    MatI FIX() { return {fix.data(), n, 1}; }
    // Column j holds rows j - height + 1 to j contiguously, diagonal last; with ld = {1, 3}, at(1,
    // 2) is a[1] and at(2, 2) is a[2].
    double& at(int i, int j) { return a[ld[j - 1] - j + i - 1]; } // i <= j, 1-based
    // The solution replaces b in place and the factor overwrites the free columns of a, so tests
    // read both after the call.
    SolveStatus solve() { return SMSPSO(A(), B(), LD(), FIX(), n); }
};

class Skyline : public ::testing::Test {
  protected:
    std::ostringstream listing;
    // Routing the listing into the fixture's stream lets tests compare messages; TearDown clears
    // the pointer before the stream is destroyed.
    void SetUp() override { listingOut = &listing; }
    void TearDown() override { listingOut = nullptr; }
};

TEST_F(Skyline, TwoByTwoFreeSystem) {
    System s({1, 2});
    s.at(1, 1) = 4;
    s.at(1, 2) = 2;
    s.at(2, 2) = 3;
    s.b = {2, 5};
    EXPECT_EQ(s.solve(), SolveStatus::Solved);
    // 4x + 2y = 2, 2x + 3y = 5
    EXPECT_NEAR(s.b[0], -0.5, 1e-14);
    EXPECT_NEAR(s.b[1], 2.0, 1e-14);
    EXPECT_EQ(s.at(1, 2), 0.5); // factor l12 = 2/4
    EXPECT_EQ(s.at(2, 2), 2.0); // pivot 3 - 0.5*2
    // A well-conditioned solve writes nothing to the listing.
    EXPECT_EQ(listing.str(), "");
}

TEST_F(Skyline, TwoByTwoPrescribedSecondFreedom) {
    const double K11 = 5, K12 = -2, K22 = 7, f = 3, u = 0.25;
    System s({1, 2});
    s.at(1, 1) = K11;
    s.at(1, 2) = K12;
    s.at(2, 2) = K22;
    s.fix = {0, 1};
    // A restrained freedom carries its prescribed value in b, here u = 0.25, and the solve returns
    // it unchanged.
    s.b = {f, u};
    EXPECT_EQ(s.solve(), SolveStatus::Solved);
    EXPECT_DOUBLE_EQ(s.b[0], (f - K12 * u) / K11);
    EXPECT_EQ(s.b[1], u);
    // The restrained column is untouched, so the product's row 2 is the reaction.
    EXPECT_EQ(s.at(1, 2), K12);
    EXPECT_EQ(s.at(2, 2), K22);
    std::vector<double> r(2);
    // SMSPMU forms the symmetric product of the store with b; since column 2 still holds assembled
    // values, row 2 is K12 x1 + K22 u.
    SMSPMU(s.A(), s.LD(), s.B(), {r.data(), 2, 1}, 2);
    EXPECT_DOUBLE_EQ(r[1], K12 * s.b[0] + K22 * u);
}

TEST_F(Skyline, EveryFreedomRestrainedLeavesRightHandSide) {
    System s({1, 2, 2});
    s.at(1, 1) = 2, s.at(1, 2) = 1, s.at(2, 2) = 3, s.at(2, 3) = 1, s.at(3, 3) = 4;
    const std::vector<double> stored = s.a;
    s.fix = {1, 1, 1};
    s.b = {0.1, -0.2, 0.3};
    EXPECT_EQ(s.solve(), SolveStatus::Solved);
    // With no free equation nothing is factorised or solved, so b and the store come back
    // unchanged.
    EXPECT_EQ(s.b, (std::vector<double>{0.1, -0.2, 0.3}));
    EXPECT_EQ(s.a, stored);
}

TEST_F(Skyline, AssemblyTakesEntriesFromRowOfSmallerFreedom) {
    // A non-symmetric element matrix shows which triangle is read.
    double elk[4] = {1, 2, 3, 4}; // column-major: (1,1)=1 (2,1)=2 (1,2)=3 (2,2)=4
    int up[2] = {2, 3}, down[2] = {3, 2};
    System asc({1, 2, 2}), desc({1, 2, 2});
    SMSPAS({up, 2, 1}, {elk, 2, 2}, asc.LD(), 2, asc.A());
    SMSPAS({down, 2, 1}, {elk, 2, 2}, desc.LD(), 2, desc.A());
    // With up = {2, 3}, local 1 is freedom 2, so entry (2, 3) comes from local (1, 2), value 3.
    // With down = {3, 2}, the smaller freedom 2 is local 2, so (2, 3) comes from local (2, 1),
    // value 2, and the diagonals swap.
    EXPECT_EQ(asc.at(2, 2), 1);
    EXPECT_EQ(asc.at(2, 3), 3);
    EXPECT_EQ(asc.at(3, 3), 4);
    EXPECT_EQ(desc.at(3, 3), 1);
    EXPECT_EQ(desc.at(2, 3), 2);
    EXPECT_EQ(desc.at(2, 2), 4);
    // Freedom 1 belongs to no element, so its diagonal stays zero.
    EXPECT_EQ(asc.a[0], 0.0);
}

TEST_F(Skyline, RefusesSingleEquationButDividesIt) {
    System s({1});
    s.a = {4};
    s.b = {2};
    // One equation is refused, yet b is already divided by the diagonal: 2 / 4 = 0.5.
    EXPECT_EQ(s.solve(), SolveStatus::FAILED);
    EXPECT_EQ(s.b[0], 0.5);
    EXPECT_EQ(listing.str(), "0 ERROR IN SUBROUTINE SMSPRE\n\n"
                             " MATRIX SIZE, MAT, SHOULD BE GREATER THAN 1, NOT          1\n");
}

struct BadSteering {
    std::vector<int> ld;
    const char* lines;
};

TEST_F(Skyline, RefusesBadSteeringVectorWithoutTouchingAnything) {
    // Each steering vector breaks one rule. The first entry is not 1, in the first case. Entries
    // fail to rise strictly, as in ld(2) = ld(3) = 3 in the second. A column is taller than its
    // number, as column 2 with height 4 - 1 = 3 in the third.
    const BadSteering cases[] = {
        {{2, 3, 5},
         "0 ERROR IN SUBROUTINE SMSPRE\n\n"
         " FIRST VALUE IN THE STEERING VECTOR, LD, MUST\n"
         " BE 1, NOT      2\n"},
        {{1, 3, 3, 5},
         "0 ERROR IN SUBROUTINE SMSPRE\n\n"
         " VALUES IN STEERING VECTOR, LD, MUST INCREASE MONOTONICALLY.\n"
         " ERROR IN REGION OF LOCATION      3\n"},
        {{1, 4, 5},
         "0 ERROR IN SUBROUTINE SMSPRE\n\n"
         " COLUMN HEIGHT IN STEERING VECTOR, LD, EXCEEDS THE COLUMN NUMBER.\n"
         " ERROR IN REGION OF LOCATION      2\n"},
    };
    for (const auto& c : cases) {
        listing.str("");
        const int n = static_cast<int>(c.ld.size());
        std::vector<int> ld = c.ld, fix(n, 0);
        // A store of 8 exceeds every final ld here, so each refusal comes from the steering rule
        // alone.
        std::vector<double> a(8, 1.0), b(n, 1.0);
        const auto a0 = a;
        EXPECT_EQ(
            SMSPSO({a.data(), 8, 1}, {b.data(), n, 1}, {ld.data(), n, 1}, {fix.data(), n, 1}, n),
            SolveStatus::FAILED);
        EXPECT_EQ(listing.str(), c.lines);
        // Refusal comes before any write, so store and b keep their ones.
        EXPECT_EQ(a, a0);
        EXPECT_EQ(b, std::vector<double>(n, 1.0));
    }
}

TEST_F(Skyline, RefusesSteeringVectorBeyondTheStore) {
    std::vector<int> ld = {1, 3, 6}, fix(3, 0);
    std::vector<double> a(5, 1.0), b(3, 1.0);
    // ld(3) = 6 points past a store of 5 entries.
    EXPECT_EQ(SMSPSO({a.data(), 5, 1}, {b.data(), 3, 1}, {ld.data(), 3, 1}, {fix.data(), 3, 1}, 3),
              SolveStatus::FAILED);
    EXPECT_NE(listing.str().find("EXCEEDS THE STORE SIZE          5"), std::string::npos);
}

TEST_F(Skyline, ZeroPivotFailsWithoutDividingByIt) {
    // Two equal rows: the second pivot is exactly zero and no later column couples to it.
    System s({1, 2});
    // The second pivot becomes 2 - (2 / 2) * 2 = 0, a reduction by more than 10**30, so the
    // significance note precedes the singular-matrix error.
    s.at(1, 1) = 2, s.at(1, 2) = 2, s.at(2, 2) = 2;
    s.b = {1, 3};
    EXPECT_EQ(s.solve(), SolveStatus::FAILED);
    // The expected zeros show that no division by the zero pivot reached b.
    EXPECT_EQ(s.b, (std::vector<double>{0, 0}));
    EXPECT_EQ(listing.str(), "\n IN SUBROUTINE SMSPRE\n"
                             " DIAGONAL TERM AT COLUMN      2  REDUCED BY FACTOR OF MORE THAN "
                             "10**30 \n\n"
                             "0 ERROR IN SUBROUTINE SMSPRE\n\n"
                             " IN SUBROUTINE SMSPRE\n"
                             " PIVOT REDUCED TO ZERO \n"
                             " AT COLUMN      2  MATRIX IS SINGULAR\n\n");
}

TEST_F(Skyline, ZeroDiagonalOfUncoupledColumnFails) {
    System s({1, 1, 2});
    // Column 2 has height 1 and a zero diagonal, so its pivot is zero with nothing to reduce it.
    s.at(1, 1) = 1, s.at(2, 2) = 0, s.at(2, 3) = 0, s.at(3, 3) = 1;
    s.b = {1, 1, 1};
    EXPECT_EQ(s.solve(), SolveStatus::FAILED);
    EXPECT_NE(listing.str().find(" AT COLUMN      2  MATRIX IS SINGULAR"), std::string::npos);
    // A restrained zero diagonal is never a pivot.
    listing.str("");
    System t({1, 1, 2});
    t.at(1, 1) = 1, t.at(2, 2) = 0, t.at(2, 3) = 0.5, t.at(3, 3) = 1;
    t.fix = {0, 1, 0};
    t.b = {1, 2, 1};
    EXPECT_EQ(t.solve(), SolveStatus::Solved);
    // Equation 3 reads 0.5 * 2 + 1 * x3 = 1, so x3 = 0; row 1 lies above column 3's profile.
    EXPECT_DOUBLE_EQ(t.b[2], 0.0);
}

TEST_F(Skyline, LossOfSignificanceLetsResultsStand) {
    // Column 3 loses 2**132 against a diagonal of 2**132: its pivot becomes -1.
    const double big = std::ldexp(1.0, 66);
    System s({1, 1, 3});
    s.at(1, 1) = 1, s.at(2, 2) = 1, s.at(1, 3) = big, s.at(2, 3) = 1, s.at(3, 3) = big * big;
    s.b = {0, 0, 1};
    // The loss is reported, yet the status is not FAILED and the solve still runs to the end.
    EXPECT_EQ(s.solve(), SolveStatus::SignificanceLost);
    // Reducing in row order subtracts big * big first, giving 0, then 1, giving -1; subtracting 1
    // first would be lost against 2**132 and leave a zero pivot.
    EXPECT_EQ(s.at(3, 3), -1.0);
    EXPECT_EQ(listing.str(), "\n IN SUBROUTINE SMSPRE\n"
                             " DIAGONAL TERM AT COLUMN      3  REDUCED BY FACTOR OF MORE THAN "
                             "10**30 \n\n");
    EXPECT_DOUBLE_EQ(s.b[2], -1.0);
    // Back substitution gives x3 = 1 / -1 = -1, then x1 = 0 - big * x3 = big.
    EXPECT_DOUBLE_EQ(s.b[0], big);
}

TEST_F(Skyline, ColumnOfHeightOneIsNeverTestedForSignificance) {
    System s({1, 1});
    s.at(1, 1) = 1e-40, s.at(2, 2) = 1e-300;
    s.b = {1e-40, 1e-300};
    // Height-one columns have nothing to reduce, so diagonals of 1e-40 and 1e-300 raise no note
    // and each b divides exactly to 1.
    EXPECT_EQ(s.solve(), SolveStatus::Solved);
    EXPECT_EQ(listing.str(), "");
    EXPECT_EQ(s.b, (std::vector<double>{1, 1}));
}

// Random systems: elements couple random freedoms within a window; every freedom has its own
// positive diagonal, so the assembled matrix is symmetric positive definite.
struct RandomCase {
    // window bounds how far below an element's first freedom its other freedoms reach;
    // restrainedShare is the chance that each freedom is restrained.
    unsigned seed;
    int n;
    int window;
    double restrainedShare;
};

struct Dense {
    int n;
    std::vector<double> k;
    // Column-major and 1-based, the same layout as the element matrices.
    double& operator()(int i, int j) { return k[(i - 1) + (j - 1) * n]; }
};

// Solves the free block of K x = b by Gaussian elimination with partial pivoting, with the
// prescribed values moved to the right-hand side.
std::vector<double> denseSolve(Dense K, const std::vector<double>& b, const std::vector<int>& fix) {
    std::vector<int> freeIdx;
    for (int i = 1; i <= K.n; ++i)
        if (!fix[i - 1]) freeIdx.push_back(i);
    const int m = static_cast<int>(freeIdx.size());
    // Augmented m by m + 1 matrix over the free rows only, right-hand side in column m.
    std::vector<double> M(static_cast<size_t>(m) * (m + 1));
    auto at = [&](int r, int c) -> double& { return M[r * (m + 1) + c]; };
    for (int r = 0; r < m; ++r) {
        double rhs = b[freeIdx[r] - 1];
        // Prescribed values move to the right: rhs is b_i minus K(i, j) * b_j summed over
        // restrained j.
        for (int j = 1; j <= K.n; ++j)
            if (fix[j - 1]) rhs -= K(freeIdx[r], j) * b[j - 1];
        for (int c = 0; c < m; ++c)
            at(r, c) = K(freeIdx[r], freeIdx[c]);
        at(r, m) = rhs;
    }
    for (int c = 0; c < m; ++c) {
        int p = c;
        for (int r = c + 1; r < m; ++r)
            if (std::fabs(at(r, c)) > std::fabs(at(p, c))) p = r;
        for (int q = 0; q <= m; ++q)
            std::swap(at(c, q), at(p, q));
        for (int r = c + 1; r < m; ++r) {
            const double f = at(r, c) / at(c, c);
            for (int q = c; q <= m; ++q)
                at(r, q) -= f * at(c, q);
        }
    }
    // Starting from b keeps restrained entries at their prescribed values, which is what SMSPSO
    // returns in those rows.
    std::vector<double> x = b;
    for (int r = m - 1; r >= 0; --r) {
        double s = at(r, m);
        for (int c = r + 1; c < m; ++c)
            s -= at(r, c) * x[freeIdx[c] - 1];
        x[freeIdx[r] - 1] = s / at(r, r);
    }
    return x;
}

TEST_F(Skyline, MatchesDenseSolveOnRandomSystems) {
    const RandomCase cases[] = {
        {1, 2, 2, 0.0},   {2, 7, 3, 0.3},  {3, 25, 6, 0.0},   {4, 40, 10, 0.2}, {5, 60, 25, 0.5},
        {6, 33, 33, 0.1}, {7, 50, 4, 0.9}, {8, 80, 12, 0.25}, {9, 17, 17, 1.0}, {10, 64, 8, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        std::mt19937 rng(c.seed);
        std::uniform_real_distribution<double> val(-1.0, 1.0);
        std::uniform_int_distribution<int> pick(0, c.window - 1);

        struct Element {
            std::vector<int> df;
            std::vector<double> k; // column-major, symmetric positive semi-definite
        };
        std::vector<Element> elements;
        for (int e = 0; e < c.n; ++e) {
            // The other three freedoms lie up to window - 1 below first, clamped at 1. Duplicates
            // are removed, and the shuffle puts the steering vector in any order, so assembly is
            // tried both ways round.
            const int first = 1 + static_cast<int>(rng() % c.n);
            std::vector<int> df = {first};
            for (int t = 0; t < 3; ++t)
                df.push_back(std::clamp(first - pick(rng), 1, c.n));
            std::sort(df.begin(), df.end());
            df.erase(std::unique(df.begin(), df.end()), df.end());
            std::shuffle(df.begin(), df.end(), rng);
            const int m = static_cast<int>(df.size());
            std::vector<double> g(m * m), k(m * m, 0.0);
            for (auto& x : g)
                x = val(rng);
            // k is g times its transpose, so it is symmetric and positive semi-definite by
            // construction.
            for (int i = 0; i < m; ++i)
                for (int j = 0; j < m; ++j)
                    for (int q = 0; q < m; ++q)
                        k[i + j * m] += g[i + q * m] * g[j + q * m];
            elements.push_back({df, k});
        }
        // Each freedom also gets a one-freedom element with a diagonal between 1 and 4.
        for (int i = 1; i <= c.n; ++i)
            elements.push_back({{i}, {1.0 + (rng() % 4)}});

        // Column heights from the elements, as the driver builds its steering vector.
        std::vector<int> heights(c.n);
        for (int j = 1; j <= c.n; ++j)
            heights[j - 1] = 1;
        // A column must reach up to the lowest freedom it shares with any element, a height of j -
        // lo + 1.
        for (const auto& e : elements) {
            const int lo = *std::min_element(e.df.begin(), e.df.end());
            for (int j : e.df)
                heights[j - 1] = std::max(heights[j - 1], j - lo + 1);
        }
        System s(heights);
        Dense K{c.n, std::vector<double>(static_cast<size_t>(c.n) * c.n, 0.0)};
        for (auto& e : elements) {
            const int m = static_cast<int>(e.df.size());
            SMSPAS({e.df.data(), m, 1}, {e.k.data(), m, m}, s.LD(), m, s.A());
            for (int i = 0; i < m; ++i)
                for (int j = 0; j < m; ++j)
                    K(e.df[i], e.df[j]) += e.k[i + j * m];
        }
        // Above the profile the dense sum must be zero, which checks the heights; within it the
        // store must equal the dense sum.
        for (int j = 1; j <= c.n; ++j)
            for (int i = 1; i <= j; ++i)
                if (i < j - heights[j - 1] + 1)
                    EXPECT_EQ(K(i, j), 0.0);
                else
                    EXPECT_DOUBLE_EQ(s.at(i, j), K(i, j));

        for (int i = 0; i < c.n; ++i) {
            s.fix[i] = std::uniform_real_distribution<double>(0, 1)(rng) < c.restrainedShare;
            s.b[i] = s.fix[i] ? 0.01 * val(rng) : val(rng);
        }
        const std::vector<double> expected = denseSolve(K, s.b, s.fix);
        EXPECT_EQ(s.solve(), SolveStatus::Solved);
        for (int i = 0; i < c.n; ++i)
            EXPECT_NEAR(s.b[i], expected[i], 1e-9) << "row " << i + 1;

        // Restrained rows of the product are the assembled matrix times the solution.
        std::vector<double> r(c.n);
        // The factorisation skips restrained rows and columns, as referenceFactorise does, so the
        // product's restrained rows still use assembled K.
        SMSPMU(s.A(), s.LD(), s.B(), {r.data(), c.n, 1}, c.n);
        for (int i = 1; i <= c.n; ++i) {
            if (!s.fix[i - 1]) continue;
            double kx = 0.0;
            for (int j = 1; j <= c.n; ++j)
                kx += K(i, j) * s.b[j - 1];
            // The tolerance grows with the size of K x, so large reactions are compared
            // relatively.
            EXPECT_NEAR(r[i - 1], kx, 1e-10 * (1.0 + std::fabs(kx))) << "row " << i;
        }
        EXPECT_EQ(listing.str(), "");
    }
}

// The factorisation as a plain column-by-column loop: each reduction a dot product summed in
// four partial sums (terms m+q, m+q+4, ... while four whole terms remain, the rest added to the
// first, then (s0+s1)+(s2+s3)), each pivot reduced term by term in row order.
void referenceFactorise(System& s) {
    // first(j) is column j's top row: j minus its height plus 1, the height being the difference
    // of consecutive ld entries.
    const auto first = [&](int j) { return j - (s.ld[j - 1] - (j > 1 ? s.ld[j - 2] : 0)) + 1; };
    for (int j = 1; j <= s.n; ++j) {
        if (s.fix[j - 1]) continue;
        const int rj = first(j);
        std::vector<double> w(j - rj);
        // w holds column j's entries before scaling; restrained rows enter as zero, so they add
        // nothing to later dot products.
        for (int i = rj; i < j; ++i)
            w[i - rj] = s.fix[i - 1] ? 0.0 : s.at(i, j);
        for (int i = rj + 1; i < j; ++i) {
            if (s.fix[i - 1]) continue;
            // The dot product runs only where both columns are stored, from the lower of the two
            // top rows down to i - 1.
            const int m = std::max(first(i), rj);
            const int n = i - m;
            double p[4] = {0.0, 0.0, 0.0, 0.0};
            int k = 0;
            for (; k + 4 <= n; k += 4)
                for (int q = 0; q < 4; ++q)
                    p[q] += s.at(m + k + q, i) * w[m + k + q - rj];
            for (; k < n; ++k)
                p[0] += s.at(m + k, i) * w[m + k - rj];
            w[i - rj] -= (p[0] + p[1]) + (p[2] + p[3]);
        }
        double d = s.at(j, j);
        for (int i = rj; i < j; ++i) {
            if (s.fix[i - 1]) continue;
            // Each stored entry becomes l = w / d_i. Because w is unscaled, l * w equals l squared
            // times d_i, the amount the diagonal loses.
            const double l = w[i - rj] / s.at(i, i);
            s.at(i, j) = l;
            d -= l * w[i - rj];
        }
        s.at(j, j) = d;
    }
}

TEST_F(Skyline, EveryKernelFactorisesAsTheColumnLoopBitForBit) {
    // Irregular profiles: first rows that rise and fall, columns of height one, restrained
    // freedoms, sizes that leave a partial block, entries over six decades.
    const RandomCase cases[] = {
        {11, 2, 2, 0.0},   {12, 9, 9, 0.0},    {13, 31, 12, 0.2},   {14, 64, 40, 0.0},
        {15, 77, 77, 0.1}, {16, 150, 30, 0.3}, {17, 203, 60, 0.05}, {18, 120, 5, 0.5},
    };
    const FactorisationKernel kernels[] = {FactorisationKernel::Fastest, FactorisationKernel::Plain,
                                           FactorisationKernel::Avx2, FactorisationKernel::Avx512};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        std::mt19937 rng(c.seed);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<int> heights(c.n);
        // About a tenth of the columns get height one; the rest get 1 + rng % min(j, window),
        // which is never taller than j.
        for (int j = 1; j <= c.n; ++j)
            heights[j - 1] =
                unit(rng) < 0.1 ? 1 : 1 + static_cast<int>(rng() % std::min(j, c.window));
        System s(heights);
        // rowSum gathers each off-diagonal magnitude into both rows it touches, for the diagonals
        // set below.
        std::vector<double> rowSum(c.n, 0.0);
        for (int j = 1; j <= c.n; ++j)
            for (int i = j - heights[j - 1] + 1; i < j; ++i) {
                // Signs are mixed and magnitudes range over 10**-3 to 10**3 times at most 0.5.
                const double v = (unit(rng) - 0.5) * std::pow(10.0, 6.0 * unit(rng) - 3.0);
                s.at(i, j) = v;
                rowSum[i - 1] += std::fabs(v);
                rowSum[j - 1] += std::fabs(v);
            }
        // Diagonally dominant, so every pivot stays positive.
        for (int j = 1; j <= c.n; ++j)
            s.at(j, j) = rowSum[j - 1] * (1.0 + unit(rng)) + 1e-3;
        for (int i = 0; i < c.n; ++i)
            s.fix[i] = unit(rng) < c.restrainedShare;

        // expected is a copy of the unfactorised system, factorised once by the reference loop and
        // compared with every kernel.
        System expected = s;
        referenceFactorise(expected);
        for (const auto kernel : kernels) {
            SCOPED_TRACE(static_cast<int>(kernel));
            // Kernels the machine lacks are skipped rather than failed.
            if (!factorisationKernelAvailable(kernel)) continue;
            System t = s;
            setFactorisationKernel(kernel);
            EXPECT_EQ(SMSPRE(t.A(), t.LD(), t.FIX(), t.n), SolveStatus::Solved);
            // The kernel is restored before the ASSERT loop, because a failing ASSERT returns from
            // the test and would otherwise leave this kernel chosen for later tests.
            setFactorisationKernel(FactorisationKernel::Fastest);
            // memcmp compares bit patterns, so any difference in rounding or in the sign of a zero
            // fails.
            for (std::size_t k = 0; k < t.a.size(); ++k)
                ASSERT_EQ(std::memcmp(&t.a[k], &expected.a[k], sizeof(double)), 0)
                    << "store position " << k + 1 << ": " << t.a[k] << " against " << expected.a[k];
        }
    }
    EXPECT_EQ(listing.str(), "");
}

TEST_F(Skyline, FastestKernelIsOneTheMachineHasAndStaysChosen) {
    const FactorisationKernel fastest = fastestFactorisationKernel();
    // Fastest is a request rather than a kernel; the query must resolve it to a concrete one and
    // give the same answer each call.
    EXPECT_NE(fastest, FactorisationKernel::Fastest);
    EXPECT_TRUE(factorisationKernelAvailable(fastest));
    EXPECT_EQ(fastestFactorisationKernel(), fastest);
}

TEST_F(Skyline, ProductOfUnfactorisedStoreIsSymmetricProduct) {
    System s({1, 2, 3});
    s.at(1, 1) = 2, s.at(1, 2) = -1, s.at(2, 2) = 3, s.at(1, 3) = 0.5, s.at(2, 3) = 4;
    s.at(3, 3) = 6;
    std::vector<double> x = {1, 2, 3}, r(3);
    SMSPMU(s.A(), s.LD(), {x.data(), 3, 1}, {r.data(), 3, 1}, 3);
    // Each row uses the stored upper entries for both triangles; row 2, for example, is -1 * 1 + 3
    // * 2 + 4 * 3 = 17.
    EXPECT_EQ(r, (std::vector<double>{2 - 2 + 1.5, -1 + 6 + 12, 0.5 + 8 + 18}));
}

} // namespace
} // namespace strakel::analysis
