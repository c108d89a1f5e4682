// Edge pressures as consistent nodal loads: resultants and moments against the exact
// distributions, both node orders and both element orientations, and the load table's limit.
#include "analysis/edge_loads.h"
#include "test_driver_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace strakel;
using analysis::EdgeForces;
using analysis::EdgeStatus;
using analysis::testing::ModelBuilder;

constexpr double kPi = std::numbers::pi;

double sumOf(const std::array<double, 3>& f, int n) {
    double s = 0;
    for (int i = 0; i < n; ++i)
        s += f[static_cast<std::size_t>(i)];
    return s;
}

// Moment about the origin of the edge forces, from the node coordinates.
double momentOf(const EdgeForces& f) {
    double m = 0;
    for (int i = 0; i < f.nodeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m += model::DATA1.COORD(f.nodes[k], 1) * f.fy[k] -
             model::DATA1.COORD(f.nodes[k], 2) * f.fx[k];
    }
    return m;
}

// A 2 x 1 rectangle of one element (either orientation), thickness 0.5; the pressure acts on
// its bottom edge y = 0 from x = 1 to x = 3, so it pushes up into the body.
struct BottomEdge {
    int a = 0, b = 0, element = 0;
};

BottomEdge rectangle(int type, bool clockwise, int problem) {
    ModelBuilder m(problem);
    m.material(1000, 0.25);
    m.property(0.5);
    const int n1 = m.node(1, 0), n2 = m.node(2, 0), n3 = m.node(3, 0), n4 = m.node(3, 0.5),
              n5 = m.node(3, 1), n6 = m.node(2, 1), n7 = m.node(1, 1), n8 = m.node(1, 0.5);
    int e = 0;
    if (type == model::kQuad4Type)
        e = clockwise ? m.element(type, {n1, n7, n5, n3}) : m.element(type, {n1, n3, n5, n7});
    else
        e = clockwise ? m.element(type, {n1, n8, n7, n6, n5, n4, n3, n2})
                      : m.element(type, {n1, n2, n3, n4, n5, n6, n7, n8});
    return {n1, n3, e};
}

struct StraightCase {
    int type;
    bool clockwise;
    bool reversed; // nodes named from the far corner
};

class StraightEdge : public ::testing::TestWithParam<StraightCase> {};

