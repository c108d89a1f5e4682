// The main window's logic without a window: menu modes, zoom and pan through the mouse handler,
// and the status bar read-out of picking.
#include "edit_fixture.h"
#include "support/test_support.h"

#include "display/model_view.h"
#include "graphics/device_table.h"
#include "graphics/paper.h"
#include "ui/history.h"
#include "ui/picking.h"
#include "ui/startup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace strakel::ui::testing {
namespace {

struct View {
    float x1, y1, x2, y2;
    float width() const { return x2 - x1; }
    float height() const { return y2 - y1; }
    float cx() const { return (x1 + x2) / 2; }
    float cy() const { return (y1 + y2) / 2; }
};

View visible() {
    View v{};
    graphics::SCREEN_EXTENT(v.x1, v.y1, v.x2, v.y2);
    return v;
}

class WindowLogic : public EditTest {
  protected:
    // A small model: a square of four nodes and one quadrilateral.
    void square() {
        addNode(10, 10);
        addNode(90, 10);
        addNode(90, 90);
        addNode(10, 90);
        addElement(model::kQuad4Type, {1, 2, 3, 4}, 1, 2);
    }
    std::string status(int k) {
        const StatusLine& s = STATUS_LINE;
        switch (k) {
        case 1:
            return s.NODE_TEXT1.trimmed();
        case 2:
            return s.NODE_TEXT2.trimmed();
        case 3:
            return s.NODE_TEXT3.trimmed();
        default:
            return s.MODE_TEXT.trimmed();
        }
    }
    int countXorLines() {
        int n = 0;
        bool xorMode = false;
        for (const auto& l : surface().log()) {
            if (l == "mode xor")
                xorMode = true;
            else if (l == "mode plain")
                xorMode = false;
            else if (xorMode && l.rfind("line ", 0) == 0)
                ++n;
        }
        return n;
    }
};

TEST_F(WindowLogic, ChoosingAModeSwitchesTheOthersOffButLeavesZoomAndPan) {
    menu("Delete", "Nodes");
    menu("Zoom", "Zoom");
    EXPECT_EQ(COMMANDS.INODE_DELETE, 1);
    menu("Create", "Elements");
    EXPECT_EQ(COMMANDS.INODE_DELETE, 0);
    EXPECT_EQ(COMMANDS.IELEM_CREATE, 1);
    EXPECT_EQ(COMMANDS.IZOOM, 1);
    // The same mode again stays on; Zoom toggles.
    menu("Create", "Elements");
    EXPECT_EQ(COMMANDS.IELEM_CREATE, 1);
    menu("Zoom", "Zoom");
    EXPECT_EQ(COMMANDS.IZOOM, 0);

    menu("Problem", "Plane strain");
    EXPECT_EQ(DATA1.IPLANE_STRESS, 0);
    EXPECT_EQ(DATA1.IPLANE_STRAIN, 1);
    EXPECT_EQ(DATA1.IAXISYMMETRIC, 0);
    menu("Problem", "Axisymmetric");
    EXPECT_EQ(DATA1.IPLANE_STRAIN, 0);
    EXPECT_EQ(DATA1.IAXISYMMETRIC, 1);
}

TEST_F(WindowLogic, ZoomRectangleRubberBandsWhileDraggingAndZoomsOnRelease) {
    square();
    menu("Zoom", "Zoom");
    mouse(20, 20, platform::kMouseLeft);
    EXPECT_EQ(XYS.IZOOM_INITIALISED, 1);
    EXPECT_EQ(COMMANDS.IZOOM, 0); // one click per zoom
    surface().clearLog();
    mouse(40, 30, platform::kMouseLeft);
    // The old band is drawn again to erase it, then the new one: two rectangles of four sides.
    EXPECT_EQ(countXorLines(), 8);
    mouse(60, 50, platform::kMouseLeft);
    mouse(60, 50, 0);
    EXPECT_EQ(XYS.IZOOM_INITIALISED, 0);
    View v = visible();
    EXPECT_NEAR(v.cx(), 40.0f, 0.5f);
    EXPECT_NEAR(v.cy(), 35.0f, 0.5f);
    // The rectangle 20..60 x 20..50 is in view and the view is no wider than it needs to be.
    EXPECT_LE(v.x1, 20.5f);
    EXPECT_GE(v.x2, 59.5f);
    EXPECT_LE(v.y1, 20.5f);
    EXPECT_GE(v.y2, 49.5f);
    EXPECT_TRUE(std::abs(v.width() - 40.0f) < 1.0f || std::abs(v.height() - 30.0f) < 1.0f);
}

TEST_F(WindowLogic, AZoomRectangleWithoutWidthLeavesTheView) {
    square();
    View before = visible();
    menu("Zoom", "Zoom");
    mouse(20, 20, platform::kMouseLeft);
    mouse(20, 20, 0);
    View after = visible();
    EXPECT_FLOAT_EQ(after.x1, before.x1);
    EXPECT_FLOAT_EQ(after.x2, before.x2);
    EXPECT_EQ(XYS.IZOOM_INITIALISED, 0);
}

TEST_F(WindowLogic, ZoomOutAndPanAreOneClickEach) {
    square();
    View before = visible();
    menu("Zoom", "Zoom");
    rightClick(30, 30);
    View out = visible();
    EXPECT_EQ(COMMANDS.IZOOM, 0);
    EXPECT_NEAR(out.width(), before.width() * 1.414f, before.width() * 0.01f);
    EXPECT_NEAR(out.cx(), before.cx(), 0.5f);
    EXPECT_NEAR(out.cy(), before.cy(), 0.5f);

    menu("Pan", "Pan");
    click(70, 30);
    View panned = visible();
    EXPECT_EQ(COMMANDS.IPAN, 0);
    EXPECT_NEAR(panned.cx(), 70.0f, 0.5f);
    EXPECT_NEAR(panned.cy(), 30.0f, 0.5f);
    EXPECT_NEAR(panned.width(), out.width(), out.width() * 0.01f);

    // Pan with the right button shows the whole model again.
    menu("Pan", "Pan");
    rightClick(70, 30);
    View all = visible();
    EXPECT_EQ(COMMANDS.IPAN, 0);
    EXPECT_NEAR(all.cx(), 50.0f, 0.5f);
    EXPECT_NEAR(all.cy(), 50.0f, 0.5f);
    EXPECT_LE(all.x1, 10.0f);
    EXPECT_GE(all.x2, 90.0f);
    EXPECT_LT(all.width(), out.width());
}

TEST_F(WindowLogic, AResizedViewIsTheViewOfANewWindowOfThatSize) {
    square();
    model::FILES.STORE_FILE = "square.fei";
    auto opened = [](int w, int h) {
        // A window of that size opening the model: set up, fit and draw.
        platform::HeadlessHost fresh{platform::SurfaceKind::Recording};
        display::setUpViewRegion(fresh, w, h);
        display::fitAndDraw();
        auto log =
            static_cast<platform::RecordingSurface&>(*graphics::graphicsTarget.surface).log();
        graphics::setGraphicsHost(nullptr);
        return log;
    };
    const struct { int w, h; } sizes[] = {{900, 300}, {300, 700}, {kWidth, kHeight}};
    for (const auto& sz : sizes) {
        SCOPED_TRACE(std::to_string(sz.w) + " x " + std::to_string(sz.h));
        const auto want = opened(sz.w, sz.h);
        display::setUpViewRegion(host, kWidth, kHeight);
        display::fitAndDraw();
        resizeView(host, {sz.w, sz.h, 210.0f * sz.h / sz.w});
        EXPECT_EQ(graphics::PLODEV.IQMX(graphics::kWindowRowBase + 1), sz.w);
        EXPECT_EQ(surface().log(), want);
        // Back to the first size: the first picture again, not a shrunken one.
        resizeView(host, {kWidth, kHeight, 210.0f * kHeight / kWidth});
        const auto back = surface().log();
        EXPECT_EQ(back, opened(kWidth, kHeight));
    }
    // A zoomed view keeps its rectangle through a resize and back.
    display::setUpViewRegion(host, kWidth, kHeight);
    display::fitAndDraw();
    menu("Zoom", "Zoom");
    mouse(20, 20, platform::kMouseLeft);
    mouse(60, 50, 0);
    const View zoomed = visible();
    resizeView(host, {800, 800, 210.0f});
    // The paper is stretched over any region, so the same world rectangle stays in view.
    const View resized = visible();
    EXPECT_NEAR(resized.x1, zoomed.x1, 0.01f * zoomed.width());
    EXPECT_NEAR(resized.x2, zoomed.x2, 0.01f * zoomed.width());
    EXPECT_NEAR(resized.y1, zoomed.y1, 0.01f * zoomed.height());
    EXPECT_NEAR(resized.y2, zoomed.y2, 0.01f * zoomed.height());
    resizeView(host, {kWidth, kHeight, 210.0f * kHeight / kWidth});
    const View back = visible();
    EXPECT_FLOAT_EQ(back.x1, zoomed.x1);
    EXPECT_FLOAT_EQ(back.x2, zoomed.x2);
    EXPECT_FLOAT_EQ(back.y1, zoomed.y1);
    EXPECT_FLOAT_EQ(back.y2, zoomed.y2);
}

TEST_F(WindowLogic, ArmedZoomOrPanIsNamedInTheStatusBarWithWhatAClickDoes) {
    // The window is told after every change and shows what statusMessage says.
    struct Window : WindowHost {
        std::string message;
        bool cross = false;
        void refreshChecks() override {
            message = statusMessage();
            cross = viewCommandArmed();
        }
        void refreshStatus() override { message = statusMessage(); }
        void closeWindow() override {}
    } window;
    setWindowHost(&window);
    square();
    EXPECT_FALSE(window.cross);
    menu("Zoom", "Zoom");
    EXPECT_EQ(window.message,
              "Zoom: drag with the left button to zoom to a rectangle; right click zooms out");
    EXPECT_TRUE(window.cross);
    // Moving over a node keeps the armed text in the message field.
    mouse(10, 10, 0);
    EXPECT_EQ(window.message.rfind("Zoom:", 0), 0u);
    mouse(20, 20, platform::kMouseLeft);
    EXPECT_EQ(window.message, "Zoom: release the left button to zoom to the rectangle");
    EXPECT_TRUE(window.cross);
    mouse(60, 50, 0);
    EXPECT_EQ(window.message, "");
    EXPECT_FALSE(window.cross);

    menu("Pan", "Pan");
    EXPECT_EQ(window.message,
              "Pan: left click centres the view there; right click shows the whole model");
    EXPECT_TRUE(window.cross);
    menu("Zoom", "Zoom");
    EXPECT_EQ(window.message.rfind("Zoom and Pan:", 0), 0u);
    menu("Zoom", "Zoom");
    // Pan chosen twice disarms it: the message field says so by showing nothing armed.
    menu("Pan", "Pan");
    EXPECT_EQ(window.message, "");
    EXPECT_FALSE(window.cross);
    menu("Pan", "Pan");
    rightClick(30, 30);
    EXPECT_EQ(window.message, "");
    EXPECT_FALSE(window.cross);

    // Create / Pressure puts its hint in the same field, and another mode takes it away.
    menu("Create", "Pressure");
    EXPECT_EQ(window.message.rfind("Pressure: left click the two corner nodes", 0), 0u)
        << window.message;
    menu("Create", "Restraints");
    EXPECT_EQ(window.message.find("Pressure:"), std::string::npos) << window.message;
    setWindowHost(nullptr);
}

// Graphics window w (2-4) of the given size, on a new line when asked, set up as window 1 is.
int openGraphicsWindow(int w, int width, int height, int newLine) {
    graphics::PREPARE_GRAPH_WINDOW(w);
    graphics::SET_WINDOWS_SIZE(width, height, 210.0f, 210.0f * height / width, 0);
    graphics::SET_NEW_LINE_REQ(newLine);
    graphics::GSLINI(graphics::kDevWindow1 + w - 1, 0);
    graphics::SETPAP(0.0f, 297.0f, 0.0f, 210.0f);
    graphics::SELECT_GRAPH_WINDOW(w);
    int inew = 0;
    graphics::SETGRAPH(0.0f, 297.0f, 0.0f, 210.0f, 0.0f, 100.0f, 0.0f, 100.0f, 15, inew, 0, 0.9f,
                       0.9f, 1);
    return w == 2 ? graphics::MS_WINDOWS.IGRAPH_HANDLE2 : graphics::MS_WINDOWS.IGRAPH_HANDLE3;
}

TEST_F(WindowLogic, FurtherGraphicsWindowsDrawApartAndReportToTheirOwnCallbacks) {
    for (int w = 1; w <= 4; ++w)
        host.setMouseCallback(w, [w] { windowCallback(w)(); });
    square();
    display::IDRAW();
    const int one = graphics::MS_WINDOWS.IGRAPH_HANDLE1;
    const std::size_t drawnInOne = surface().log().size();
    const int two = openGraphicsWindow(2, 200, 150, -1);
    display::IDRAW();
    const int three = openGraphicsWindow(3, 120, 90, 0);
    ASSERT_EQ(host.regionCount(), 3);
    EXPECT_EQ(host.windowOf(two), 2);
    EXPECT_EQ(host.windowOf(three), 3);
    // Window 2 got the picture; window 1 kept its own.
    auto lines = [&](int handle) {
        const auto& log = static_cast<platform::RecordingSurface*>(host.surface(handle))->log();
        return std::count_if(log.begin(), log.end(),
                             [](const std::string& l) { return l.rfind("line", 0) == 0; });
    };
    EXPECT_GT(lines(two), 4);
    EXPECT_EQ(static_cast<platform::RecordingSurface*>(host.surface(one))->log().size(),
              drawnInOne);

    // A press in window 3 reaches its callback, which does nothing; window 2's forwards to the
    // mouse handler of window 1, which notes the button.
    host.sendMouse(three, {10, 10, platform::kMouseLeft});
    EXPECT_EQ(LAST_SELECTION.IKEY, 0);
    host.sendMouse(three, {10, 10, 0});
    host.sendMouse(two, {10, 10, platform::kMouseLeft});
    EXPECT_EQ(LAST_SELECTION.IKEY, kLeftButton);
    host.sendMouse(two, {10, 10, 0});
    EXPECT_EQ(LAST_SELECTION.IKEY, 0);
    host.sendMouse(one, {10, 10, platform::kMouseRight});
    EXPECT_EQ(LAST_SELECTION.IKEY, kRightButton);
    host.sendMouse(one, {10, 10, 0});

    graphics::DESTROY_GRAPH_WINDOW3();
    graphics::DESTROY_GRAPH_WINDOW2();
    EXPECT_EQ(host.regionCount(), 1);
    EXPECT_EQ(graphics::MS_WINDOWS.IWHICH_WINDOW, 1);
    EXPECT_EQ(graphics::graphicsTarget.handle, one);
}

TEST_F(WindowLogic, ZoomTakesPrecedenceOverAnEditingMode) {
    square();
    menu("Delete", "Elements");
    menu("Zoom", "Zoom");
    click(50, 50);
    EXPECT_EQ(DATA2.NCONT(model::TOTELS), 1);
    EXPECT_EQ(COMMANDS.IELEM_DELETE, 1);
    // Without zoom the click reaches the mode's handler.
    click(50, 50);
    EXPECT_EQ(DATA2.NCONT(model::TOTELS), 0);
}

TEST_F(WindowLogic, CaptureRadiusIsOneFiftiethOfTheVisibleWidth) {
    addNode(50, 50);
    addNode(50 + 1, 50);
    const float r = visible().width() / 50.0f;
    // Of two nodes at the same distance the lower number wins.
    EXPECT_EQ(IFIND_NODE(50.5f, 50.0f), 1);
    EXPECT_EQ(IFIND_NODE(51.2f, 50.0f), 2);
    EXPECT_EQ(IFIND_NODE(50.0f, 50.0f - 0.95f * r), 1);
    EXPECT_EQ(IFIND_NODE(50.0f, 50.0f - 1.05f * r), 0);
    // Zooming in shrinks the radius with the view.
    fit(40, 60, 40, 60);
    EXPECT_EQ(IFIND_NODE(50.0f, 50.0f - 0.95f * r), 0);
}

TEST_F(WindowLogic, ElementsOfLineTypesCannotBePicked) {
    square();
    addElement(model::kBeam2Type, {1, 3});
    EXPECT_EQ(IFIND_ELEM(50, 50), 1);
    DATA1.ELDAT(1, 1) = model::kBeam2Type;
    EXPECT_EQ(IFIND_ELEM(50, 50), 0);
}

TEST_F(WindowLogic, ReadOutShowsNodeElementAndModeTexts) {
    square();
    addRecord(true, 1, 1, 0.0);
    addRecord(true, 2, 2, 0.0);
    addRecord(false, 3, 1, 5.0);
    addRecord(false, 3, 2, -2.5);

    mouse(10, 10, 0);
    EXPECT_EQ(status(1), "Node  1");
    EXPECT_EQ(status(2), "X=   10.00");
    EXPECT_EQ(status(3), "Y=   10.00");
    EXPECT_EQ(status(4), "");

    // Empty space keeps the node read-out; the element's middle shows the element.
    mouse(35, 60, 0);
    EXPECT_EQ(status(1), "Node  1");
    mouse(50, 50, 0);
    EXPECT_EQ(status(1), "Elem  1");
    EXPECT_EQ(status(2), "Phy=  2");
    EXPECT_EQ(status(3), "Mat=  1");

    menu("Create", "Restraints");
    mouse(10, 10, 0);
    EXPECT_EQ(status(4), "Restraint: DX=  0.00000");
    menu("Modify", "Load");
    mouse(90, 90, 0);
    EXPECT_EQ(status(4), "Load: FX=  5.00000      FY= -2.50000");
    mouse(90, 10, 0);
    EXPECT_EQ(status(4), "");

    // With valid results the node shows its displacements and reactions.
    model::ANALYSIS.IVALID = 1;
    DATA1.DISP(3) = 0.125;
    DATA1.DISP(4) = -1.5e-7;
    DATA1.REAC(4) = 42.0;
    mouse(50, 50, 0);
    mouse(90, 10, 0);
    EXPECT_EQ(status(4), "dx= 0.125000      dy= -.150000E-06 Reaction FY=  42.0000");

    // A click that changes the node's records shows them at once, not at the next node.
    model::ANALYSIS.IVALID = 0;
    menu("Delete", "Restraints");
    mouse(10, 10, 0);
    EXPECT_EQ(status(4), "Restraint: DX=  0.00000");
    click(10, 10);
    EXPECT_EQ(status(4), "");
}

// Numbers up to the tables' capacity stay readable: those of four and five digits are written
// wider than the classic three columns, which still hold the smaller ones.
TEST_F(WindowLogic, ReadOutShowsNumbersUpToTheTablesCapacity) {
    // A row of 2-node rods along y = 50, the nodes 0.01 apart from x = 0.
    const int count = model::kMaxNodes;
    for (int n = 1; n <= count; ++n)
        addNode(0.01 * (n - 1), 50.0);
    for (int e = 1; e < count; ++e)
        addElement(model::kRodType, {e, e + 1});
    const struct {
        int node;
        const char* text;
    } cases[] = {{7, "Node  7"}, {999, "Node999"}, {2669, "Node2669"}, {count, "Node10000"}};
    for (const auto& c : cases) {
        fit(DATA1.COORD(c.node, 1) - 0.02, DATA1.COORD(c.node, 1) + 0.02, 49.98, 50.02);
        mouse(DATA1.COORD(c.node, 1), 50.0, 0);
        EXPECT_EQ(status(1), c.text);
    }
    // Quadrilaterals numbered past 1000, picked by their middles.
    model::NEW_SYSTEM();
    for (int e = 1; e <= 1234; ++e) {
        const double x = 10.0 * (e - 1);
        const int a = addNode(x, 0.0), b = addNode(x + 5.0, 0.0), c = addNode(x + 5.0, 5.0),
                  d = addNode(x, 5.0);
        addElement(model::kQuad4Type, {a, b, c, d});
    }
    fit(12320.0, 12345.0, -10.0, 15.0);
    mouse(12332.5, 2.5, 0);
    EXPECT_EQ(status(1), "Elem1234");
}

TEST_F(WindowLogic, MovingWithoutAButtonOnlyUpdatesTheStatus) {
    square();
    menu("Delete", "Nodes");
    mouse(10, 10, 0);
    mouse(11, 11, 0);
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), 4);
    EXPECT_EQ(status(1), "Node  1");
}

