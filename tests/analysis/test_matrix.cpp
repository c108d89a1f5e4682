/*
 * Exercises the numeric pieces the element routines use: matrix and vector operations on 1-based
 * Table blocks, the Gauss–Legendre and triangle quadrature tables, and the 2-D Jacobian inverse.
 * It also covers the gather routines that pull an element's nodes, freedoms, coordinates and
 * displacements from model arrays, and the two listing writers for results and stresses. Cells
 * outside the block an operation names are preset to kStale and must stay so. Rule and Jacobian
 * faults write to the listing and may throw CommandStop. ListingCapture points listingOut at a
 * string stream per test so those lines can be compared exactly.
 */
#include "analysis/gather.h"
#include "analysis/integration.h"
#include "analysis/matrix.h"
#include "analysis/output.h"
#include "common/format.h"
#include "analysis/listing.h"
#include "common/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace strakel::analysis {
namespace {

// Written into outputs before a call; any cell still holding it was not touched.
constexpr double kStale = -777.0;

// Captures the listing for one test.
class ListingCapture : public ::testing::Test {
  protected:
    // listingOut receives the routines' listing lines. TearDown resets it so nothing writes to
    // this fixture's stream after it is destroyed.
    void SetUp() override { listingOut = &out; }
    void TearDown() override { listingOut = nullptr; }
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
    std::ostringstream out;
};

TEST(MatrixOps, ProductsClearStaleResultsAndKeepOutsideTheBlock) {
    // A is 2 x 3 inside a 4 x 5 array, B is 3 x 2 inside 5 x 4: declared sizes differ from
    // the operation's, so a wrong leading dimension shows.
    Table<double, 4, 5> A;
    Table<double, 5, 4> B;
    Table<double, 4, 4> C;
    C.fill(kStale);
    const double a[2][3] = {{1, 2, 3}, {4, 5, 6}};
    const double b[3][2] = {{7, 8}, {9, 10}, {11, 12}};
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 3; ++k)
            A(i, k) = a[i - 1][k - 1];
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 2; ++j)
            B(k, j) = b[k - 1][j - 1];

    // MATMUL(A, B, C, L, M, N) forms C = AB over L rows, M columns and N inner terms, e.g. C(1,1)
    // = 1·7 + 2·9 + 3·11 = 58. C was all kStale, so the block is overwritten rather than added to,
    // and row 3 and column 3 stay stale.
    MATMUL(A, B, C, 2, 2, 3);
    EXPECT_EQ(C(1, 1), 58);
    EXPECT_EQ(C(1, 2), 64);
    EXPECT_EQ(C(2, 1), 139);
    EXPECT_EQ(C(2, 2), 154);
    EXPECT_EQ(C(3, 1), kStale);
    EXPECT_EQ(C(1, 3), kStale);

    // A^T B with A taken as the 3 x 2 block of B's transpose-compatible shape: (B^T B).
    C.fill(kStale);
    // MATTRM forms C(i,j) = Σ_k A(k,i) B(k,j), here BᵀB over k = 1..3, so its 2 × 2 result is
    // symmetric.
    MATTRM(B, B, C, 2, 2, 3);
    EXPECT_EQ(C(1, 1), 7 * 7 + 9 * 9 + 11 * 11);
    EXPECT_EQ(C(1, 2), 7 * 8 + 9 * 10 + 11 * 12);
    EXPECT_EQ(C(2, 1), C(1, 2));
    EXPECT_EQ(C(2, 2), 8 * 8 + 10 * 10 + 12 * 12);
    EXPECT_EQ(C(3, 3), kStale);
}

