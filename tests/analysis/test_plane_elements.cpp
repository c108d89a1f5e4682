/*
 * Tests the plane element routines for the three-node triangle, the four- and eight-node
 * quadrilaterals and the six-node triangle under plane stress (problem 1), plane strain (2) and
 * axisymmetry (3). Each check loads node coordinates, material and thickness into an ElementWork,
 * calls elementRoutine, and then reads the stiffness ELK, the stress matrix STRES and the counters
 * the routine sets. The parameterised fixture points listingOut at its own string stream, so
 * warnings can be counted or required to be absent, and it runs every check for all twelve type
 * and problem pairs. Standalone tests follow that compare exact values, thickness scaling,
 * axisymmetric volume, unknown types and fold detection.
 */
#include "analysis/constitutive.h"
#include "analysis/element_routine.h"
#include "analysis/matrix.h"
#include "analysis/output.h"
#include "analysis/plane_elements.h"
#include "common/errors.h"
#include "element_test_support.h"
#include "model/store.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace strakel::analysis {
namespace {

using testing::Dense;

// Material constants: runElement stores them as ELMAT(1) and ELMAT(2), and uniformStress passes
// them to the D-matrix builders, so both sides use the same values.
constexpr double kE = 1000.0;
constexpr double kNu = 0.3;
constexpr double kThickness = 0.5;
// Problem code for axisymmetry, which is index 3 in caseName's table. Codes 1 and 2 are plane
// stress and plane strain.
constexpr int kAxisymmetric = 3;

struct XY {
    double x, y;
};

// Counts occurrences of word in text. The search restarts one character after each hit, so
// overlapping matches count too: "aa" appears twice in "aaa".
int countOf(const std::string& text, const std::string& word) {
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

// Runs the element routine of a type on the given node coordinates.
ElementStatus runElement(ElementWork& W, int type, int problem, const std::vector<XY>& nodes,
                         double thickness = kThickness) {
    // Zeroing first matters because W is reused across elements. Rows left over from a larger
    // element would otherwise keep old coordinates. ELCOR is indexed from 1, with x in column 1
    // and y in column 2.
    W.ELCOR.fill(0.0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        W.ELCOR(static_cast<int>(i) + 1, 1) = nodes[i].x;
        W.ELCOR(static_cast<int>(i) + 1, 2) = nodes[i].y;
    }
    W.ELMAT(1) = kE;
    W.ELMAT(2) = kNu;
    W.ELSIZ(1) = thickness;
    // The element number 9 is what the warning texts print, and tests match on "ELEMENT NUMBER
    // 9".
    W.IELEM = 9;
    return elementRoutine(type, W, problem);
}

// A displacement field with uniform strain: plane (0.002, -0.001, 0.007); in axisymmetry
// u = 0.002 r, w = 0.001 - 0.001 z, strain (0.002, -0.001, 0.002, 0), which the elements
// represent exactly and which is in equilibrium without body forces.
XY uniformField(XY p, int problem) {
    // Radial u = 0.002 r gives radial strain 0.002 and hoop strain u/r = 0.002. Axial w gives
    // dw/dz = -0.001, and the shear du/dz + dw/dr is 0, in the order (radial, axial, hoop, shear).
    if (problem == kAxisymmetric) return {0.002 * p.x, 0.001 - 0.001 * p.y};
    // Plane strains: du/dx = 0.002, dv/dy = -0.001, and the shear is du/dy + dv/dx = 0.003 + 0.004
    // = 0.007.
    return {0.001 + 0.002 * p.x + 0.003 * p.y, -0.001 + 0.004 * p.x - 0.001 * p.y};
}

// Computes the expected stress as D times the uniform strain, using the same D builders as the
// elements. Problem 2 takes the plane-strain matrix and any other plane problem the plane-stress
// one. Only the leading 3 x 3 block (4 x 4 in axisymmetry) of the 6 x 6 table is used.
std::vector<double> uniformStress(int problem) {
    Table<double, 6, 6> D;
    std::vector<double> strain;
    ElementStatus status = ElementStatus::Ok;
    if (problem == kAxisymmetric) {
        status = GETDAX(D, kNu, kE);
        strain = {0.002, -0.001, 0.002, 0.0};
    } else {
        status = problem == 2 ? GETDPSTRAIN(D, kNu, kE) : GETDPSTRESS(D, kNu, kE);
        strain = {0.002, -0.001, 0.007};
    }
    EXPECT_EQ(status, ElementStatus::Ok);
    std::vector<double> stress(strain.size(), 0.0);
    for (std::size_t i = 0; i < strain.size(); ++i)
        for (std::size_t j = 0; j < strain.size(); ++j)
            stress[i] += D(static_cast<int>(i) + 1, static_cast<int>(j) + 1) * strain[j];
    return stress;
}

// SIG = STRES * ELDIS for element displacements from a nodal field.
template <class Field>
std::vector<double> elementStresses(ElementWork& W, const std::vector<XY>& nodes, Field field) {
    // Element freedoms are interleaved per node: node i (from 0) puts x at ELDIS(2i+1) and y at
    // ELDIS(2i+2). ELDIS keeps these values afterwards, and the rigid-body test relies on that.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const XY u = field(nodes[i]);
        W.ELDIS(2 * static_cast<int>(i) + 1) = u.x;
        W.ELDIS(2 * static_cast<int>(i) + 2) = u.y;
    }
    MATVEC(W.STRES, W.ELDIS, W.SIG, W.NSTTO, W.NODEF);
    // Only the first NSTTO entries of SIG belong to this element. They hold NSTSS components for
    // each stress point, one point after another.
    return std::vector<double>(W.SIG.v.begin(), W.SIG.v.begin() + W.NSTTO);
}

// A distorted single element of each type, anticlockwise; mid-side nodes slightly off the
// chord so that the quadratic elements have curved sides.
std::vector<XY> distortedElement(int type, double shift) {
    // Corner a is the lower left, and the corners run anticlockwise. Triangles use a, b and d, so
    // the six-node triangle's side b-d is left straight (offset 0).
    const XY a{0 + shift, 0}, b{2 + shift, 0.3}, c{2.3 + shift, 1.8}, d{-0.1 + shift, 1.5};
    auto mid = [](XY p, XY q, double off) { return XY{(p.x + q.x) / 2 + off, (p.y + q.y) / 2}; };
    switch (type) {
    case model::kTri3Type:
        return {a, b, d};
    case model::kQuad4Type:
        return {a, b, c, d};
    case model::kQuad8Type:
        return {a, mid(a, b, 0.05), b, mid(b, c, 0.1), c, mid(c, d, 0), d, mid(d, a, -0.05)};
    default:
        return {a, mid(a, b, 0.05), b, mid(b, d, 0), d, mid(d, a, -0.05)};
    }
}

// The same element numbered clockwise, starting at the same corner.
std::vector<XY> clockwise(const std::vector<XY>& nodes) {
    // Keeps the first node and reverses the rest, so [0,1,2,3] becomes [0,3,2,1]. Each mid-side
    // node stays between its two corners.
    std::vector<XY> reversed = {nodes.front()};
    for (std::size_t i = nodes.size() - 1; i >= 1; --i)
        reversed.push_back(nodes[i]);
    return reversed;
}

// Position of node i of the anticlockwise element in the clockwise list.
int clockwisePosition(int i, int n) {
    // Node 0 stays first, and node i moves to n - i. With n = 4, node 1 goes to position 3.
    return i == 0 ? 0 : n - i;
}

struct ElementCase {
    int type;
    int problem;
};

std::ostream& operator<<(std::ostream& os, const ElementCase& c) {
    return os << "type " << c.type << ", problem " << c.problem;
}

// Builds test names such as "Quad8PlaneStrain". Entry 0 of problems is never used because problem
// codes start at 1.
std::string caseName(const ::testing::TestParamInfo<ElementCase>& info) {
    static const std::map<int, std::string> names = {{model::kTri3Type, "Tri3"},
                                                     {model::kQuad4Type, "Quad4"},
                                                     {model::kQuad8Type, "Quad8"},
                                                     {model::kTri6Type, "Tri6"}};
    static const char* problems[] = {"", "PlaneStress", "PlaneStrain", "Axisymmetric"};
    return names.at(info.param.type) + problems[info.param.problem];
}

class PlaneElement : public ::testing::TestWithParam<ElementCase> {
  protected:
    // Warnings go to this fixture's stream during the test. Resetting the pointer in TearDown
    // keeps later code from writing into a destroyed stream.
    void SetUp() override { listingOut = &listing; }
    void TearDown() override { listingOut = nullptr; }
    int type() const { return GetParam().type; }
    int problem() const { return GetParam().problem; }
    // The element corners reach x = -0.1, so the shift of 1 puts every node at a radius of at
    // least 0.9.
    bool axisymmetric() const { return problem() == kAxisymmetric; }
    // Axisymmetric elements sit away from the axis.
    double shift() const { return axisymmetric() ? 1.0 : 0.0; }
    // The rule constants are single-precision values, so quadratures that should be exact
    // are exact to about 1e-8 relative.
    double tolerance() const { return 1e-7; }

