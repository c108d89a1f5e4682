/*
 * Checks the constitutive routines: the elasticity matrices for plane stress, plane strain and
 * axisymmetry, their refusal of Poisson's ratios that make a denominator vanish, and the
 * strain-displacement matrices for plane and axisymmetric elements. Tables are indexed from 1 and
 * are prefilled with a marker value, so each test can see which entries a routine writes and which
 * it leaves alone.
 */
#include "analysis/constitutive.h"

#include <gtest/gtest.h>

#include <cmath>

namespace strakel::analysis {
namespace {

// Sentinel written over whole tables before a call; an entry still equal to it afterwards was not
// touched by the routine.
constexpr double kStale = -777.0;

TEST(Elasticity, ValuesForSteelLikeRatio) {
    Table<double, 6, 6> D;
    D.fill(kStale);
    // With E = 1000 and nu = 0.3, plane stress gives E/(1-nu^2) = 1000/0.91 = 1098.90 on the
    // normal diagonal, nu times that (329.67) off it, and the shear modulus E/(2(1+nu)) = 1000/2.6
    // = 384.62.
    ASSERT_EQ(GETDPSTRESS(D, 0.3, 1000.0), ElementStatus::Ok);
    EXPECT_NEAR(D(1, 1), 1098.901099, 1e-6);
    EXPECT_NEAR(D(2, 2), 1098.901099, 1e-6);
    EXPECT_NEAR(D(1, 2), 329.670330, 1e-6);
    EXPECT_NEAR(D(2, 1), 329.670330, 1e-6);
    EXPECT_NEAR(D(3, 3), 384.615385, 1e-6);
    EXPECT_EQ(D(1, 3), 0.0);
    EXPECT_EQ(D(3, 2), 0.0);
    // Only the leading 3 by 3 block is written; row 4 keeps the sentinel.
    EXPECT_EQ(D(4, 4), kStale);

    D.fill(kStale);
    // Plane strain gives E(1-nu)/((1+nu)(1-2nu)) = 700/0.52 = 1346.15 and E nu/((1+nu)(1-2nu)) =
    // 300/0.52 = 576.92; the shear term matches plane stress.
    ASSERT_EQ(GETDPSTRAIN(D, 0.3, 1000.0), ElementStatus::Ok);
    EXPECT_NEAR(D(1, 1), 1346.153846, 1e-6);
    EXPECT_NEAR(D(1, 2), 576.923077, 1e-6);
    EXPECT_NEAR(D(3, 3), 384.615385, 1e-6);
    EXPECT_EQ(D(3, 1), 0.0);
    EXPECT_EQ(D(1, 4), kStale);

    D.fill(kStale);
    // Axisymmetry fills a 4 by 4 block: the three normal strains couple with the plane-strain
    // numbers, and the shear term moves to (4,4).
    ASSERT_EQ(GETDAX(D, 0.3, 1000.0), ElementStatus::Ok);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_NEAR(D(i, j), i == j ? 1346.153846 : 576.923077, 1e-6) << i << "," << j;
    EXPECT_NEAR(D(4, 4), 384.615385, 1e-6);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(D(4, k), 0.0);
        EXPECT_EQ(D(k, 4), 0.0);
    }
    EXPECT_EQ(D(5, 5), kStale);
}

TEST(Elasticity, ZeroPoissonRatioIsDiagonal) {
    Table<double, 6, 6> D;
    // D is not prefilled here, so only written entries are checked; with nu = 0 the couplings
    // vanish and the shear modulus is E/2 = 100.
    ASSERT_EQ(GETDPSTRESS(D, 0.0, 200.0), ElementStatus::Ok);
    EXPECT_EQ(D(1, 1), 200);
    EXPECT_EQ(D(1, 2), 0);
    EXPECT_EQ(D(3, 3), 100);
    ASSERT_EQ(GETDAX(D, 0.0, 200.0), ElementStatus::Ok);
    EXPECT_EQ(D(3, 3), 200);
    EXPECT_EQ(D(2, 3), 0);
    EXPECT_EQ(D(4, 4), 100);
}

struct SingularCase {
    int problem; // 1 plane stress, 2 plane strain, 3 axisymmetric
    double nu;
    bool singular;
};

class SingularMaterial : public ::testing::TestWithParam<SingularCase> {};

// Denominators that vanish are found before dividing; the block is left cleared and finite.
TEST_P(SingularMaterial, IsReportedBeforeDividing) {
    const SingularCase c = GetParam();
    Table<double, 6, 6> D;
    D.fill(kStale);
    // Problems 1 and 2 select the planar routines; any other value selects the axisymmetric one.
    const ElementStatus status = c.problem == 1   ? GETDPSTRESS(D, c.nu, 1000.0)
                                 : c.problem == 2 ? GETDPSTRAIN(D, c.nu, 1000.0)
                                                  : GETDAX(D, c.nu, 1000.0);
    EXPECT_EQ(status, c.singular ? ElementStatus::SingularMaterial : ElementStatus::Ok);
    // The axisymmetric block is 4 by 4 and the planar ones 3 by 3; only that block is checked.
    const int n = c.problem == 3 ? 4 : 3;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            EXPECT_TRUE(std::isfinite(D(i, j)));
            if (c.singular) {
                EXPECT_EQ(D(i, j), 0.0);
            }
        }
}

