/*
 * Checks the line element routines one member at a time: the rod, the plane frame, the grillage
 * and the space frame. place loads end coordinates, E, G and sizes into an ElementWork. The
 * routine is then called directly or through elementRoutine, and the test reads back the counts,
 * ELK, STRES and TRAN it wrote. Hand-worked values fix single entries. One parameterised suite
 * checks symmetry, zero force under rigid motion and ELK = TRANᵀ STRES for each kind. A second
 * suite feeds zero length or zero G and expects a status, with finite entries and, on a fault, a
 * zeroed stiffness.
 */
#include "analysis/element_routine.h"
#include "analysis/line_elements.h"
#include "element_test_support.h"
#include "model/store.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace strakel::analysis {
namespace {

using testing::Dense;

// End points of one member: a becomes node 1 and b node 2 in ELCOR.
struct Member {
    std::array<double, 3> a;
    std::array<double, 3> b;
};

// Clears ELCOR and ELSIZ before writing, so any size not given stays 0. For example, {2, I, 0}
// means no shear area. Some tests reuse W, and the clearing also drops the previous member's
// sizes. Only ELMAT(1) = E and ELMAT(2) = G are set.
void place(ElementWork& W, const Member& m, double E, double G, std::vector<double> sizes) {
    W.ELCOR.fill(0.0);
    W.ELSIZ.fill(0.0);
    for (int d = 1; d <= 3; ++d) {
        W.ELCOR(1, d) = m.a[static_cast<std::size_t>(d - 1)];
        W.ELCOR(2, d) = m.b[static_cast<std::size_t>(d - 1)];
    }
    W.ELMAT(1) = E;
    W.ELMAT(2) = G;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        W.ELSIZ(static_cast<int>(i) + 1) = sizes[i];
}

// dx = 3 and dy = 4, so L = 5 with direction cosines c = 0.6 and s = 0.8. The hand values below
// come from these.
const Member kSlanted = {{1, 1, 0}, {4, 5, 0}};

TEST(Rod, StiffnessAndStressValues) {
    ElementWork W;
    place(W, kSlanted, 1000, 0, {2});
    ASSERT_EQ(ROD(W, 2), ElementStatus::Ok);
    // Two freedoms per node and four in all, one stress point with two values.
    EXPECT_EQ(W.NODDF, 2);
    EXPECT_EQ(W.NODEF, 4);
    EXPECT_EQ(W.NSTPT, 1);
    EXPECT_EQ(W.NSTSS, 2);
    EXPECT_EQ(W.NSTTO, 2);
    // E = 1000 and A = 2 give EA/L = 400. Row 1 of ELK is 400 (c², cs, -c², -cs) = (144, 192,
    // -144, -192), and row 2 has s² · 400 = 256. STRES row 1 is E/L (-c, -s, c, s) = 200 × those
    // cosines, the axial stress. Row 2 is A times row 1, the axial force.
    const double k[2][4] = {{144, 192, -144, -192}, {192, 256, -192, -256}};
    const double s[2][4] = {{-120, -160, 120, 160}, {-240, -320, 240, 320}};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_NEAR(W.ELK(1, j), k[0][j - 1], 1e-12);
        EXPECT_NEAR(W.ELK(2, j), k[1][j - 1], 1e-12);
        EXPECT_NEAR(W.ELK(3, j), -k[0][j - 1], 1e-12);
        EXPECT_NEAR(W.STRES(1, j), s[0][j - 1], 1e-12);
        EXPECT_NEAR(W.STRES(2, j), s[1][j - 1], 1e-12);
    }
}

TEST(Rod, SpringReplacesAxialRigidityButNotTheListedForce) {
    ElementWork W;
    place(W, kSlanted, 1000, 0, {2, 0, 5});
    ASSERT_EQ(ROD(W, 2), ElementStatus::Ok);
    // A third size of 5 takes the place of EA/L = 400, so ELK row 1 is 5 × (0.36, 0.48, -0.36,
    // -0.48). Both STRES rows keep the values of the plain rod.
    const double k[4] = {1.8, 2.4, -1.8, -2.4};
    const double s[2][4] = {{-120, -160, 120, 160}, {-240, -320, 240, 320}};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_NEAR(W.ELK(1, j), k[j - 1], 1e-12);
        EXPECT_NEAR(W.STRES(1, j), s[0][j - 1], 1e-12);
        EXPECT_NEAR(W.STRES(2, j), s[1][j - 1], 1e-12);
    }
}