    ElementWork W;
    std::ostringstream listing;
};

// Symmetry is checked relative to the largest entry, so the tolerance scales with E and the
// element size.
TEST_P(PlaneElement, StiffnessIsSymmetricWithOnlyRigidBodyNullModes) {
    const std::vector<XY> nodes = distortedElement(type(), shift());
    ASSERT_EQ(runElement(W, type(), problem(), nodes), ElementStatus::Ok);
    const Dense k = testing::stiffnessOf(W);
    double largest = 0.0;
    for (double v : k.a)
        largest = std::max(largest, std::abs(v));
    for (int i = 0; i < k.n; ++i)
        for (int j = 0; j < i; ++j)
            EXPECT_NEAR(k(i, j), k(j, i), 1e-12 * largest);

    // Rigid motions: translations and, in the plane, a rotation; axisymmetry allows only the
    // axial translation.
    std::vector<std::function<XY(XY)>> rigid = {[](XY) { return XY{0, 1}; }};
    // A radial translation or a rotation would create hoop strain u/r, so in axisymmetry only the
    // axial translation is strain-free.
    if (!axisymmetric()) {
        rigid.push_back([](XY) { return XY{1, 0}; });
        rigid.push_back([](XY p) { return XY{-p.y, p.x}; });
    }
    for (const auto& motion : rigid) {
        // elementStresses also leaves the motion in W.ELDIS, which the force check below
        // multiplies by ELK.
        for (double s : elementStresses(W, nodes, motion))
            EXPECT_NEAR(s, 0.0, 1e-10 * kE);
        for (int i = 1; i <= W.NODEF; ++i) {
            double force = 0.0;
            for (int j = 1; j <= W.NODEF; ++j)
                force += W.ELK(i, j) * W.ELDIS(j);
            EXPECT_NEAR(force, 0.0, 1e-10 * largest);
        }
    }
    if (!axisymmetric()) {
        // Three null modes means the two translations and the rotation, and no spurious
        // zero-energy mode.
        EXPECT_EQ(testing::nearZeroEigenvalues(k), 3);
    }
    // An anticlockwise, well-shaped element must produce no listing output.
    EXPECT_TRUE(listing.str().empty());
}

// A clockwise element and its anticlockwise twin have the same stiffness (rows and columns
// permuted) and list the same stresses under the same uniform strain.
TEST_P(PlaneElement, ClockwiseTwinGivesTheSameStiffnessAndStresses) {
    const std::vector<XY> nodes = distortedElement(type(), shift());
    const std::vector<double> expected = uniformStress(problem());
    auto field = [&](XY p) { return uniformField(p, problem()); };

    // The anticlockwise run must be silent, so everything that appears in listing after this point
    // comes from the clockwise twin.
    ASSERT_EQ(runElement(W, type(), problem(), nodes), ElementStatus::Ok);
    const Dense k = testing::stiffnessOf(W);
    const std::vector<double> sig = elementStresses(W, nodes, field);
    EXPECT_TRUE(listing.str().empty());

    ElementWork Wc;
    const std::vector<XY> reversed = clockwise(nodes);
    ASSERT_EQ(runElement(Wc, type(), problem(), reversed), ElementStatus::Ok);
    // The clockwise twin must warn once per stress point, both with the negative determinant and
    // with the element number, and still return Ok.
    EXPECT_EQ(countOf(listing.str(), "  NEGATIVE DETERMINANT = "), W.NSTPT);
    EXPECT_EQ(countOf(listing.str(), "  ELEMENT NUMBER          9"), W.NSTPT);

    const int n = static_cast<int>(nodes.size());
    double largest = 0.0;
    for (double v : k.a)
        largest = std::max(largest, std::abs(v));
    // Freedom a of anticlockwise node i is row 2i+a of k (from 0) and row
    // 2*clockwisePosition(i,n)+a+1 of Wc.ELK (from 1).
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b)
                    EXPECT_NEAR(Wc.ELK(2 * clockwisePosition(i, n) + a + 1,
                                       2 * clockwisePosition(j, n) + b + 1),
                                k(2 * i + a, 2 * j + b), tolerance() * largest);

