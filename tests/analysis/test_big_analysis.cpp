// The sparse path: the same answers as the skyline on every example, reactions in balance,
// prescribed values, and refusals that name the node and direction.
#include "analysis/big_model.h"
#include "analysis/freedoms.h"
#include "common/errors.h"
#include "model/model_file.h"
#include "test_driver_support.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace strakel::analysis {
namespace {

// A block of NX x NY unit 4-node squares in plane stress, E 200000, nu 0.3, thickness 1.
BigModel block(int nx, int ny) {
    BigModel m;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            m.x.push_back(i);
            m.y.push_back(j);
        }
    auto id = [&](int i, int j) { return j * (nx + 1) + i; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int nodes[4] = {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)};
            m.elementNodes.add(nodes, 4);
            m.elementType.push_back(model::kQuad4Type);
            m.elementMaterial.push_back(0);
            m.elementProperty.push_back(0);
        }
    m.materials.push_back({200000.0, 0.3});
    m.properties.push_back({1.0});
    return m;
}

// The block held in x along its left edge and in y at its lower left corner.
BigModel heldBlock(int nx, int ny) {
    BigModel m = block(nx, ny);
    for (int j = 0; j <= ny; ++j)
        m.restraints.push_back({j * (nx + 1), 0, 0.0});
    m.restraints.push_back({0, 1, 0.0});
    return m;
}

TEST(BigAnalysis, GivesTheSkylinesDisplacementsOnEveryExample) {
    const int count = testing::forEachExample([] {
        const BigModel big = bigModelOfStore();
        AnalysisOutcome outcome;
        testing::analyse(outcome);
        ASSERT_EQ(outcome.status, AnalysisStatus::VALID) << outcome.message;
        BigResults r;
        analyseBig(big, r);
        const int freedoms = 2 * big.nodes();
        double largest = 0.0, difference = 0.0, reaction = 0.0, reactionDifference = 0.0;
        for (int f = 1; f <= freedoms; ++f) {
            largest = std::max(largest, std::fabs(model::DATA1.DISP(f)));
            difference =
                std::max(difference, std::fabs(model::DATA1.DISP(f) -
                                               r.displacement[static_cast<std::size_t>(f - 1)]));
        }
        for (int i = 1; i <= model::DATA2.NCONT(model::TOTCON); ++i) {
            const int f = freedomIndex(model::DATA1.NDCN(i, 1), model::DATA1.NDCN(i, 2));
            reaction = std::max(reaction, std::fabs(model::DATA1.REAC(f)));
            reactionDifference = std::max(
                reactionDifference,
                std::fabs(model::DATA1.REAC(f) - r.reaction[static_cast<std::size_t>(f - 1)]));
        }
        ASSERT_GT(largest, 0.0);
        EXPECT_LE(difference, 1e-9 * largest);
        EXPECT_LE(reactionDifference, 1e-9 * reaction);
        EXPECT_TRUE(r.warnings.empty());
        EXPECT_LT(r.accuracy.estimatedError, 1e-12);
    });
    EXPECT_GE(count, 4);
}

TEST(BigAnalysis, ReactionsBalanceTheLoadsAndPrescribedValuesHold) {
    BigModel m = block(6, 3);
    // The left edge held in x, its foot in y, the right edge pulled and its top corner moved.
    for (int j = 0; j <= 3; ++j)
        m.restraints.push_back({j * 7, 0, 0.0});
    m.restraints.push_back({0, 1, 0.0});
    m.restraints.push_back({27, 1, 1e-3});
    for (int j = 0; j <= 2; ++j)
        m.loads.push_back({j * 7 + 6, 0, 10.0});
    BigResults r;
    analyseBig(m, r);
    EXPECT_DOUBLE_EQ(r.displacement[2 * 27 + 1], 1e-3);
    double fx = 0.0, fy = 0.0;
    for (std::size_t f = 0; f < r.reaction.size(); f += 2) {
        fx += r.reaction[f] + r.load[f];
        fy += r.reaction[f + 1] + r.load[f + 1];
    }
    EXPECT_NEAR(fx, 0.0, 1e-9);
    EXPECT_NEAR(fy, 0.0, 1e-9);
    // Reactions only where restrained.
    EXPECT_EQ(r.reaction[2 * 6], 0.0);
}

