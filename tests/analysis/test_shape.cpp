/*
 * Checks every shape-function routine through one parameterised fixture. Each case names a
 * routine, says whether it is one-dimensional and lists its nodes' parent coordinates. Three tests
 * evaluate each routine at its nodes and at four fixed points. The one-dimensional routines are
 * wrapped to share the two-coordinate signature and ignore the second coordinate. Separate tests
 * pin exact values for the six-node triangle, the quadrilaterals at the centre, and the element
 * triangle routine that completes area coordinates.
 */
#include "analysis/shape_functions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace strakel::analysis {
namespace {

// Sentinel written into the outputs before an evaluation; an entry still equal to it afterwards
// was not written by the routine.
constexpr double kStale = -777.0;
// The interior nodes of the cubic elements sit at thirds of the parent interval, so their
// coordinates are built from this.
constexpr double kThird = 1.0 / 3.0;

using Shape = void (*)(double, double, MatD, MatD);

struct Point {
    double a, b;
};

// line marks the cases whose routine has one coordinate, which the tests use to skip derivative
// row 2 and to expect it left stale.
struct ShapeCase {
    std::string name;
    Shape shape;
    bool line;
    std::vector<Point> nodes; // parent coordinates in the routine's node order
};

// Lets googletest print the case by its name when a parameterised test fails.
std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
    return os << c.name;
}

// The second coordinate is dropped, so these cases take the line flag and skip every check along
// b.
void line2(double x, double, MatD s, MatD d) {
    SF1L2(x, s, d);
}
void line3(double x, double, MatD s, MatD d) {
    SF1L3(x, s, d);
}
void line4(double x, double, MatD s, MatD d) {
    SF1L4(x, s, d);
}

// Lists nodes row by row with xi varying fastest: for {-1, 0, 1} the first three are (-1,-1),
// (0,-1), (1,-1).
std::vector<Point> lagrangeGrid(const std::vector<double>& t) {
    std::vector<Point> nodes;
    for (double eta : t)
        for (double xi : t)
            nodes.push_back({xi, eta});
    return nodes;
}