    const std::vector<double> sigc = elementStresses(Wc, reversed, field);
    ASSERT_EQ(sigc.size(), sig.size());
    const std::size_t nstss = expected.size();
    for (std::size_t r = 0; r < sig.size(); ++r) {
        // Row r belongs to component r % nstss of some stress point. Every point of both twins
        // must give the same uniform stress.
        EXPECT_NEAR(sig[r], expected[r % nstss], 1e-9 * kE) << "row " << r + 1;
        EXPECT_NEAR(sigc[r], expected[r % nstss], 1e-9 * kE) << "row " << r + 1;
    }
}

// A 3 x 3-node patch with a distorted interior node and distorted edge nodes, meshed with
// the element type; quadratic types get mid-side nodes. Boundary nodes take the uniform
// field; the interior ones are solved for and must reproduce it with uniform stress.
struct Patch {
    std::vector<XY> nodes;
    std::vector<std::vector<int>> elements;
    std::vector<bool> interior;
};

// The nine corners form a 3 x 3 grid numbered row by row, so node 4, at (0.9, 1.2), is the only
// interior corner. The shift moves the whole patch off the axis for axisymmetry.
Patch buildPatch(int type, double shift) {
    Patch patch;
    patch.nodes = {{0, 0},   {1.1, 0}, {2, 0},   {0, 1.15}, {0.9, 1.2},
                   {2, 0.8}, {0, 2},   {0.9, 2}, {2, 2}};
    for (XY& p : patch.nodes)
        p.x += shift;
    patch.interior.assign(patch.nodes.size(), false);
    patch.interior[4] = true;

    std::vector<std::vector<int>> cornerLists;
    const std::vector<std::vector<int>> quads = {
        {0, 1, 4, 3}, {1, 2, 5, 4}, {3, 4, 7, 6}, {4, 5, 8, 7}};
    if (type == model::kQuad4Type || type == model::kQuad8Type) {
        cornerLists = quads;
    } else {
        // Split along the diagonals through the centre node, keeping anticlockwise order.
        cornerLists = {{0, 1, 4}, {0, 4, 3}, {4, 1, 2}, {4, 2, 5},
                       {4, 7, 6}, {4, 6, 3}, {4, 5, 8}, {4, 8, 7}};
    }
    const bool quadratic = type == model::kQuad8Type || type == model::kTri6Type;
    std::map<std::pair<int, int>, int> midNodes;
    // Keying on the sorted pair makes two elements sharing an edge get the same mid-side node
    // instead of a duplicate. The new node sits on the straight chord.
    auto mid = [&](int a, int b) {
        const std::pair<int, int> key = {std::min(a, b), std::max(a, b)};
        const auto found = midNodes.find(key);
        if (found != midNodes.end()) return found->second;
        const int index = static_cast<int>(patch.nodes.size());
        const XY pa = patch.nodes[static_cast<std::size_t>(a)];
        const XY pb = patch.nodes[static_cast<std::size_t>(b)];
        patch.nodes.push_back({(pa.x + pb.x) / 2, (pa.y + pb.y) / 2});
        // Every edge that touches the centre node is inside the patch.
        patch.interior.push_back(a == 4 || b == 4);
        midNodes[key] = index;
        return index;
    };
    for (const auto& corners : cornerLists) {
        if (!quadratic) {
            patch.elements.push_back(corners);
            continue;
        }
        std::vector<int> element;
        // Elements are listed corner, mid-side, corner and so on, the same order distortedElement
        // uses.
        for (std::size_t i = 0; i < corners.size(); ++i) {
            element.push_back(corners[i]);
            element.push_back(mid(corners[i], corners[(i + 1) % corners.size()]));
        }
        patch.elements.push_back(element);
    }
    return patch;
}