// One clockwise element is one fault: one warning, naming it, not the listing's lines.
TEST(BigAnalysis, OneClockwiseElementGivesOneWarning) {
    BigModel m = heldBlock(4, 2);
    m.loads.push_back({9, 0, 1.0});
    // Element 6 (the second row's second) numbered clockwise.
    std::swap(m.elementNodes.nodes[5 * 4 + 1], m.elementNodes.nodes[5 * 4 + 3]);
    BigResults r;
    analyseBig(m, r);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("Element 6"), std::string::npos) << r.warnings[0];
    EXPECT_NE(r.warnings[0].find("clockwise"), std::string::npos) << r.warnings[0];
}

// Two bonded strips stretched evenly are solved exactly; the stress jumps between them, and
// the estimate recovers each material on its own, so it finds nothing at any contrast.
TEST(BigAnalysis, BondedStripsOfTwoMaterialsLeaveNothingToEstimate) {
    for (const double contrast : {3.0, 10.0, 1000.0}) {
        SCOPED_TRACE(contrast);
        BigModel m = block(6, 4);
        m.materials.push_back({200000.0 * contrast, 0.3});
        for (int e = 12; e < 24; ++e) // the upper two rows
            m.elementMaterial[static_cast<std::size_t>(e)] = 1;
        for (int j = 0; j <= 4; ++j) {
            m.restraints.push_back({j * 7, 0, 0.0});
            m.restraints.push_back({j * 7 + 6, 0, 6e-3});
        }
        m.restraints.push_back({0, 1, 0.0});
        BigResults r;
        analyseBig(m, r);
        EXPECT_NEAR(r.elementStress[0], 200.0, 1e-6);
        EXPECT_NEAR(r.elementStress[23 * kStressRows], 200.0 * contrast, 1e-6 * contrast);
        EXPECT_LT(r.error.percent, 1e-6);
    }
}

// Linear elements of near-incompressible material lock in plane strain and axisymmetry; both
// paths say so, once a material, naming the remedy; other cases stay silent.
TEST(BigAnalysis, LockingLinearElementsAreWarnedOfOnBothPaths) {
    const struct {
        int problem, type;
        double nu;
        bool warned;
    } cases[] = {{model::kPlaneStrain, model::kQuad4Type, 0.4999, true},
                 {model::kAxisymmetric, model::kQuad4Type, 0.49, true},
                 {model::kPlaneStrain, model::kQuad4Type, 0.3, false},
                 {model::kPlaneStress, model::kQuad4Type, 0.4999, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.problem) + " " + std::to_string(c.nu));
        testing::ModelBuilder b(c.problem);
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 4; ++i)
                b.node(1.0 + i, j);
        b.material(1000.0, c.nu);
        b.property(1.0);
        for (int j = 0; j < 2; ++j)
            for (int i = 1; i <= 4; ++i)
                b.element(c.type, {j * 5 + i, j * 5 + i + 1, j * 5 + i + 6, j * 5 + i + 5});
        for (int j = 0; j <= 2; ++j)
            b.restrain(j * 5 + 1, 1), b.restrain(j * 5 + 1, 2);
        b.load(15, 2, -1.0);
        AnalysisOutcome outcome;
        testing::analyse(outcome);
        ASSERT_NE(outcome.status, AnalysisStatus::FAILED) << outcome.message;
        BigResults r;
        analyseBig(bigModelOfStore(), r);
        for (const auto* warnings : {&outcome.warnings, &r.warnings}) {
            const auto locks = std::count_if(warnings->begin(), warnings->end(), [](const auto& w) {
                return w.rfind("Material 1: Poisson's ratio", 0) == 0 &&
                       w.find("locks its 8 3- and 4-node elements") != std::string::npos &&
                       w.find("6- or 8-node elements") != std::string::npos;
            });
            EXPECT_EQ(locks, c.warned ? 1 : 0);
        }
    }
}

