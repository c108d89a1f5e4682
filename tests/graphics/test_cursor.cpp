// Mouse events of the graphics window as key codes and device and world points.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

namespace strakel::graphics {
namespace {

class Cursor : public GraphicsWindowTest {
  protected:
    // The window size in pixels. H is needed to turn pixel rows into device y.
    static constexpr int W = 500, H = 300;
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        startWindow(W, H);
        int inew = 0;
        // World 0..100 × 0..50 is placed on the whole paper. The second test derives the resulting
        // scale.
        SETGRAPH(0, 297, 0, 210, 0, 100, 0, 50, 15, inew, 0, 0.9f, 0.9f, 1);
    }
    // Sets the mouse state the host reports for this window: pixel position and button and
    // modifier flags.
    void event(int x, int y, int flags) { host.setMouse(graphicsTarget.handle, {x, y, flags}); }
};

TEST_F(Cursor, PixelMapsToDeviceWithYUpAndButtonsToKeyCodes) {
    struct Case {
        int flags, key;
    };
    // No button gives 0, left 32, right 33 and both 34. A flag value of 32 beside the left button
    // still gives 32.
    for (const Case c :
         {Case{0, 0}, Case{platform::kMouseLeft, 32}, Case{platform::kMouseRight, 33},
          Case{platform::kMouseLeft | platform::kMouseRight, 34},
          Case{platform::kMouseLeft | 32, 32}}) {
        event(120, 40, c.flags);
        int ich = -1, irx = -1, iry = -1;
        float rx = 0, ry = 0;
        CURSIN(ich, irx, iry, rx, ry);
        EXPECT_EQ(ich, c.key) << "flags " << c.flags;
        EXPECT_EQ(irx, 120);
        // Device y runs upward: pixel row 40 of 300 becomes 300 − 1 − 40 = 259.
        EXPECT_EQ(iry, H - 1 - 40);
    }
}

TEST_F(Cursor, ClickOnTheFrameCornerGivesTheWorldPointSetgraphPlacedThere) {
    // World 0..100 x 0..50 widened by 5% each side fills 297 mm at 2.7 mm per unit,
    // centred at (50, 25) on the paper centre (148.5, 105): the corner (0, 0) of the paper
    // shows world (50 - 148.5/2.7, 25 - 105/2.7).
    event(0, H - 1, platform::kMouseLeft);
    char ch = 'x';
    int irx = -1, iry = -1;
    float rx = 0, ry = 0;
    CURSI2(ch, irx, iry, rx, ry);
    // CURSI2 returns a character in place of the key code, and the left button gives a space.
    EXPECT_EQ(ch, ' ');
    EXPECT_EQ(irx, 0);
    EXPECT_EQ(iry, 0);
    // 148.5 / 2.7 = 55, so the world x is 50 − 55 = −5.
    EXPECT_NEAR(rx, -5.0f, 1e-3);
    EXPECT_NEAR(ry, 25.0f - 105.0f / 2.7f, 1e-3);
    float px = 0, py = 0;
    // Mapping the world point back gives the paper corner, so the two transformations agree.
    GIVE_PAPER(rx, ry, px, py);
    EXPECT_NEAR(px, 0.0f, 1e-3);
    EXPECT_NEAR(py, 0.0f, 1e-3);
}

TEST_F(Cursor, ModifierKeysAreKeptFromTheLastEventWithAButton) {
    event(10, 10, platform::kMouseLeft | platform::kMouseShift);
    int ich = 0, irx = 0, iry = 0;
    float rx = 0, ry = 0;
    CURSIN(ich, irx, iry, rx, ry);
    int shift = 0, ctrl = 0;
    GET_KEY_STATUS(shift, ctrl);
    EXPECT_NE(shift, 0);
    EXPECT_EQ(ctrl, 0);
    event(30, 20, platform::kMouseCtrl); // a move without buttons
    CURSIN(ich, irx, iry, rx, ry);
    EXPECT_EQ(ich, 0);
    EXPECT_EQ(irx, 30);
    // The ctrl-only event had no button, so the modifier state still comes from the shift click.
    GET_KEY_STATUS(shift, ctrl);
    EXPECT_NE(shift, 0);
    EXPECT_EQ(ctrl, 0);
}

TEST_F(Cursor, SingularTransformationReturnsThePaperPoint) {
    // A zero scale leaves no world transformation to invert.
    SCALE2(0, 0);
    event(W / 2, H / 2, platform::kMouseLeft);
    int ich = 0, irx = 0, iry = 0;
    float rx = 0, ry = 0;
    CURSIN(ich, irx, iry, rx, ry);
    float px = 0, py = 0;
    // CRUGSL turns the device point into paper coordinates, and the cursor's world point must
    // equal it exactly.
    CRUGSL(irx, iry, px, py);
    EXPECT_FLOAT_EQ(rx, px);
    EXPECT_FLOAT_EQ(ry, py);
}

} // namespace
} // namespace strakel::graphics
