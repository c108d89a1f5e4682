// Create / Pressure through the window logic: two corner clicks and the pressure dialog load an
// edge with consistent nodal forces. Their moments along the edge (sum of s^k F_i, s from 0 at
// the first corner to 1 at the other) are compared with the integrals of s^k times the
// distributed load, worked out here by Simpson's rule, which is exact for these polynomials:
// the resultant (k = 0) and, for each further node, one more moment, so that the nodal values
// are the consistent ones and no other.
#include "edit_fixture.h"

#include "ui/history.h"
#include "ui/pressure.h"

#include <cmath>
#include <numbers>

namespace strakel::ui::testing {
namespace {

struct EdgeCase {
    const char* name;
    int type;
    std::vector<std::pair<double, double>> nodes; // element nodes in element order
    int a, b;                                     // the corners clicked
    std::vector<int> edge;                        // nodes of the edge from a to b
    int problem;
    double thickness, pressure;
};

// Load records summed per node and direction.
std::pair<double, double> nodeLoad(int node) {
    double fx = 0, fy = 0;
    for (int i = 1; i <= DATA2.NCONT(model::TOTLOD); ++i)
        if (DATA1.NDLD(i, 1) == node) (DATA1.NDLD(i, 2) == 1 ? fx : fy) += DATA1.PTLD(i);
    return {fx, fy};
}

class PressureEdges : public EditTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PressureEdges, NodalForcesHaveTheMomentsOfTheDistributedLoad) {
    const EdgeCase& c = GetParam();
    for (auto [x, y] : c.nodes)
        addNode(x, y);
    std::vector<int> numbers;
    for (int n = 1; n <= static_cast<int>(c.nodes.size()); ++n)
        numbers.push_back(n);
    const int e = ++DATA2.NCONT(model::TOTELS);
    DATA1.ELDAT(e, 1) = c.type;
    DATA1.ELDAT(e, 2) = 1;
    DATA1.ELDAT(e, 3) = 1;
    for (std::size_t k = 0; k < numbers.size(); ++k)
        DATA1.ELDAT(e, 4 + static_cast<int>(k)) = numbers[k];
    DATA2.NCONT(model::TOTSIZ) = 1;
    DATA1.SIZE(1, 1) = c.thickness;
    menu("Problem", c.problem == model::kAxisymmetric ? "Axisymmetric" : "Plane stress");

    menu("Create", "Pressure");
    script.push([&](Dialog& d) {
        setReal(d, "Pressure (positive into the body)", c.pressure);
        return 1;
    });
    rightClick(98, 98);
    clickNode(c.a);
    script.press(1); // the dialog of the edge shows the pressure set
    clickNode(c.b);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("pressure " + std::to_string(static_cast<int>(c.pressure)) +
                                      " on edge " + std::to_string(c.a) + "-" +
                                      std::to_string(c.b) + " of element 1: FX "),
              std::string::npos)
        << script.messages[0];

