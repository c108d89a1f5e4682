// A short session as a user would work: a square plate built from nothing with menus, clicks
// and dialogs, saved, opened again and analysed, with the listing checked against the hand
// solution of uniform tension.
#include "edit_fixture.h"

#include "analysis/driver.h"
#include "model/model_file.h"
#include "support/test_support.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace strakel::ui::testing {
namespace {

using Session = EditTest;

// The rows of a node table of the listing (node, x value, y value) under its heading.
std::map<int, std::pair<double, double>> listingTable(const std::string& path,
                                                      const std::string& heading) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line) && line.rfind(heading, 0) != 0) {
    }
    std::map<int, std::pair<double, double>> rows;
    bool started = false;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        int node;
        double x, y;
        if (s >> node >> x >> y) {
            rows[node] = {x, y};
            started = true;
        } else if (started) {
            break;
        }
    }
    return rows;
}

TEST_F(Session, BuildSaveOpenAndAnalyseASquarePlateInTension) {
    const testsupport::TestFolder folder("ui_session");
    const std::filesystem::path& dir = folder.dir;
    const std::string file = (dir / "plate.fei").string();
    std::filesystem::remove(file);
    model::logFileName = (dir / "pmain.log").string();

    // Four corners of a 50 x 50 plate, typed in global X and Y.
    const double corners[4][2] = {{20, 20}, {70, 20}, {70, 70}, {20, 70}};
    for (const auto& c : corners) {
        script.push([c](Dialog& d) {
            setReal(d, "Global X", c[0]);
            setReal(d, "Global Y", c[1]);
            return 1;
        });
    }
    script.press(2);
    menu("Create", "Nodes");

    script.push([](Dialog& d) {
        *field(d, "Material name").text = "Resin";
        setReal(d, "Elasticity", 1000);
        setReal(d, "Poissons ratio", 0.25);
        return 1;
    });
    script.press(2);
    menu("Create", "Material");
    script.push([](Dialog& d) {
        setReal(d, "Value 1", 1.0); // thickness
        return 1;
    });
    script.press(2);
    menu("Create", "Physical");

    menu("Create", "Elements");
    script.push([](Dialog& d) {
        choose(nth(d, FieldKind::List, 1), 2); // "Quadrilateral 4"
        return 1;
    });
    rightClick(95, 95);
    for (int n = 1; n <= 4; ++n)
        clickNode(n);

    // Node 1 fixed, node 4 held in x; 5 pulling in x at nodes 2 and 3.
    menu("Create", "Restraints");
    script.push([](Dialog& d) {
        *field(d, "X direction").integer = 1;
        *field(d, "Y direction").integer = 1;
        return 1;
    });
    rightClick(95, 95);
    clickNode(1);
    script.push([](Dialog& d) {
        *field(d, "Y direction").integer = 0;
        return 1;
    });
    rightClick(95, 95);
    clickNode(4);
    menu("Create", "Loads");
    script.push([](Dialog& d) {
        setReal(d, "X-load", 5);
        return 1;
    });
    rightClick(95, 95);
    clickNode(2);
    clickNode(3);

    ASSERT_EQ(DATA2.NCONT(model::TOTNOD), 4);
    ASSERT_EQ(DATA2.NCONT(model::TOTELS), 1);
    ASSERT_EQ(DATA2.NCONT(model::TOTCON), 3);
    ASSERT_EQ(DATA2.NCONT(model::TOTLOD), 2);
    EXPECT_TRUE(modelChanged());

    script.pushPath(file);
    menu("File", "Save as");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(modelChanged());

    menu("File", "New");
    ASSERT_EQ(DATA2.NCONT(model::TOTNOD), 0);
    script.pushPath(file);
    menu("File", "Open");
    ASSERT_EQ(DATA2.NCONT(model::TOTELS), 1);
    EXPECT_EQ(records(true), (std::vector<Record>{{1, 1, 0}, {1, 2, 0}, {4, 1, 0}}));
    EXPECT_EQ(records(false), (std::vector<Record>{{2, 1, 5}, {3, 1, 5}}));

    menu("Calculate", "Calculate");
    ASSERT_EQ(model::ANALYSIS.IVALID, 1) << (script.messages.empty() ? "" : script.messages[0]);

    // Uniform stress 10 / (50 x 1) = 0.2: strain 2e-4 along x, -5e-5 across.
    const std::string listing = analysis::listingFileName(model::FILES.STORE_FILE.trimmed());
    auto disp = listingTable(listing, "  Displacement Solution");
    ASSERT_EQ(disp.size(), 4u) << listing;
    const double u = 0.01, v = -0.0025;
    const double expected[4][2] = {{0, 0}, {u, 0}, {u, v}, {0, v}};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NEAR(disp[n].first, expected[n - 1][0], 1e-8) << "node " << n;
        EXPECT_NEAR(disp[n].second, expected[n - 1][1], 1e-8) << "node " << n;
    }
    auto reac = listingTable(listing, "  Forces and Reactions");
    ASSERT_EQ(reac.size(), 4u);
    EXPECT_NEAR(reac[1].first, -5, 1e-6);
    EXPECT_NEAR(reac[1].second, 0, 1e-6);
    EXPECT_NEAR(reac[4].first, -5, 1e-6);

    // Hovering over the element, then node 3, reads out the node's displacement.
    mouse(45, 45, 0);
    mouse(70, 70, 0);
    EXPECT_EQ(STATUS_LINE.NODE_TEXT1.trimmed(), "Node  3");
    EXPECT_NE(STATUS_LINE.MODE_TEXT.str().find("dx="), std::string::npos);
}

} // namespace
} // namespace strakel::ui::testing
