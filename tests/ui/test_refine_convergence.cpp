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

// Restrains in x and y every node at x = 0 that is not yet restrained. Refinement adds nodes
// without restraints, and an end held at two points only is no longer built in: its compliance
// grows without bound as the mesh around the points is refined.
void buildInTheEnd() {
    auto restrained = [](int n) {
        for (int i = 1; i <= DATA2.NCONT(model::TOTCON); ++i)
            if (DATA1.NDCN(i, 1) == n) return true;
        return false;
    };
    for (int n = 1; n <= DATA2.NCONT(model::TOTNOD); ++n) {
        if (DATA1.COORD(n, 1) != 0.0 || restrained(n)) continue;
        for (int dir = 1; dir <= 2; ++dir) {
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

} // namespace
} // namespace strakel::ui::testing