    // The edge and its inward normal, towards the element's centre.
    auto at = [&](int n) { return c.nodes[static_cast<std::size_t>(n - 1)]; };
    const auto [ax, ay] = at(c.a);
    const auto [bx, by] = at(c.b);
    const double length = std::hypot(bx - ax, by - ay);
    double nx = -(by - ay) / length, ny = (bx - ax) / length;
    double cx = 0, cy = 0;
    for (auto [x, y] : c.nodes) {
        cx += x / static_cast<double>(c.nodes.size());
        cy += y / static_cast<double>(c.nodes.size());
    }
    if (nx * (cx - (ax + bx) / 2) + ny * (cy - (ay + by) / 2) < 0) {
        nx = -nx;
        ny = -ny;
    }
    const bool axi = c.problem == model::kAxisymmetric;
    // Load per unit length at s: p n times the thickness or the ring length 2 pi r.
    auto weight = [&](double s) {
        return axi ? 2.0 * std::numbers::pi * (ax + s * (bx - ax)) : c.thickness;
    };
    for (int k = 0; k < static_cast<int>(c.edge.size()); ++k) {
        auto g = [&](double s) { return std::pow(s, k) * c.pressure * weight(s) * length; };
        const double integral = (g(0.0) + 4.0 * g(0.5) + g(1.0)) / 6.0;
        double mx = 0, my = 0;
        for (int n : c.edge) {
            const auto [x, y] = at(n);
            const double s = std::hypot(x - ax, y - ay) / length;
            const auto [fx, fy] = nodeLoad(n);
            mx += std::pow(s, k) * fx;
            my += std::pow(s, k) * fy;
        }
        const double scale = std::abs(c.pressure * weight(0.5) * length);
        EXPECT_NEAR(mx, integral * nx, 1e-9 * scale) << c.name << " moment " << k;
        EXPECT_NEAR(my, integral * ny, 1e-9 * scale) << c.name << " moment " << k;
    }
    // Nothing off the edge.
    for (int n = 1; n <= static_cast<int>(c.nodes.size()); ++n) {
        if (std::find(c.edge.begin(), c.edge.end(), n) == c.edge.end()) {
            EXPECT_EQ(nodeLoad(n), std::make_pair(0.0, 0.0)) << c.name << " node " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PressureEdges,
    ::testing::Values(
        // Bottom edge of a 4-node quadrilateral: 5 x 40 x 2 = 400 upwards, half at each node.
        EdgeCase{"linear",
                 model::kQuad4Type,
                 {{10, 10}, {50, 10}, {50, 30}, {10, 30}},
                 1,
                 2,
                 {1, 2},
                 model::kPlaneStress,
                 2.0,
                 5.0},
        // A sloping edge of a 3-node triangle, picked against the element's order.
        EdgeCase{"sloping",
                 model::kTri3Type,
                 {{10, 10}, {70, 90}, {10, 60}},
                 2,
                 1,
                 {2, 1},
                 model::kPlaneStress,
                 0.5,
                 -3.0},
        // The right side of an 8-node quadrilateral: 1/6, 2/3, 1/6 of the resultant.
        EdgeCase{"quadratic",
                 model::kQuad8Type,
                 {{10, 10}, {40, 10}, {70, 10}, {70, 40}, {70, 70}, {40, 70}, {10, 70}, {10, 40}},
                 3,
                 5,
                 {3, 4, 5},
                 model::kPlaneStrain,
                 1.5,
                 7.0},
        // The base of an axisymmetric ring from r = 20 to r = 60.
        EdgeCase{"axisymmetric",
                 model::kQuad4Type,
                 {{20, 10}, {60, 10}, {60, 30}, {20, 30}},
                 1,
                 2,
                 {1, 2},
                 model::kAxisymmetric,
                 1.0,
                 4.0},
        // A sloping quadratic edge of a 6-node triangle in axisymmetry.
        EdgeCase{"axisymmetric quadratic",
                 model::kTri6Type,
                 {{20, 10}, {50, 25}, {80, 40}, {50, 55}, {20, 70}, {20, 40}},
                 1,
                 3,
                 {1, 2, 3},
                 model::kAxisymmetric,
                 1.0,
                 2.0}),
    [](const ::testing::TestParamInfo<EdgeCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// A 40 x 20 quadrilateral of thickness 1 in the pressure mode.
class PressureCommand : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        for (auto [x, y] : {std::pair{10.0, 10.0}, {50.0, 10.0}, {50.0, 30.0}, {10.0, 30.0}})
            addNode(x, y);
        addElement(model::kQuad4Type, {1, 2, 3, 4});
        DATA2.NCONT(model::TOTSIZ) = 1;
        DATA1.SIZE(1, 1) = 1.0;
        pressureSettings = PressureSettings{};
        clearHistory();
        menu("Create", "Pressure");
    }
    void loadEdge(int a, int b, double p) {
        clickNode(a);
        script.push([p, a, b](Dialog& d) {
            EXPECT_EQ(*field(d, "Edge").text, std::to_string(a) + "-" + std::to_string(b));
            setReal(d, "Pressure (positive into the body)", p);
            return 1;
        });
        clickNode(b);
    }
};

TEST_F(PressureCommand, AddsToExistingLoadsAndTakesARightClickValue) {
    addRecord(false, 2, 2, 10.0);
    clearHistory();
    loadEdge(1, 2, 2.0); // 2 x 40 = 80 upwards, 40 at each node
    EXPECT_EQ(records(false), (std::vector<Record>{{2, 2, 50.0}, {1, 2, 40.0}}));
    EXPECT_EQ(pressureSettings.pressure, 2.0);
    EXPECT_TRUE(logged("line")) << "the arrows are drawn";
    EXPECT_EQ(plainText(undoItemText().c_str()), "Undo Pressure");
    menu("Modify", "Undo");
    EXPECT_EQ(records(false), (std::vector<Record>{{2, 2, 10.0}}));

    // The right click sets the value the next edge's dialog offers.
    script.push([](Dialog& d) {
        setReal(d, "Pressure (positive into the body)", -1.0);
        return 1;
    });
    rightClick(98, 98);
    EXPECT_EQ(pressureSettings.pressure, -1.0);
    clickNode(2);
    script.press(1);
    clickNode(3); // right side, x = 50: a negative pressure pulls outwards, +x
    EXPECT_EQ(records(false), (std::vector<Record>{{2, 2, 10.0}, {2, 1, 10.0}, {3, 1, 10.0}}));
}

TEST_F(PressureCommand, RefusesWhatIsNotAnEdgeAndACancelledDialog) {
    clickNode(1);
    clickNode(3); // a diagonal
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("are not the two corner nodes of an element edge"),
              std::string::npos);
    clickNode(1);
    script.press(2); // Cancel
    clickNode(4);
    EXPECT_EQ(DATA2.NCONT(model::TOTLOD), 0);
    // A second click on the first node drops it.
    clickNode(1);
    clickNode(1);
    EXPECT_EQ(display::ELEMENT_DATA.NSELECT, 0);
    EXPECT_FALSE(canUndo());
}

TEST_F(PressureCommand, RespectsTheLoadTableLimit) {
    // 99 loads elsewhere: the edge needs two new rows.
    for (int i = 1; i <= 99; ++i)
        addRecord(false, 3 + i % 2, 1 + i % 2, 1.0);
    const auto before = records(false);
    loadEdge(1, 2, 2.0);
    EXPECT_EQ(records(false), before);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("The load list is full (100 loads)"), std::string::npos)
        << script.messages[0];
    EXPECT_FALSE(modelChanged());
}

