// Vector text drawn through the graphics library onto a recording surface: placement,
// rotation, escape pairs, sub- and superscripts, slant and numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/text.h"
#include "graphics_fixture.h"

namespace strakel::graphics {
namespace {

// A window of 1188 x 840 pixels: 4 pixels per paper millimetre in x and y, and with the
// identity transformation world units are millimetres.
constexpr int W = 1188, H = 840;
constexpr float kPxPerMm = 4.0f;

struct Seg {
    int x1, y1, x2, y2;
};

// Pixel of a world point; the window's y grows downwards.
struct Px {
    float x, y;
};
Px px(float x, float y) {
    return Px{x * kPxPerMm, static_cast<float>(H - 1) - y * kPxPerMm};
}

class TextDraw : public GraphicsWindowTest {
  protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        TEXT = TextRecord{};
        startWindow(W, H);
        CANCEL();
    }
    // The lines drawn since the last call.
    std::vector<Seg> lines() {
        std::vector<Seg> out;
        for (const std::string& s : log()) {
            Seg g{};
            if (std::sscanf(s.c_str(), "line %d %d %d %d", &g.x1, &g.y1, &g.x2, &g.y2) == 4)
                out.push_back(g);
        }
        recording()->clearLog();
        return out;
    }
    struct Box {
        int xmin = 1 << 30, xmax = -(1 << 30), ymin = 1 << 30, ymax = -(1 << 30);
    };
    static Box box(const std::vector<Seg>& segs) {
        Box b;
        for (const Seg& s : segs)
            for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                b.xmin = std::min(b.xmin, x);
                b.xmax = std::max(b.xmax, x);
                b.ymin = std::min(b.ymin, y);
                b.ymax = std::max(b.ymax, y);
            }
        return b;
    }
    static void expectAt(int got, float want, const char* what) {
        EXPECT_LE(std::fabs(static_cast<float>(got) - want), 1.0f) << what;
    }
};

TEST_F(TextDraw, PlotTextCOfTwelveStartsTwoAndAHalfUnitsLeft) {
    // W = 1.5 * 2 + 2 = 5: the string starts 2.5 left of X, and its ink, from the foot of
    // the 1 at grid x 30 to the right end of the 2, spans X - 2.5 + 0.625 .. X + 2.5.
    PLOT_TEXT_C("12", 100.1f, 100.2f, 2.0f, 3.0f, 0.0f);
    EXPECT_FLOAT_EQ(TEXT.XSTART, 100.1f - 2.5f);
    EXPECT_FLOAT_EQ(TEXT.YSTART, 100.2f);
    const Box b = box(lines());
    expectAt(b.xmin, px(100.1f - 2.5f + 0.625f, 0).x, "left end of the ink");
    expectAt(b.xmax, px(100.1f + 2.5f, 0).x, "right end of the ink");
    expectAt(b.ymax, px(0, 100.2f).y, "baseline");
    expectAt(b.ymin, px(0, 103.2f).y, "top of the digits");
}

TEST_F(TextDraw, PlacementsMoveTheStartAlongAndAcrossTheTextDirection) {
    struct Case {
        void (*place)(std::string_view, float, float, float, float, float);
        const char* name;
        float along, across; // start relative to (X, Y) in text directions, W = 8, h = 3
    };
    // "A{{b}}C" has three visible characters: W = 2 * 1.5 * 2 + 2 = 8.
    const Case cases[] = {
        {PLOT_TEXT, "PLOT_TEXT", 0.0f, 0.0f},
        {PLOT_TEXT_C, "PLOT_TEXT_C", -4.0f, 0.0f},
        {PLOT_TEXT_CC, "PLOT_TEXT_CC", -4.0f, -1.5f},
        {PLOT_TEXT_R, "PLOT_TEXT_R", -8.0f, 0.0f},
    };
    const float c = std::cos(30.0f * 3.14159265f / 180.0f), s = 0.5f;
    for (const Case& k : cases) {
        k.place("A{{b}}C  ", 50.0f, 60.0f, 2.0f, 3.0f, 30.0f);
        EXPECT_NEAR(TEXT.XSTART, 50.0f + k.along * c - k.across * s, 1e-4f) << k.name;
        EXPECT_NEAR(TEXT.YSTART, 60.0f + k.along * s + k.across * c, 1e-4f) << k.name;
        EXPECT_FALSE(lines().empty()) << k.name;
    }
}

