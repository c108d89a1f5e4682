// The skyline and the sparse Cholesky behind the one linear-system interface: the same
// displacements and reactions for the classic models, and the same refusal of a mechanism.
#include "analysis/big_model.h"
#include "analysis/element_routine.h"
#include "analysis/element_work.h"
#include "analysis/freedoms.h"
#include "analysis/skyline_system.h"
#include "analysis/sparse_system.h"
#include "test_driver_support.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace strakel::analysis {
namespace {

using model::DATA1;
using model::DATA2;

struct Answer {
    FactorOutcome factor;
    std::vector<double> displacement;
    std::vector<double> reaction;
};

// The model in the store through SYSTEM: its elements, restraints and loads, factorised,
// solved and refined.
Answer solveStore(LinearSystem& system) {
    const BigModel big = bigModelOfStore();
    auto work = std::make_unique<ElementWork>();
    ElementWork& W = *work;
    for (int e = 1; e <= DATA2.NCONT(model::TOTELS); ++e) {
        gatherElement(W, e, false);
        EXPECT_EQ(elementRoutine(DATA1.ELDAT(e, 1), W, big.problemType), ElementStatus::Ok);
        system.assemble(W.ELDF, W.ELK, W.NODEF);
    }
    for (const auto& r : big.restraints)
        system.prescribe(freedomIndex(r.node + 1, r.direction + 1), r.value);
    for (const auto& l : big.loads)
        system.addLoad(freedomIndex(l.node + 1, l.direction + 1), l.value);
    Answer answer;
    answer.factor = system.factorise();
    if (answer.factor.status == SolveStatus::FAILED || !system.solve()) return answer;
    system.refine();
    answer.displacement = system.displacements();
    answer.reaction = system.restrainedForces(answer.displacement);
    return answer;
}

Answer solveBySkyline() {
    const int TOTDOF = 2 * DATA2.NCONT(model::TOTNOD);
    DATA2.NCONT(model::TOTDOF) = TOTDOF;
    auto work = std::make_unique<ElementWork>();
    int NELDF = 0;
    GETLD(2, DATA1.ELDAT, work->ELDF, work->ELNDS, DATA1.LD, NELDF, TOTDOF,
          DATA2.NCONT(model::TOTELS), DATA2.NCONT(model::TOTNOD), DATA2.NODPEL);
    SkylineSystem system(TOTDOF);
    return solveStore(system);
}

Answer solveBySparse() {
    const BigModel big = bigModelOfStore();
    std::vector<char> fixed(2 * static_cast<std::size_t>(big.nodes()), 0);
    for (const auto& r : big.restraints)
        fixed[freedomOffset(r.node, r.direction)] = 1;
    // The values come through the interface.
    SparseSystem system(big.nodes(), big.elementNodes, fixed,
                        std::vector<double>(fixed.size(), 0.0));
    return solveStore(system);
}

double largest(const std::vector<double>& v) {
    double m = 0.0;
    for (double x : v)
        m = std::max(m, std::fabs(x));
    return m;
}

struct ClassicCase {
    const char* fixture;
    double firstRestraint; // replaces the value of the model's first restraint unless 0
};

void PrintTo(const ClassicCase& c, std::ostream* out) {
    *out << c.fixture << " first restraint " << c.firstRestraint;
}

class BothSystems : public ::testing::TestWithParam<ClassicCase> {};

TEST_P(BothSystems, GiveTheSameDisplacementsAndReactions) {
    testing::readFixture(GetParam().fixture);
    if (GetParam().firstRestraint != 0.0) DATA1.CNVL(1) = GetParam().firstRestraint;
    const Answer skyline = solveBySkyline();
    const Answer sparse = solveBySparse();
    ASSERT_EQ(skyline.factor.kind, FactorOutcome::Kind::Ok);
    ASSERT_EQ(sparse.factor.kind, FactorOutcome::Kind::Ok);
    ASSERT_EQ(skyline.displacement.size(), sparse.displacement.size());
    const double u = largest(skyline.displacement), f = largest(skyline.reaction);
    ASSERT_GT(u, 0.0);
    ASSERT_GT(f, 0.0);
    for (std::size_t i = 0; i < skyline.displacement.size(); ++i) {
        SCOPED_TRACE("freedom " + std::to_string(i + 1));
        EXPECT_NEAR(sparse.displacement[i], skyline.displacement[i], 1e-9 * u);
        EXPECT_NEAR(sparse.reaction[i], skyline.reaction[i], 1e-9 * f);
    }
}

// Plane stress with mixed elements, axisymmetry, rods, a stiff block on a soft support, and
// prescribed displacements that are not zero.
INSTANTIATE_TEST_SUITE_P(
    ClassicModels, BothSystems,
    ::testing::Values(ClassicCase{"plate_mixed.fei", 0.0}, ClassicCase{"ring_axisym.fei", 0.0},
                      ClassicCase{"truss_rods.fei", 0.0}, ClassicCase{"strip_echo.fei", 0.0},
                      ClassicCase{"steel_foam.fei", 0.0}, ClassicCase{"plate_mixed.fei", 1e-3},
                      ClassicCase{"truss_rods.fei", -2e-2}));

TEST(BothSystems, RefuseAMechanismNamingAFreedomOfIt) {
    // Three squares in a row held in x along their left edge only: nothing holds them in y.
    for (const auto& solve :
         {std::function<Answer()>(solveBySkyline), std::function<Answer()>(solveBySparse)}) {
        testing::ModelBuilder b(model::kPlaneStress);
        b.material(200000.0, 0.3);
        b.property(1.0);
        int bottom[4], top[4];
        for (int i = 0; i < 4; ++i) {
            bottom[i] = b.node(i, 0.0);
            top[i] = b.node(i, 1.0);
        }
        for (int i = 0; i < 3; ++i)
            b.element(model::kQuad4Type, {bottom[i], bottom[i + 1], top[i + 1], top[i]});
        b.restrain(bottom[0], 1);
        b.restrain(top[0], 1);
        b.load(bottom[3], 1, 10.0);
        const Answer answer = solve();
        EXPECT_EQ(answer.factor.kind, FactorOutcome::Kind::Failed);
        EXPECT_GT(answer.factor.ratio, kPivotFailRatio);
        ASSERT_FALSE(answer.factor.failed.empty());
        EXPECT_TRUE(
            std::any_of(answer.factor.failed.begin(), answer.factor.failed.end(),
                        [&](const PivotEntry& p) { return p.column == answer.factor.freedom; }));
        // The matrix is singular first where the last y freedom enters, in any order.
        EXPECT_EQ(freedomDirectionOf(answer.factor.freedom), 2);
        EXPECT_GE(freedomNode(answer.factor.freedom), 1);
        EXPECT_LE(freedomNode(answer.factor.freedom), 8);
    }
}

} // namespace
} // namespace strakel::analysis