TEST_F(WindowLogic, NewAsksToSaveAChangedModelAndCancelKeepsIt) {
    square();
    markChanged();
    script.pushSaveAnswer(SaveAnswer::Cancel);
    menu("File", "New");
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), 4);
    script.pushSaveAnswer(SaveAnswer::Discard);
    menu("File", "New");
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), 0);
    EXPECT_FALSE(modelChanged());
}

// Each command that renumbers or replaces the nodes: before it, node 1 is hovered at (10, 10);
// after it, node 1 stands elsewhere and hovering there must show its own coordinates.
TEST_F(WindowLogic, ReadOutForgetsTheLastNodeWhenNodesAreRenumbered) {
    struct Case {
        const char* title;
        const char* item;
        std::vector<std::pair<double, double>> nodes;
        int restrained; // a node the restraint keeps in use, 0 for none
    };
    const Case cases[] = {
        {"File", "New", {{10, 10}}, 0},
        {"Utilities", "X sort", {{10, 10}, {5, 90}, {90, 90}}, 0},
        {"Utilities", "Y sort", {{10, 10}, {90, 90}, {50, 5}}, 0},
        {"Utilities", "Delete unattached nodes", {{10, 10}, {90, 90}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TearDown();
        SetUp();
        for (const auto& [x, y] : c.nodes)
            addNode(x, y);
        if (c.restrained) addRecord(true, c.restrained, 1, 0.0);
        mouse(10, 10, 0);
        ASSERT_EQ(status(1), "Node  1");
        menu(c.title, c.item);
        if (DATA2.NCONT(model::TOTNOD) == 0) addNode(90, 90); // File / New: a new node 1
        const double x = DATA1.COORD(1, 1), y = DATA1.COORD(1, 2);
        ASSERT_NE(x, 10.0);
        mouse(x, y, 0);
        char expected[2][16];
        std::snprintf(expected[0], sizeof expected[0], "X=%8.2f", x);
        std::snprintf(expected[1], sizeof expected[1], "Y=%8.2f", y);
        EXPECT_EQ(status(1), "Node  1");
        EXPECT_EQ(status(2), expected[0]);
        EXPECT_EQ(status(3), expected[1]);
    }
}

TEST_F(WindowLogic, ChangingTheProblemTypeInvalidatesTheResultsAndRedraws) {
    square();
    DATA1.IPLANE_STRESS = 1;
    model::ANALYSIS.IVALID = 1;
    DATA1.DISP(1) = 0.5;
    clearHistory(); // the model as built is the one analysed
    mouse(10, 10, 0);
    EXPECT_EQ(status(4).rfind("dx=", 0), 0u);

    // The type already chosen changes nothing.
    menu("Problem", "Plane stress");
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);

    surface().clearLog();
    menu("Problem", "Plane strain");
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    EXPECT_TRUE(logged("clear"));
    mouse(10, 10, 0);
    EXPECT_EQ(status(1), "Node  1");
    EXPECT_EQ(status(4), "");
}

// A failed analysis names its nodes in the message and marks them on the view after it.
TEST_F(WindowLogic, AFailedAnalysisMarksTheNodesItNames) {
    const testsupport::TestFolder folder("window_mechanism");
    const auto& dir = folder.dir;
    struct Case {
        bool pinnedOnly;
        const char* message; // empty for a sound model
    };
    for (const Case c : {Case{true, "singular at node 4, direction X"}, Case{false, ""}}) {
        SCOPED_TRACE(c.message);
        TearDown();
        SetUp();
        script.messages.clear();
        model::FILES.STORE_FILE = (dir / "square.fei").string();
        square();
        DATA2.NCONT(model::TOTMAT) = 1;
        DATA1.MATE(1, 1) = 1000.0;
        DATA1.MATE(1, 2) = 0.3;
        DATA2.NCONT(model::TOTSIZ) = 2;
        DATA1.SIZE(2, 1) = 1.0;
        DATA1.IPLANE_STRESS = 1;
        // Held at node 1 only, the square is free to turn about it.
        addRecord(true, 1, 1, 0.0);
        addRecord(true, 1, 2, 0.0);
        if (!c.pinnedOnly) addRecord(true, 2, 2, 0.0);
        addRecord(false, 3, 2, 1.0);
        surface().clearLog();
        menu("Calculate", "Calculate");
        if (*c.message) {
            ASSERT_EQ(script.messages.size(), 1u);
            EXPECT_NE(script.messages[0].find(c.message), std::string::npos) << script.messages[0];
            EXPECT_EQ(model::ANALYSIS.IVALID, 0);
        } else {
            EXPECT_TRUE(script.messages.empty()) << script.messages[0];
            EXPECT_EQ(model::ANALYSIS.IVALID, 1);
        }
        EXPECT_EQ(logged("colour 2"), *c.message != 0);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(WindowLogic, SaveWithoutANameAsksForOne) {
    square();
    // Cancelling the save dialog writes nothing and keeps the model unnamed.
    menu("File", "Save");
    EXPECT_TRUE(model::FILES.STORE_FILE.blank());
    EXPECT_FALSE(std::filesystem::exists(".fei"));
}

} // namespace
} // namespace strakel::ui::testing
