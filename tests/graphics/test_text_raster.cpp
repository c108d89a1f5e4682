// Both character sets painted on the raster surface: every printable glyph leaves ink in
// its own cell and none outside it. The picture is kept as text_sample.png in the build
// directory for a look.
#include <gtest/gtest.h>

#include <string>

#include "graphics/colour.h"
#include "graphics/text.h"
#include "graphics_fixture.h"
#include "platform/raster_surface.h"

namespace strakel::graphics {
namespace {

constexpr int W = 1188, H = 840; // 4 pixels per paper millimetre
constexpr float kPxPerMm = 4.0f;
constexpr float XS = 5.0f, YS = 7.5f;             // character size in millimetres
constexpr float kPitchX = 10.0f, kPitchY = 12.5f; // cell size
constexpr float kLeft = 10.0f, kTop = 205.0f;

class TextRaster : public GraphicsWindowTest {
  protected:
    TextRaster() : GraphicsWindowTest(platform::SurfaceKind::Raster) {}
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        startWindow(W, H);
        CANCEL();
        WINDOW(0);
        COLOUR(0);
    }
    platform::RasterSurface* raster() {
        return dynamic_cast<platform::RasterSurface*>(graphicsTarget.surface);
    }
    // Baseline origin of the cell of character k (0..94) of a set; set 2 below set 1.
    static void cell(int k, int set, float& x, float& y) {
        const int row = k / 16 + (set == 2 ? 6 : 0);
        x = kLeft + static_cast<float>(k % 16) * kPitchX;
        y = kTop - static_cast<float>(row + 1) * kPitchY;
    }
    // Dark pixels in the paper rectangle [x1, x2] x [y1, y2].
    int ink(float x1, float y1, float x2, float y2) {
        int n = 0;
        const int px1 = static_cast<int>(x1 * kPxPerMm), px2 = static_cast<int>(x2 * kPxPerMm);
        const int py1 = H - 1 - static_cast<int>(y2 * kPxPerMm);
        const int py2 = H - 1 - static_cast<int>(y1 * kPxPerMm);
        for (int y = std::max(py1, 0); y <= std::min(py2, H - 1); ++y)
            for (int x = std::max(px1, 0); x <= std::min(px2, W - 1); ++x)
                n += raster()->colourAt(x, y) != 15;
        return n;
    }
};

TEST_F(TextRaster, EveryGlyphOfBothSetsInksItsOwnCell) {
    ASSERT_NE(raster(), nullptr);
    for (int set = 1; set <= 2; ++set)
        for (int k = 0; k < 95; ++k) {
            float x = 0, y = 0;
            cell(k, set, x, y);
            const std::string c(1, static_cast<char>(32 + k));
            PLOT_TEXT(set == 2 ? "{{" + c : c, x, y, XS, YS, 0.0f);
        }
    // A sample of what the program writes: a stress symbol with a subscript, a unit with a
    // superscript, a contour value and an angled label.
    PLOT_TEXT("{{s}}[[xx]] = -12.50 N/mm]]2", kLeft, 35.0f, XS, YS, 0.0f);
    PLOT_TEXT("{{t}}[[max]]  {{e}}  {{n}} = 0.3  {{Dq}} = 45{{@}}", kLeft, 15.0f, XS, YS, 0.0f);
    NUMBER_XY(240.0f, 80.0f, 273.15f, 10, 2, XS, YS, 1, 1);
    PLOT_TEXT_C("Angle 30", 240.0f, 140.0f, 4.0f, 6.0f, 30.0f);
    raster()->savePng("text_sample.png"); // into the program's own working folder

    for (int set = 1; set <= 2; ++set)
        for (int k = 0; k < 95; ++k) {
            float x = 0, y = 0;
            cell(k, set, x, y);
            // The cell reaches half an advance right and from the descenders up to the
            // tops of brackets.
            const int n = ink(x - 0.5f, y - 0.4f * YS, x + XS + 0.5f, y + 1.25f * YS);
            if (k == 0)
                EXPECT_EQ(n, 0) << "blank of set " << set;
            else
                EXPECT_GT(n, 2) << "character '" << static_cast<char>(32 + k) << "' of set " << set;
        }
    // Nothing spills between the columns of cells.
    for (int set = 1; set <= 2; ++set)
        for (int k = 0; k < 95; ++k) {
            float x = 0, y = 0;
            cell(k, set, x, y);
            EXPECT_EQ(ink(x + XS + 1.0f, y - 0.3f * YS, x + kPitchX - 1.0f, y + 1.25f * YS), 0)
                << "right of '" << static_cast<char>(32 + k) << "' of set " << set;
        }
}

} // namespace
} // namespace strakel::graphics