TEST_F(PressureCommand, LeavesRestrainedFreedomsToTheirSupports) {
    addRecord(true, 1, 2, 0.0);
    loadEdge(1, 2, 2.0);
    EXPECT_EQ(records(false), (std::vector<Record>{{2, 2, 40.0}}));
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("restrained (1 in Y)"), std::string::npos)
        << script.messages[0];
}

// The pressure dialog and its message take the release of the button that opened them: a press
// at the same place afterwards, the mouse not moved, starts the next edge of a chain.
TEST_F(PressureCommand, APressAfterADialogStartsTheNextEdge) {
    const auto at = [](int n) { return std::pair{DATA1.COORD(n, 1), DATA1.COORD(n, 2)}; };
    clickNode(1);
    script.push([](Dialog& d) {
        setReal(d, "Pressure (positive into the body)", 2.0);
        return 1;
    });
    // The press on node 2 opens the dialog; its release never reaches the region.
    mouse(at(2).first, at(2).second, platform::kMouseLeft);
    ASSERT_EQ(script.messages.size(), 1u);
    clickNode(2);
    EXPECT_EQ(display::ELEMENT_DATA.NSELECT, 1) << "the press on node 2 started an edge";
    script.press(1);
    clickNode(3); // right side, x = 50: pressure 2 pushes by -x, 20 at each node
    EXPECT_EQ(records(false),
              (std::vector<Record>{{1, 2, 40.0}, {2, 2, 40.0}, {2, 1, -20.0}, {3, 1, -20.0}}));
    EXPECT_EQ(script.messages.size(), 2u);
}

} // namespace
} // namespace strakel::ui::testing