// Triangle nodes are given in area coordinates (a, b), the third being 1 - a - b; corners start at
// (1, 0) and the remaining nodes follow round the edges, with interior nodes last.
const std::vector<ShapeCase>& cases() {
    static const std::vector<ShapeCase> all = {
        {"SF1L2", line2, true, {{-1, 0}, {1, 0}}},
        {"SF1L3", line3, true, {{-1, 0}, {0, 0}, {1, 0}}},
        {"SF1L4", line4, true, {{-1, 0}, {-kThird, 0}, {kThird, 0}, {1, 0}}},
        {"SF2L4", SF2L4, false, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
        {"SF2L9", SF2L9, false, lagrangeGrid({-1, 0, 1})},
        {"SF2L16", SF2L16, false, lagrangeGrid({-1, -kThird, kThird, 1})},
        {"SF2S8",
         SF2S8,
         false,
         {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}},
        {"SF2S12",
         SF2S12,
         false,
         {{-1, -1},
          {-kThird, -1},
          {kThird, -1},
          {1, -1},
          {1, -kThird},
          {1, kThird},
          {1, 1},
          {kThird, 1},
          {-kThird, 1},
          {-1, 1},
          {-1, kThird},
          {-1, -kThird}}},
        {"SF2T3", SF2T3, false, {{1, 0}, {0, 1}, {0, 0}}},
        {"SF2T6", SF2T6, false, {{1, 0}, {0.5, 0.5}, {0, 1}, {0, 0.5}, {0, 0}, {0.5, 0}}},
        {"SF2T10",
         SF2T10,
         false,
         {{1, 0},
          {2 * kThird, kThird},
          {kThird, 2 * kThird},
          {0, 1},
          {0, 2 * kThird},
          {0, kThird},
          {0, 0},
          {kThird, 0},
          {2 * kThird, 0},
          {kThird, kThird}}},
        {"SF2T15",
         SF2T15,
         false,
         {{1, 0},
          {0.75, 0.25},
          {0.5, 0.5},
          {0.25, 0.75},
          {0, 1},
          {0, 0.75},
          {0, 0.5},
          {0, 0.25},
          {0, 0},
          {0.25, 0},
          {0.5, 0},
          {0.75, 0},
          {0.5, 0.25},
          {0.25, 0.5},
          {0.25, 0.25}}},
    };
    return all;
}

class ShapeFunctions : public ::testing::TestWithParam<ShapeCase> {
  protected:
    // Evaluates into arrays wider and taller than needed, pre-filled with a stale value.
    void evaluate(Point p) {
        // Filling both tables before each call is what lets
        // EntriesBeyondTheNodesAndRowsAreUntouched see writes past the node count or into unused
        // rows.
        SF.fill(kStale);
        SFDL.fill(kStale);
        GetParam().shape(p.a, p.b, SF, SFDL);
    }
    int count() const { return static_cast<int>(GetParam().nodes.size()); }
    // 40 columns exceed the 16 nodes of the largest case, so count() + 1 is still a valid index.
    Table<double, 40> SF;
    Table<double, 3, 40> SFDL;
};

TEST_P(ShapeFunctions, EachFunctionIsOneAtItsNodeAndZeroAtTheOthers) {
    const auto& nodes = GetParam().nodes;
    for (int i = 1; i <= count(); ++i) {
        // At node i, function i must be 1 and every other function 0, to 1e-12.
        evaluate(nodes[static_cast<std::size_t>(i - 1)]);
        for (int j = 1; j <= count(); ++j)
            EXPECT_NEAR(SF(j), i == j ? 1.0 : 0.0, 1e-12) << "node " << i << ", function " << j;
    }
}

TEST_P(ShapeFunctions, PartitionOfUnityAndExactDerivatives) {
    const bool line = GetParam().line;
    const std::array<Point, 4> points = {{{0.3, 0.2}, {-0.7, 0.1}, {0.05, 0.6}, {0.25, 0.25}}};
    // With h = 1e-6 the central difference's truncation error scales as h squared and its rounding
    // as about 1e-16 / h, both far inside the 1e-6 tolerance.
    const double h = 1e-6;
    for (const Point p : points) {
        evaluate(p);
        double sum = 0.0;
        double dsum1 = 0.0;
        double dsum2 = 0.0;
        for (int i = 1; i <= count(); ++i) {
            sum += SF(i);
            dsum1 += SFDL(1, i);
            // One-dimensional routines leave row 2 at kStale, so it is not summed and dsum2 stays
            // 0 for them.
            if (!line) dsum2 += SFDL(2, i);
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
        // The derivatives of a sum that is constantly 1 must themselves sum to zero.
        EXPECT_NEAR(dsum1, 0.0, 1e-11);
        EXPECT_NEAR(dsum2, 0.0, 1e-11);

        // Central differences of the values agree with the returned derivatives.
        const Table<double, 3, 40> deriv = SFDL;
        Table<double, 40> plus;
        Table<double, 40> minus;
        // scratch receives the derivatives of the shifted evaluations, so deriv keeps those at p.
        Table<double, 3, 40> scratch;
        GetParam().shape(p.a + h, p.b, plus, scratch);
        GetParam().shape(p.a - h, p.b, minus, scratch);
        for (int i = 1; i <= count(); ++i)
            EXPECT_NEAR((plus(i) - minus(i)) / (2 * h), deriv(1, i), 1e-6) << "d/da of " << i;
        if (!line) {
            GetParam().shape(p.a, p.b + h, plus, scratch);
            GetParam().shape(p.a, p.b - h, minus, scratch);
            for (int i = 1; i <= count(); ++i)
                EXPECT_NEAR((plus(i) - minus(i)) / (2 * h), deriv(2, i), 1e-6) << "d/db of " << i;
        }
    }
}

TEST_P(ShapeFunctions, EntriesBeyondTheNodesAndRowsAreUntouched) {
    evaluate({0.2, 0.3});
    // Only the first column past the node count is probed for SF and row 1; row 3 must stay stale
    // for every routine, and row 2 only for one-dimensional ones.
    EXPECT_EQ(SF(count() + 1), kStale);
    EXPECT_EQ(SFDL(1, count() + 1), kStale);
    for (int i = 1; i <= count(); ++i) {
        EXPECT_EQ(SFDL(3, i), kStale);
        if (GetParam().line) {
            EXPECT_EQ(SFDL(2, i), kStale);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllRoutines, ShapeFunctions, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

TEST(ShapeValues, SixNodeTriangleAtAnInteriorPoint) {
    Table<double, 40> SF;
    Table<double, 3, 40> SFDL;
    SF2T6(0.2, 0.3, SF, SFDL);
    // At (0.2, 0.3) the area coordinates are 0.2, 0.3 and 0.5. Corners give L(2L - 1), so node 1
    // is 0.2 * (-0.6) = -0.12. Midsides give 4 Li Lj, so node 4 is 4 * 0.3 * 0.5 = 0.6.
    const double values[6] = {-0.12, 0.24, -0.12, 0.6, 0, 0.4};
    // Row 1 differentiates along a with the third coordinate 1 - a - b, so node 1 gives 4 * 0.2 -
    // 1 = -0.2.
    const double d1[6] = {-0.2, 1.2, 0, -1.2, -1, 1.2};
    const double d2[6] = {0, 0.8, 0.2, 0.8, -1, -0.8};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_NEAR(SF(i), values[i - 1], 1e-15);
        EXPECT_NEAR(SFDL(1, i), d1[i - 1], 1e-15);
        EXPECT_NEAR(SFDL(2, i), d2[i - 1], 1e-15);
    }
}

TEST(ShapeValues, QuadrilateralsAtTheCentre) {
    Table<double, 40> SF;
    Table<double, 3, 40> SFDL;
    SF2L4(0, 0, SF, SFDL);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(SF(i), 0.25);
    // Odd positions are corners at -0.25 and even positions midsides at 0.5; the eight values sum
    // to 1.
    SF2S8(0, 0, SF, SFDL);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(SF(i), i % 2 == 1 ? -0.25 : 0.5);
}

TEST(ShapeValues, ElementTriangleCompletesTheAreaCoordinates) {
    Table<double, 6> LC;
    LC(1) = 0.2;
    LC(2) = 0.3;
    LC(3) = kStale;
    Table<double, 40> SF;
    Table<double, 3, 40> SFDL;
    SFDL.fill(kStale);
    int NODEL = 0;
    // The routine must overwrite LC(3) with 1 - 0.2 - 0.3 = 0.5 and return 3 in NODEL. Its shape
    // values equal the area coordinates, and only derivative rows 1 and 2 are written.
    SFTRI3(LC, SF, SFDL, NODEL);
    EXPECT_EQ(NODEL, 3);
    EXPECT_EQ(LC(3), 0.5);
    EXPECT_EQ(SF(1), 0.2);
    EXPECT_EQ(SF(2), 0.3);
    EXPECT_EQ(SF(3), 0.5);
    const double d1[3] = {1, 0, -1};
    const double d2[3] = {0, 1, -1};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(SFDL(1, i), d1[i - 1]);
        EXPECT_EQ(SFDL(2, i), d2[i - 1]);
        EXPECT_EQ(SFDL(3, i), kStale);
    }
}

} // namespace
} // namespace strakel::analysis