TEST_P(PlaneElement, DistortedPatchReproducesUniformStress) {
    const Patch patch = buildPatch(type(), shift());
    const int nfree = 2 * static_cast<int>(patch.nodes.size());
    Dense K(nfree);
    // Assembles the global stiffness: local freedom a maps to global 2*node + a%2. K counts from 0
    // and ELK from 1. W is reused, so each element must be added before the next run.
    for (const auto& element : patch.elements) {
        std::vector<XY> xy;
        for (int n : element)
            xy.push_back(patch.nodes[static_cast<std::size_t>(n)]);
        ASSERT_EQ(runElement(W, type(), problem(), xy), ElementStatus::Ok);
        for (std::size_t a = 0; a < 2 * element.size(); ++a)
            for (std::size_t b = 0; b < 2 * element.size(); ++b)
                K(2 * element[a / 2] + static_cast<int>(a % 2),
                  2 * element[b / 2] + static_cast<int>(b % 2)) +=
                    W.ELK(static_cast<int>(a) + 1, static_cast<int>(b) + 1);
    }

    // Prescribe the boundary, solve K_ii u_i = -K_ib u_b.
    std::vector<double> u(static_cast<std::size_t>(nfree), 0.0);
    std::vector<int> unknowns;
    for (std::size_t n = 0; n < patch.nodes.size(); ++n) {
        const XY exact = uniformField(patch.nodes[n], problem());
        if (patch.interior[n]) {
            unknowns.push_back(2 * static_cast<int>(n));
            unknowns.push_back(2 * static_cast<int>(n) + 1);
        } else {
            u[2 * n] = exact.x;
            u[2 * n + 1] = exact.y;
        }
    }
    // Boundary freedoms are fixed to the exact field. The interior ones are still zero in u, so
    // the sum over all g below gives -K_ib u_b only.
    const int m = static_cast<int>(unknowns.size());
    Dense Kii(m);
    std::vector<double> rhs(static_cast<std::size_t>(m), 0.0);
    for (int i = 0; i < m; ++i) {
        const int gi = unknowns[static_cast<std::size_t>(i)];
        for (int j = 0; j < m; ++j)
            Kii(i, j) = K(gi, unknowns[static_cast<std::size_t>(j)]);
        for (int g = 0; g < nfree; ++g)
            rhs[static_cast<std::size_t>(i)] -= K(gi, g) * u[static_cast<std::size_t>(g)];
    }
    const std::vector<double> solved = testing::solve(Kii, rhs);
    for (int i = 0; i < m; ++i) {
        const int gi = unknowns[static_cast<std::size_t>(i)];
        const XY exact = uniformField(patch.nodes[static_cast<std::size_t>(gi / 2)], problem());
        // Displacements are held to a tighter bound than stresses, 1e-9 absolute.
        EXPECT_NEAR(solved[static_cast<std::size_t>(i)], gi % 2 == 0 ? exact.x : exact.y,
                    tolerance() * 0.01)
            << "freedom " << gi;
        u[static_cast<std::size_t>(gi)] = solved[static_cast<std::size_t>(i)];
    }

    const std::vector<double> expected = uniformStress(problem());
    for (const auto& element : patch.elements) {
        std::vector<XY> xy;
        for (int n : element)
            xy.push_back(patch.nodes[static_cast<std::size_t>(n)]);
        // Rerunning the element is needed because W holds only the last element's STRES after
        // assembly. The solved u is then gathered into ELDIS with the same freedom map.
        ASSERT_EQ(runElement(W, type(), problem(), xy), ElementStatus::Ok);
        for (std::size_t a = 0; a < 2 * element.size(); ++a)
            W.ELDIS(static_cast<int>(a) + 1) =
                u[static_cast<std::size_t>(2 * element[a / 2]) + a % 2];
        MATVEC(W.STRES, W.ELDIS, W.SIG, W.NSTTO, W.NODEF);
        for (int r = 1; r <= W.NSTTO; ++r)
            EXPECT_NEAR(W.SIG(r), expected[static_cast<std::size_t>((r - 1) % W.NSTSS)],
                        tolerance() * kE)
                << "stress row " << r;
    }
    EXPECT_TRUE(listing.str().empty());
}

