// Nodes, arrows, the title and the extent of the model view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "display/labels.h"
#include "display_fixture.h"
#include "graphics/device_table.h"
#include "graphics/devices.h"
#include "graphics/markers.h"
#include "graphics/text.h"
#include "graphics/transform.h"

namespace strakel::display {
namespace {

using testing::DisplayTest;

class ModelViewTest : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        fit(0.0f, 10.0f, 0.0f, 10.0f);
        // rx1, ry1, rx2 and ry2 receive the visible bounds in model units, which place nodes
        // exactly on an edge.
        graphics::SCREEN_EXTENT(rx1, ry1, rx2, ry2);
    }
    float rx1 = 0, ry1 = 0, rx2 = 0, ry2 = 0;
};

// The last line of an arrow is its shaft, from the tip to the shaft end.
struct Shaft {
    int x1, y1, x2, y2;
};
// Searches backwards for the last record starting with "line " and reads its four integers; with
// no line it fails the test and returns a zeroed shaft.
Shaft lastLine(const std::vector<std::string>& log) {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->rfind("line ", 0) == 0) {
            std::istringstream in(it->substr(5));
            Shaft s{};
            in >> s.x1 >> s.y1 >> s.x2 >> s.y2;
            return s;
        }
    ADD_FAILURE() << "no line in the log";
    return {};
}

// Gives -1, 0 or 1 by the sign of v.
int sign(int v) {
    return (v > 0) - (v < 0);
}

TEST_F(ModelViewTest, NodeOnTheVisibleEdgeIsDrawnAndOneJustOutsideIsNot) {
    addNode(rx2, 5.0);                          // on the right edge
    // nextafter gives the largest float below rx1, the nearest position outside the view.
    addNode(std::nextafter(rx1, -1.0e9f), 5.0); // just left of the left edge
    addNode(5.0, ry1);                          // on the bottom edge
    // A position on an edge counts as visible.
    EXPECT_FALSE(record([] { DRAW_NODE(1, 4); }).empty());
    EXPECT_TRUE(record([] { DRAW_NODE(2, 4); }).empty());
    EXPECT_FALSE(record([] { DRAW_NODE(3, 4); }).empty());
    EXPECT_TRUE(record([] { DRAW_NODE(4, 4); }).empty()) << "node 4 does not exist";
}

TEST_F(ModelViewTest, NodeMarkerAndNumberFollowTheirFlags) {
    addNode(5.0, 5.0);
    // IDRAW_NN governs the number and IDRAW_NM the marker; the record with both equals the
    // marker-only record plus the number-only record.
    const auto both = record([] { DRAW_NODE(1, 4); });
    model::ANALYSIS.IDRAW_NN = 0;
    const auto marker = record([] { DRAW_NODE(1, 4); });
    model::ANALYSIS.IDRAW_NM = 0;
    EXPECT_TRUE(record([] { DRAW_NODE(1, 4); }).empty());
    model::ANALYSIS.IDRAW_NN = 1;
    const auto number = record([] { DRAW_NODE(1, 4); });
    EXPECT_EQ(marker.size() + number.size(), both.size());
    // The marker is a square at the node's position.
    EXPECT_EQ(marker, record([] { graphics::SQUARE(5.0f, 5.0f); }));
}

TEST_F(ModelViewTest, SelectedNodesAreHiddenWithBothNodeFlagsOff) {
    addNode(5.0, 5.0);
    // Node 1 is the one selected node.
    ELEMENT_DATA.NSELECT = 1;
    ELEMENT_DATA.ISELECT(1) = 1;
    const auto with = record([] { IDRAW(); });
    model::ANALYSIS.IDRAW_NN = model::ANALYSIS.IDRAW_NM = 0;
    const auto without = record([] { IDRAW(); });
    // With the node flags on, the selected node shows in colour 2; with both flags off, no colour
    // 2 record remains.
    for (const auto& line : without)
        EXPECT_EQ(line.find("colour 2"), std::string::npos) << line;
    EXPECT_NE(std::count_if(with.begin(), with.end(),
                            [](const std::string& l) { return l.find("colour 2") != l.npos; }),
              0);
}

TEST_F(ModelViewTest, NumbersAboveFourDigitsAreWrittenOut) {
    // Five digits are written as the full string "10000", giving the same records as plotting that
    // text at the same place and sizes.
    const auto label = record([] { drawNumber(1.0f, 1.0f, 10000, 0.1f, 0.15f, false); });
    EXPECT_EQ(label, record([] { graphics::PLOT_TEXT("10000", 1.0f, 1.0f, 0.1f, 0.15f, 0.0f); }));
}

