// Load cases on one factorisation against closed forms: a column under its own weight, a
// prescribed stretch, combinations that equal the sum of their parts, and body forces that add
// up to the weight and the centrifugal force of the body.
#include "analysis/big_cases.h"
#include "analysis/big_model.h"
#include "analysis/freedoms.h"
#include "common/errors.h"
#include "model/store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace strakel::analysis {
namespace {

// The element routines integrate with the classic program's Gauss constants, given to eight
// digits or so: closed forms hold to this relative tolerance, not to the last bit.
constexpr double kClosed = 1e-7;

// A block W x H from (X0, 0) of NX x NY squares, each cut into two 6-node triangles, material
// E and NU, thickness T; the problem PROBLEM.
struct Block {
    BigModel m;
    int nx, ny;
    int id(int i, int j) const { return j * (2 * nx + 1) + i; }
    std::vector<int> nodesAt(double y) const {
        std::vector<int> list;
        for (int n = 0; n < m.nodes(); ++n)
            if (m.y[static_cast<std::size_t>(n)] == y) list.push_back(n);
        return list;
    }
};

Block block(double x0, double w, double h, int nx, int ny, double E, double nu, double t,
            int problem = model::kPlaneStress) {
    Block b{{}, nx, ny};
    b.m.problemType = problem;
    for (int j = 0; j <= 2 * ny; ++j)
        for (int i = 0; i <= 2 * nx; ++i) {
            b.m.x.push_back(x0 + w * i / (2.0 * nx));
            b.m.y.push_back(h * j / (2.0 * ny));
        }
    for (int q = 0; q < ny; ++q)
        for (int p = 0; p < nx; ++p) {
            const int i = 2 * p, j = 2 * q;
            const int t1[6] = {b.id(i, j),         b.id(i + 1, j),     b.id(i + 2, j),
                               b.id(i + 2, j + 1), b.id(i + 2, j + 2), b.id(i + 1, j + 1)};
            const int t2[6] = {b.id(i, j),         b.id(i + 1, j + 1), b.id(i + 2, j + 2),
                               b.id(i + 1, j + 2), b.id(i, j + 2),     b.id(i, j + 1)};
            for (const int* nodes : {t1, t2}) {
                b.m.elementNodes.add(nodes, 6);
                b.m.elementType.push_back(model::kTri6Type);
                b.m.elementMaterial.push_back(0);
                b.m.elementProperty.push_back(0);
            }
        }
    b.m.materials.push_back({E, nu});
    b.m.properties.push_back({t});
    return b;
}

// The column: 1 wide, 10 high, nu 0 so that the plane solution is the bar's; base held in y,
// the left side in x.
Block column() {
    Block b = block(0.0, 1.0, 10.0, 1, 5, 1000.0, 0.0, 2.0);
    for (int n : b.nodesAt(0.0))
        b.m.restraints.push_back({n, 1, 0.0});
    for (int n = 0; n < b.m.nodes(); ++n)
        if (b.m.x[static_cast<std::size_t>(n)] == 0.0) b.m.restraints.push_back({n, 0, 0.0});
    return b;
}

double sumAt(const std::vector<double>& v, const std::vector<int>& nodes, int direction) {
    double s = 0.0;
    for (int n : nodes)
        s += v[freedomOffset(n, direction)];
    return s;
}

TEST(BigCases, AColumnUnderItsOwnWeightSinksByRhoGHSquaredOverTwoE) {
    Block b = column();
    const double rho = 0.5, g = 3.0, H = 10.0, E = 1000.0;
    BodyForce gravity;
    gravity.accelerationY = -g;
    BigLoadCase dead{bodyForceLoads(b.m, {rho}, gravity), {}, {}};
    std::vector<BigResults> r;
    analyseBigCases(b.m, {dead}, r);
    ASSERT_EQ(r.size(), 1u);
    for (int n : b.nodesAt(H))
        EXPECT_NEAR(r[0].displacement[freedomOffset(n, 1)], -rho * g * H * H / (2.0 * E),
                    kClosed * 0.075);
    // Halfway up the column carries half its weight: u = -(rho g / E)(H y - y^2 / 2).
    for (int n : b.nodesAt(H / 2))
        EXPECT_NEAR(r[0].displacement[freedomOffset(n, 1)], -rho * g / E * (H * H / 2 - H * H / 8),
                    kClosed * 0.075);
    const double weight = rho * g * 1.0 * H * 2.0;
    EXPECT_NEAR(sumAt(r[0].reaction, b.nodesAt(0.0), 1), weight, 1e-12 * weight);
    double total = 0.0;
    for (const auto& v : dead.loads)
        total += v.direction == 1 ? v.value : 0.0;
    EXPECT_NEAR(total, -weight, 1e-12);
    // The stress at the base is the weight over the area.
    const int base = b.nodesAt(0.0).front();
    EXPECT_NEAR(r[0].nodalStress[static_cast<std::size_t>(base) * kStressRows + 1], -weight / 2.0,
                kClosed * weight);
}

TEST(BigCases, APrescribedStretchNeedsEAdeltaOverL) {
    Block b = column();
    for (int n : b.nodesAt(10.0))
        b.m.restraints.push_back({n, 1, 0.0});
    BigLoadCase stretch;
    for (int n : b.nodesAt(10.0))
        stretch.settlements.push_back({n, 1, 0.01});
    BigLoadCase still; // the same model with the top held where it is
    std::vector<BigResults> r;
    analyseBigCases(b.m, {stretch, still}, r);
    ASSERT_EQ(r.size(), 2u);
    const double EAdeltaOverL = 1000.0 * (1.0 * 2.0) * 0.01 / 10.0;
    EXPECT_NEAR(sumAt(r[0].reaction, b.nodesAt(10.0), 1), EAdeltaOverL, kClosed * EAdeltaOverL);
    EXPECT_NEAR(sumAt(r[0].reaction, b.nodesAt(0.0), 1), -EAdeltaOverL, kClosed * EAdeltaOverL);
    for (int n : b.nodesAt(5.0))
        EXPECT_NEAR(r[0].displacement[freedomOffset(n, 1)], 0.005, 1e-12);
    // The settlement belongs to its case alone.
    for (double u : r[1].displacement)
        EXPECT_EQ(u, 0.0);
}

TEST(BigCases, ACombinationIsTheSumOfItsParts) {
    Block b = column();
    BodyForce gravity;
    gravity.accelerationY = -3.0;
    const auto weight = bodyForceLoads(b.m, {0.5}, gravity);
    const int head = b.nodesAt(10.0).back();
    const std::vector<BigModel::Value> push = {{head, 0, 0.7}, {head, 1, -2.0}};
    // The combined case solved as such, for comparison.
    std::vector<BigModel::Value> both;
    for (const auto& v : weight)
        both.push_back({v.node, v.direction, 1.35 * v.value});
    for (const auto& v : push)
        both.push_back({v.node, v.direction, 1.5 * v.value});
    std::vector<BigResults> r;
    analyseBigCases(b.m, {{weight, {}, {}}, {push, {}, {}}, {both, {}, {}}}, r);
    const BigResults sum = combineResults(b.m, {&r[0], &r[1]}, {1.35, 1.5});
    // Of rows of 9 (stresses) only the components (rows 1 to 4) are linear: a case averages its
    // principal and von Mises stresses over the elements at a node, a combination derives them
    // from its summed components.
    auto near = [](const std::vector<double>& a, const std::vector<double>& b, const char* what,
                   std::size_t rows = 1) {
        ASSERT_EQ(a.size(), b.size()) << what;
        double scale = 0.0;
        for (double v : b)
            scale = std::max(scale, std::fabs(v));
        for (std::size_t k = 0; k < a.size(); ++k)
            if (rows == 1 || k % rows < 4) {
                ASSERT_NEAR(a[k], b[k], 1e-10 * scale) << what << " at " << k;
            }
    };
    near(sum.displacement, r[2].displacement, "displacement");
    near(sum.reaction, r[2].reaction, "reaction");
    near(sum.load, r[2].load, "load");
    near(sum.rodForce, r[2].rodForce, "rod force");
    near(sum.elementStress, r[2].elementStress, "element stress", kStressRows);
    near(sum.nodalStress, r[2].nodalStress, "nodal stress", kStressRows);
    // Von Mises of the summed components, at a node of the column's plane stress state.
    const std::size_t n = static_cast<std::size_t>(head) * kStressRows;
    const double sx = sum.nodalStress[n], sy = sum.nodalStress[n + 1], txy = sum.nodalStress[n + 2];
    EXPECT_NEAR(sum.nodalStress[n + 8], std::sqrt(sx * sx - sx * sy + sy * sy + 3 * txy * txy),
                1e-12 * std::fabs(sum.nodalStress[n + 8]));
}

TEST(BigCases, BodyForcesAddUpToTheWeightAndTheCentrifugalForce) {
    struct Row {
        const char* name;
        int problem;
        double x0;
        double expectedX, expectedY; // per unit density
    };
    const double w = 1.0, h = 2.0, t = 0.5, g = 4.0, omega = 3.0;
    const double pi = std::numbers::pi;
    // In plane problems: A t (g + omega^2 (centroid - centre)); in axisymmetry the ring's volume
    // 2 pi r_c A, and the radial force 2 pi omega^2 integral of r^2 over the section.
    const double r0 = 1.0, r1 = 2.0;
    const Row rows[] = {
        {"plane stress", model::kPlaneStress, 0.0, w * h * t * omega * omega * (0.5 - 0.2),
         w * h * t * (-g + omega * omega * (1.0 - 0.3))},
        {"axisymmetry", model::kAxisymmetric, r0,
         2.0 * pi * omega * omega * h * (r1 * r1 * r1 - r0 * r0 * r0) / 3.0,
         -g * pi * (r1 * r1 - r0 * r0) * h},
    };
    for (const Row& row : rows) {
        Block b = block(row.x0, w, h, 2, 3, 1000.0, 0.3, t, row.problem);
        BodyForce f;
        f.accelerationY = -g;
        f.speed = omega;
        if (row.problem != model::kAxisymmetric) {
            f.centreX = 0.2;
            f.centreY = 0.3;
        }
        double fx = 0.0, fy = 0.0;
        for (const auto& v : bodyForceLoads(b.m, {1.0}, f))
            (v.direction == 0 ? fx : fy) += v.value;
        EXPECT_NEAR(fx, row.expectedX, 1e-12 * std::fabs(row.expectedX) + 1e-13) << row.name;
        EXPECT_NEAR(fy, row.expectedY, 1e-12 * std::fabs(row.expectedY)) << row.name;
    }
}

TEST(BigCases, ThermalStrainIsFreeWhenFreeAndMinusEAlphaDTWhenHeld) {
    // A block 1 x 10 with nu 0.25 warmed by a strain of 1e-3, held only against rigid motion,
    // grows by the strain without stress, in every problem.
    struct Row {
        const char* name;
        int problem;
        double x0;
    };
    const Row rows[] = {{"plane stress", model::kPlaneStress, 0.0},
                        {"plane strain", model::kPlaneStrain, 0.0},
                        {"axisymmetry", model::kAxisymmetric, 1.0}};
    const double E = 1000.0, nu = 0.25, a = 1e-3;
    for (const Row& row : rows) {
        Block b = block(row.x0, 1.0, 10.0, 1, 4, E, nu, 2.0, row.problem);
        for (int n : b.nodesAt(0.0))
            b.m.restraints.push_back({n, 1, 0.0});
        if (row.problem != model::kAxisymmetric) b.m.restraints.push_back({0, 0, 0.0});
        BigLoadCase warm{thermalLoads(b.m, {a}), {}, {a}};
        std::vector<BigResults> r;
        analyseBigCases(b.m, {warm}, r);
        // Free: every strain is the thermal one (in plane strain the strain across the plane
        // is held, so the plane strains are (1 + nu) a), and no stress.
        const double planeStrain = row.problem == model::kPlaneStrain ? (1.0 + nu) * a : a;
        for (int n = 0; n < b.m.nodes(); ++n) {
            const auto un = static_cast<std::size_t>(n);
            EXPECT_NEAR(r[0].displacement[freedomOffset(n, 1)], planeStrain * b.m.y[un],
                        1e-7 * 20 * a)
                << row.name;
            EXPECT_NEAR(r[0].displacement[freedomOffset(n, 0)], planeStrain * b.m.x[un],
                        1e-7 * 20 * a)
                << row.name;
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(r[0].nodalStress[un * kStressRows + static_cast<std::size_t>(k)],
                            row.problem == model::kPlaneStrain && k == 3 ? -E * a : 0.0,
                            1e-7 * E * a)
                    << row.name << " row " << k + 1;
        }
    }
    // Held on the bottom in y and along both sides in x, in plane stress: sigma x = -E a.
    Block b = block(0.0, 1.0, 10.0, 1, 4, E, 0.0, 2.0);
    for (int n = 0; n < b.m.nodes(); ++n) {
        if (b.m.x[static_cast<std::size_t>(n)] == 0.0 || b.m.x[static_cast<std::size_t>(n)] == 1.0)
            b.m.restraints.push_back({n, 0, 0.0});
        if (b.m.y[static_cast<std::size_t>(n)] == 0.0) b.m.restraints.push_back({n, 1, 0.0});
    }
    std::vector<BigResults> r;
    analyseBigCases(b.m, {BigLoadCase{thermalLoads(b.m, {a}), {}, {a}}}, r);
    for (int n = 0; n < b.m.nodes(); ++n) {
        EXPECT_NEAR(r[0].nodalStress[static_cast<std::size_t>(n) * kStressRows], -E * a,
                    1e-7 * E * a);
        EXPECT_NEAR(r[0].nodalStress[static_cast<std::size_t>(n) * kStressRows + 1], 0.0,
                    1e-7 * E * a);
    }
    EXPECT_NEAR(sumAt(r[0].reaction, b.nodesAt(10.0), 0), 0.0, 1e-9);
}

TEST(BigCases, ASettlementOfAFreeFreedomOrAForceWithoutStiffnessIsRefused) {
    Block b = column();
    BigLoadCase bad;
    bad.settlements.push_back({b.nodesAt(10.0).front(), 1, 0.1});
    std::vector<BigResults> r;
    try {
        analyseBigCases(b.m, {BigLoadCase{}, bad}, r);
        FAIL() << "a settlement where no support holds the node was taken";
    } catch (const CommandStop& stop) {
        EXPECT_NE(std::string(stop.what()).find("which no support holds"), std::string::npos)
            << stop.what();
    }
}

} // namespace
} // namespace strakel::analysis