TEST(Rod, TubeArea) {
    ElementWork W;
    // A negative first size with a second of 1 is taken as a tube, whose area the test expects to
    // be 2π. E = 1 and L = 1 keep the arithmetic to the area alone.
    place(W, {{0, 0, 0}, {1, 0, 0}}, 1, 0, {-3, 1});
    ASSERT_EQ(ROD(W, 2), ElementStatus::Ok);
    // ELK(1,1) = E A / L = A, and the force row is A times the stress row.
    EXPECT_NEAR(W.ELK(1, 1), 2 * std::numbers::pi, 1e-12);
    EXPECT_NEAR(W.STRES(2, 3) / W.STRES(1, 3), 2 * std::numbers::pi, 1e-12);
}

TEST(Rod, WorksInThreeDirections) {
    ElementWork W;
    place(W, {{0, 0, 0}, {2, 3, 6}}, 700, 0, {1});
    ASSERT_EQ(ROD(W, 3), ElementStatus::Ok);
    EXPECT_EQ(W.NODEF, 6);
    // k_ij = d_i d_j E A / L^3 with L = 7.
    EXPECT_NEAR(W.ELK(2, 3), 3 * 6 * 700.0 / 343, 1e-12);
    // ELK(6,3) couples z at node 2 with z at node 1, so it has the opposite sign: -d_z² EA/L³ =
    // -36 · 700 / 343.
    EXPECT_NEAR(W.ELK(6, 3), -36 * 700.0 / 343, 1e-12);
}

TEST(Beam2, StressRowTwo) {
    ElementWork W;
    place(W, kSlanted, 1000, 400, {2, 3, 0});
    ASSERT_EQ(BEAM2(W), ElementStatus::Ok);
    EXPECT_EQ(W.NODDF, 3);
    EXPECT_EQ(W.NODEF, 6);
    EXPECT_EQ(W.NSTPT, 2);
    EXPECT_EQ(W.NSTSS, 3);
    EXPECT_EQ(W.NSTTO, 6);
    // With I = 3 and no shear area, 12EI/L³ = 36000/125 = 288 and 6EI/L² = 720. Row 2 is the
    // transverse end force at node 1: 288 × (-s, c) = (-230.4, 172.8) with 720 on each rotation.
    // Node 2's translations take the opposite sign.
    const double row2[6] = {-230.4, 172.8, 720, 230.4, -172.8, 720};
    for (int j = 1; j <= 6; ++j)
        EXPECT_NEAR(W.STRES(2, j), row2[j - 1], 1e-10);
}

// Cantilever along x, clamped at node 1, tip load P: deflection P L^3 / (3 E I) plus the
// shear deflection P L / (G As).
TEST(Beam2, ShearDeformationAddsTheTimoshenkoDeflection) {
    const double E = 1000, G = 400, I = 3, As = 1.5, L = 4, P = 2;
    ElementWork W;
    place(W, {{0, 0, 0}, {L, 0, 0}}, E, G, {2, I, As});
    ASSERT_EQ(BEAM2(W), ElementStatus::Ok);
    // Node 1 is clamped, so only node 2's freedoms 4 to 6 move, and axial 4 is uncoupled. Solving
    // [a b; b c](v, θ) = (P, 0) gives v = cP/(ac - b²). Here PL³/(3EI) = 128/9000 and PL/(G As) =
    // 8/600.
    const double a = W.ELK(5, 5), b = W.ELK(5, 6), c = W.ELK(6, 6);
    const double deflection = c * P / (a * c - b * b);
    EXPECT_NEAR(deflection, P * L * L * L / (3 * E * I) + P * L / (G * As), 1e-12);

    // W is reused; place clears it, and a shear area of 0 removes the shear term, leaving only the
    // bending deflection.
    place(W, {{0, 0, 0}, {L, 0, 0}}, E, G, {2, I, 0});
    ASSERT_EQ(BEAM2(W), ElementStatus::Ok);
    const double bending =
        W.ELK(6, 6) * P / (W.ELK(5, 5) * W.ELK(6, 6) - W.ELK(5, 6) * W.ELK(6, 5));
    EXPECT_NEAR(bending, P * L * L * L / (3 * E * I), 1e-12);
}

