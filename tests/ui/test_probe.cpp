// The value probe: after Calculate, the read-out of a hovered node adds the chosen stress
// component as the listing's averaged table prints it; a point inside an element away from its
// nodes reads out the element and the component interpolated there.
#include "edit_fixture.h"
#include "support/test_support.h"

#include "analysis/average.h"
#include "analysis/driver.h"
#include "analysis/error_estimate.h"
#include "common/format.h"
#include "display/bands.h"
#include "display/contours.h"
#include "graphics/transform.h"
#include "model/model_file.h"
#include "ui/picking.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace strakel::ui::testing {
namespace {

namespace fs = std::filesystem;

class ProbeTest : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        model::logFileName = (dir / "pmain.log").string();
    }
    void TearDown() override { EditTest::TearDown(); }
    // Opens a copy of an example and analyses it as the menus do.
    void openAndCalculate(const std::string& example) {
        const fs::path file = dir / (example + ".fei");
        fs::copy_file(fs::path(STRAKEL_SOURCE_DIR) / "examples" / (example + ".fei"), file,
                      fs::copy_options::overwrite_existing);
        script.pushPath(file.string());
        menu("File", "Open");
        menu("Calculate", "Calculate");
        ASSERT_EQ(model::ANALYSIS.IVALID, 1);
    }
    // The averaged nodal stresses of the listing, as printed: node -> its fields.
    std::map<int, std::vector<std::string>> averagedTable() {
        std::ifstream in(analysis::listingFileName(model::FILES.STORE_FILE.trimmed()));
        std::string line;
        while (std::getline(in, line) && line != " Averaged nodal stresses") {
        }
        std::getline(in, line); // heading
        std::map<int, std::vector<std::string>> rows;
        while (std::getline(in, line)) {
            std::istringstream s(line);
            int node;
            if (!(s >> node)) break;
            std::vector<std::string> fields;
            for (std::string f; s >> f;)
                fields.push_back(f);
            rows[node] = fields;
        }
        return rows;
    }
    const testsupport::TestFolder folder{"probe"};
    const fs::path dir = folder.dir;
};

TEST_F(ProbeTest, NodeReadOutAddsTheListingsAveragedValue) {
    openAndCalculate("plate_hole");
    const auto table = averagedTable();
    ASSERT_FALSE(table.empty());
    // Plane stress: sigma x, sigma y, tau xy, then 1, 2, 3, max shear, von Mises.
    const struct {
        int component;
        std::size_t column;
        const char* name;
    } cases[] = {{9, 7, "von Mises"}, {1, 0, "Sigma X"}, {4, 2, "Tau XY"}, {5, 3, "Sigma 1"}};
    for (const auto& c : cases) {
        model::CONTOUR_PLOT.ICOMP = c.component;
        for (int node : {1, 12, 40, model::DATA2.NCONT(model::TOTNOD)}) {
            ASSERT_TRUE(table.count(node)) << node;
            LAST_FOUND.ILAST_NODE = 0;
            // Close enough that no neighbour near the hole shares the node's pixel.
            const double x = DATA1.COORD(node, 1), y = DATA1.COORD(node, 2);
            fit(static_cast<float>(x - 0.2), static_cast<float>(x + 0.2),
                static_cast<float>(y - 0.2), static_cast<float>(y + 0.2));
            mouse(x, y, 0);
            ASSERT_EQ(STATUS_LINE.NODE_TEXT1.trimmed(), "Node" + strakel::fmt::I(node, 3));
            EXPECT_EQ(STATUS_LINE.probeText.trimmed(),
                      std::string(c.name) + " = " + table.at(node)[c.column])
                << "node " << node;
            // The displacements stay in front of it.
            EXPECT_EQ(statusReadOut().rfind("dx=", 0), 0u) << statusReadOut();
        }
    }
}

