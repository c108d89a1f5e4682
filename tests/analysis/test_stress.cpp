// Stress recovery and averaging through the whole driver, against fields the elements
// represent exactly and against classical solutions.
#include "analysis/average.h"
#include "analysis/stress_recovery.h"
#include "test_driver_support.h"

#include <cmath>
#include <map>
#include <numbers>
#include <regex>
#include <utility>

namespace strakel::analysis {
namespace {

using namespace testing;
using model::DATA1;

// Element stress rows of the listing: element, point, values.
struct StressRow {
    int element, point;
    std::vector<double> values;
};

// Cuts the listing between the element-stress heading and the nodal-stress heading, so both
// headings must be present and in that order. It returns one row for each line that has two
// integers followed by decimal values.
std::vector<StressRow> elementStressRows(const std::string& listing) {
    const auto begin = listing.find("  Results for element stress");
    const auto end = listing.find(" Nodal stresses");
    std::vector<StressRow> rows;
    // Matches only lines that hold an element number, a point number and one or more plain
    // decimals. Headings, blank lines, and values written with an exponent or without a decimal
    // point fail to match and are skipped. The regex is static, so it is built once.
    static const std::regex row(R"(^\s+(\d+)\s+(\d+)((\s+-?\d+\.\d+)+)\s*$)");
    for (const std::string& line : lines(listing.substr(begin, end - begin))) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        StressRow r{std::stoi(m[1]), std::stoi(m[2]), {}};
        // The third group holds every value with its leading blanks, and stream extraction splits
        // them. For example, "   3   2   1.5  -0.25" gives element 3, point 2 and values {1.5,
        // -0.25}.
        std::istringstream values(m[3]);
        for (double v; values >> v;)
            r.values.push_back(v);
        rows.push_back(r);
    }
    return rows;
}

// Plane or axisymmetric mesh builder with shared mid-side nodes.
struct Mesh {
    ModelBuilder& m;
    // Keyed by the corner pair in ascending order, so two elements that share an edge get the same
    // mid-side node.
    std::map<std::pair<int, int>, int> midside;
    // Returns the node at the midpoint of corners a and b, creating it on the first request only.
    // Its coordinates are read back from DATA1.COORD, so both corners must already be in the
    // model. For example, mid(5, 2) and mid(2, 5) return one node.
    int mid(int a, int b) {
        const auto key = std::minmax(a, b);
        auto [it, added] = midside.try_emplace({key.first, key.second}, 0);
        if (added) {
            it->second = m.node(0.5 * (DATA1.COORD(a, 1) + DATA1.COORD(b, 1)),
                                0.5 * (DATA1.COORD(a, 2) + DATA1.COORD(b, 2)));
        }
        return it->second;
    }
    // A quadrilateral a b c d (anticlockwise) as the element type asked for.
    void quad(int type, int a, int b, int c, int d) {
        // Eight-node quadrilaterals list a corner and then its following mid-side node, all the
        // way round. Triangles split the quadrilateral along the diagonal a-c, keeping the
        // anticlockwise order. In the six-node case the diagonal's mid-side node is shared through
        // mid(a, c). A type not listed adds no element.
        switch (type) {
        case model::kQuad4Type:
            m.element(type, {a, b, c, d});
            break;
        case model::kQuad8Type:
            m.element(type, {a, mid(a, b), b, mid(b, c), c, mid(c, d), d, mid(d, a)});
            break;
        case model::kTri3Type:
            m.element(type, {a, b, c});
            m.element(type, {a, c, d});
            break;
        case model::kTri6Type:
            m.element(type, {a, mid(a, b), b, mid(b, c), c, mid(c, a)});
            m.element(type, {a, mid(a, c), c, mid(c, d), d, mid(d, a)});
            break;
        }
    }
};

// The expected stresses are computed from problem: 3 is treated as axisymmetric, 1 uses the
// plane-stress formulas and any other value uses the plane-strain ones.
struct PatchCase {
    int problem;
    int type;
};

class UniformStressPatch : public ::testing::TestWithParam<PatchCase> {};

// A distorted 2 x 2 patch on the square [0, 4]^2 (in axisymmetry the left edge is the axis).
// Boundary nodes take a linear displacement field; the elements must reproduce its uniform
// stress everywhere, in the element listing and in the averaged nodal stresses alike.
TEST_P(UniformStressPatch, ElementAndAveragedStressesAreTheExactOnes) {
    const auto [problem, type] = GetParam();
    ModelBuilder m(problem);
    const double E = 1000.0, nu = 0.3;
    m.material(E, nu);
    m.property(1.5);
    // Nodes 1 to 9 run row by row. The interior node (2.3, 1.8) and the edge nodes are off the
    // midpoints, so no element is a rectangle.
    const double xy[9][2] = {{0, 0},   {1.6, 0}, {4, 0},   {0, 1.7}, {2.3, 1.8},
                             {4, 2.4}, {0, 4},   {2.5, 4}, {4, 4}};
    for (const auto& p : xy)
        m.node(p[0], p[1]);
    Mesh mesh{m, {}};
    // Each quadrilateral is given anticlockwise. Mid-side nodes, when the type needs them, are
    // numbered after the nine corners.
    mesh.quad(type, 1, 2, 5, 4);
    mesh.quad(type, 2, 3, 6, 5);
    mesh.quad(type, 4, 5, 8, 7);
    mesh.quad(type, 5, 6, 9, 8);

    // u = a x + b y + c, v = d x + e y + f (axisymmetry: u = a r, v = e z + f).
    const bool axi = problem == 3;
    // In axisymmetry the radial displacement must vanish on the axis r = 0, so u = a r. The hoop
    // strain u / r is then the constant a, and b, c and d are zero so the shear strain is zero.
    const double a = 2e-3, b = axi ? 0.0 : 1e-3, c = axi ? 0.0 : 0.1;
    const double d = axi ? 0.0 : -5e-4, e = -1e-3, f = 0.2;
    // The total count includes mid-side nodes, so those on the boundary edges are restrained too.
    const int nodes = model::DATA2.NCONT(model::TOTNOD);
    for (int n = 1; n <= nodes; ++n) {
        const double x = DATA1.COORD(n, 1), y = DATA1.COORD(n, 2);
        // Exact comparison holds because boundary coordinates are exactly 0 or 4, and the midpoint
        // of two such values is also exact.
        if (x == 0 || x == 4 || y == 0 || y == 4) {
            m.restrain(n, 1, a * x + b * y + c);
            m.restrain(n, 2, d * x + e * y + f);
        }
    }
    std::vector<double> expected;
    if (axi) {
        // Axisymmetric components are radial, axial, hoop and shear, with shear zero. For example,
        // k = 1000 / (1.3 * 0.4) = 1923.08, and the radial stress is k * (0.7 * 0.002 + 0.3 *
        // (-0.001 + 0.002)) = 3.269.
        const double k = E / ((1 + nu) * (1 - 2 * nu));
        const double er = a, ez = e, et = a;
        expected = {k * ((1 - nu) * er + nu * (ez + et)), k * ((1 - nu) * ez + nu * (er + et)),
                    k * ((1 - nu) * et + nu * (er + ez)), 0.0};
    } else if (problem == 1) {
        // Plane stress with k = 1098.90 gives sx = k * 0.0017 = 1.868, sy = k * (-0.0004) = -0.440
        // and txy = k * 0.35 * 0.0005 = 0.192.
        const double k = E / (1 - nu * nu);
        expected = {k * (a + nu * e), k * (e + nu * a), k * (1 - nu) / 2 * (b + d)};
    } else {
        // Only the three in-plane components are listed for plane strain; the out-of-plane stress
        // is not compared here.
        const double k = E / ((1 + nu) * (1 - 2 * nu));
        expected = {k * ((1 - nu) * a + nu * e), k * ((1 - nu) * e + nu * a),
                    k * (1 - 2 * nu) / 2 * (b + d)};
    }

    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    ASSERT_EQ(outcome.status, AnalysisStatus::VALID) << outcome.message;

    const auto rows = elementStressRows(listing);
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
        // Three values per row for plane problems and four in axisymmetry.
        ASSERT_EQ(r.values.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(r.values[k], expected[k], 2e-6) << "element " << r.element;
    }
    // The derived values come from the exact stresses, so rows 5 to 9 of the averages are checked
    // against them; theta is not compared. The fourth argument is zero for plane problems.
    double s1 = 0, s2 = 0, s3 = 0, theta = 0, tmax = 0, vm = 0;
    GET_STRESS(expected[0], expected[1], expected[2], axi ? expected[3] : 0.0, problem, nu, s1, s2,
               s3, theta, tmax, vm);
    const double derived[5] = {s1, s2, s3, tmax, vm};
    for (int n = 1; n <= nodes; ++n) {
        // Every node, mid-side nodes included, must lie in at least one element that contributed
        // to its average.
        ASSERT_GT(AVERAGE.NCOUNT(n), 0) << "node " << n;
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(AVERAGE.AVE_STRESS(static_cast<int>(k) + 1, n), expected[k], 1e-4)
                << "node " << n << " component " << k + 1;
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(AVERAGE.AVE_STRESS(5 + k, n), derived[k], 1e-4) << "node " << n;
    }
}

// Ten cases; plane strain is exercised only with the four-node quadrilateral and the six-node
// triangle.
INSTANTIATE_TEST_SUITE_P(
    Elements, UniformStressPatch,
    ::testing::Values(PatchCase{1, model::kTri3Type}, PatchCase{1, model::kQuad4Type},
                      PatchCase{1, model::kQuad8Type}, PatchCase{1, model::kTri6Type},
                      PatchCase{2, model::kQuad4Type}, PatchCase{2, model::kTri6Type},
                      PatchCase{3, model::kTri3Type}, PatchCase{3, model::kQuad4Type},
                      PatchCase{3, model::kQuad8Type}, PatchCase{3, model::kTri6Type}),
    [](const auto& info) {
        // The problem and type pair is unique across the cases, so each generated test name is
        // distinct.
        return "Problem" + std::to_string(info.param.problem) + "Type" +
               std::to_string(info.param.type);
    });

// Consistent loads of a traction t(s) along a 3-node edge from s0 to s1 (nodes at both ends and
// the middle), by 4-point Gauss integration.
std::array<double, 3> edgeLoads(double s0, double s1, const std::function<double(double)>& t) {
    // Four-point Gauss-Legendre abscissae and weights on [-1, 1], exact up to degree 7. A
    // quadratic traction times a quadratic shape function therefore integrates exactly.
    const double g[4] = {-0.861136311594053, -0.339981043584856, 0.339981043584856,
                         0.861136311594053};
    const double w[4] = {0.347854845137454, 0.652145154862546, 0.652145154862546,
                         0.347854845137454};
    std::array<double, 3> f{};
    for (int i = 0; i < 4; ++i) {
        // The midpoint plus the half length times xi maps xi onto the edge, and 0.5 * (s1 - s0) is
        // the Jacobian.
        const double xi = g[i], s = 0.5 * (s0 + s1) + 0.5 * (s1 - s0) * xi;
        // These are the quadratic shape functions of nodes at xi = -1, 0 and 1. For example, a
        // uniform t = 1 on an edge from -1 to 1 gives loads 1/3, 4/3 and 1/3, that is 1/6, 4/6 and
        // 1/6 of the total.
        const double N[3] = {0.5 * xi * (xi - 1), 1 - xi * xi, 0.5 * xi * (xi + 1)};
        for (int k = 0; k < 3; ++k)
            f[k] += w[i] * N[k] * t(s) * 0.5 * (s1 - s0);
    }
    return f;
}

TEST(StressAnalytical, CantileverOfEightNodeQuadrilateralsMatchesBeamTheory) {
    const double L = 48, h = 12, t = 1, E = 30000, nu = 0.25, P = 40;
    const int nx = 12, ny = 2;
    ModelBuilder m(1);
    m.material(E, nu);
    m.property(t);
    // Corner and mid-side nodes on a (2 nx + 1) x (2 ny + 1) grid, row by row.
    std::vector<std::vector<int>> id(2 * nx + 1, std::vector<int>(2 * ny + 1, 0));
    // Positions where i and j are both odd are element centres; they get no node and stay 0.
    for (int j = 0; j <= 2 * ny; ++j)
        for (int i = 0; i <= 2 * nx; ++i)
            if (i % 2 == 0 || j % 2 == 0)
                id[i][j] = m.node(L * i / (2 * nx), -h / 2 + h * j / (2 * ny));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int x = 2 * i, y = 2 * j;
            // Node order runs anticlockwise from the bottom-left corner, with a mid-side node
            // after each corner.
            m.element(model::kQuad8Type,
                      {id[x][y], id[x + 1][y], id[x + 2][y], id[x + 2][y + 1], id[x + 2][y + 2],
                       id[x + 1][y + 2], id[x][y + 2], id[x][y + 1]});
        }
    // Root: no axial displacement, and no transverse one at the neutral axis.
    for (int j = 0; j <= 2 * ny; ++j)
        m.restrain(id[0][j], 1);
    // Index ny is the row at y = 0. Together with the axial restraint along the whole root, this
    // removes rigid-body motion.
    m.restrain(id[0][ny], 2);
    // Tip: parabolic shear with resultant P downwards.
    const double I = t * h * h * h / 12;
    for (int j = 0; j < ny; ++j) {
        const double y0 = -h / 2 + h * j / ny, y1 = y0 + h / ny;
        // This traction integrates over the full depth to -P, because the integral of h^2 / 4 -
        // y^2 over [-h/2, h/2] is h^3 / 6, and P / (2I) * t * h^3 / 6 = P.
        const auto f =
            edgeLoads(y0, y1, [&](double y) { return -P / (2 * I) * (h * h / 4 - y * y) * t; });
        for (int k = 0; k < 3; ++k) {
            // The node at row 2 of the tip column ends one edge and starts the next, so it
            // receives loads from both edges.
            const int n = id[2 * nx][2 * j + k];
            bool merged = false;
            // Adds into any load record already held for this node instead of adding a second
            // record; only new nodes get m.load.
            for (int r = 1; r <= model::DATA2.NCONT(model::TOTLOD); ++r)
                if (DATA1.NDLD(r, 1) == n) {
                    DATA1.PTLD(r) += f[k];
                    merged = true;
                }
            if (!merged) m.load(n, 2, f[k]);
        }
    }
    AnalysisOutcome outcome;
    analyse(outcome);
    ASSERT_EQ(outcome.status, AnalysisStatus::VALID) << outcome.message;
    const double G = E / (2 * (1 + nu)), A = h * t;
    // This deflection combines bending with shear at a factor of 5/6. For example, 40 * 48^3 / (3
    // * 30000 * 144) = 0.34133 plus 40 * 48 / (5/6 * 12000 * 12) = 0.016 gives 0.35733.
    const double beam = P * L * L * L / (3 * E * I) + P * L / (5.0 / 6.0 * G * A);
    // Index 2n takes the second freedom of node n, with two freedoms per node, at the tip's
    // neutral-axis node.
    const double tip = -DATA1.DISP(2 * id[2 * nx][ny]);
    EXPECT_NEAR(tip / beam, 1.0, 0.01) << "tip " << tip << " beam theory " << beam;
}