TEST(MatrixOps, ProductsAreRunningSumsInTheirOrderToTheLastBit) {
    // Values over many decades with mixed signs, so another order of the sums would show.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const auto value = [&] { return unit(rng) * std::pow(10.0, 8.0 * unit(rng)); };
    Table<double, 9, 9> A, B, C;
    for (int i = 1; i <= 9; ++i)
        for (int j = 1; j <= 9; ++j) {
            A(i, j) = value();
            B(i, j) = value();
        }
    // All three counts are below the declared 9, so a routine bounding its loops by the declared
    // size would give other values.
    const int L = 8, M = 7, N = 5;
    MATMUL(A, B, C, L, M, N);
    for (int i = 1; i <= L; ++i)
        for (int j = 1; j <= M; ++j) {
            double s = 0.0;
            for (int k = 1; k <= N; ++k)
                s += A(i, k) * B(k, j);
            // memcmp demands the very bits of a sum started at 0.0 and taken in increasing k,
            // which a tolerance would not.
            EXPECT_EQ(std::memcmp(&C(i, j), &s, sizeof s), 0) << i << "," << j;
        }
    MATTRM(A, B, C, L, M, N);
    for (int i = 1; i <= L; ++i)
        for (int j = 1; j <= M; ++j) {
            double s = 0.0;
            for (int k = 1; k <= N; ++k)
                s += A(k, i) * B(k, j);
            EXPECT_EQ(std::memcmp(&C(i, j), &s, sizeof s), 0) << i << "," << j;
        }
}

TEST(MatrixOps, InPlaceAndVectorOperations) {
    Table<double, 3, 3> A;
    Table<double, 3, 3> B;
    A.fill(2.0);
    B.fill(1.0);
    // MATPLU adds B to A on the 2 × 2 block, making it 3. MATSCA then scales 2 rows of 1 column by
    // 10, so column 1 becomes 30 and A(1,2) stays 3. Row 3 and column 3 keep 2.
    MATPLU(A, B, 2, 2);
    MATSCA(A, 2, 1, 10.0);
    EXPECT_EQ(A(1, 1), 30);
    EXPECT_EQ(A(2, 1), 30);
    EXPECT_EQ(A(1, 2), 3);
    EXPECT_EQ(A(3, 3), 2);

    Table<double, 3, 3> copy;
    copy.fill(kStale);
    MATCOP(A, copy, 2, 2);
    EXPECT_EQ(copy(1, 2), 3);
    EXPECT_EQ(copy(3, 1), kStale);

    Table<double, 5> u;
    Table<double, 5> v;
    v.fill(kStale);
    u(1) = 1;
    u(2) = 2;
    u(3) = 3;
    MATVEC(A, u, v, 2, 2); // rows (30, 3) and (30, 3)
    EXPECT_EQ(v(1), 36);
    EXPECT_EQ(v(2), 36);
    EXPECT_EQ(v(3), kStale);

    // INPROD(u, u, 3) gives 1 + 4 + 9 = 14. With length 0 the 14 is overwritten by 0.
    double s = kStale;
    INPROD(u, u, 3, s);
    EXPECT_EQ(s, 14);
    INPROD(u, u, 0, s);
    EXPECT_EQ(s, 0);

    // VECCOP, ZERVEC, ZERMAT and ZERIVC touch only their leading count. ZERMAT(A, 1, 3) clears row
    // 1 over 3 columns, so A(2,3) keeps the 2 from fill.
    VECCOP(u, v, 2);
    EXPECT_EQ(v(2), 2);
    EXPECT_EQ(v(3), kStale);
    ZERVEC(v, 1);
    EXPECT_EQ(v(1), 0);
    EXPECT_EQ(v(2), 2);
    ZERMAT(A, 1, 3);
    EXPECT_EQ(A(1, 3), 0);
    EXPECT_EQ(A(2, 3), 2);
    Table<int, 4> n;
    n.fill(5);
    ZERIVC(n, 3);
    EXPECT_EQ(n(3), 0);
    EXPECT_EQ(n(4), 5);
}

// The exact double sum the N stored weights add to.
struct WeightSum {
    int n;
    double sum;
};

class GaussWeights : public ::testing::TestWithParam<WeightSum> {};