TEST_F(TextDraw, TextAtAnAngleIsRotatedAboutItsStart) {
    // At 90 degrees grid point (gx, gy) goes to (X - YS (gy - 32)/64, Y + XS gx/96).
    PLOT_TEXT("A", 100.0f, 50.0f, 4.0f, 6.0f, 90.0f);
    const std::vector<Seg> segs = lines();
    ASSERT_EQ(segs.size(), 3u);
    const Px foot = px(100.0f, 50.0f), apex = px(94.0f, 52.0f), right = px(100.0f, 54.0f);
    const Px bar1 = px(100.0f - 6.0f * 26.0f / 64.0f, 50.0f + 4.0f * 18.0f / 96.0f);
    const Px bar2 = px(100.0f - 6.0f * 26.0f / 64.0f, 50.0f + 4.0f * 78.0f / 96.0f);
    const Px want[3][2] = {{foot, apex}, {apex, right}, {bar1, bar2}};
    for (int i = 0; i < 3; ++i) {
        expectAt(segs[i].x1, want[i][0].x, "x1");
        expectAt(segs[i].y1, want[i][0].y, "y1");
        expectAt(segs[i].x2, want[i][1].x, "x2");
        expectAt(segs[i].y2, want[i][1].y, "y2");
    }
}

TEST_F(TextDraw, RotatedAdvanceFollowsTheTextAndIsRestored) {
    PLOT_TEXT("-A", 100.0f, 50.0f, 4.0f, 6.0f, 30.0f);
    const std::vector<Seg> segs = lines();
    ASSERT_GE(segs.size(), 2u);
    // The A's foot is its first point: the origin of character 2, 6 along the text.
    const Px foot = px(100.0f + 6.0f * std::cos(0.5235988f), 50.0f + 6.0f * 0.5f);
    expectAt(segs[1].x1, foot.x, "x of the second character");
    expectAt(segs[1].y1, foot.y, "y of the second character");
    EXPECT_FLOAT_EQ(TEXT.XINC, 6.0f);
    EXPECT_FLOAT_EQ(TEXT.YINC, 0.0f);
}

TEST_F(TextDraw, BlanksDrawNothingButAdvance) {
    PLOT_TEXT("", 10.0f, 10.0f, 2.0f, 3.0f, 0.0f);
    PLOT_TEXT("      ", 10.0f, 10.0f, 2.0f, 3.0f, 0.0f);
    PLOT_TEXT_C("{{}}", 10.0f, 10.0f, 2.0f, 3.0f, 0.0f);
    EXPECT_TRUE(lines().empty());

    PLOT_TEXT("   A", 10.0f, 10.0f, 2.0f, 3.0f, 0.0f);
    const std::vector<Seg> shifted = lines();
    PLOT_TEXT("A", 19.0f, 10.0f, 2.0f, 3.0f, 0.0f); // three advances of 3
    const std::vector<Seg> plain = lines();
    ASSERT_EQ(shifted.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(shifted[i].x1, plain[i].x1);
        EXPECT_EQ(shifted[i].y2, plain[i].y2);
    }
}

