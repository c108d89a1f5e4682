// The graphics region widget offscreen: the library draws through its surface, the backing
// store reaches the screen through paintEvent, and mouse events become the last event.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTimer>

#include <iterator>

#include "graphics/gsl.h"
#include "qt/graphics_host.h"

namespace strakel::qt {
namespace {

// Creates the QApplication once per process and reuses any that already exists. Qt keeps
// references to argc and argv, so they and the application object have static storage and stay
// alive across all tests.
void ensureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_graphics_region";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// Each test gets window 1 of W by H pixels, opened on the fixture's own host, with the graphics
// records reset first. The region under test is looked up from the handle that the window setup
// stores.
class GraphicsRegionTest : public ::testing::Test {
  protected:
    // These are the pixel size of the window. The first test checks that the region's backing
    // image has exactly this size.
    static constexpr int W = 240, H = 160;
    void SetUp() override {
        ensureApplication();
        graphics::resetGraphicsRecords();
        graphics::setGraphicsHost(&host);
        graphics::PREPARE_GRAPH_WINDOW(1);
        // The third and fourth sizes keep the pixel aspect ratio: 210 × 160 / 240 = 140.
        graphics::SET_WINDOWS_SIZE(W, H, 210.0f, 210.0f * H / W, 0);
        graphics::GSLINI(graphics::kDevWindow1, 0);
        graphics::SETPAP(0.0f, 297.0f, 0.0f, 210.0f);
        graphics::SELECT_GRAPH_WINDOW(1);
        // An ASSERT in SetUp ends the test before its body runs if no region was made for the
        // handle.
        region = host.region(graphics::MS_WINDOWS.IGRAPH_HANDLE1);
        ASSERT_NE(region, nullptr);
    }
    // The host is a fixture member destroyed after TearDown. The library's pointer to it is
    // cleared first so that no later call reaches a destroyed host.
    void TearDown() override {
        graphics::setGraphicsHost(nullptr);
        graphics::resetGraphicsRecords();
    }
    // Device-pixel colour of the picture on screen, as paintEvent renders it.
    static QRgb shown(const QImage& grabbed, int x, int y) {
        // Drops the alpha byte, so only RGB is compared with the backing image's pixels.
        return grabbed.pixel(x, y) & 0xFFFFFF;
    }
    // Draws a triangle with corners (2,2), (8,2) and (5,8) in a 0 to 10 world square, filled with
    // colour 11. The fourth point closes the outline at its start. It then draws a diagonal line
    // in colour 4.
    void drawScene() {
        int inew = 0;
        graphics::SETGRAPH(0, 297, 0, 210, 0, 10, 0, 10, 15, inew, 0, 0.9f, 0.9f, 1);
        graphics::NEW_POLY();
        graphics::CREATE_POLY(2, 2);
        graphics::CREATE_POLY(8, 2);
        graphics::CREATE_POLY(5, 8);
        graphics::CREATE_POLY(2, 2);
        graphics::FILL_POLY(11);
        graphics::COLOUR(4);
        graphics::MOVTO2(0, 0);
        graphics::LINTO2(10, 10);
    }