TEST_P(PlaneElement, CountsOfStressPoints) {
    ASSERT_EQ(runElement(W, type(), problem(), distortedElement(type(), shift())),
              ElementStatus::Ok);
    struct Counts {
        int nodes, points, ngauss;
    };
    // Expected node count, stress points and the NGAUSS value. For example, the four-node
    // quadrilateral has 9 points with NGAUSS 3, and the eight-node one has 16 with NGAUSS 4.
    static const std::map<int, Counts> counts = {{model::kTri3Type, {3, 1, 1}},
                                                 {model::kQuad4Type, {4, 9, 3}},
                                                 {model::kQuad8Type, {8, 16, 4}},
                                                 {model::kTri6Type, {6, 3, 3}}};
    const Counts c = counts.at(type());
    const int nstss = axisymmetric() ? 4 : 3;
    EXPECT_EQ(W.NODEL, c.nodes);
    EXPECT_EQ(W.NODDF, 2);
    EXPECT_EQ(W.NODEF, 2 * c.nodes);
    EXPECT_EQ(W.NSTPT, c.points);
    EXPECT_EQ(W.NSTSS, nstss);
    // NSTTO stacks every point's components. For the eight-node quadrilateral in axisymmetry that
    // is 4 * 16 = 64.
    EXPECT_EQ(W.NSTTO, nstss * c.points);
    EXPECT_EQ(W.NGAUSS, c.ngauss);
}