TEST(StressAnalytical, ThickCylinderMatchesLameAtMidWall) {
    const double a = 10, b = 20, p = 100, H = 2;
    const int ne = 10;
    // Problem 3 is axisymmetric, so the first coordinate is the radius.
    ModelBuilder m(3);
    m.material(2.0e5, 0.3);
    m.property(1.0);
    std::vector<int> bottom, middle, top;
    for (int i = 0; i <= 2 * ne; ++i)
        bottom.push_back(m.node(a + (b - a) * i / (2 * ne), 0));
    // Middle nodes lie only on the element edges. Each element takes three bottom nodes, the right
    // middle node, three top nodes in reverse and then the left middle node.
    for (int i = 0; i <= ne; ++i)
        middle.push_back(m.node(a + (b - a) * i / ne, H / 2));
    for (int i = 0; i <= 2 * ne; ++i)
        top.push_back(m.node(a + (b - a) * i / (2 * ne), H));
    for (int i = 0; i < ne; ++i)
        m.element(model::kQuad8Type,
                  {bottom[2 * i], bottom[2 * i + 1], bottom[2 * i + 2], middle[i + 1],
                   top[2 * i + 2], top[2 * i + 1], top[2 * i], middle[i]});
    // Plane strain slice: no axial movement of either face.
    for (int n : bottom)
        m.restrain(n, 2);
    for (int n : top)
        m.restrain(n, 2);
    // Internal pressure as ring forces on the inner face.
    const double F = p * 2 * std::numbers::pi * a * H;
    m.load(bottom[0], 1, F / 6);
    m.load(middle[0], 1, 4 * F / 6);
    m.load(top[0], 1, F / 6);
    AnalysisOutcome outcome;
    analyse(outcome);
    ASSERT_EQ(outcome.status, AnalysisStatus::VALID) << outcome.message;

    // Lamé constants: A = 100 * 100 / 300 = 33.33 and B = 13333.3. At r = 15 this gives radial =
    // -25.93 and hoop = 92.59.
    const double A = p * a * a / (b * b - a * a), B = A * b * b;
    // Bottom and top index ne and middle index ne / 2 all sit at r = 15, which needs ne to be
    // even; the ASSERT below confirms it.
    for (int n : {bottom[ne], middle[ne / 2], top[ne]}) {
        const double r = DATA1.COORD(n, 1);
        ASSERT_DOUBLE_EQ(r, 15.0);
        const double radial = A - B / (r * r), hoop = A + B / (r * r);
        // Row 1 holds the radial stress and row 3 the hoop stress, in the same order as the patch
        // test.
        EXPECT_NEAR(AVERAGE.AVE_STRESS(1, n) / radial, 1.0, 0.02) << AVERAGE.AVE_STRESS(1, n);
        EXPECT_NEAR(AVERAGE.AVE_STRESS(3, n) / hoop, 1.0, 0.02) << AVERAGE.AVE_STRESS(3, n);
    }
}