// The weights are single-precision values, so their sums are exact only where the tabulated
// values happen to add up to 2.
TEST_P(GaussWeights, SumInStoredPrecision) {
    const WeightSum c = GetParam();
    Table<double, 20> X;
    Table<double, 20> W;
    GLEGE2(c.n, X, W);
    double sum = 0.0;
    for (int i = 1; i <= c.n; ++i)
        sum += W(i);
    // Exact comparison: for N = 3 the float weights add to 2.0000000596046448, and for N = 8 to
    // just under 2.
    EXPECT_EQ(sum, c.sum) << "N = " << c.n;
    for (int i = 1; i < c.n; ++i)
        EXPECT_LT(X(i), X(i + 1));
    for (int i = 1; i <= c.n; ++i) {
        // The rule is symmetric about 0, and each abscissa must be a float value widened to
        // double.
        EXPECT_EQ(X(i), -X(c.n + 1 - i));
        EXPECT_EQ(W(i), W(c.n + 1 - i));
        EXPECT_EQ(X(i), static_cast<double>(static_cast<float>(X(i))));
    }
    // Exact for polynomials of degree 2N - 1, to single-precision accuracy.
    const int degree = 2 * c.n - 2;
    double integral = 0.0;
    for (int i = 1; i <= c.n; ++i)
        integral += W(i) * std::pow(X(i), degree);
    EXPECT_NEAR(integral, 2.0 / (degree + 1), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(AllOrders, GaussWeights,
                         ::testing::Values(WeightSum{1, 2.0}, WeightSum{2, 2.0},
                                           WeightSum{3, 2.0000000596046448}, WeightSum{4, 2.0},
                                           WeightSum{5, 2.0}, WeightSum{6, 2.0}, WeightSum{7, 2.0},
                                           WeightSum{8, 1.9999999701976776}));

TEST(GaussRule, TabulatedValues) {
    Table<double, 20> X;
    Table<double, 20> W;
    GLEGE2(1, X, W);
    EXPECT_EQ(X(1), 0.0);
    EXPECT_EQ(W(1), 2.0);
    GLEGE2(2, X, W);
    // For N = 2, X(2) is 1/√3 rounded to float and widened. The float literals below test the same
    // precision.
    EXPECT_EQ(X(2), 0.5773502588272095);
    GLEGE2(3, X, W);
    EXPECT_EQ(X(1), -0.7745967f);
    EXPECT_EQ(X(2), 0.0);
    EXPECT_EQ(X(3), 0.7745967f);
    EXPECT_EQ(W(1), 0.5555556f);
    EXPECT_EQ(W(2), 0.8888889f);
    EXPECT_EQ(W(3), 0.5555556f);
}

TEST(GaussRule, HalfTableIsDecreasing) {
    Table<double, 20> X;
    Table<double, 20> W;
    // GLEGEN gives the half table for N = 5: X(1) is the largest abscissa, decreasing to 0 at
    // X(3), and W(3) is the centre weight.
    GLEGEN(5, X, W);
    EXPECT_EQ(X(1), 0.90617985f);
    EXPECT_EQ(X(2), 0.5384693f);
    EXPECT_EQ(X(3), 0.0);
    EXPECT_EQ(W(3), 0.5688889f);
}

using RuleStops = ListingCapture;

// Each bad count writes a blank line and a message naming GLEGEN, then throws CommandStop. The
// listing holds both messages in call order.
TEST_F(RuleStops, GaussCountsOutsideOneToEightStopTheCommand) {
    Table<double, 20> X;
    Table<double, 20> W;
    EXPECT_THROW(GLEGE2(0, X, W), CommandStop);
    EXPECT_THROW(GLEGE2(9, X, W), CommandStop);
    const std::vector<std::string> expected = {
        "", "  IN SUBROUTINE GLEGEN, NUMBER OF INTEGRATION POINTS  SHOULD BE POSITIVE, NOT       0",
        "",
        "  IN SUBROUTINE GLEGEN, NUMBER OF INTEGRATION POINTS SHOULD BE LESS THAN 9, NOT      9"};
    EXPECT_EQ(lines(), expected);
}

// GTRIPT writes the same wording under its own name, and a count of 8 gets the less-than-9
// message.
TEST_F(RuleStops, TriangleCountsBelowOneOrAboveSevenStopTheCommand) {
    Table<double, 20> X;
    Table<double, 20> Y;
    Table<double, 20> W;
    EXPECT_THROW(GTRIPT(-1, X, Y, W), CommandStop);
    EXPECT_THROW(GTRIPT(8, X, Y, W), CommandStop);
    const std::vector<std::string> expected = {
        "", "  IN SUBROUTINE GTRIPT, NUMBER OF INTEGRATION POINTS  SHOULD BE POSITIVE, NOT      -1",
        "",
        "  IN SUBROUTINE GTRIPT, NUMBER OF INTEGRATION POINTS SHOULD BE LESS THAN 9, NOT      8"};
    EXPECT_EQ(lines(), expected);
}

// Neither call throws, and both leave X, Y and W at kStale. A count of 2 writes the lines naming
// the allowed counts 1, 3, 4 and 7, while 5 writes the less-than-9 line.
TEST_F(RuleStops, UnsupportedTriangleCountsLeaveTheRuleUntouched) {
    Table<double, 20> X;
    Table<double, 20> Y;
    Table<double, 20> W;
    X.fill(kStale);
    Y.fill(kStale);
    W.fill(kStale);
    GTRIPT(2, X, Y, W);
    GTRIPT(5, X, Y, W);
    EXPECT_EQ(X(1), kStale);
    EXPECT_EQ(Y(1), kStale);
    EXPECT_EQ(W(1), kStale);
    const std::vector<std::string> expected = {
        "", "  ILLEGAL NUMBER OF INTEGRATION POINTS, SUBROUTINE",
        " GTRIPT, MUST BE 1, 3, 4 OR 7, NOT      2", "",
        "  IN SUBROUTINE GTRIPT, NUMBER OF INTEGRATION POINTS SHOULD BE LESS THAN 9, NOT      5"};
    EXPECT_EQ(lines(), expected);
}

TEST(TriangleRule, PointsAndWeights) {
    Table<double, 20> X;
    Table<double, 20> Y;
    Table<double, 20> W;
    // The 3-point rule sits at the midsides of the triangle (0,0), (1,0), (0,1), whose area is
    // 0.5. The float weights add to 0.5000000149011612.
    GTRIPT(3, X, Y, W);
    EXPECT_EQ(X(1), 0.5);
    EXPECT_EQ(Y(1), 0.5);
    EXPECT_EQ(X(2), 0.5);
    EXPECT_EQ(Y(2), 0.0);
    EXPECT_EQ(X(3), 0.0);
    EXPECT_EQ(Y(3), 0.5);
    EXPECT_EQ(W(1) + W(2) + W(3), 0.5000000149011612);

    GTRIPT(1, X, Y, W);
    // A single point at the centroid, 1/3 in float, carrying the whole area 0.5.
    EXPECT_EQ(X(1), 0.3333333432674408);
    EXPECT_EQ(W(1), 0.5);

    GTRIPT(7, X, Y, W);
    double sum = 0.0;
    for (int p = 1; p <= 7; ++p)
        sum += W(p);
    EXPECT_EQ(sum, 0.4999999850988388);
    // Degree 5: the integral of L1^2 L2^3 over the unit triangle is 2! 3! / 7! = 1/420.
    double integral = 0.0;
    for (int p = 1; p <= 7; ++p)
        integral += W(p) * X(p) * X(p) * std::pow(Y(p), 3);
    EXPECT_NEAR(integral, 1.0 / 420.0, 1e-8);
}

using Jacobian = ListingCapture;

TEST_F(Jacobian, PositiveDeterminantGivesInverseQuietly) {
    Table<double, 3, 3> J;
    Table<double, 3, 3> jacobianInverse;
    J(1, 1) = 2;
    J(2, 2) = 3;
    double det = 0;
    // JACOB2(J, inverse, det, element, flag): the element number appears only in messages. A
    // diagonal J gives the reciprocal diagonal, 1/2 and 1/3, and det = 6 writes nothing.
    JACOB2(J, jacobianInverse, det, 7, 1);
    EXPECT_EQ(det, 6);
    EXPECT_EQ(jacobianInverse(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(jacobianInverse(2, 2), 1.0 / 3.0);
    EXPECT_EQ(jacobianInverse(1, 2), 0);
    EXPECT_EQ(jacobianInverse(2, 1), 0);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(Jacobian, NegativeDeterminantWarnsAndReturnsTheTrueInverse) {
    Table<double, 3, 3> J;
    Table<double, 3, 3> jacobianInverse;
    J(1, 1) = 1;
    J(1, 2) = 2;
    J(2, 1) = 3;
    J(2, 2) = 4; // det = -2
    double det = 0;
    JACOB2(J, jacobianInverse, det, 42, 1);
    // det comes back as 2, the magnitude, while the warning prints the signed -2. The inverse is
    // still that of J itself.
    EXPECT_EQ(det, 2);
    // J * jacobianInverse is the identity.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            EXPECT_DOUBLE_EQ(J(i, 1) * jacobianInverse(1, j) + J(i, 2) * jacobianInverse(2, j),
                             i == j ? 1.0 : 0.0);
    const std::vector<std::string> expected = {
        "",
        "  SUBROUTINE JACOB2",
        "  NEGATIVE DETERMINANT =  -0.20000E+01",
        "  ELEMENT NUMBER         42",
        "  ELEMENT CO-ORDINATE ERROR OR  CLOCKWISE NUMBERING SYSTEM INDICATED",
        "  RECOMMEND CHECK ELEMENT CO-ORDINATES",
        "",
        ""};
    EXPECT_EQ(lines(), expected);

    // Without the test flag nothing is written.
    out.str("");
    // The last argument gates the warning lines; det is returned as 2 either way.
    JACOB2(J, jacobianInverse, det, 42, 0);
    EXPECT_EQ(det, 2);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(Jacobian, ZeroDeterminantStopsTheCommandAfterItsLines) {
    Table<double, 3, 3> J;
    Table<double, 3, 3> jacobianInverse;
    J(1, 1) = 1;
    J(1, 2) = 2;
    J(2, 1) = 2;
    J(2, 2) = 4;
    double det = 0;
    // Row 2 is twice row 1, so J is singular. The lines up to the fatal message are written, then
    // CommandStop is thrown.
    EXPECT_THROW(JACOB2(J, jacobianInverse, det, 3, 1), CommandStop);
    const std::vector<std::string> expected = {"",
                                               "  SUBROUTINE JACOB2",
                                               "  ZERO DETERMINANT",
                                               "  ELEMENT NUMBER          3",
                                               "  FATAL ERROR   EXECUTION TERMINATED ",
                                               ""};
    EXPECT_EQ(lines(), expected);
}

TEST(Gather, NodesFreedomsCoordinatesAndDisplacements) {
    Table<int, 5, 12> ELDAT;
    // Element 2 has type 2 in column 1 and nodes 4, 1, 3 from column 4 on.
    ELDAT(2, 1) = 2;
    ELDAT(2, 4) = 4;
    ELDAT(2, 5) = 1;
    ELDAT(2, 6) = 3;
    Table<double, 5, 3> COORD;
    for (int n = 1; n <= 5; ++n) {
        COORD(n, 1) = 10.0 * n;
        COORD(n, 2) = 10.0 * n + 1;
    }
    Table<double, 10> DISP;
    for (int g = 1; g <= 10; ++g)
        DISP(g) = 0.5 * g;

    Table<int, 20> ELNDS;
    // GETTOP copies element 2's 3 node numbers in their listed order.
    GETTOP(ELDAT, ELNDS, 2, 3);
    EXPECT_EQ(ELNDS(1), 4);
    EXPECT_EQ(ELNDS(2), 1);
    EXPECT_EQ(ELNDS(3), 3);

    Table<int, 40> ELDF;
    int NODEF = 0;
    // With 2 freedoms per node, node n owns 2n - 1 and 2n. Nodes 4, 1, 3 give 7, 8, 1, 2, 5, 6,
    // and NODEF = 6.
    GETEDF(2, ELDF, ELNDS, 2, NODEF, 3);
    EXPECT_EQ(NODEF, 6);
    const int freedoms[6] = {7, 8, 1, 2, 5, 6};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(ELDF(k), freedoms[k - 1]);

    Table<double, 20, 3> ELCOR;
    ELCOR.fill(kStale);
    // Only 2 coordinate columns are copied, row k from node ELNDS(k). Row 1 is node 4 at (40, 41),
    // and column 3 keeps kStale.
    GETELG(COORD, ELCOR, ELNDS, 2, 3);
    EXPECT_EQ(ELCOR(1, 1), 40);
    EXPECT_EQ(ELCOR(2, 2), 11);
    EXPECT_EQ(ELCOR(3, 1), 30);
    EXPECT_EQ(ELCOR(1, 3), kStale);

    Table<double, 40> ELDIS;
    // ELDIS(k) = DISP(ELDF(k)): ELDIS(1) = DISP(7) = 3.5 and ELDIS(4) = DISP(2) = 1.0.
    GETELD(DISP, ELDIS, ELDF, NODEF);
    EXPECT_EQ(ELDIS(1), 3.5);
    EXPECT_EQ(ELDIS(4), 1.0);
}

// Displacement and stress lines are written field by field; they are the lines their layouts
// give, for every kind of value.
TEST_F(ListingCapture, ResultLinesAreTheLinesOfTheirLayouts) {
    // Signed zero, tiny and huge magnitudes, and halves such as 9999.5 probe the edges of the E
    // and F field edits.
    const double values[] = {0.0,     -0.0,     1.5e-300, -123456.789, 1e100, -1e-5,
                             9999.5,  -99999.5, 0.25,     12345678.9,  -7e-7, 3.0};
    for (int dof = 2; dof <= 3; ++dof) {
        out.str("");
        std::vector<double> a(std::begin(values), std::end(values));
        const int nodes = static_cast<int>(a.size()) / dof;
        // 12 values give 6 nodes of 2 freedoms or 4 nodes of 3. Each line must equal fmt::layout
        // of the node number and its values.
        PRTRES({a.data(), static_cast<int>(a.size()), 1}, nodes, dof);
        const auto got = lines();
        ASSERT_EQ(static_cast<int>(got.size()), nodes);
        for (int n = 1; n <= nodes; ++n) {
            std::vector<fmt::Item> items = {fmt::Item{static_cast<long long>(n)}};
            for (int j = 1; j <= dof; ++j)
                items.emplace_back(a[(n - 1) * dof + j - 1]);
            EXPECT_EQ(got[n - 1], fmt::layout("(2X,I6,5X,6(E16.5,2X))", items));
        }
    }
    for (int nstss = 3; nstss <= 4; ++nstss) {
        out.str("");
        std::vector<double> sig(std::begin(values), std::end(values));
        const int points = static_cast<int>(sig.size()) / nstss;
        int flag = 1; // heading already written
        // Element 4321 with 12 values, as 4 points of 3 or 3 points of 4. Each line holds the
        // element, the point number and its stresses.
        PRTSTS(1, 4321, points, nstss, {sig.data(), static_cast<int>(sig.size()), 1}, flag, 0);
        const auto got = lines();
        ASSERT_EQ(static_cast<int>(got.size()), points);
        for (int p = 1; p <= points; ++p) {
            std::vector<fmt::Item> items = {fmt::Item{4321LL},
                                            fmt::Item{static_cast<long long>(p)}};
            for (int k = 1; k <= nstss; ++k)
                items.emplace_back(sig[(p - 1) * nstss + k - 1]);
            EXPECT_EQ(got[p - 1], fmt::layout("(1X,I8,I6,6(1X,F12.6))", items));
        }
    }
}

} // namespace
} // namespace strakel::analysis