TEST_P(PlaneElement, SingularMaterialIsReportedWithClearedMatrices) {
    const std::vector<XY> nodes = distortedElement(type(), shift());
    // Prefilling with 5 shows that the routine really zeroes ELK and STRES, rather than leaving
    // them as they were.
    W.ELK.fill(5.0);
    W.STRES.fill(5.0);
    W.ELCOR.fill(0.0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        W.ELCOR(static_cast<int>(i) + 1, 1) = nodes[i].x;
        W.ELCOR(static_cast<int>(i) + 1, 2) = nodes[i].y;
    }
    W.ELMAT(1) = kE;
    // Poisson's ratio 1 makes 1 - nu^2 vanish in plane stress, and 0.5 makes 1 - 2nu vanish in
    // plane strain and axisymmetry, so D is singular. runElement cannot be used because it always
    // stores kNu.
    W.ELMAT(2) = problem() == 1 ? 1.0 : 0.5;
    W.ELSIZ(1) = kThickness;
    EXPECT_EQ(elementRoutine(type(), W, problem()), ElementStatus::SingularMaterial);
    EXPECT_GT(W.NSTTO, 0);
    for (int i = 1; i <= W.NODEF; ++i)
        for (int j = 1; j <= W.NODEF; ++j)
            EXPECT_EQ(W.ELK(i, j), 0.0);
    for (int i = 1; i <= W.NSTTO; ++i)
        for (int j = 1; j <= W.NODEF; ++j)
            EXPECT_EQ(W.STRES(i, j), 0.0);
}

TEST_P(PlaneElement, CollinearNodesStopTheCommand) {
    std::vector<XY> nodes = distortedElement(type(), shift());
    // Every node lands on the line y = 0.5x, so the Jacobian determinant is zero throughout.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i] = {0.5 * static_cast<double>(i), 0.25 * static_cast<double>(i)};
    EXPECT_THROW((void)runElement(W, type(), problem(), nodes), CommandStop);
    EXPECT_NE(listing.str().find("  ZERO DETERMINANT\n  ELEMENT NUMBER          9\n"),
              std::string::npos);
}

