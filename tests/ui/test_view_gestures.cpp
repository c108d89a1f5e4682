// Wheel zoom about the cursor and middle-button drag pan: the model point under the cursor stays
// within a pixel, the modes stay as they were, and the classic Zoom still works afterwards.
#include "edit_fixture.h"

#include "graphics/cursor.h"
#include "ui/view_gestures.h"

#include <cmath>

namespace strakel::ui::testing {
namespace {

class Gestures : public EditTest {
  protected:
    // The region pixel (y down) of a model point.
    std::pair<int, int> pixelOf(float x, float y) {
        int ix = 0, iy = 0;
        graphics::POSGSL(x, y, ix, iy);
        return {ix, kHeight - 1 - iy};
    }
    // The model point under a region pixel, as the mouse handler reads it.
    std::pair<float, float> pointAt(int px, int py) {
        host.setMouse(graphics::graphicsTarget.handle, {px, py, 0});
        char ch = 0;
        int ix = 0, iy = 0;
        float rx = 0, ry = 0;
        graphics::CURSI2(ch, ix, iy, rx, ry);
        return {rx, ry};
    }
    void cursorAt(int px, int py, int flags = 0) {
        host.setMouse(graphics::graphicsTarget.handle, {px, py, flags});
    }
    float visibleWidth() {
        float x1, y1, x2, y2;
        graphics::SCREEN_EXTENT(x1, y1, x2, y2);
        return x2 - x1;
    }
};

TEST_F(Gestures, WheelZoomKeepsThePointUnderTheCursorWithinAPixel) {
    struct Case {
        int px, py;
        float steps;
    };
    const Case cases[] = {{100, 80, 1},   {600, 400, 3}, {315, 237, -2},
                          {5, 470, 0.5f}, {620, 3, -4},  {200, 300, 6}};
    for (const Case& c : cases) {
        fit(0, 100, 0, 100);
        const auto [wx, wy] = pointAt(c.px, c.py);
        const float before = visibleWidth();
        cursorAt(c.px, c.py);
        wheelZoom(c.steps);
        const auto [qx, qy] = pixelOf(wx, wy);
        EXPECT_LE(std::abs(qx - c.px), 1) << c.px << "," << c.py << " steps " << c.steps;
        EXPECT_LE(std::abs(qy - c.py), 1) << c.px << "," << c.py << " steps " << c.steps;
        EXPECT_NEAR(before / visibleWidth(), std::pow(kWheelZoomFactor, c.steps), 1e-3);
    }
    // Several turns in and out at one place come back to the same view.
    fit(0, 100, 0, 100);
    const float start = visibleWidth();
    const auto [wx, wy] = pointAt(400, 100);
    for (float s : {2.0f, 1.0f, -1.0f, 3.0f, -5.0f})
        wheelZoom(s);
    EXPECT_NEAR(visibleWidth(), start, start * 1e-4);
    const auto [qx, qy] = pixelOf(wx, wy);
    EXPECT_LE(std::abs(qx - 400), 1);
    EXPECT_LE(std::abs(qy - 100), 1);
}

TEST_F(Gestures, MiddleDragPansSoThePressedPointFollowsTheCursor) {
    const auto [ax, ay] = pointAt(100, 100);
    const float width = visibleWidth();
    cursorAt(100, 100);
    panDragStart();
    for (auto [px, py] : {std::pair{130, 120}, {250, 60}, {400, 300}}) {
        cursorAt(px, py);
        panDragMove();
        const auto [qx, qy] = pixelOf(ax, ay);
        EXPECT_LE(std::abs(qx - px), 1);
        EXPECT_LE(std::abs(qy - py), 1);
    }
    panDragEnd();
    EXPECT_NEAR(visibleWidth(), width, width * 1e-4);
    // Moves after the release leave the view alone.
    const auto [bx, by] = pointAt(10, 10);
    cursorAt(500, 400);
    panDragMove();
    EXPECT_EQ(pointAt(10, 10), std::make_pair(bx, by));
}

TEST_F(Gestures, ModesStayAndTheZoomCommandStillWorks) {
    addNode(20, 20);
    addNode(80, 20);
    menu("Create", "Elements");
    clickNode(1); // a pending node of a new element
    menu("Zoom", "Zoom");
    const Commands before = COMMANDS;
    const std::size_t logged = surface().log().size();
    cursorAt(200, 200);
    wheelZoom(2);
    panDragStart();
    cursorAt(250, 220);
    panDragMove();
    panDragEnd();
    EXPECT_EQ(COMMANDS.IELEM_CREATE, before.IELEM_CREATE);
    EXPECT_EQ(COMMANDS.IZOOM, 1);
    EXPECT_EQ(display::ELEMENT_DATA.NSELECT, 1);
    const auto& log = surface().log();
    EXPECT_NE(std::find(log.begin() + static_cast<std::ptrdiff_t>(logged), log.end(), "clear 15"),
              log.end())
        << "the view is redrawn";

    // The classic zoom: a right click zooms out by 1.414 about the centre and ends zoom.
    const float width = visibleWidth();
    rightClick(50, 50);
    EXPECT_NEAR(visibleWidth() / width, 1.414f, 1e-3);
    EXPECT_EQ(COMMANDS.IZOOM, 0);
}

TEST_F(Gestures, AZoomRubberBandIsLeftAlone) {
    menu("Zoom", "Zoom");
    mouse(20, 20, platform::kMouseLeft);
    mouse(40, 40, platform::kMouseLeft);
    ASSERT_EQ(XYS.IZOOM_INITIALISED, 1);
    const float width = visibleWidth();
    wheelZoom(1);
    EXPECT_EQ(visibleWidth(), width);
    mouse(40, 40, 0);
    EXPECT_EQ(XYS.IZOOM_INITIALISED, 0);
}

// Fit (Home) shows the whole model again after any zoom, and leaves the modes alone.
TEST_F(Gestures, FitShowsTheWholeModel) {
    for (auto [x, y] : {std::pair{20.0, 30.0}, {260.0, 30.0}, {260.0, 140.0}, {20.0, 140.0}})
        addNode(x, y);
    menu("Delete", "Nodes");
    fit(100, 110, 50, 60);
    const MenuItem* item = findItem("Fit", "Fit");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(itemExtras(*item), nullptr);
    EXPECT_EQ(itemExtras(*item)->shortcuts, std::vector<std::string>{"Home"});
    menu("Fit", "Fit");
    float x1, y1, x2, y2;
    graphics::SCREEN_EXTENT(x1, y1, x2, y2);
    EXPECT_LE(x1, 20.0f);
    EXPECT_GE(x2, 260.0f);
    EXPECT_LE(y1, 30.0f);
    EXPECT_GE(y2, 140.0f);
    // Snug: the model fills most of the region's width.
    EXPECT_LT(x2 - x1, 1.3f * 240.0f);
    EXPECT_EQ(COMMANDS.INODE_DELETE, 1);
    // After the existing items of the bar.
    EXPECT_EQ(plainText(menuBar().back().title), "Fit");
}

} // namespace
} // namespace strakel::ui::testing