TEST(Grill, ShearDeformationAndTorsion) {
    const double E = 1000, G = 400, I = 3, J = 5, As = 1.5, L = 4, P = 2;
    ElementWork W;
    // Sizes are I, J and As in that order. A grillage node's freedoms are w, the rotation about x
    // and the rotation about y, as rigidMotion orders them.
    place(W, {{0, 0, 0}, {L, 0, 0}}, E, G, {I, J, As});
    ASSERT_EQ(GRILL(W), ElementStatus::Ok);
    EXPECT_EQ(W.NODEF, 6);
    // Along x the twist is the rotation about x: GJ/L.
    EXPECT_NEAR(W.ELK(5, 5), G * J / L, 1e-12);
    EXPECT_NEAR(W.ELK(2, 5), -G * J / L, 1e-12);
    // Entries 4 and 6 are w and the rotation about y at node 2, the bending pair of a member along
    // x. The Beam2 cantilever formula therefore applies unchanged.
    const double a = W.ELK(4, 4), b = W.ELK(4, 6), c = W.ELK(6, 6);
    EXPECT_NEAR(c * P / (a * c - b * b), P * L * L * L / (3 * E * I) + P * L / (G * As), 1e-12);
}

// Every line element: symmetric stiffness, STRES = k T, and rigid motions with no end forces.
struct LineCase {
    // Used by operator<< and by the suite's name generator, so it must be a valid gtest name.
    const char* name;
    int type;
    Member member;
    std::vector<double> sizes;
};

// Lets gtest show the case's name when an expectation fails.
std::ostream& operator<<(std::ostream& os, const LineCase& c) {
    return os << c.name;
}

class LineElement : public ::testing::TestWithParam<LineCase> {};

// Global displacement of a rigid motion: translation t and small rotation w about the
// origin, at point p, in the element's freedom order.
std::vector<double> rigidMotion(int type, const std::array<double, 3>& p,
                                const std::array<double, 3>& t, const std::array<double, 3>& w) {
    // u = t + w × p, the displacement at p of a translation t plus a small rotation w about the
    // origin. For p = (1, 1, 0) and w = (0, 0, 1), it gives (-1, 1, 0).
    const std::array<double, 3> u = {t[0] + w[1] * p[2] - w[2] * p[1],
                                     t[1] + w[2] * p[0] - w[0] * p[2],
                                     t[2] + w[0] * p[1] - w[1] * p[0]};
    // Keeps only what each kind carries per node: the rod ux, uy; the plane frame ux, uy, θz; the
    // grillage uz, θx, θy; anything else all six.
    switch (type) {
    case model::kRodType:
        return {u[0], u[1]};
    case model::kBeam2Type:
        return {u[0], u[1], w[2]};
    case model::kGrillType:
        return {u[2], w[0], w[1]};
    default:
        return {u[0], u[1], u[2], w[0], w[1], w[2]};
    }
}