// Four types times three problem codes gives twelve cases.
std::vector<ElementCase> allCases() {
    std::vector<ElementCase> all;
    for (int type : {model::kTri3Type, model::kQuad4Type, model::kQuad8Type, model::kTri6Type})
        for (int problem = 1; problem <= 3; ++problem)
            all.push_back({type, problem});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryTypeAndProblem, PlaneElement, ::testing::ValuesIn(allCases()),
                         caseName);

TEST(ThreeNodeTriangle, PlaneStressStiffnessValues) {
    ElementWork W;
    // A right triangle with legs 2 and 1, thickness 0.5, in plane stress. Row 1 and the last
    // diagonal entry are checked against values given to three decimals.
    ASSERT_EQ(runElement(W, model::kTri3Type, 1, {{0, 0}, {2, 0}, {0, 1}}), ElementStatus::Ok);
    const double row1[6] = {329.670, 178.571, -137.363, -96.154, -192.308, -82.418};
    for (int j = 1; j <= 6; ++j)
        EXPECT_NEAR(W.ELK(1, j), row1[j - 1], 5e-4) << "column " << j;
    EXPECT_NEAR(W.ELK(6, 6), 549.451, 5e-4);
}

// Swapping nodes 2 and 3 turns the triangle clockwise. Its single stress point gives exactly one
// warning naming JACOB2.
TEST(ThreeNodeTriangle, SwappedNodesPermuteTheStiffnessWithOneWarning) {
    std::ostringstream listing;
    listingOut = &listing;
    ElementWork W;
    ElementWork Ws;
    ASSERT_EQ(runElement(W, model::kTri3Type, 1, {{0, 0}, {2, 0}, {0, 1}}), ElementStatus::Ok);
    ASSERT_EQ(runElement(Ws, model::kTri3Type, 1, {{0, 0}, {0, 1}, {2, 0}}), ElementStatus::Ok);
    listingOut = nullptr;
    EXPECT_EQ(countOf(listing.str(), "SUBROUTINE JACOB2"), 1);
    // Node 2's freedoms 3 and 4 sit at 5 and 6 in the swapped element and the other way round,
    // while node 1 keeps 1 and 2.
    const int perm[6] = {1, 2, 5, 6, 3, 4};
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            EXPECT_NEAR(Ws.ELK(perm[i - 1], perm[j - 1]), W.ELK(i, j), 1e-10);
}

TEST(PlaneElements, ThicknessScalesPlaneStrainButNotAxisymmetry) {
    const std::vector<XY> quad = {{1, 0}, {3, 0.2}, {3.2, 2}, {0.9, 1.7}};
    ElementWork thin;
    ElementWork thick;
    for (int problem : {2, kAxisymmetric}) {
        ASSERT_EQ(runElement(thin, model::kQuad4Type, problem, quad, 0.5), ElementStatus::Ok);
        ASSERT_EQ(runElement(thick, model::kQuad4Type, problem, quad, 2.0), ElementStatus::Ok);
        // A plane-strain stiffness is proportional to thickness, 2.0 / 0.5 = 4. The axisymmetric
        // stiffness must not depend on ELSIZ at all.
        const double ratio = problem == 2 ? 4.0 : 1.0;
        for (int i = 1; i <= 8; ++i)
            for (int j = 1; j <= 8; ++j)
                EXPECT_NEAR(thick.ELK(i, j), ratio * thin.ELK(i, j),
                            1e-9 * std::abs(thin.ELK(1, 1)))
                    << "problem " << problem;
    }
}

TEST(PlaneElements, AxisymmetricTriangleIntegratesAroundTheAxis) {
    // A uniform axial stretch w = z stores the energy D(2,2) * 2 pi rbar * area.
    ElementWork W;
    const std::vector<XY> tri = {{1, 0}, {3, 0}, {1, 2}};
    ASSERT_EQ(runElement(W, model::kTri3Type, kAxisymmetric, tri), ElementStatus::Ok);
    // Only the axial freedoms, u(2n+2), get the z coordinate, so w = z and the strain is uniform
    // with axial value 1 and all others 0.
    Table<double, 40> u;
    for (int n = 0; n < 3; ++n)
        u(2 * n + 2) = tri[static_cast<std::size_t>(n)].y;
    double energy = 0.0;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            energy += u(i) * W.ELK(i, j) * u(j);
    // The centroid radius is (1 + 3 + 1) / 3 = 5/3, and the area is 2 * 2 / 2 = 2. With unit
    // strain, u^T K u equals D(2,2) times the swept volume. W.D is the matrix the routine left
    // behind.
    const double rbar = 5.0 / 3.0;
    const double area = 2.0;
    EXPECT_NEAR(energy, 2 * std::numbers::pi * rbar * area * W.D(2, 2), 1e-6 * energy);
}

