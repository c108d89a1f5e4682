// The cursor routines of the full-screen modes on the graphics region, fed with scripted mouse
// events: they wait for a press and its release, draw their cross-hair, box, rubber line or
// rectangle in exclusive-or while following the mouse, and take it away again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "graphics/fullscreen_cursor.h"
#include "graphics_fixture.h"

namespace strakel::graphics {
namespace {

using platform::kMouseLeft;
using platform::kMouseRight;
using platform::kMouseShift;

class FullScreenCursor : public GraphicsWindowTest {
  protected:
    static constexpr int W = 400, H = 300;
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        startWindow(W, H);
        int inew = 0;
        SETGRAPH(0, 297, 0, 210, 0, 100, 0, 50, 15, inew, 0, 0.9f, 0.9f, 1);
        recording()->clearLog();
    }
    // An event as the window system delivers it, in window pixels (y down).
    void queue(int x, int y, int flags) { host.queueMouse(graphicsTarget.handle, {x, y, flags}); }
    // The lines drawn in exclusive-or, each with the number of times it was drawn.
    std::map<std::string, int> xorLines() {
        std::map<std::string, int> n;
        bool xorMode = false;
        for (const auto& l : log()) {
            if (l == "mode xor")
                xorMode = true;
            else if (l == "mode plain")
                xorMode = false;
            else if (l.rfind("line ", 0) == 0) {
                EXPECT_TRUE(xorMode) << l;
                ++n[l.substr(0, l.find(" colour"))];
            }
        }
        return n;
    }
    static std::string line(int x1, int y1, int x2, int y2) {
        return "line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
               " " + std::to_string(y2);
    }
    // Every exclusive-or line was drawn an even number of times: the picture is as before.
    static void expectAllTakenAway(const std::map<std::string, int>& lines) {
        for (const auto& [l, n] : lines)
            EXPECT_EQ(n % 2, 0) << l;
    }
};

TEST_F(FullScreenCursor, ACrossHairFollowsTheMouseToAPressAndItsRelease) {
    MOUSE_SIZE.ITY = 1;
    queue(50, 40, 0);
    queue(60, 40, 0);
    queue(60, 40, kMouseLeft | kMouseShift);
    queue(70, 45, kMouseLeft);
    queue(70, 45, 0);
    queue(90, 90, 0); // after the click: not read
    int irx = 0, iry = 0, ikey = 0;
    PCCOORD(irx, iry, ikey);
    EXPECT_EQ(ikey, 32);
    EXPECT_EQ(irx, 60);
    EXPECT_EQ(iry, H - 1 - 40);
    EXPECT_NE(KEY_STAT.ISHIFT_KEY, 0);
    const auto lines = xorLines();
    // Full-screen lines through each point the mouse visited.
    EXPECT_EQ(lines.count(line(0, 40, W - 1, 40)), 1u);
    EXPECT_EQ(lines.count(line(50, H - 1, 50, 0)), 1u);
    EXPECT_EQ(lines.count(line(70, H - 1, 70, 0)), 1u);
    expectAllTakenAway(lines);
    EXPECT_EQ(host.queuedMice(), 1u);
    EXPECT_EQ(log().back(), "mode plain");
}

TEST_F(FullScreenCursor, ThePlatformCursorKindDrawsNothingAndABoxIsDrawnAroundThePoint) {
    MOUSE_SIZE.ITY = 0;
    queue(100, 100, 0);
    queue(100, 100, kMouseRight);
    queue(100, 100, 0);
    int irx = 0, iry = 0, ikey = 0;
    PCCOORD(irx, iry, ikey);
    EXPECT_EQ(ikey, 33);
    EXPECT_TRUE(xorLines().empty());

    MOUSE_SIZE.ITY = 1;
    SET_BOX();
    queue(200, 150, 0);
    queue(200, 150, kMouseLeft | kMouseRight);
    queue(200, 150, 0);
    PCCOORD(irx, iry, ikey);
    EXPECT_EQ(ikey, 34);
    // Half-size IHSIZE * DEFDAT(1) / 200 = 399 * 10 / 200 = 19, and 299 * 10 / 200 = 14.
    // In window pixels, y down.
    const int x = 200, y = 150;
    const auto lines = xorLines();
    EXPECT_EQ(lines.count(line(x - 19, y + 14, x + 19, y + 14)), 1u);
    EXPECT_EQ(lines.count(line(x + 19, y + 14, x + 19, y - 14)), 1u);
    expectAllTakenAway(lines);
}

TEST_F(FullScreenCursor, ARubberLineAndARubberRectangleGiveTheSecondPoint) {
    // The first point is the event just read (a press), as CURSIN reads it.
    host.setMouse(graphicsTarget.handle, {40, 200, kMouseLeft});
    queue(40, 200, 0);
    queue(120, 150, 0);
    queue(300, 100, 0);
    queue(300, 100, kMouseRight);
    queue(300, 100, 0);
    int ich = 0, irx1 = 0, iry1 = 0, irx2 = 0, iry2 = 0;
    float rx1 = 0, ry1 = 0, rx2 = 0, ry2 = 0;
    RUBBER_CURSIN(ich, irx1, iry1, rx1, ry1, irx2, iry2, rx2, ry2);
    EXPECT_EQ(irx1, 40);
    EXPECT_EQ(iry1, H - 1 - 200);
    EXPECT_EQ(ich, 33);
    EXPECT_EQ(irx2, 300);
    EXPECT_EQ(iry2, H - 1 - 100);
    float wx = 0, wy = 0;
    GIVE_USER(irx2, iry2, wx, wy);
    EXPECT_FLOAT_EQ(rx2, wx);
    EXPECT_FLOAT_EQ(ry2, wy);
    auto lines = xorLines();
    EXPECT_EQ(lines.count(line(40, 200, 120, 150)), 1u);
    EXPECT_EQ(lines.count(line(40, 200, 300, 100)), 1u);
    expectAllTakenAway(lines);

    recording()->clearLog();
    host.setMouse(graphicsTarget.handle, {10, 10, kMouseLeft});
    queue(10, 10, 0);
    queue(50, 60, 0);
    queue(50, 60, kMouseLeft);
    queue(50, 60, 0);
    RECTANGLE_CURSIN(ich, irx1, iry1, rx1, ry1, irx2, iry2, rx2, ry2);
    EXPECT_EQ(ich, 32);
    EXPECT_EQ(irx2, 50);
    lines = xorLines();
    EXPECT_EQ(lines.count(line(10, 10, 50, 10)), 1u);
    EXPECT_EQ(lines.count(line(50, 10, 50, 60)), 1u);
    expectAllTakenAway(lines);
}

TEST_F(FullScreenCursor, WithoutFurtherEventsTheRoutinesReturnNoKey) {
    MOUSE_SIZE.ITY = 1;
    queue(30, 30, 0); // a move, and then nothing
    int irx = 0, iry = 0, ikey = -1;
    PCCOORD(irx, iry, ikey);
    EXPECT_EQ(ikey, 0);
    expectAllTakenAway(xorLines());
    int ich = -1, irx2 = 0, iry2 = 0;
    float rx = 0, ry = 0, rx2 = 0, ry2 = 0;
    RUBBER_CURSIN(ich, irx, iry, rx, ry, irx2, iry2, rx2, ry2);
    EXPECT_EQ(ich, 0);
}

TEST_F(FullScreenCursor, MouiniAndTheBorder) {
    SET_BOX();
    MOUINI();
    EXPECT_EQ(CURSTYLE.ICSTYLE, 0);
    EXPECT_EQ(MOUSE_SIZE.IHSIZE, W - 1);
    EXPECT_EQ(MOUSE_SIZE.IVSIZE, H - 1);
    EXPECT_EQ(mouseStart.xPos, (W - 1) / 2);
    DRAW_BORDER(1);
    std::vector<std::string> lines;
    for (const auto& l : log())
        if (l.rfind("line ", 0) == 0) lines.push_back(l.substr(0, l.find(" colour")));
    // Device y grows upwards; the window's downwards.
    EXPECT_EQ(lines,
              (std::vector<std::string>{line(0, H - 1, W - 1, H - 1), line(W - 1, H - 1, W - 1, 0),
                                        line(W - 1, 0, 0, 0), line(0, 0, 0, H - 1)}));
}

} // namespace
} // namespace strakel::graphics