TEST_P(LineElement, SymmetricAndFreeOfRigidBodyForces) {
    const LineCase c = GetParam();
    ElementWork W;
    place(W, c.member, 1000, 400, c.sizes);
    ASSERT_EQ(elementRoutine(c.type, W, 1), ElementStatus::Ok);
    const Dense k = testing::stiffnessOf(W);
    // All tolerances scale with the largest entry, since EA/L and 12EI/L³ differ by orders of
    // magnitude.
    double largest = 0.0;
    for (double v : k.a)
        largest = std::max(largest, std::abs(v));
    for (int i = 0; i < k.n; ++i)
        for (int j = 0; j < i; ++j)
            EXPECT_NEAR(k(i, j), k(j, i), 1e-12 * largest);

    // Motions the element's freedoms can carry: in-plane for the rod and the plane frame,
    // out-of-plane for the grillage, all six for the space frame.
    std::vector<std::pair<std::array<double, 3>, std::array<double, 3>>> motions;
    if (c.type == model::kGrillType)
        motions = {{{0, 0, 1}, {0, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}};
    else if (c.type == model::kBeam3Type)
        motions = {{{1, 0, 0}, {0, 0, 0}}, {{0, 1, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}},
                   {{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 0, 1}}};
    else
        motions = {{{1, 0, 0}, {0, 0, 0}}, {{0, 1, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 1}}};
    // The rod carries no rotation freedom but a rigid rotation still leaves it unstrained.
    for (const auto& [t, w] : motions) {
        // Both ends take the same t and w at their own positions, appended node by node. A size
        // unequal to NODEF means this freedom order does not fit the routine.
        std::vector<double> u = rigidMotion(c.type, c.member.a, t, w);
        const std::vector<double> u2 = rigidMotion(c.type, c.member.b, t, w);
        u.insert(u.end(), u2.begin(), u2.end());
        ASSERT_EQ(static_cast<int>(u.size()), W.NODEF);
        // A rigid motion causes no strain, so every STRES row applied to it must give zero stress
        // or end force.
        for (int i = 1; i <= W.NSTTO; ++i) {
            double s = 0.0;
            for (int j = 1; j <= W.NODEF; ++j)
                s += W.STRES(i, j) * u[static_cast<std::size_t>(j - 1)];
            EXPECT_NEAR(s, 0.0, 1e-10 * largest) << "end force row " << i;
        }
        for (int i = 1; i <= W.NODEF; ++i) {
            double f = 0.0;
            for (int j = 1; j <= W.NODEF; ++j)
                f += W.ELK(i, j) * u[static_cast<std::size_t>(j - 1)];
            EXPECT_NEAR(f, 0.0, 1e-10 * largest) << "force " << i;
        }
    }
    // Stiffness equals TRAN^T STRES for the framed members.
    if (c.type != model::kRodType)
        for (int i = 1; i <= W.NODEF; ++i)
            for (int j = 1; j <= W.NODEF; ++j) {
                double v = 0.0;
                // ELK(i,j) = Σ_m TRAN(m,i) STRES(m,j) over the NODEF freedoms.
                for (int m = 1; m <= W.NODEF; ++m)
                    v += W.TRAN(m, i) * W.STRES(m, j);
                EXPECT_NEAR(W.ELK(i, j), v, 1e-12 * largest);
            }
}

// Beam3AlongZ covers a member parallel to z, where local y is taken along global x. The Tube cases
// pass a negative first size.
INSTANTIATE_TEST_SUITE_P(
    Members, LineElement,
    ::testing::Values(
        LineCase{"Rod", model::kRodType, kSlanted, {2}},
        LineCase{"Beam2", model::kBeam2Type, kSlanted, {2, 3, 1.2}},
        LineCase{"Beam2Tube", model::kBeam2Type, kSlanted, {-3, 1, 0.5}},
        LineCase{"Grill", model::kGrillType, kSlanted, {3, 5, 1.2}},
        LineCase{"Beam3", model::kBeam3Type, {{1, 2, 3}, {3, -1, 5}}, {2, 3, 4, 5, 1.2, 1.4}},
        LineCase{"Beam3Tube", model::kBeam3Type, {{1, 2, 3}, {3, -1, 5}}, {-3, 1, 0, 0, 0.5, 0.5}},
        LineCase{"Beam3AlongZ", model::kBeam3Type, {{1, 2, 3}, {1, 2, 7}}, {2, 3, 4, 5, 1.2, 1.4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Beam3, MemberAlongZTakesLocalYAlongGlobalX) {
    for (double dz : {2.0, -2.0}) {
        ElementWork W;
        place(W, {{0, 0, 1}, {0, 0, 1 + dz}}, 1000, 400, {2, 3, 4, 5, 0, 0});
        ASSERT_EQ(BEAM3(W), ElementStatus::Ok);
        const double cz = dz > 0 ? 1.0 : -1.0;
        // For a vertical member, local x is ±z, local y is global x and local z = x × y = (0, cz,
        // 0). The block repeats for each node's translations and rotations, and the test demands
        // the exact values.
        const double R[3][3] = {{0, 0, cz}, {1, 0, 0}, {0, cz, 0}};
        for (int block = 0; block < 4; ++block)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    EXPECT_EQ(W.TRAN(3 * block + i + 1, 3 * block + j + 1), R[i][j]);
    }
}

TEST(Beam3, GeneralRotationIsOrthonormal) {
    ElementWork W;
    place(W, {{1, 2, 3}, {3, -1, 5}}, 1000, 400, {2, 3, 4, 5, 0, 0});
    ASSERT_EQ(BEAM3(W), ElementStatus::Ok);
    // The rows of the first 3 × 3 block must be unit length and mutually perpendicular to 1e-14.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            double dot = 0.0;
            for (int m = 1; m <= 3; ++m)
                dot += W.TRAN(i, m) * W.TRAN(j, m);
            EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-14);
        }
    // Local y lies in the horizontal plane.
    EXPECT_EQ(W.TRAN(2, 3), 0.0);
}

struct FaultCase {
    int type;
    std::vector<double> sizes;
    // Both ends at (1, 1, 1), giving zero length.
    bool coincident;
    double G;
    ElementStatus expected;
};

class LineFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LineFaults, AreFoundBeforeDividing) {
    const FaultCase c = GetParam();
    ElementWork W;
    // ELK and STRES start at 5 so the test sees what the routine writes. On a fault, the NODEF ×
    // NODEF stiffness must be all 0, and every entry must be finite either way.
    W.ELK.fill(5.0);
    W.STRES.fill(5.0);
    const Member m = c.coincident ? Member{{1, 1, 1}, {1, 1, 1}} : kSlanted;
    place(W, m, 1000, c.G, c.sizes);
    EXPECT_EQ(elementRoutine(c.type, W, 1), c.expected);
    for (int i = 1; i <= W.NODEF; ++i)
        for (int j = 1; j <= W.NODEF; ++j) {
            EXPECT_TRUE(std::isfinite(W.ELK(i, j)));
            if (c.expected != ElementStatus::Ok) {
                EXPECT_EQ(W.ELK(i, j), 0.0);
            }
        }
    for (int i = 1; i <= W.NSTTO; ++i)
        for (int j = 1; j <= W.NODEF; ++j)
            EXPECT_TRUE(std::isfinite(W.STRES(i, j)));
}

// Zero length is refused by each kind. Zero G is refused where a shear area is given, and the
// Beam3 case gives its sixth size as 1. The last two cases expect Ok with no shear area.
INSTANTIATE_TEST_SUITE_P(
    Members, LineFaults,
    ::testing::Values(
        FaultCase{model::kRodType, {2}, true, 400, ElementStatus::ZeroLength},
        FaultCase{model::kBeam2Type, {2, 3, 1}, true, 400, ElementStatus::ZeroLength},
        FaultCase{model::kBeam3Type, {2, 3, 4, 5}, true, 400, ElementStatus::ZeroLength},
        FaultCase{model::kGrillType, {3, 5}, true, 400, ElementStatus::ZeroLength},
        FaultCase{model::kBeam2Type, {2, 3, 1}, false, 0, ElementStatus::ZeroShearModulus},
        FaultCase{model::kBeam2Type, {-3, 1, 0.5}, false, 0, ElementStatus::ZeroShearModulus},
        FaultCase{model::kBeam3Type, {2, 3, 4, 5, 0, 1}, false, 0, ElementStatus::ZeroShearModulus},
        FaultCase{model::kGrillType, {3, 5, 1}, false, 0, ElementStatus::ZeroShearModulus},
        // Without a shear area a zero shear modulus divides by nothing.
        FaultCase{model::kBeam2Type, {2, 3, 0}, false, 0, ElementStatus::Ok},
        FaultCase{model::kGrillType, {3, 5, -1}, false, 0, ElementStatus::Ok}));

} // namespace
} // namespace strakel::analysis