// Plane: p = 3 over length 2 with t = 0.5 pushes up with 3; the consistent shares are 1/2, 1/2
// for a linear edge and 1/6, 4/6, 1/6 for a quadratic one, so the moment about the origin is
// the resultant times the edge's centre x = 2.
TEST_P(StraightEdge, PlaneResultantAndMomentMatchTheUniformLoad) {
    const StraightCase c = GetParam();
    const BottomEdge edge = rectangle(c.type, c.clockwise, 1);
    EdgeForces f;
    const int from = c.reversed ? edge.b : edge.a, to = c.reversed ? edge.a : edge.b;
    ASSERT_EQ(analysis::edgePressureForces(edge.element, from, to, 3.0, f), EdgeStatus::Ok);
    const bool quadratic = c.type == model::kQuad8Type;
    ASSERT_EQ(f.nodeCount, quadratic ? 3 : 2);
    EXPECT_EQ(f.nodes[0], from);
    EXPECT_NEAR(sumOf(f.fx, f.nodeCount), 0.0, 1e-12);
    EXPECT_NEAR(sumOf(f.fy, f.nodeCount), 3.0, 1e-12);
    EXPECT_NEAR(momentOf(f), 3.0 * 2.0, 1e-12);
    if (quadratic) {
        EXPECT_EQ(f.nodes[1], 2);
        EXPECT_NEAR(f.fy[0], 0.5, 1e-12);
        EXPECT_NEAR(f.fy[1], 2.0, 1e-12);
        EXPECT_NEAR(f.fy[2], 0.5, 1e-12);
    } else {
        EXPECT_NEAR(f.fy[0], 1.5, 1e-12);
        EXPECT_NEAR(f.fy[1], 1.5, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StraightEdge,
                         ::testing::Values(StraightCase{model::kQuad4Type, false, false},
                                           StraightCase{model::kQuad4Type, true, false},
                                           StraightCase{model::kQuad4Type, false, true},
                                           StraightCase{model::kQuad8Type, false, false},
                                           StraightCase{model::kQuad8Type, true, true}));

// Axisymmetric, the edge from r = 1 to r = 3: F_i = 2 pi p int N_i r dr, so a linear edge
// carries 2 pi p L (2 r1 + r2) / 6 and 2 pi p L (r1 + 2 r2) / 6, resultant p pi (r2^2 - r1^2);
// the thickness plays no part.
TEST(EdgePressure, AxisymmetricEdgeCarriesTheRingIntegral) {
    for (int type : {model::kQuad4Type, model::kQuad8Type}) {
        const BottomEdge edge = rectangle(type, false, 3);
        EdgeForces f;
        ASSERT_EQ(analysis::edgePressureForces(edge.element, edge.a, edge.b, 2.0, f),
                  EdgeStatus::Ok);
        EXPECT_NEAR(sumOf(f.fy, f.nodeCount), 2.0 * kPi * (9.0 - 1.0), 1e-10);
        // The moment about the axis: 2 pi p int r^2 dr.
        EXPECT_NEAR(momentOf(f), 2.0 * kPi * 2.0 * (27.0 - 1.0) / 3.0, 1e-10);
        if (type == model::kQuad4Type) {
            EXPECT_NEAR(f.fy[0], 2 * kPi * 2.0 * 2.0 * (2 * 1 + 3) / 6.0, 1e-10);
            EXPECT_NEAR(f.fy[1], 2 * kPi * 2.0 * 2.0 * (1 + 2 * 3) / 6.0, 1e-10);
        }
    }
}

// A 6-node triangle with a curved edge: for any edge the integral of n ds is the chord turned
// a quarter, so the resultant of a uniform pressure is p t times that, curved or not.
TEST(EdgePressure, CurvedQuadraticEdgeResultantIsPressureTimesChord) {
    ModelBuilder m(1);
    m.material(1000, 0.3);
    m.property(2.0);
    const int c1 = m.node(0, 0), m1 = m.node(1, -0.3), c2 = m.node(2, 0), m2 = m.node(1.5, 1),
              c3 = m.node(1, 2), m3 = m.node(0.5, 1);
    const int e = m.element(model::kTri6Type, {c1, m1, c2, m2, c3, m3});
    EdgeForces f;
    ASSERT_EQ(analysis::edgePressureForces(e, c1, c2, 1.5, f), EdgeStatus::Ok);
    EXPECT_EQ(f.nodes[1], m1);
    EXPECT_NEAR(sumOf(f.fx, 3), 0.0, 1e-12);
    EXPECT_NEAR(sumOf(f.fy, 3), 1.5 * 2.0 * 2.0, 1e-12);
    // The bulge pushes the middle node's share outwards in x on each side, symmetrically.
    EXPECT_NEAR(f.fx[0], -f.fx[2], 1e-12);
}

TEST(EdgePressure, RefusesWhatIsNotAnEdge) {
    const BottomEdge edge = rectangle(model::kQuad8Type, false, 1);
    EdgeForces f;
    EXPECT_EQ(analysis::edgePressureForces(edge.element, 1, 5, 1.0, f), EdgeStatus::NotAnEdge);
    EXPECT_EQ(analysis::edgePressureForces(edge.element, 1, 2, 1.0, f), EdgeStatus::NotAnEdge);
    EXPECT_EQ(analysis::edgePressureForces(9, 1, 3, 1.0, f), EdgeStatus::NoElement);
    EXPECT_EQ(analysis::findEdgeElement(3, 5), edge.element);
    EXPECT_EQ(analysis::findEdgeElement(1, 5), 0);
}

// New rows only for new freedoms; a set of forces that would overflow the table changes
// nothing and says how many rows it needed.
TEST(EdgePressure, PointLoadsMergeAndRespectTheTable) {
    ModelBuilder m(1);
    for (int i = 0; i < 60; ++i)
        m.node(i, 0);
    m.load(1, 2, 1.0);
    int needed = 0;
    ASSERT_TRUE(analysis::addPointLoads({{1, 2, 0.5}, {2, 1, 2.0}, {2, 1, 1.0}}, needed));
    EXPECT_EQ(needed, 2);
    EXPECT_EQ(model::DATA2.NCONT(model::TOTLOD), 2);
    EXPECT_DOUBLE_EQ(model::DATA1.PTLD(1), 1.5);
    EXPECT_DOUBLE_EQ(model::DATA1.PTLD(2), 3.0);
    std::vector<analysis::NodalForce> many;
    for (int n = 1; n <= 60; ++n) {
        many.push_back({n, 1, 1.0});
        many.push_back({n, 2, 1.0});
    }
    EXPECT_FALSE(analysis::addPointLoads(many, needed));
    EXPECT_EQ(needed, 120);
    EXPECT_EQ(model::DATA2.NCONT(model::TOTLOD), 2);
    EXPECT_DOUBLE_EQ(model::DATA1.PTLD(1), 1.5);
}

} // namespace