// In plane stress 1-nu^2 vanishes at nu = 1 and -1, while 0.5 is accepted. In plane strain 1-2nu
// vanishes at 0.5 and 1+nu at -1, so 0.49 is accepted. The axisymmetric cases also expect nu = 1
// to be refused.
INSTANTIATE_TEST_SUITE_P(Ratios, SingularMaterial,
                         ::testing::Values(SingularCase{1, 1.0, true}, SingularCase{1, -1.0, true},
                                           SingularCase{1, 0.5, false}, SingularCase{2, 0.5, true},
                                           SingularCase{2, -1.0, true},
                                           SingularCase{2, 0.49, false}, SingularCase{3, 0.5, true},
                                           SingularCase{3, 1.0, true}, SingularCase{3, -1.0, true},
                                           SingularCase{3, 0.3, false}));

TEST(StrainDisplacement, PlaneBSetsCountsAndKeepsRowFour) {
    Table<double, 6, 40> B;
    B.fill(kStale);
    Table<double, 3, 40> SFDG;
    for (int i = 1; i <= 4; ++i) {
        SFDG(1, i) = i;
        SFDG(2, i) = 10 * i;
    }
    int NODEF = -5;
    int NSTSS = -5;
    // Node i takes columns 2i-1 and 2i. SFDG row 1 goes to row 1 at the first column, SFDG row 2
    // goes to row 2 at the second, and row 3 takes both crosswise. With 4 nodes that gives 8
    // freedoms and 3 stress components, and row 4 and column 9 keep the sentinel.
    GETBPS(B, NODEF, 4, NSTSS, SFDG);
    EXPECT_EQ(NODEF, 8);
    EXPECT_EQ(NSTSS, 3);
    for (int i = 1; i <= 4; ++i) {
        const int a = 2 * i - 1;
        const int b = 2 * i;
        EXPECT_EQ(B(1, a), i);
        EXPECT_EQ(B(1, b), 0);
        EXPECT_EQ(B(2, a), 0);
        EXPECT_EQ(B(2, b), 10 * i);
        EXPECT_EQ(B(3, a), 10 * i);
        EXPECT_EQ(B(3, b), i);
    }
    for (int j = 1; j <= 8; ++j)
        EXPECT_EQ(B(4, j), kStale);
    EXPECT_EQ(B(1, 9), kStale);
}

TEST(StrainDisplacement, AxisymmetricHoopRow) {
    Table<double, 6, 40> B;
    Table<double, 40> SF;
    Table<double, 3, 40> SFDG;
    SF(1) = 0.5;
    SF(2) = 0.3;
    SF(3) = 0.2;
    for (int i = 1; i <= 3; ++i) {
        SFDG(1, i) = i;
        SFDG(2, i) = -i;
    }
    int NODEF = 0;
    int NSTSS = 0;
    // At radius 2 the hoop row holds SF(i)/r at each node's first column: 0.5/2 = 0.25, 0.3/2 =
    // 0.15 and 0.2/2 = 0.1. Row 4 gets SFDG(2,2) = -2 and SFDG(1,2) = 2 in node 2's columns 3 and
    // 4.
    GETBAX(B, NODEF, 3, NSTSS, 2.0, SF, SFDG);
    EXPECT_EQ(NSTSS, 4);
    EXPECT_EQ(NODEF, 6);
    const double hoop[6] = {0.25, 0, 0.15, 0, 0.1, 0};
    for (int j = 1; j <= 6; ++j)
        EXPECT_EQ(B(3, j), hoop[j - 1]);
    EXPECT_EQ(B(4, 3), -2);
    EXPECT_EQ(B(4, 4), 2);

    // On the axis u/r takes its limit du/dr: the hoop row repeats the radial row.
    GETBAX(B, NODEF, 3, NSTSS, 0.0, SF, SFDG);
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(B(3, j), B(1, j));
        // Finite entries show that the zero radius was never divided by.
        EXPECT_TRUE(std::isfinite(B(3, j)));
    }
}

} // namespace
} // namespace strakel::analysis