// An 8-node element with its mid-side nodes at the quarter points next to a corner, as at a
// crack tip: its Jacobian vanishes at that corner, and its stresses come from its integration
// points instead of a refusal after the solve.
TEST(BigAnalysis, QuarterPointElementsHaveTheirStressesRecovered) {
    BigModel m;
    const double xy[8][2] = {{0, 0}, {0.5, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 0.5}};
    for (const auto& p : xy) {
        m.x.push_back(p[0]);
        m.y.push_back(p[1]);
    }
    const int nodes[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    m.elementNodes.add(nodes, 8);
    m.elementType.push_back(model::kQuad8Type);
    m.elementMaterial.push_back(0);
    m.elementProperty.push_back(0);
    m.materials.push_back({200000.0, 0.3});
    m.properties.push_back({1.0});
    for (int n : {0, 6, 7})
        m.restraints.push_back({n, 0, 0.0});
    m.restraints.push_back({0, 1, 0.0});
    for (int n : {2, 3, 4})
        m.loads.push_back({n, 0, 1.0});
    BigResults r;
    ASSERT_NO_THROW(analyseBig(m, r));
    for (double v : r.nodalStress)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(r.nodalStress[0], 0.0); // sigma x at the tip, in tension
}

TEST(BigAnalysis, UniformTensionGivesUniformStressAndNoEstimatedError) {
    // A patch test: a uniform stress is represented exactly (to the single-precision constants
    // of the integration rules), so nothing is left to estimate.
    BigModel m = heldBlock(4, 2);
    m.loads.push_back({4, 0, 0.5});
    m.loads.push_back({9, 0, 1.0});
    m.loads.push_back({14, 0, 0.5});
    BigResults r;
    analyseBig(m, r);
    for (int n = 0; n < m.nodes(); ++n) {
        EXPECT_NEAR(r.nodalStress[static_cast<std::size_t>(n) * kStressRows], 1.0, 1e-6);
        EXPECT_NEAR(r.nodalStress[static_cast<std::size_t>(n) * kStressRows + 1], 0.0, 1e-6);
    }
    EXPECT_NEAR(r.displacement[2 * 4], 4.0 / 200000.0, 1e-6 * 4.0 / 200000.0);
    EXPECT_LT(r.error.percent, 1e-6);
}

TEST(BigAnalysis, PureBendingOfEightNodeQuadrilateralsLeavesNothingToEstimate) {
    // A linear stress field, which 8-node elements represent exactly: sigma x = y on the free
    // end, balanced at the other, with the middle of that end held.
    const int nx = 6, ny = 4;
    const double length = 12.0, depth = 4.0;
    BigModel m;
    const int columns = 2 * nx + 1, rows = 2 * ny + 1;
    std::vector<int> id(static_cast<std::size_t>(columns * rows), -1);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            if (i % 2 == 1 && j % 2 == 1) continue;
            id[static_cast<std::size_t>(j * columns + i)] = m.nodes();
            m.x.push_back(length * i / (columns - 1));
            m.y.push_back(-depth / 2 + depth * j / (rows - 1));
        }
    auto at = [&](int i, int j) { return id[static_cast<std::size_t>(j * columns + i)]; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = 2 * i, b = 2 * j;
            const int nodes[8] = {at(a, b),         at(a + 1, b),     at(a + 2, b),
                                  at(a + 2, b + 1), at(a + 2, b + 2), at(a + 1, b + 2),
                                  at(a, b + 2),     at(a, b + 1)};
            m.elementNodes.add(nodes, 8);
            m.elementType.push_back(model::kQuad8Type);
            m.elementMaterial.push_back(0);
            m.elementProperty.push_back(0);
        }
    m.materials.push_back({1000.0, 0.3});
    m.properties.push_back({1.0});
    // Consistent forces of the linear traction y on each quadratic edge of both ends.
    for (int j = 0; j < ny; ++j) {
        const double y0 = m.y[static_cast<std::size_t>(at(0, 2 * j))];
        const double y1 = m.y[static_cast<std::size_t>(at(0, 2 * j + 2))];
        const double h = y1 - y0;
        const double f[3] = {h * y0 / 6, h * (y0 + y1) / 3, h * y1 / 6};
        for (int k = 0; k < 3; ++k) {
            m.loads.push_back({at(columns - 1, 2 * j + k), 0, f[k]});
            m.loads.push_back({at(0, 2 * j + k), 0, -f[k]});
        }
    }
    m.restraints.push_back({at(0, ny), 0, 0.0});
    m.restraints.push_back({at(0, ny), 1, 0.0});
    m.restraints.push_back({at(columns - 1, ny), 1, 0.0});
    BigResults r;
    analyseBig(m, r);
    for (int n = 0; n < m.nodes(); ++n)
        EXPECT_NEAR(r.nodalStress[static_cast<std::size_t>(n) * kStressRows],
                    m.y[static_cast<std::size_t>(n)], 1e-5);
    EXPECT_LT(r.error.percent, 1e-3);
}