    WidgetGraphicsHost host;
    GraphicsRegion* region = nullptr;
};

TEST_F(GraphicsRegionTest, LibraryDrawsIntoTheBackingStoreShownByPaintEvent) {
    EXPECT_EQ(region->image().size(), QSize(W, H));
    drawScene();
    const QImage& img = region->image();
    // Column 0 on the middle row, row 80, must carry colour 0.
    EXPECT_EQ(img.pixel(0, H / 2) & 0xFFFFFF, platform::paletteRgb(0)) << "the frame";
    int px = 0, py = 0;
    // POSGSL gives device pixels with y running up, while image rows run down, hence row H − 1 −
    // py. World point (5,4) is inside the triangle: at y = 4 its edges are at x = 3 and x = 7.
    graphics::POSGSL(5, 4, px, py);
    EXPECT_EQ(img.pixel(px, H - 1 - py) & 0xFFFFFF, platform::paletteRgb(11)) << "the fill";
    region->show();
    // grab() renders the widget through paintEvent. Converting to RGB32 gives one pixel format to
    // compare.
    const QImage grabbed = region->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grabbed.size(), img.size());
    // Samples every 7th row and every 5th column, 23 × 48 points. ASSERT stops at the first
    // mismatch and reports its coordinates.
    for (int y = 0; y < H; y += 7)
        for (int x = 0; x < W; x += 5)
            ASSERT_EQ(shown(grabbed, x, y), img.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(GraphicsRegionTest, ExclusiveOrDrawnTwiceRestoresThePicture) {
    drawScene();
    // copy() takes a snapshot, since the image returned by the region keeps changing as the
    // library draws.
    const QImage before = region->image().copy();
    // Outlines the square from (1,1) to (9,9) in colour 3.
    auto rubberBand = [] {
        graphics::COLOUR(3);
        graphics::MOVTO2(1, 1);
        graphics::LINTO2(9, 1);
        graphics::LINTO2(9, 9);
        graphics::LINTO2(1, 9);
        graphics::LINTO2(1, 1);
    };
    graphics::XORON();
    rubberBand();
    EXPECT_NE(region->image(), before) << "the rubber band is visible";
    int px = 0, py = 0;
    // (9,5) lies on the band's right side, outside the triangle, whose edges at y = 5 are at x =
    // 3.5 and 6.5.
    graphics::POSGSL(9, 5, px, py);
    EXPECT_EQ(region->image().pixel(px, H - 1 - py) & 0xFFFFFF, platform::paletteRgb(3))
        << "on white the band shows in its own colour";
    // The same outline exclusive-ored a second time brings every pixel back. XOROFF comes only
    // after this pass, so both passes draw in that mode.
    rubberBand();
    graphics::XOROFF();
    EXPECT_EQ(region->image(), before);
    region->show();
    const QImage grabbed = region->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The screen must show the restored pixel too, not just the backing store.
    EXPECT_EQ(shown(grabbed, px, H - 1 - py), before.pixel(px, H - 1 - py) & 0xFFFFFF);
}

TEST_F(GraphicsRegionTest, MouseEventsBecomeTheLastEventAndReachTheCallback) {
    int calls = 0;
    // Counts each mouse event delivered to the region's callback.
    region->setMouseCallback([&] { ++calls; });
    // A device of the test's own: the default one would outlive the application object.
    const QPointingDevice mouse("test mouse", 1, QInputDevice::DeviceType::Mouse,
                                QPointingDevice::PointerType::Generic,
                                QInputDevice::Capability::Position, 1, 3);
    // A left press with Shift held, at widget pixel (30,50).
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 50), QPointF(30, 50), QPointF(30, 50),
                      Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, &mouse);
    QApplication::sendEvent(region, &press);
    EXPECT_EQ(calls, 1);
    // The host stores the widget position, y running down, together with the button and modifier
    // flags.
    EXPECT_EQ(host.mouse(graphics::MS_WINDOWS.IGRAPH_HANDLE1),
              (platform::MouseState{30, 50, platform::kMouseLeft | platform::kMouseShift}));
    int ich = 0, irx = 0, iry = 0;
    float rx = 0, ry = 0;
    // CURSIN reports y flipped to run up: 160 − 1 − 50 = 109. A left press reads as 32.
    graphics::CURSIN(ich, irx, iry, rx, ry);
    EXPECT_EQ(ich, 32);
    EXPECT_EQ(irx, 30);
    EXPECT_EQ(iry, H - 1 - 50);
    // The release moves to (31,52) with no button held. It must also reach the callback and update
    // the last event.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(31, 52), QPointF(31, 52),
                        QPointF(31, 52), Qt::LeftButton, Qt::NoButton, Qt::NoModifier, &mouse);
    QApplication::sendEvent(region, &release);
    EXPECT_EQ(calls, 2);
    graphics::CURSIN(ich, irx, iry, rx, ry);
    EXPECT_EQ(ich, 0) << "a release reports no button";
    EXPECT_EQ(irx, 31);
}

TEST_F(GraphicsRegionTest, AFullScreenCursorFollowsTheMouseToAClickThatReachesNoCallback) {
    drawScene();
    const QImage before = region->image().copy();
    int calls = 0;
    host.setMouseCallback(1, [&] { ++calls; });
    // The cursor style is set to 1 for this test and back to 2 at its end. With it, the cross-hair
    // is drawn into the backing image.
    graphics::MOUSE_SIZE.ITY = 1;
    const QPointingDevice mouse("test mouse", 1, QInputDevice::DeviceType::Mouse,
                                QPointingDevice::PointerType::Generic,
                                QInputDevice::Capability::Position, 1, 3);
    struct Step {
        QEvent::Type type;
        int x, y;
        Qt::MouseButtons buttons;
    };
    // The scripted input: two moves, a left press at (40,50), then a release one pixel to the
    // right.
    const Step steps[] = {{QEvent::MouseMove, 20, 30, Qt::NoButton},
                          {QEvent::MouseMove, 40, 50, Qt::NoButton},
                          {QEvent::MouseButtonPress, 40, 50, Qt::LeftButton},
                          {QEvent::MouseButtonRelease, 41, 50, Qt::NoButton}};
    std::size_t next = 0;
    bool crossShown = false;
    QTimer timer;
    // PCCOORD blocks until a click. The timer only fires if PCCOORD handles events while it waits,
    // and each tick sends the next step.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Once both moves have been sent, the cross-hair must have changed the picture.
        if (next == 2) crossShown = region->image() != before; // the cross-hair is drawn
        // Later ticks do nothing until the timer is stopped.
        if (next >= std::size(steps)) return;
        const Step& s = steps[next++];
        QMouseEvent e(s.type, QPointF(s.x, s.y), QPointF(s.x, s.y), QPointF(s.x, s.y),
                      Qt::LeftButton, s.buttons, Qt::NoModifier, &mouse);
        QApplication::sendEvent(region, &e);
    });
    timer.start(10);
    int irx = 0, iry = 0, ikey = 0;
    // Returns after the press. The release at x = 41 does not change the result.
    graphics::PCCOORD(irx, iry, ikey);
    timer.stop();
    // The result is the press position, x = 40 and y = 160 − 1 − 50 = 109.
    EXPECT_EQ(ikey, 32);
    EXPECT_EQ(irx, 40);
    EXPECT_EQ(iry, H - 1 - 50);
    EXPECT_EQ(calls, 0) << "the routine takes the events itself";
    EXPECT_TRUE(crossShown);
    EXPECT_EQ(region->image(), before) << "the cross-hair is taken away";
    graphics::MOUSE_SIZE.ITY = 2;
    // Afterwards the window's callback has the events again.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier, &mouse);
    // Once PCCOORD has returned, a move reaches the window's callback again, so the count becomes
    // 1.
    QApplication::sendEvent(region, &move);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace strakel::qt
