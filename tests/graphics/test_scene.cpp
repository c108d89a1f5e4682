// A small scene pinned by its golden primitive log, and the same scene on a raster surface.
// STRAKEL_ACCEPT_GOLDEN=1 rewrites the golden log from the current output.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "graphics/text.h"
#include "graphics_fixture.h"
#include "platform/raster_surface.h"
#include "support/test_support.h"

namespace strakel::graphics {
namespace {

const std::string kGolden = std::string(STRAKEL_TEST_DATA) + "/graphics/scene.log";

// Frame, a filled polygon, lines clipped by the frame, markers and text at an angle.
void drawScene() {
    int inew = 0;
    SETGRAPH(0, 297, 0, 210, 0, 10, 0, 10, 15, inew, 0, 0.9f, 0.9f, 1);
    NEW_POLY();
    CREATE_POLY(1, 1);
    CREATE_POLY(6, 1);
    CREATE_POLY(8, 5);
    CREATE_POLY(3, 8);
    CREATE_POLY(1, 1);
    FILL_POLY(11);
    COLOUR(4);
    MOVTO2(-5, 5);
    LINTO2(15, 7);
    MOVTO2(5, 5);
    LINTO2(5, 20);
    COLOUR(2);
    SQUARE(2, 2);
    PLUS(8, 2);
    DIAMOND(8, 8);
    POINT(2, 8);
    COLOUR(1);
    PLOT_TEXT("STRAKEL 12", 2.0f, 2.8f, 0.5f, 0.8f, 30.0f);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Scene : public GraphicsWindowTest {};

TEST_F(Scene, PrimitiveLogMatchesTheGoldenLog) {
    startWindow(400, 300);
    drawScene();
    const std::string got = recording()->str();
    if (testsupport::acceptGolden()) {
        std::ofstream(kGolden) << got;
        GTEST_SKIP() << "golden log rewritten";
    }
    const std::string want = readFile(kGolden);
    ASSERT_FALSE(want.empty()) << "missing " << kGolden;
    if (got != want) {
        const std::string out = testsupport::binaryDir() + "/scene.log.out";
        std::ofstream(out) << got;
        FAIL() << "the scene differs from " << kGolden << "; this run's log is in " << out;
    }
}

class RasterScene : public GraphicsWindowTest {
  protected:
    RasterScene() : GraphicsWindowTest(platform::SurfaceKind::Raster) {}
};

TEST_F(RasterScene, PaintsFrameFillLinesAndTextIntoTheImage) {
    startWindow(400, 300);
    drawScene();
    auto* raster = dynamic_cast<platform::RasterSurface*>(graphicsTarget.surface);
    ASSERT_NE(raster, nullptr);
    EXPECT_TRUE(raster->savePng("graphics_scene.png")); // into the program's own working folder
    // The frame runs along the region's edges (device 0..400 x 0..300 on 400 x 300 pixels).
    EXPECT_EQ(raster->colourAt(0, 150), 0);
    EXPECT_EQ(raster->colourAt(399, 150), 0);
    EXPECT_EQ(raster->colourAt(100, 0), 0);
    EXPECT_EQ(raster->colourAt(1, 150), 15);
    int px = 0, py = 0;
    POSGSL(4, 4, px, py); // inside the polygon, away from every line
    EXPECT_EQ(raster->colourAt(px, 299 - py), 11);
    POSGSL(0, 5.5f, px, py); // on the clipped red line
    int red = 0;
    for (int dy = -1; dy <= 1; ++dy)
        red += raster->colourAt(px, 299 - py + dy) == 4;
    EXPECT_EQ(red, 1);
    int text = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            text += raster->colourAt(x, y) == 1;
    EXPECT_GT(text, 50) << "the text strokes";
}

} // namespace
} // namespace strakel::graphics