struct Refusal {
    const char* name;
    void (*change)(BigModel&);
    const char* words;
};

TEST(BigAnalysis, RefusesWhatCannotBeAnalysedNamingThePlace) {
    const Refusal cases[] = {
        {"no restraint", [](BigModel&) {}, "not positive definite at node"},
        {"free in y",
         [](BigModel& m) {
             for (int j = 0; j <= 2; ++j)
                 m.restraints.push_back({j * 5, 0, 0.0});
         },
         "in y"},
        {"negative modulus", [](BigModel& m) { m.materials[0][0] = -1.0; }, "Material 1"},
        {"zero thickness", [](BigModel& m) { m.properties[0][0] = 0.0; }, "Physical property 1"},
        {"load on an unused node",
         [](BigModel& m) {
             for (int j = 0; j <= 2; ++j) {
                 m.restraints.push_back({j * 5, 0, 0.0});
                 m.restraints.push_back({j * 5, 1, 0.0});
             }
             m.x.push_back(9.0);
             m.y.push_back(9.0);
             m.loads.push_back({15, 1, 1.0});
         },
         "node 16 in y"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        BigModel m = block(4, 2);
        c.change(m);
        BigResults r;
        try {
            analyseBig(m, r);
            ADD_FAILURE() << "analysed";
        } catch (const CommandStop& stop) {
            EXPECT_NE(std::string(stop.what()).find(c.words), std::string::npos) << stop.what();
        }
    }
}

TEST(BigAnalysis, AnUnloadedNodeOfNoElementIsHeldAndCounted) {
    BigModel m = block(2, 1);
    for (int j = 0; j <= 1; ++j) {
        m.restraints.push_back({j * 3, 0, 0.0});
        m.restraints.push_back({j * 3, 1, 0.0});
    }
    m.x.push_back(5.0);
    m.y.push_back(5.0);
    m.loads.push_back({2, 0, 1.0});
    BigResults r;
    analyseBig(m, r);
    EXPECT_EQ(r.heldFreedoms, 2);
    EXPECT_EQ(r.displacement[2 * 6], 0.0);
}

TEST(SparseSystem, EveryOrderingGivesTheSameSolution) {
    BigModel m = block(8, 5);
    Connectivity& c = m.elementNodes;
    std::vector<char> fixed(2 * static_cast<std::size_t>(m.nodes()), 0);
    std::vector<double> prescribed(fixed.size(), 0.0);
    for (int j = 0; j <= 5; ++j)
        fixed[static_cast<std::size_t>(2 * j * 9)] =
            fixed[static_cast<std::size_t>(2 * j * 9 + 1)] = 1;
    std::vector<double> first;
    for (NodeOrdering o : {NodeOrdering::Natural, NodeOrdering::Amd, NodeOrdering::Metis}) {
        SparseSystem s(m.nodes(), c, fixed, prescribed, o);
        // A unit stiffness between the x freedoms of each element's first two nodes and each
        // freedom's own spring: symmetric positive definite.
        for (std::size_t e = 0; e < c.elements(); ++e) {
            const int a = c.nodes[4 * e], b = c.nodes[4 * e + 1];
            int F[4] = {freedomIndex(a + 1, 1), freedomIndex(b + 1, 1), freedomIndex(a + 1, 2),
                        freedomIndex(b + 1, 2)};
            double K[16] = {2, -1, 0, 0, -1, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            s.assemble(MatI(F, 4, 1), MatD(K, 4, 4), 4);
        }
        for (int n = 0; n < m.nodes(); ++n)
            s.addLoad(freedomIndex(n + 1, 1), 1.0 + n);
        ASSERT_EQ(s.factorise().kind, FactorOutcome::Kind::Ok);
        ASSERT_TRUE(s.solve());
        const std::vector<double> u = s.displacements();
        if (first.empty()) first = u;
        for (std::size_t i = 0; i < u.size(); ++i)
            EXPECT_NEAR(u[i], first[i], 1e-12 * (1.0 + std::fabs(first[i])));
    }
}

} // namespace
} // namespace strakel::analysis
