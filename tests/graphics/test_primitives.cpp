// Vectors, markers and polygons as they reach the graphics window's surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "platform/raster_surface.h"

namespace strakel::graphics {
namespace {

using Log = std::vector<std::string>;

// 594 x 420 pixels: 2 device units per paper millimetre; lines flip with JYPIX = 419.
class Primitives : public GraphicsWindowTest {
  protected:
    // The colour is set and the log is cleared after start-up, so each test's log holds only its
    // own primitives.
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        startWindow(594, 420);
        COLOUR(0);
        recording()->clearLog();
    }
};

// A 297 by 210 mm sheet stretched over 594 by 420 pixels gives 2 units per millimetre both ways.
// ICOMPLEMENT is the 0x8000 bit that the complement colours below carry.
TEST_F(Primitives, StartUpStretchesA4PaperOverTheRegion) {
    EXPECT_EQ(GSLDAT.IQMAXX, 594);
    EXPECT_EQ(GSLDAT.IQMAXY, 420);
    EXPECT_FLOAT_EQ(GSLDAT.RQX, 2.0f);
    EXPECT_FLOAT_EQ(GSLDAT.RQY, 2.0f);
    EXPECT_EQ(COORD.JYPIX, 419);
    EXPECT_EQ(COMPLEMENT.ICOMPLEMENT, 32768);
    EXPECT_EQ(ICOLOUR_COUNT(), 256);
    EXPECT_EQ(host.regionCount(), 1);
    int x = 0, y = 0;
    // x clamps to 594, the full width rather than the width less one.
    CURGSL(1000.0f, -50.0f, x, y); // beyond the paper: onto the device border
    EXPECT_EQ(x, 594);
    EXPECT_EQ(y, 0);
}

// MOVTO2 outputs nothing. World (10,10) is device (20,20), drawn at row 419 - 20 = 399, and each
// LINTO2 gives a line followed by its end pixel.
TEST_F(Primitives, MoveThenDrawIsOneMoveAndLinesWithTheirEndPixels) {
    MOVTO2(10, 10);
    LINTO2(20, 10);
    LINTO2(20, 30);
    EXPECT_EQ(log(), (Log{"line 20 399 40 399 colour 0", "pixel 40 399 colour 0",
                          "line 40 399 40 359 colour 0", "pixel 40 359 colour 0"}));
}

// Erase forces colour 0 over the chosen colour 4. Complement adds the 0x8000 bit to 4, and
// complement with erase leaves 0x8000 alone. PCFILLRECT takes device coordinates from the current
// point: (90,10) shows as 90 and 419 - 10 = 409.
TEST_F(Primitives, EraseAndWriteThroughGiveTheEffectiveColours) {
    COLOUR(4);
    PCERASE(1);
    MOVTO2(10, 10);
    LINTO2(20, 10);
    EXPECT_EQ(log().front(), "line 20 399 40 399 colour 0");
    PCERASE(0);
    PCCOMPL(1);
    LINTO2(30, 10);
    EXPECT_EQ(log()[2], "line 40 399 60 399 colour " + std::to_string(0x8004));
    PCERASE(1);
    LINTO2(40, 10);
    EXPECT_EQ(log()[4], "line 60 399 80 399 colour " + std::to_string(0x8000));
    PCFILLRECT(90, 10);
    EXPECT_EQ(log()[6], "fillrect 80 399 90 409 colour 0");
}

// The clip window is 0..100 in world units. The line from (150,50) starts where it crosses x =
// 100, which is device 200 at row 419 - 100 = 319. The return into the window starts at the
// re-entry point (80,100), row 219.
TEST_F(Primitives, PathLeavingTheWindowStartsAgainAtTheEdge) {
    WINDOW(1);
    WINDO2(0, 100, 0, 100);
    MOVTO2(150, 50); // outside: nothing is output
    EXPECT_TRUE(log().empty());
    LINTO2(50, 50); // drawn from the window edge
    LINTO2(50, 150);
    LINTO2(80, 150); // wholly outside
    LINTO2(80, 50);  // comes back in: no line joins exit and re-entry
    EXPECT_EQ(log(), (Log{"line 200 319 100 319 colour 0", "pixel 100 319 colour 0",
                          "line 100 319 100 219 colour 0", "pixel 100 219 colour 0",
                          "line 160 219 160 319 colour 0", "pixel 160 319 colour 0"}));
}

// The vector to x = 700, past the 594-pixel width, is dropped without moving the current point, so
// the next vector runs from 10 to 20. The world point is then device (20,10) halved, (10,5).
TEST_F(Primitives, DeviceVectorsEndingOutsideTheDeviceAreDropped) {
    VECTOR(10, 10, 0);
    VECTOR(700, 10, 1);
    VECTOR(20, 10, 1);
    EXPECT_EQ(log(), (Log{"line 10 409 20 409 colour 0", "pixel 20 409 colour 0"}));
    // The world point follows a device vector.
    EXPECT_FLOAT_EQ(GSLDAT.RQCURX, 10.0f);
    EXPECT_FLOAT_EQ(GSLDAT.RQCURY, 5.0f);
}

// A half size of 3 pixels around device (200,200) gives x 197..203 and rows 219 ± 3, that is
// 216..222.
TEST_F(Primitives, SquareMarkerAtScaleOneAndOneAndAQuarter) {
    SQUARE(100, 100); // device (200, 200)
    EXPECT_EQ(log(), (Log{"line 203 216 203 222 colour 0", "pixel 203 222 colour 0",
                          "line 203 222 197 222 colour 0", "pixel 197 222 colour 0",
                          "line 197 222 197 216 colour 0", "pixel 197 216 colour 0",
                          "line 197 216 203 216 colour 0", "pixel 203 216 colour 0"}));
    EXPECT_EQ(GSLDAT.IQABSL, 1) << "relative mode is switched off again";
    recording()->clearLog();
    SYMBOL_SCALE(1.25f);
    SQUARE(100, 100); // nint(3.75) = 4, nint(7.5) = 8
    // At scale 1.25 the half size rounds to 4: x 204 and 196, rows 215 and 223.
    EXPECT_EQ(log()[0], "line 204 215 204 223 colour 0");
    EXPECT_EQ(log()[2], "line 204 223 196 223 colour 0");
    EXPECT_EQ(log()[6], "line 196 215 204 215 colour 0");
}

TEST_F(Primitives, SquareAtTheDeviceBorderLosesTheSidesEndingOutside) {
    SQUARE(0, 100); // device (0, 200): the bottom side would end at x = -3
    // The dropped vector leaves the current point where it was, so the next sides start
    // from there.
    EXPECT_EQ(log(),
              (Log{"line 3 216 3 222 colour 0", "pixel 3 222 colour 0", "line 3 222 3 216 colour 0",
                   "pixel 3 216 colour 0", "line 3 216 9 216 colour 0", "pixel 9 216 colour 0"}));
}

// World (100,100) is device (200,200), flipped to 420 - 200 = 220. The two far vertices are
// clamped onto the device border.
TEST_F(Primitives, PolygonWithAFarVertexIsPulledOntoTheDeviceBorder) {
    NEW_POLY();
    CREATE_POLY(100, 100);
    CREATE_POLY(1e6f, 1e6f);
    CREATE_POLY(-1e6f, 1e6f);
    CREATE_POLY(100, 100);
    FILL_POLY(4);
    // Polygons flip with IQMAXY (420); the invisible top edge keeps its clamped corners.
    EXPECT_EQ(log(), (Log{"polygon colour 4: 200,220 420,0 594,0 0,0 0,20 200,220"}));
}

// Fewer than three vertices fill nothing, yet FILL_POLY still clears the count and
// START_DEFINITION.
TEST_F(Primitives, PolygonOfTwoVerticesDrawsNothingAndEmptiesTheBuffer) {
    NEW_POLY();
    CREATE_POLY(10, 10);
    CREATE_POLY(20, 20);
    EXPECT_EQ(POLYGONDEF.JCOUNT, 2);
    FILL_POLY(3);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(POLYGONDEF.JCOUNT, 0);
    EXPECT_FALSE(POLYGONDEF.START_DEFINITION);
}

// The count stops at kMaxPoly and later vertices replace the last slot, so that slot holds the
// final vertex, world (89, 11) for i = 79, with y stored flipped against IQMAXY.
TEST_F(Primitives, PolygonBeyondAHundredVerticesOverwritesTheLast) {
    NEW_POLY();
    for (int i = 0; i < 80; ++i)
        CREATE_POLY(10.0f + static_cast<float>(i), 10.0f + (i % 2));
    EXPECT_EQ(POLYGONDEF.JCOUNT, kMaxPoly);
    int ix = 0, iy = 0;
    POSGSL(89, 11, ix, iy);
    EXPECT_EQ(POLYGONDEF.IXA(kMaxPoly), ix);
    EXPECT_EQ(POLYGONDEF.IYA(kMaxPoly), GSLDAT.IQMAXY - iy);
}

// Width 0 sends the default width 1. A negative default is kept and a later positive one is
// refused, and after it a width of -1 reads back as 2.
TEST_F(Primitives, LineWidthAndExclusiveOrReachTheSurface) {
    SET_LINE_WIDTH(3);
    SET_LINE_WIDTH(0); // the default
    XORON();
    XOROFF();
    EXPECT_EQ(log(), (Log{"width 3", "width 1", "mode xor", "mode plain"}));
    SET_LINE_WIDTH_DEFAULT(-2); // locked
    SET_LINE_WIDTH_DEFAULT(4);  // refused while locked
    int w = 0;
    GET_LINE_WIDTH_DEFAULT(w);
    EXPECT_EQ(w, -2);
    SET_LINE_WIDTH(-1);
    GET_LINE_WIDTH(w);
    EXPECT_EQ(w, 2);
}

// On a raster region: a line in exclusive-or shows every pixel of it, its end included, and
// drawn again restores the picture.
class ExclusiveOrLines : public GraphicsWindowTest {
  protected:
    // The raster surface kind reaches the fixture before startWindow opens the region.
    ExclusiveOrLines() : GraphicsWindowTest(platform::SurfaceKind::Raster) {}
};

TEST_F(ExclusiveOrLines, KeepTheirEndPixelAndTwiceRestoreThePicture) {
    startWindow(594, 420);
    auto* raster = dynamic_cast<platform::RasterSurface*>(graphicsTarget.surface);
    ASSERT_NE(raster, nullptr);
    PAPER_MODE();
    COLOUR(0);
    MOVTO2(20.0f, 10.0f); // a plain line the others cross
    LINTO2(20.0f, 100.0f);
    // The picture holding only the plain line is kept, to compare against after the second
    // exclusive-or pass.
    const QImage before = raster->image().copy();
    auto draw = [] {
        COLOUR(3);
        MOVTO2(10.0f, 50.0f);
        LINTO2(40.0f, 50.0f);
        MOVTO2(50.0f, 20.0f);
        LINTO2(60.0f, 35.0f);
    };
    XORON();
    draw();
    // Both ends and the middle of the first line, and both ends of the slanted one, must carry
    // colour 3. Raster rows run downwards, hence JYPIX - iy.
    for (const auto& [x, y] : {std::pair{10.0f, 50.0f}, {40.0f, 50.0f}, {25.0f, 50.0f},
                               {50.0f, 20.0f}, {60.0f, 35.0f}}) {
        int ix = 0, iy = 0;
        CURGSL(x, y, ix, iy);
        EXPECT_EQ(raster->colourAt(ix, COORD.JYPIX - iy), 3) << x << ", " << y;
    }
    // Drawing the same lines again in exclusive-or undoes every pixel, so the image must equal the
    // saved one.
    draw();
    XOROFF();
    EXPECT_EQ(raster->image(), before);
}

// Before SELECT_PENMAP colour 4 stays 4. With map 0 selected it becomes 14, and colour 40, outside
// the map, passes unchanged.
TEST_F(Primitives, ColoursPassThePenMapOnlyWhenMappingIsOn) {
    COLOUR(4);
    EXPECT_EQ(COORD.ICOL, 4);
    SELECT_PENMAP(0);
    COLOUR(4);
    EXPECT_EQ(COORD.ICOL, 14);
    COLOUR(40); // outside the map: unchanged rather than read past it
    EXPECT_EQ(COORD.ICOL, 40);
}

} // namespace
} // namespace strakel::graphics