TEST_F(ProbeTest, PointInsideAnElementReadsTheElementAndTheInterpolatedValue) {
    openAndCalculate("plate_hole");
    model::CONTOUR_PLOT.ICOMP = 9;
    const int e = 7;
    // The centroid of the element's first triangle (nodes 1, 2, 4 of the quadrilateral).
    const int n1 = DATA1.ELDAT(e, 4), n2 = DATA1.ELDAT(e, 5), n4 = DATA1.ELDAT(e, 7);
    const double x = (DATA1.COORD(n1, 1) + DATA1.COORD(n2, 1) + DATA1.COORD(n4, 1)) / 3.0;
    const double y = (DATA1.COORD(n1, 2) + DATA1.COORD(n2, 2) + DATA1.COORD(n4, 2)) / 3.0;
    // Far enough from the nodes at the view's zoom that no node is captured.
    fit(static_cast<float>(x - 0.5), static_cast<float>(x + 0.5), static_cast<float>(y - 0.5),
        static_cast<float>(y + 0.5));
    mouse(x, y, 0);
    EXPECT_EQ(STATUS_LINE.NODE_TEXT1.trimmed(), "Elem" + strakel::fmt::I(e, 3));
    const auto& s = analysis::AVERAGE.AVE_STRESS;
    const double mean = (double{s(9, n1)} + s(9, n2) + s(9, n4)) / 3.0;
    const std::string text = STATUS_LINE.probeText.trimmed();
    ASSERT_EQ(text.rfind("von Mises = ", 0), 0u) << text;
    EXPECT_NEAR(std::stod(text.substr(12)), mean, 0.006) << text;
}

// The error display shows one value per element: over an element, even beside a node, the
// read-out names the element and gives its value.
TEST_F(ProbeTest, TheErrorDisplayReadsTheElementUnderTheCursorNearANode) {
    openAndCalculate("plate_hole");
    model::CONTOUR_PLOT.ICOMP = display::kErrorComponent;
    const auto& estimate = analysis::lastErrorEstimate;
    ASSERT_GE(estimate.largest, 0);
    const int e = estimate.largest + 1;
    const int n1 = DATA1.ELDAT(e, 4), n3 = DATA1.ELDAT(e, 6);
    menu("Fit", "Fit");
    // Five pixels from a corner towards the opposite one: inside the element and within the
    // node's capture radius (a fiftieth of the view's width, some twelve pixels).
    float x1, y1, x2, y2;
    graphics::SCREEN_EXTENT(x1, y1, x2, y2);
    const double dx = DATA1.COORD(n3, 1) - DATA1.COORD(n1, 1);
    const double dy = DATA1.COORD(n3, 2) - DATA1.COORD(n1, 2);
    const double t = 5.0 * (x2 - x1) / kWidth / std::hypot(dx, dy);
    ASSERT_LT(t, 0.5);
    const double x = DATA1.COORD(n1, 1) + t * dx, y = DATA1.COORD(n1, 2) + t * dy;
    ASSERT_EQ(IFIND_NODE(static_cast<float>(x), static_cast<float>(y)), n1);
    mouse(x, y, 0);
    EXPECT_EQ(STATUS_LINE.NODE_TEXT1.trimmed(), "Elem" + strakel::fmt::I(e, 3));
    const std::string text = STATUS_LINE.probeText.trimmed();
    ASSERT_EQ(text.rfind("Error = ", 0), 0u) << text;
    EXPECT_NEAR(std::stod(text.substr(8)), estimate.relative(static_cast<std::size_t>(e - 1)),
                0.01 * estimate.relative(static_cast<std::size_t>(e - 1)))
        << text;
    // A stress component reads the node there, as ever.
    model::CONTOUR_PLOT.ICOMP = 9;
    mouse(50, 50, 0);
    mouse(x, y, 0);
    EXPECT_EQ(STATUS_LINE.NODE_TEXT1.trimmed(), "Node" + strakel::fmt::I(n1, 3));
}

TEST_F(ProbeTest, NoProbeBeforeAnAnalysisOrAfterTheModelChanges) {
    const int a = addNode(10, 10), b = addNode(60, 10), c = addNode(60, 60), d = addNode(10, 60);
    addElement(model::kQuad4Type, {a, b, c, d});
    mouse(10, 10, 0);
    EXPECT_EQ(STATUS_LINE.NODE_TEXT1.trimmed(), "Node  1");
    EXPECT_TRUE(STATUS_LINE.probeText.trimmed().empty());
    mouse(35, 35, 0);
    EXPECT_EQ(STATUS_LINE.NODE_TEXT1.trimmed(), "Elem  1");
    EXPECT_TRUE(STATUS_LINE.probeText.trimmed().empty());
    EXPECT_EQ(statusReadOut(), "");
}

} // namespace
} // namespace strakel::ui::testing