TEST(PlaneElements, UnknownTypeLeavesTheWorkAlone) {
    ElementWork W;
    // The -1 marker shows the routine returned before writing any counter.
    W.NODEF = -1;
    EXPECT_EQ(elementRoutine(7, W, 1), ElementStatus::UnknownType);
    EXPECT_EQ(W.NODEF, -1);
}

// Validity is decided exactly, wherever in the element a fold lies: a fold between every point
// a sampling would look at is refused, and curved, quarter-point and collapsed elements, whose
// determinant is positive or vanishes on a side only, are analysed.
TEST(PlaneElements, FoldsAreFoundWhereverTheyAreAndSoundCurvedElementsPass) {
    // The 8-node square [0, 2] x [0, 2] and the 6-node triangle (2, 0), (0, 2), (0, 0) with
    // straight sides, in their node orders.
    const std::vector<XY> square = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    const std::vector<XY> triangle = {{2, 0}, {1, 1}, {0, 2}, {0, 1}, {0, 0}, {1, 0}};
    // Node numbers in the changes count from 1, as in the case table.
    const auto moved = [](std::vector<XY> nodes, std::initializer_list<std::pair<int, XY>> to) {
        for (const auto& [node, place] : to)
            nodes[static_cast<std::size_t>(node - 1)] = place;
        return nodes;
    };
    const struct {
        const char* name;
        int type;
        std::vector<XY> nodes;
        // When true, the element must be reported as Folded; when false, it must return Ok.
        bool folded;
    } cases[] = {
        // The top side's middle pulled down to (1.48, 0.45): det J falls to -0.07 near the
        // bottom side, between the nodes, a 5 x 5 grid and the 4 x 4 integration points.
        {"hidden fold", model::kQuad8Type, moved(square, {{6, {1.48, 0.45}}}), true},
        {"side bent past the other", model::kQuad8Type, moved(square, {{6, {1.0, -0.5}}}), true},
        {"side bent in far", model::kQuad8Type, moved(square, {{6, {1.0, 0.2}}}), false},
        {"side bent out", model::kQuad8Type, moved(square, {{6, {1.0, 2.5}}}), false},
        {"side bent in", model::kQuad8Type, moved(square, {{6, {1.0, 1.6}}}), false},
        {"quarter points", model::kQuad8Type, moved(square, {{2, {0.5, 0}}, {8, {0, 0.5}}}), false},
        {"collapsed crack tip",
         model::kQuad8Type,
         {{0, 0}, {0.5, -0.25}, {2, -1}, {2, 0}, {2, 1}, {0.5, 0.25}, {0, 0}, {0, 0}},
         false},
        {"triangle bent out", model::kTri6Type, moved(triangle, {{2, {1.3, 1.3}}}), false},
        {"triangle quarter points", model::kTri6Type,
         moved(triangle, {{4, {0, 0.5}}, {6, {0.5, 0}}}), false},
        {"triangle folded", model::kTri6Type, moved(triangle, {{2, {0.2, 0.2}}}), true},
    };
    ElementWork W;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream listing;
        // Each case gets its own stream so warnings from one case never reach the next. The
        // pointer is reset before the stream goes out of scope.
        listingOut = &listing;
        const ElementStatus status = runElement(W, c.type, 1, c.nodes);
        listingOut = nullptr;
        // Folded cases only need the Folded status. Sound ones must return exactly Ok, not some
        // other failure.
        EXPECT_EQ(status == ElementStatus::Folded, c.folded);
        if (!c.folded) {
            EXPECT_EQ(status, ElementStatus::Ok);
        }
    }
}

} // namespace
} // namespace strakel::analysis