TEST_F(ModelViewTest, ArrowDirections) {
    // Shaft direction in pixels (y grows downwards) for each direction code.
    struct Case {
        int idir, dx, dy;
    };
    // Codes 1 to 4 give shafts to the left, down, right and up; 0 and -3 behave as 1, and 5 and 9
    // behave as 4.
    for (const Case c : {Case{1, -1, 0}, Case{2, 0, 1}, Case{3, 1, 0}, Case{4, 0, -1},
                         Case{0, -1, 0}, Case{-3, -1, 0}, Case{5, 0, -1}, Case{9, 0, -1}}) {
        const auto log = record([&] { DRAW_ARROW(5.0f, 5.0f, 2, c.idir, 0.035f); });
        const Shaft s = lastLine(log);
        EXPECT_EQ(sign(s.x2 - s.x1), c.dx) << "IDIR " << c.idir;
        EXPECT_EQ(sign(s.y2 - s.y1), c.dy) << "IDIR " << c.idir;
        // The head comes after the shaft, as a polygon in the colour passed, here 2.
        EXPECT_NE(log.back().find("polygon colour 2"), std::string::npos) << log.back();
    }
}

TEST_F(ModelViewTest, ArrowKeepsItsScreenLengthAfterAZoom) {
    auto length = [&] {
        const Shaft s = lastLine(record([] { DRAW_ARROW(5.0f, 5.0f, 5, 1, 0.035f); }));
        // Code 1's shaft runs leftwards, so x1 - x2 is its length in pixels.
        return s.x1 - s.x2;
    };
    const int before = length();
    // After a zoom by 2 about (5, 5), the arrow must keep its pixel length to within one pixel.
    graphics::ZOOMS2(2.0f, 2.0f, 5.0f, 5.0f);
    EXPECT_NEAR(length(), before, 1);
    // 3.5% of the visible width.
    EXPECT_NEAR(before, 0.035 * kWidth, 1.5);
}

TEST_F(ModelViewTest, RestraintsAndLoadsPointTheWayOfTheirValue) {
    addNode(5.0, 5.0);
    auto& d = model::DATA1;
    model::DATA2.NCONT(model::TOTCON) = 2;
    // NDCN holds the node and direction and CNVL the value; NDLD and PTLD hold the same for loads.
    d.NDCN(1, 1) = 1, d.NDCN(1, 2) = 2, d.CNVL(1) = -0.01;
    d.NDCN(2, 1) = 1, d.NDCN(2, 2) = 1, d.CNVL(2) = 0.0;
    model::DATA2.NCONT(model::TOTLOD) = 1;
    d.NDLD(1, 1) = 1, d.NDLD(1, 2) = 1, d.PTLD(1) = -20.0;
    // The arrow code is the direction for a zero or positive value and the direction plus 2 for a
    // negative one: direction 2 with -0.01 gives 4, direction 1 with 0 gives 1, and the load in
    // direction 1 with -20 gives 3.
    EXPECT_EQ(record([] { DRAW_REST(1, 2); }),
              record([] { DRAW_ARROW(5.0f, 5.0f, 2, 4, 0.035f); }));
    EXPECT_EQ(record([] { DRAW_REST(2, 2); }),
              record([] { DRAW_ARROW(5.0f, 5.0f, 2, 1, 0.035f); }));
    EXPECT_EQ(record([] { DRAW_LOAD(1, 5); }),
              record([] { DRAW_ARROW(5.0f, 5.0f, 5, 3, 0.035f); }));
    // A row pointing at a node that does not exist draws nothing.
    d.NDLD(1, 1) = 7;
    EXPECT_TRUE(record([] { DRAW_LOAD(1, 5); }).empty());
}

TEST_F(ModelViewTest, TitleOfAnUnnamedModelLeavesItsFileNameBlank) {
    // An unnamed model's title is a single blank.
    EXPECT_EQ(viewTitle(), " ");
    IDRAW();
    EXPECT_TRUE(model::FILES.STORE_FILE.blank());
}