TEST(StressAnalytical, DeterminateTrussMatchesHandSolutionToListedDigits) {
    readFixture("truss_rods.fei");
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    ASSERT_EQ(outcome.status, AnalysisStatus::VALID);
    // Apex load 100 down; members 1-3 and 2-3 (3-4-5 triangles) carry 100 / (2 * 0.6) in
    // compression, the tie 1-2 that times 0.8 in tension; area 2.
    for (const char* row : {"        1     1    33.333333    66.666667\n",
                            "        2     1   -41.666667   -83.333333\n",
                            "        3     1   -41.666667   -83.333333\n"})
        EXPECT_NE(listing.find(row), std::string::npos) << row;
    // Each support carries half the apex load of 100, and the horizontal reaction is zero.
    EXPECT_NEAR(DATA1.REAC(2), 50.0, 1e-9);
    EXPECT_NEAR(DATA1.REAC(4), 50.0, 1e-9);
    EXPECT_NEAR(DATA1.REAC(1), 0.0, 1e-9);
    // The tie stretches by N L / (E A) = 66.667 * 8 / 2000.
    EXPECT_NEAR(DATA1.DISP(3), 66.666666666666667 * 8 / 2000, 1e-12);
}

TEST(StressAveraging, CountsAreContinuumElementsMeetingAtTheNode) {
    ModelBuilder m(1);
    m.material(1000, 0.3);
    m.property(1);
    // Three triangles fan around c. p1 also belongs to a rod, which is not counted, so its count
    // is 2. far lies only in the rod and lone in no element.
    const int c = m.node(0, 0), p1 = m.node(2, 0), p2 = m.node(0, 2), p3 = m.node(-2, -1);
    const int far = m.node(5, 5), lone = m.node(9, 9);
    m.element(model::kTri3Type, {c, p1, p2});
    m.element(model::kTri3Type, {c, p2, p3});
    m.element(model::kTri3Type, {c, p3, p1});
    m.element(model::kRodType, {p1, far});
    // Two 8-node quadrilaterals sharing a mid-side node.
    const int q[13] = {m.node(10, 0), m.node(11, 0), m.node(12, 0), m.node(13, 0), m.node(14, 0),
                       m.node(10, 1), m.node(12, 1), m.node(14, 1), m.node(10, 2), m.node(11, 2),
                       m.node(12, 2), m.node(13, 2), m.node(14, 2)};
    // The two elements share corners q[2] and q[10] and mid-side node q[6]; q[0] belongs to the
    // first element only.
    m.element(model::kQuad8Type, {q[0], q[1], q[2], q[6], q[10], q[9], q[8], q[5]});
    m.element(model::kQuad8Type, {q[2], q[3], q[4], q[7], q[12], q[11], q[10], q[6]});
    m.restrain(c, 1);
    m.restrain(c, 2);
    m.restrain(p1, 2);
    m.restrain(far, 2);
    m.restrain(q[0], 1);
    m.restrain(q[0], 2);
    m.restrain(q[8], 1);
    m.load(p2, 2, 5.0);
    m.load(q[4], 1, 3.0);
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    // Any status except FAILED lets the checks run.
    ASSERT_NE(outcome.status, AnalysisStatus::FAILED) << outcome.message;
    EXPECT_EQ(AVERAGE.NCOUNT(c), 3);
    EXPECT_EQ(AVERAGE.NCOUNT(p1), 2);
    EXPECT_EQ(AVERAGE.NCOUNT(q[6]), 2);
    EXPECT_EQ(AVERAGE.NCOUNT(q[2]), 2);
    EXPECT_EQ(AVERAGE.NCOUNT(q[0]), 1);
    for (int n : {far, lone}) {
        EXPECT_EQ(AVERAGE.NCOUNT(n), 0);
        // All nine averaged rows stay zero at nodes with no continuum element.
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(AVERAGE.AVE_STRESS(k, n), 0.0f);
    }
    // Nodes 5 and 6 are missing from the table; node 4 is listed.
    const std::string table = listing.substr(listing.find(" Averaged nodal stresses"));
    // This relies on each table row starting with the node number right-aligned after a newline.
    EXPECT_EQ(table.find("\n     5 "), std::string::npos);
    EXPECT_EQ(table.find("\n     6 "), std::string::npos);
    EXPECT_NE(table.find("\n     4 "), std::string::npos);
}