TEST_F(TextDraw, CodesAreTakenModulo128AndControlCodesDrawAsBlanks) {
    PLOT_TEXT("A", 20.0f, 20.0f, 2.0f, 3.0f, 0.0f);
    const std::vector<Seg> a = lines();
    PLOT_TEXT(std::string(1, static_cast<char>(128 + 65)), 20.0f, 20.0f, 2.0f, 3.0f, 0.0f);
    const std::vector<Seg> high = lines();
    ASSERT_EQ(high.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(high[i].x2, a[i].x2);
    PLOT_TEXT(std::string("\t\x01\x1f\x7f") + "x", 20.0f, 20.0f, 2.0f, 3.0f, 0.0f);
    const Box b = box(lines());
    expectAt(b.xmin, px(20.0f + 4 * 3.0f, 0).x, "only the x draws, four advances on");
}

TEST_F(TextDraw, EscapePairsSwitchSetsAndAreNotDrawn) {
    PLOT_TEXT("s", 30.0f, 30.0f, 2.0f, 3.0f, 0.0f);
    const std::vector<Seg> latin = lines();
    PLOT_TEXT("{{s}}s", 27.0f, 30.0f, 2.0f, 3.0f, 0.0f);
    const std::vector<Seg> both = lines();
    // The sigma at 27 differs from an s; the s after "}}" is set 1 again, one advance on.
    ASSERT_GT(both.size(), latin.size());
    const std::vector<Seg> tail(both.end() - static_cast<long>(latin.size()), both.end());
    for (std::size_t i = 0; i < latin.size(); ++i) {
        EXPECT_EQ(tail[i].x1, latin[i].x1);
        EXPECT_EQ(tail[i].y1, latin[i].y1);
    }
    const std::vector<Seg> sigma(both.begin(), both.end() - static_cast<long>(latin.size()));
    const Box bs = box(sigma), bl = box(latin);
    EXPECT_LT(bs.xmax, bl.xmin) << "sigma drawn one advance before the s";
}

TEST_F(TextDraw, SubscriptIsTwoThirdsHighAndHalfACharacterLower) {
    PLOT_TEXT("[[1]]1", 40.0f, 40.0f, 3.0f, 6.0f, 0.0f);
    const std::vector<Seg> segs = lines();
    ASSERT_EQ(segs.size(), 6u); // the 1 is three lines
    const std::vector<Seg> sub(segs.begin(), segs.begin() + 3),
        normal(segs.begin() + 3, segs.end());
    const Box bs = box(sub), bn = box(normal);
    expectAt(bs.ymax, px(0, 40.0f - 3.0f).y, "subscript baseline half a height lower");
    expectAt(bs.ymin, px(0, 40.0f - 3.0f + 4.0f).y, "subscript two thirds high");
    expectAt(bn.ymax, px(0, 40.0f).y, "back on the baseline");
    expectAt(bn.ymin, px(0, 46.0f).y, "full height");
    // The width is not shrunk: foot of the 1 from grid x 30 to 66 in both.
    EXPECT_EQ(bs.xmax - bs.xmin, bn.xmax - bn.xmin);
}

TEST_F(TextDraw, SuperscriptRaisesByHalfACharacter) {
    PLOT_TEXT("]]-", 40.0f, 40.0f, 3.0f, 6.0f, 0.0f);
    const std::vector<Seg> segs = lines();
    ASSERT_EQ(segs.size(), 1u);
    // The minus at grid y 64: ((48 + 32) / 64) / 1.5 of the height above the baseline.
    expectAt(segs[0].y1, px(0, 40.0f + 6.0f * (80.0f / 64.0f) / 1.5f).y, "raised minus");
}

TEST_F(TextDraw, SlantAppliesOnlyToTextWrittenAfterIt) {
    SET_SLANT(0.5f, 0.0f);
    PLOT_TEXT("E", 60.0f, 60.0f, 4.0f, 6.0f, 0.0f); // placement resets the slant
    std::vector<Seg> segs = lines();
    ASSERT_FALSE(segs.empty());
    expectAt(segs[0].x1, px(64.0f, 0).x, "upright E, top right corner");

    SET_SLANT(0.5f, 0.0f);
    WRITE_STR_V(); // the same string, now slanted: x gains half the height above the baseline
    segs = lines();
    ASSERT_FALSE(segs.empty());
    expectAt(segs[0].x1, px(64.0f + 0.5f * 4.0f, 0).x, "slanted E, top right corner");
    // x slant moves the baseline points not at all: the bottom bar stays where it was.
    expectAt(segs[2].y1, px(0, 60.0f).y, "bottom bar on the baseline");
}

TEST_F(TextDraw, SizeGrowsAfterEachCharacter) {
    PLOT_TEXT("-", 0.0f, 0.0f, 1.0f, 1.0f, 0.0f); // prepares the record
    lines();
    TEXT.LINE = "--";
    TEXT.XSTART = 10.0f;
    TEXT.YSTART = 10.0f;
    TEXT.XSIZE = 2.0f;
    TEXT.DXSIZE = 2.0f;
    TEXT.XINC = 5.0f;
    WRITE_STR_V();
    const std::vector<Seg> segs = lines();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0].x2 - segs[0].x1, 8);  // 2 mm
    EXPECT_EQ(segs[1].x2 - segs[1].x1, 16); // 4 mm
    EXPECT_FLOAT_EQ(TEXT.XSIZE, 6.0f);
}