TEST_F(ModelViewTest, TitleOfANamedModel) {
    struct Case {
        const char* file;
        const char* stored;
        const char* title;
    };
    for (const Case c :
         {Case{"beam", "beam.fei", "BEAM.FEI"}, Case{"plate.dat", "plate.fei", "PLATE.FEI"},
          Case{"/srv/run.3/Ring.fei", "/srv/run.3/Ring.fei", "RING.FEI"},
          Case{"C:\\models\\a.b.c", "C:\\models\\a.fei", "A.FEI"}}) {
        model::FILES.STORE_FILE = c.file;
        // viewTitle stores the name with its extension replaced by, or extended with, .fei and
        // returns the file part in upper case; in "a.b.c" everything from the file name's first
        // dot goes, while dots in folder names stay.
        EXPECT_EQ(viewTitle(), c.title) << c.file;
        EXPECT_EQ(model::FILES.STORE_FILE.trimmed(), c.stored) << c.file;
    }
    // A 200-character name gives a title cut to 150 characters.
    model::FILES.STORE_FILE = std::string(200, 'x');
    EXPECT_EQ(viewTitle().size(), 150u);
}

TEST_F(ModelViewTest, RedrawOnAPrinterPageKeepsItsFrameAndClearsTheWindow) {
    addNode(5.0, 5.0);
    platform::HeadlessPrinter printer(800, 1100);
    host.setPrinter(&printer);
    // Selects the printer device, after which the window surface must receive only its clear.
    graphics::GSLINI(graphics::kDevPlatformPrinter, 9600);
    ASSERT_EQ(graphics::WINDOWS_PRINTER(), 1);
    auto& page = static_cast<platform::RecordingSurface&>(*printer.page());
    auto& window = static_cast<platform::RecordingSurface&>(
        *host.surface(graphics::MS_WINDOWS.IGRAPH_HANDLE1));
    window.clearLog();
    graphics::CANCEL();
    fit(0.0f, 10.0f, 0.0f, 10.0f);
    // CANCEL and fit start a page whose frame records are counted before IDRAW.
    const std::size_t frame = page.log().size();
    ASSERT_GT(frame, 0u);
    IDRAW();
    const auto& log = page.log();
    EXPECT_GT(log.size(), frame);
    // The redraw adds to the page without clearing it, while the window receives exactly one clear
    // in colour 15.
    EXPECT_EQ(std::count(log.begin(), log.end(), "clear 15"), 0);
    EXPECT_EQ(window.log(), std::vector<std::string>{"clear 15"});
    graphics::GSLEND(0);
    // Ending the session prints the single page.
    EXPECT_EQ(printer.pagesPrinted(), 1);
}

TEST_F(ModelViewTest, ExtentOfTheNodes) {
    float x1, x2, y1, y2;
    // With no nodes, the extent runs from 0 to 0.001 in x and ends at 0.001 in y.
    DRAW_EXTENT(x1, x2, y1, y2);
    EXPECT_FLOAT_EQ(x1, 0.0f);
    EXPECT_FLOAT_EQ(x2, 0.001f);
    EXPECT_FLOAT_EQ(y2, 0.001f);

    addNode(-2.0, 3.0);
    addNode(4.0, 1.0);
    DRAW_EXTENT(x1, x2, y1, y2);
    EXPECT_FLOAT_EQ(x1, -2.0f);
    // The upper bounds get 0.001 added, so 4 becomes 4.001 and 3 becomes 3.001, while the lower
    // bounds are the node minima.
    EXPECT_FLOAT_EQ(x2, 4.001f);
    EXPECT_FLOAT_EQ(y1, 1.0f);
    EXPECT_FLOAT_EQ(y2, 3.001f);

    // Without nodes the previous extent stays.
    model::DATA2.NCONT(model::TOTNOD) = 0;
    // With the node count at 0 the outputs keep their previous values.
    DRAW_EXTENT(x1, x2, y1, y2);
    EXPECT_FLOAT_EQ(x1, -2.0f);
}

TEST_F(ModelViewTest, SingleNodeFarFromTheOriginStillHasAnExtent) {
    addNode(3.0e6, -5.0e5);
    float x1, x2, y1, y2;
    // In float, 3.0e6 + 0.001 rounds back to 3.0e6 (the spacing there is 0.25), so these checks
    // require an extent that still opens far from the origin.
    DRAW_EXTENT(x1, x2, y1, y2);
    EXPECT_GT(x2, x1);
    EXPECT_GT(y2, y1);
    fit(x1, x2, y1, y2);
    float v1, w1, v2, w2;
    graphics::SCREEN_EXTENT(v1, w1, v2, w2);
    EXPECT_TRUE(std::isfinite(v1) && std::isfinite(v2));
    // The fitted view must be finite and contain the node's x.
    EXPECT_LE(v1, 3.0e6f);
    EXPECT_GE(v2, 3.0e6f);
}

} // namespace
} // namespace strakel::display
