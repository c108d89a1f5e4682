// Device selection, fallbacks, graphics windows, the printer and the standard view set-up.
#include <gtest/gtest.h>

#include <sstream>

#include "graphics/stream_devices.h"
#include "graphics_fixture.h"

namespace strakel::graphics {
namespace {

using Devices = GraphicsWindowTest;

// An unrecognised device code falls back to code 1015 in row 2 of the device table. Its x scale is
// the 1023 maximum address divided by 265. GETVER hands back the version and the revision as
// characters.
TEST_F(Devices, UnknownCodeSelectsTheTerminalOfRowTwo) {
    GSLINI(123456, 0);
    EXPECT_EQ(GSLDAT.IQDEVC, 1015);
    EXPECT_EQ(PLODEV.NDEVIC, 2);
    EXPECT_EQ(GSLDAT.IQMAXX, 1023);
    EXPECT_FLOAT_EQ(GSLDAT.RQX, 1023.0f / 265.0f);
    EXPECT_FLOAT_EQ(GSLDAT.RQMCLY, 203.0f);
    int v = 0, r = 0;
    GETVER(v, r);
    EXPECT_EQ(v, '1');
    EXPECT_EQ(r, '0');
}

// Every full-screen mode in the chain fails here, so the prepared graphics window becomes the
// device and takes its 320-pixel width from SET_WINDOWS_SIZE. A region count of one shows that the
// fallback opened only the window.
TEST_F(Devices, FullScreenModesFallBackToTheGraphicsWindow) {
    PREPARE_GRAPH_WINDOW(1);
    SET_WINDOWS_SIZE(320, 200, 210.0f, 131.25f, 0);
    GSLINI(kDevXga, 0); // 1024 x 768 -> 800 x 600 -> 640 x 480 -> the window
    EXPECT_EQ(GSLDAT.IQDEVC, kDevWindow1);
    EXPECT_EQ(GSLDAT.IQMAXX, 320);
    EXPECT_EQ(host.regionCount(), 1);
    ASSERT_NE(graphicsTarget.surface, nullptr);
    EXPECT_EQ(graphicsTarget.surface->width(), 320);
    // Device rows keep their table entries.
    EXPECT_EQ(PLODEV.IQMX(17), 639);
}

// Restoring a window that already exists keeps its handle and its region, and leaves ICREATE at 0.
TEST_F(Devices, RestoringTheWindowDoesNotCreateASecondRegion) {
    startWindow(300, 200);
    const int handle = MS_WINDOWS.IGRAPH_HANDLE1;
    RESTORE_WINDOWS_SIZE();
    EXPECT_EQ(MS_WINDOWS.IGRAPH_HANDLE1, handle);
    EXPECT_EQ(host.regionCount(), 1);
    EXPECT_EQ(WINDOWS_SIZE.ICREATE, 0);
}

// Code kDevWindow1 + 1 opens window 2. SCALE2 in window 1 writes RQMAT2(1,1) = 2 and SHIFT2 in
// window 2 writes RQMAT2(4,1) = 7, and selecting a window brings back only its own matrix.
// Destroying window 2 leaves one region and makes window 1 and its device code current again.
TEST_F(Devices, EachGraphicsWindowKeepsItsOwnTransformation) {
    startWindow(300, 200);
    PREPARE_GRAPH_WINDOW(2);
    SET_WINDOWS_SIZE(100, 100, 50.0f, 50.0f, 0);
    GSLINI(kDevWindow1 + 1, 0);
    EXPECT_EQ(host.regionCount(), 2);
    EXPECT_EQ(host.windowOf(MS_WINDOWS.IGRAPH_HANDLE2), 2);
    SELECT_GRAPH_WINDOW(1);
    SCALE2(2, 2);
    SELECT_GRAPH_WINDOW(2);
    SHIFT2(7, 0);
    SELECT_GRAPH_WINDOW(1);
    EXPECT_FLOAT_EQ(GSLDAT.RQMAT2(1, 1), 2.0f);
    EXPECT_FLOAT_EQ(GSLDAT.RQMAT2(4, 1), 0.0f);
    SELECT_GRAPH_WINDOW(2);
    EXPECT_FLOAT_EQ(GSLDAT.RQMAT2(4, 1), 7.0f);
    DESTROY_GRAPH_WINDOW2();
    EXPECT_EQ(host.regionCount(), 1);
    EXPECT_EQ(MS_WINDOWS.IWHICH_WINDOW, 1);
    EXPECT_EQ(GSLDAT.IQDEVC, kDevWindow1);
}

// A refused dialog leaves WINDOWS_PRINTER at 0 and no surface at all. RESTORE_WINDOWS_SIZE then
// brings back the window surface, and no page is printed.
TEST_F(Devices, CancelledPrinterDialogOpensNothing) {
    startWindow(300, 200);
    platform::HeadlessPrinter printer(800, 1100);
    printer.answerDialog(false);
    host.setPrinter(&printer);
    GSLINI(kDevPlatformPrinter, 9600);
    EXPECT_EQ(WINDOWS_PRINTER(), 0);
    EXPECT_EQ(graphicsTarget.surface, nullptr) << "nothing may pretend to draw on a closed printer";
    RESTORE_WINDOWS_SIZE();
    EXPECT_EQ(GSLDAT.IQDEVC, kDevWindow1);
    EXPECT_NE(graphicsTarget.surface, nullptr);
    EXPECT_EQ(printer.pagesPrinted(), 0);
}

// 1420 by 2840 pixels over 210 by 420 mm gives the same pixels per millimetre in both directions.
// JYPIX is the height less one, so world (0,0) lands on row 2839 of the page. GSLEND prints the
// page.
TEST_F(Devices, PrinterPageHasSquarePixelsAndPrintsOnEnd) {
    startWindow(300, 200);
    platform::HeadlessPrinter printer(1420, 2840);
    host.setPrinter(&printer);
    GSLINI(kDevPlatformPrinter, 9600);
    ASSERT_EQ(WINDOWS_PRINTER(), 1);
    EXPECT_EQ(GSLDAT.IQMAXX, 1420);
    EXPECT_FLOAT_EQ(GSLDAT.RQMAXX, 210.0f);
    EXPECT_FLOAT_EQ(GSLDAT.RQMAXY, 420.0f);
    EXPECT_EQ(COORD.JYPIX, 2839);
    int w = 0;
    GET_LINE_WIDTH_DEFAULT(w);
    EXPECT_EQ(w, 2); // nint(1420 / 710)
    MOVTO2(0, 0);
    LINTO2(10, 10);
    GSLEND(0);
    EXPECT_EQ(printer.pagesPrinted(), 1);
    const auto* page = dynamic_cast<const platform::RecordingSurface*>(printer.lastPage());
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->str().find("line 0 2839"), std::string::npos);
    EXPECT_EQ(GSLDAT.IQDEVC, kDevWindow1) << "ending the print returns to the window";
}

// SETGRAPH returns inew as 0. The 100 by 10 model is ten times wider than high, so x limits its
// size and y is centred on 105, half the 210 mm frame height.
TEST_F(Devices, SetgraphFitsAWideModelInNinetyPercentOfTheFrame) {
    startWindow(594, 420);
    int inew = 1;
    SETGRAPH(0, 297, 0, 210, 0, 100, 0, 10, 7, inew, 0, 0.9f, 0.9f, 1);
    EXPECT_EQ(inew, 0);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GIVE_PAPER(0, 0, x0, y0);
    GIVE_PAPER(100, 10, x1, y1);
    // Widened by (1 - 0.9)/2 of its width on each side: 297 / 1.1 mm wide.
    EXPECT_NEAR(x1 - x0, 297.0f / 1.1f, 1e-3);
    EXPECT_NEAR((y0 + y1) / 2, 105.0f, 1e-3);
    EXPECT_NEAR((y1 - y0) / (x1 - x0), 0.1f, 1e-5) << "equal millimetres in x and y";
    // Background, then the frame in colour 0 one pixel inside the device rectangle.
    const auto& l = log();
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(l[1], "polygon colour 7: 0,420 594,420 594,420 594,0 594,0 0,0 0,0 0,420");
    EXPECT_EQ(l[2], "line 0 419 0 0 colour 0");
    EXPECT_EQ(l[4], "line 0 0 593 0 colour 0");
}

// At a 0.9 fraction the 297 mm frame spans 110 model units in x, which leaves 5 units of margin on
// each side. In y the same millimetres cover far more than 10 units, so the lower edge lies below
// -5.
TEST_F(Devices, SetgraphClipsToTheFrameAndScreenExtentShowsTheMargins) {
    startWindow(594, 420);
    int inew = 0;
    SETGRAPH(0, 297, 0, 210, 0, 100, 0, 10, 15, inew, 0, 0.9f, 0.9f, 0);
    int iwin = 0;
    float a = 0, b = 0, c = 0, d = 0;
    GETWIN(iwin, a, b, c, d);
    EXPECT_EQ(iwin, 1);
    EXPECT_FLOAT_EQ(b, 297.0f);
    float rx1 = 0, ry1 = 0, rx2 = 0, ry2 = 0;
    SCREEN_EXTENT(rx1, ry1, rx2, ry2);
    EXPECT_NEAR(rx1, -5.0f, 1e-3);
    EXPECT_NEAR(rx2, 105.0f, 1e-3);
    EXPECT_LT(ry1, -5.0f);
}

// With idif 1 CENTR2 scales x and y separately, so the 10 by 1 range fills the whole 297 by 210 mm
// paper.
TEST_F(Devices, CentreWithIdifOneFillsBothDirections) {
    startWindow(594, 420);
    WINDOW(0); // the clip limits follow the paper set after GSLINI
    CANCEL();
    CENTR2(0, 10, 0, 1, 1);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GIVE_PAPER(0, 0, x0, y0);
    GIVE_PAPER(10, 1, x1, y1);
    EXPECT_NEAR(x0, 0.0f, 1e-3);
    EXPECT_NEAR(x1, 297.0f, 1e-3);
    EXPECT_NEAR(y0, 0.0f, 1e-3);
    EXPECT_NEAR(y1, 210.0f, 1e-3);
}

// On the plotters each vector becomes its own record on unit 6, and the two plotter codes write
// device point 0,0 at different addresses. The terminal's bytes go out as one record at GSLEND.
TEST_F(Devices, PlotterAndTerminalPointsReachTheirOutputUnit) {
    std::ostringstream out;
    bindOutputUnit(6, &out);
    GSLINI(74754, 0);
    VECTOR(0, 0, 0);
    VECTOR(120, 45, 1);
    GSLINI(74752, 0);
    VECTOR(0, 0, 0);
    GSLINI(1015, 0);
    VECTOR(1023, 783, 0);
    GSLEND(0);
    bindOutputUnit(6, nullptr);
    const char tek[] = {29, 56, 111, 63, 95, 0};
    EXPECT_EQ(out.str(), "PU;PA0,0;\nPD;PA120,45;\nPU;PA-11039,-7920;\n" + std::string(tek) + "\n");
}

} // namespace
} // namespace strakel::graphics