TEST_F(TextDraw, TextInThreeDimensionsFlippedAboutXHangsBelowTheBaseline) {
    DPLOT_TEXT3D("A", 80.0f, 80.0f, 5.0f, 4.0f, 6.0f, 180.0f, 0.0f, 0.0f);
    const Box b = box(lines());
    expectAt(b.ymax, px(0, 74.0f).y, "apex one height below");
    expectAt(b.ymin, px(0, 80.0f).y, "feet on the baseline");
    expectAt(b.xmax, px(84.0f, 0).x, "still written left to right");
}

TEST_F(TextDraw, NumberXYDrawsTheFieldWithoutBlanks) {
    NUMBER_XY(100.0f, 100.0f, -7.0f, 5, -1, 2.0f, 3.0f, 0, 0);
    EXPECT_EQ(TEXT.LINE.trimmed(), "-7");
    EXPECT_FLOAT_EQ(TEXT.XSTART, 100.0f);
    EXPECT_EQ(lines().size(), 1u + 2u); // the minus and the 7's two strokes

    NUMBER_XY(100.0f, 100.0f, -7.0f, 10, 3, 2.0f, 3.0f, 0, 0);
    EXPECT_EQ(TEXT.LINE.trimmed(), "-7.000");
    EXPECT_FALSE(lines().empty());
}

TEST_F(TextDraw, NumberXYPlacements) {
    struct Case {
        int cent, right;
        float xstart, ystart;
    };
    // "-7" at (100, 100), width 2, height 3: W = 5.
    const Case cases[] = {
        {0, 0, 100.0f, 100.0f},
        {1, 0, 97.5f, 100.0f},
        {1, 1, 97.5f, 98.5f},
        {0, 1, 100.0f - 2 * 2.0f * 1.5f, 100.0f},
    };
    for (const Case& c : cases) {
        NUMBER_XY(100.0f, 100.0f, -7.0f, 5, -1, 2.0f, 3.0f, c.cent, c.right);
        EXPECT_FLOAT_EQ(TEXT.XSTART, c.xstart) << c.cent << c.right;
        EXPECT_FLOAT_EQ(TEXT.YSTART, c.ystart) << c.cent << c.right;
    }
    NUMBER_XY_ANG(100.0f, 100.0f, -7.0f, 5, -1, 2.0f, 3.0f, 0, 1, 90.0f);
    EXPECT_NEAR(TEXT.XSTART, 100.0f, 1e-4f);
    EXPECT_NEAR(TEXT.YSTART, 94.0f, 1e-4f);
    EXPECT_FLOAT_EQ(TEXT.ZROT, 90.0f);
}

TEST_F(TextDraw, TextIsClippedLikeAnyLine) {
    // A string running out of a clip window ending at x = 100: its strokes stop there.
    WINDO2(0.0f, 100.0f, 0.0f, 100.0f);
    WINDOW(1);
    PLOT_TEXT("EEEEEEEEEE", 80.0f, 50.0f, 4.0f, 6.0f, 0.0f);
    const std::vector<Seg> segs = lines();
    ASSERT_FALSE(segs.empty());
    expectAt(box(segs).xmax, px(100.0f, 0).x, "cut at the window edge");
}

TEST_F(TextDraw, PaperModeMeasuresTextInMillimetres) {
    SCALE2(10.0f, 10.0f);
    PAPER_MODE();
    PLOT_TEXT("-", 10.0f, 10.0f, 4.0f, 6.0f, 0.0f);
    USER_MODE();
    const std::vector<Seg> segs = lines();
    ASSERT_EQ(segs.size(), 1u);
    expectAt(segs[0].x1, px(10.0f, 0).x, "start in millimetres");
    expectAt(segs[0].x2, px(14.0f, 0).x, "width in millimetres");
}

} // namespace
} // namespace strakel::graphics