namespace strakel::graphics {
namespace {

// One orientation case: the IPAPER_DIR value, and the line and end-pixel log entries it must
// produce.
struct OrientationCase {
    int dir;
    const char* line;
    const char* pixel;
};

class DeviceLayerOrientation : public GraphicsWindowTest,
                               public ::testing::WithParamInterface<OrientationCase> {};

// PCMOVABS and PCDRWABS take device coordinates, and IPAPER_DIR turns them. Dir 0 flips y (79 - 20
// = 59), dir 1 swaps x and y, dir 2 leaves them as they are, and dir 3 mirrors x (99 - 10 = 89).
// The current point stays in unturned coordinates, 30 and 40.
TEST_P(DeviceLayerOrientation, LineAndEndPixelFollowTheRasterOrientation) {
    startWindow(100, 80);
    COORD.JXPIX = 99;
    COORD.JYPIX = 79;
    POLYGONDEF.IPAPER_DIR = static_cast<std::int16_t>(GetParam().dir);
    PCPEN(5);
    PCMOVABS(10, 20);
    PCDRWABS(30, 40);
    EXPECT_EQ(log(), (std::vector<std::string>{GetParam().line, GetParam().pixel}));
    EXPECT_EQ(COORD.IXCUR, 30);
    EXPECT_EQ(COORD.IYCUR, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, DeviceLayerOrientation,
    ::testing::Values(OrientationCase{0, "line 10 59 30 39 colour 5", "pixel 30 39 colour 5"},
                      OrientationCase{1, "line 20 10 40 30 colour 5", "pixel 40 30 colour 5"},
                      OrientationCase{2, "line 10 20 30 40 colour 5", "pixel 30 40 colour 5"},
                      OrientationCase{3, "line 89 20 69 40 colour 5", "pixel 69 40 colour 5"}));

} // namespace
} // namespace strakel::graphics