// The four stresses go straight into GET_STRESS with mode as the problem type; the last five
// fields are its expected outputs.
struct DerivedCase {
    const char* name;
    double sa, sb, sc, sd;
    int mode;
    double nu;
    double s1, s2, s3, tmax, vm;
};

TEST(StressDerived, PrincipalShearAndVonMises) {
    const double r3 = std::sqrt(3.0);
    const DerivedCase cases[] = {
        {"equal biaxial compression", -5, -5, 0, 0, 1, 0.3, -5, -5, 0, 0, 5},
        {"pure shear, plane stress", 0, 0, 4, 0, 1, 0.3, 4, -4, 0, -4, 4 * r3},
        {"plane strain at rest", 0, 0, 0, 0, 2, 0.3, 0, 0, 0, 0, 0},
        {"plane strain uniaxial", 10, 0, 0, 0, 2, 0.25, 10, 2.5, 0, -5,
         std::sqrt(0.5 * (56.25 + 6.25 + 100))},
        {"axisymmetric, hoop largest", 1, 2, 9, 0, 3, 0.3, 9, 2, 1, -4,
         std::sqrt(0.5 * (49 + 1 + 64))},
        {"axisymmetric with shear", 3, -1, 0, 2 * r3, 3, 0.3, 5, 0, -3, -4, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double s1 = 0, s2 = 0, s3 = 0, theta = 0, tmax = 0, vm = 0;
        GET_STRESS(c.sa, c.sb, c.sc, c.sd, c.mode, c.nu, s1, s2, s3, theta, tmax, vm);
        // Every case is exact in closed form, so a tolerance of 1e-12 applies to every output.
        EXPECT_NEAR(s1, c.s1, 1e-12);
        EXPECT_NEAR(s2, c.s2, 1e-12);
        EXPECT_NEAR(s3, c.s3, 1e-12);
        EXPECT_NEAR(tmax, c.tmax, 1e-12);
        EXPECT_NEAR(vm, c.vm, 1e-12);
    }
}

} // namespace
} // namespace strakel::analysis
