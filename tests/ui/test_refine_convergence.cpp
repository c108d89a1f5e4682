// An analysis of a refined mesh approaches the beam answer for a cantilever's deflection.
#include "test_refine_support.h"

#include "analysis/driver.h"
#include "ui/refine.h"

#include <cmath>
#include <sstream>

namespace strakel::ui::testing {
namespace {

// Deflection at x = 8 of a cantilever of length L = 10, depth 1 and thickness 1 under a tip
// load of 1, with E = 1000 and nu = 0.3: bending Px^2(3L - x)/(6EI) plus shear Px/(kGA) with
// k = 5/6.
double beamDeflectionAt8() {
    const double P = 1.0, L = 10.0, x = 8.0, E = 1000.0, nu = 0.3, A = 1.0, I = 1.0 / 12.0;
    const double G = E / (2.0 * (1.0 + nu));
    return P * x * x * (3.0 * L - x) / (6.0 * E * I) + P * x / (5.0 / 6.0 * G * A);
}

// Downward deflection at x = 8, the mean of nodes 5 and 11 at the bottom and top, which every
// refinement keeps. The tip nodes carry the point loads, under which the displacement of a
// continuum grows without bound as the mesh is refined.
double deflectionAt8() {
    std::ostringstream listing;
    const auto outcome = analysis::CALCULATE(listing);
    EXPECT_EQ(outcome.status, analysis::AnalysisStatus::VALID) << outcome.message;
    return -(DATA1.DISP(2 * (5 - 1) + 2) + DATA1.DISP(2 * (11 - 1) + 2)) / 2.0;
}

// Restrains every node at x = 0 in the directions firstDirection..lastDirection where it is not yet
// restrained. Refinement adds nodes without restraints, and an end held at a few points only is no
// longer built in: its compliance grows without bound as the mesh around the points is refined.
void buildInTheEnd(int firstDirection = 1, int lastDirection = 2) {
    auto restrained = [](int n, int dir) {
        for (int i = 1; i <= DATA2.NCONT(model::TOTCON); ++i)
            if (DATA1.NDCN(i, 1) == n && DATA1.NDCN(i, 2) == dir) return true;
        return false;
    };
    for (int n = 1; n <= DATA2.NCONT(model::TOTNOD); ++n) {
        if (DATA1.COORD(n, 1) != 0.0) continue;
        for (int dir = firstDirection; dir <= lastDirection; ++dir) {
            if (restrained(n, dir)) continue;
            const int i = ++DATA2.NCONT(model::TOTCON);
            DATA1.NDCN(i, 1) = n;
            DATA1.NDCN(i, 2) = dir;
            DATA1.CNVL(i) = 0.0;
        }
    }
}

using RefineConvergence = ModelTest;

TEST_F(RefineConvergence, CantileverDeflectionApproachesTheBeamAnswer) {
    load("cantilever.fei");
    const double exact = beamDeflectionAt8();
    auto error = [&](double d) { return std::fabs(d - exact) / exact; };

    const double linear5 = deflectionAt8(); // five 4-node quadrilaterals
    ELEM_ORDER();
    buildInTheEnd();
    const double quadratic5 = deflectionAt8(); // five 8-node quadrilaterals
    ELEM_DENS();
    buildInTheEnd();
    const double linear20 = deflectionAt8(); // twenty 4-node quadrilaterals
    ELEM_ORDER();
    buildInTheEnd();
    const double quadratic20 = deflectionAt8(); // twenty 8-node quadrilaterals
    RecordProperty("exact", std::to_string(exact));
    RecordProperty("deflections", std::to_string(linear5) + " " + std::to_string(quadratic5) + " " +
                                      std::to_string(linear20) + " " + std::to_string(quadratic20));

    // Each refinement of a kind of element brings the deflection closer, from below: the
    // built-in end holds the whole section, so the mesh is a little stiffer than the beam.
    EXPECT_LT(linear5, linear20);
    EXPECT_LT(linear20, exact);
    EXPECT_LT(error(linear20), error(linear5));
    EXPECT_LT(error(quadratic20), error(quadratic5));
    EXPECT_LT(error(quadratic20), 0.02);
}

// The example cantilever, 48 by 12 in twenty-four 8-node quadrilaterals, with E = 30000,
// nu = 0.25, thickness 1 and a tip shear of 40 spread over the five tip nodes; its end is held
// in x, and in y at its centre. Beam theory gives the tip deflection
// PL^3/(3EI) + PL/(kGA) = 0.3413 + 0.0160.
TEST_F(RefineConvergence, ExampleCantileverTipDeflectionStaysWithTheBeamAnswer) {
    model::FILES.STORE_FILE = std::string(STRAKEL_SOURCE_DIR) + "/examples/cantilever.fei";
    std::string message;
    ASSERT_EQ(model::READ_FILE(&message), 1) << message;
    const double P = 40.0, L = 48.0, E = 30000.0, G = E / 2.5, A = 12.0, I = 144.0;
    const double exact = P * L * L * L / (3.0 * E * I) + P * L / (5.0 / 6.0 * G * A);
    auto error = [&](double d) { return std::fabs(d - exact) / exact; };
    // Node 63, the centre of the tip, keeps its number through every refinement.
    auto tipDeflection = [] {
        std::ostringstream listing;
        const auto outcome = analysis::CALCULATE(listing);
        EXPECT_EQ(outcome.status, analysis::AnalysisStatus::VALID) << outcome.message;
        return -DATA1.DISP(2 * (63 - 1) + 2);
    };

    const double quadratic24 = tipDeflection();
    ELEM_DENS(); // 96 4-node quadrilaterals, no new node on the end
    const double linear96 = tipDeflection();
    ELEM_ORDER();
    buildInTheEnd(1, 1);
    const double quadratic96 = tipDeflection();
    ELEM_DENS(); // 384 4-node quadrilaterals
    const double linear384 = tipDeflection();
    RecordProperty("exact", std::to_string(exact));
    RecordProperty("deflections", std::to_string(quadratic24) + " " + std::to_string(linear96) +
                                      " " + std::to_string(quadratic96) + " " +
                                      std::to_string(linear384));

    EXPECT_LT(error(linear384), error(linear96));
    for (double d : {quadratic24, linear96, quadratic96, linear384})
        EXPECT_LT(error(d), 0.015);
}

} // namespace
} // namespace strakel::ui::testing
