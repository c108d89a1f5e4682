// Cohen-Sutherland clipping against the rectangle 0..10 x 0..10.
#include <gtest/gtest.h>

#include "graphics/clip.h"

namespace strakel::graphics {
namespace {

// Every test clips against this rectangle.
constexpr float L = 0.0f, R = 10.0f, B = 0.0f, T = 10.0f;
// A value no clipped end can take, so it shows whether an output was written at all.
constexpr float kUnset = -999.0f;

// By these results, left is 1, right 2, below 4 and above 8, and corners combine them: (−1, −1)
// gives 1 + 4 = 5, and (11, 11) gives 2 + 8 = 10. A point on the boundary, such as (0, 10), counts
// as inside with code 0.
TEST(Outcode, CombinesSideBitsAndCountsEdgesInside) {
    EXPECT_EQ(CODGSL(5, 5, L, R, B, T), 0);
    EXPECT_EQ(CODGSL(0, 10, L, R, B, T), 0);
    EXPECT_EQ(CODGSL(-1, 5, L, R, B, T), 1);
    EXPECT_EQ(CODGSL(11, 5, L, R, B, T), 2);
    EXPECT_EQ(CODGSL(-1, -1, L, R, B, T), 5);
    EXPECT_EQ(CODGSL(11, 11, L, R, B, T), 10);
}

struct ClipCase {
    const char* name;
    float x1, y1, x2, y2;
    // The expected return of both clippers: 1 when part of the segment is visible, 0 otherwise.
    int visible;
    float ex1, ey1, ex2, ey2; // expected visible part
    // Whether CLPGSL1 is expected to report that it moved the first end and the second end.
    int startClipped, endClipped;
};

class ClipCases : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipCases, BothClippersAgreeAndCLPGSL1ReportsMovedEnds) {
    const ClipCase& c = GetParam();
    float a = kUnset, b = kUnset, d = kUnset, e = kUnset;
    EXPECT_EQ(CLPGSL(c.x1, c.y1, c.x2, c.y2, a, b, d, e, L, R, B, T), c.visible);
    if (c.visible) {
        EXPECT_NEAR(a, c.ex1, 1e-5);
        EXPECT_NEAR(b, c.ey1, 1e-5);
        EXPECT_NEAR(d, c.ex2, 1e-5);
        EXPECT_NEAR(e, c.ey2, 1e-5);
    }
    float a1 = kUnset, b1 = kUnset, d1 = kUnset, e1 = kUnset;
    int s = -1, t = -1;
    EXPECT_EQ(CLPGSL1(c.x1, c.y1, c.x2, c.y2, a1, b1, d1, e1, s, t, L, R, B, T), c.visible);
    if (c.visible) {
        // Only the first x and the last y are compared between the two clippers.
        EXPECT_EQ(a1, a);
        EXPECT_EQ(e1, e);
    }
    // The moved-end flags are checked even for a rejected segment.
    EXPECT_EQ(s, c.startClipped);
    EXPECT_EQ(t, c.endClipped);
}

INSTANTIATE_TEST_SUITE_P(
    CohenSutherland, ClipCases,
    ::testing::Values(ClipCase{"inside", 2, 3, 7, 8, 1, 2, 3, 7, 8, 0, 0},
                      ClipCase{"on_left_edge", 0, 2, 0, 8, 1, 0, 2, 0, 8, 0, 0},
                      ClipCase{"diagonal_left_then_right", -1, -1, 11, 11, 1, 0, 0, 10, 10, 1, 1},
                      ClipCase{"entering_from_left", -5, 5, 5, 5, 1, 0, 5, 5, 5, 1, 0},
                      ClipCase{"leaving_at_top", 5, 5, 5, 20, 1, 5, 5, 5, 10, 0, 1},
                      // Right-and-below takes the right edge first, then the bottom.
                      ClipCase{"right_below_corner", 5, 5, 15, -5, 1, 5, 5, 10, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Clip, BothAboveIsRejectedWithoutTouchingTheOutputs) {
    float a = kUnset, b = kUnset, d = kUnset, e = kUnset;
    int s = -1, t = -1;
    // Both ends carry the above bit, so they are rejected before any intersection.
    EXPECT_EQ(CLPGSL(2, 12, 8, 15, a, b, d, e, L, R, B, T), 0);
    EXPECT_EQ(CLPGSL1(2, 12, 8, 15, a, b, d, e, s, t, L, R, B, T), 0);
    EXPECT_EQ(a, kUnset);
    EXPECT_EQ(e, kUnset);
    // CLPGSL1 still sets both flags to 0 on this rejection.
    EXPECT_EQ(s, 0);
    EXPECT_EQ(t, 0);
}

TEST(Clip, SegmentPassingOutsideACornerIsRejectedAfterAnIntersection) {
    // Left of the rectangle to above it, crossing x = 0 at y = 11.67: the codes 1 and 8
    // share no bit, so only the step onto the left edge shows it misses the corner.
    float a = kUnset, b = kUnset, d = kUnset, e = kUnset;
    int s = -1, t = -1;
    EXPECT_EQ(CLPGSL1(-2, 9, 1, 13, a, b, d, e, s, t, L, R, B, T), 0);
    EXPECT_EQ(s, 1) << "the first point was moved onto the left edge before the rejection";
    // From x = −2 to x = 0 at slope 4/3, the y value becomes 9 + 8/3 ≈ 11.67. The output keeps
    // this moved point even though the segment is rejected.
    EXPECT_NEAR(b, 9.0f + 2.0f * 4.0f / 3.0f, 1e-5);
    // Right of the rectangle to below it, missing the lower right corner.
    EXPECT_EQ(CLPGSL(12, 1, 9, -3, a, b, d, e, L, R, B, T), 0);
}

TEST(Clip, DegenerateAndHugeSegmentsEndWithoutHanging) {
    float a = 0, b = 0, d = 0, e = 0;
    // A zero-length segment inside the rectangle is visible.
    EXPECT_EQ(CLPGSL(5, 5, 5, 5, a, b, d, e, L, R, B, T), 1);
    // A diagonal of ±1e30 is cut to the corners (0, 0) and (10, 10) within 1e-3.
    EXPECT_EQ(CLPGSL(-1e30f, -1e30f, 1e30f, 1e30f, a, b, d, e, L, R, B, T), 1);
    EXPECT_NEAR(a, 0.0f, 1e-3);
    EXPECT_NEAR(e, 10.0f, 1e-3);
    // This nearly horizontal segment crosses the rectangle at y ≈ 5.
    EXPECT_EQ(CLPGSL(-1e30f, 5, 1e30f, 5.0001f, a, b, d, e, L, R, B, T), 1);
    EXPECT_NEAR(b, 5.0f, 1e-3);
}

} // namespace
} // namespace strakel::graphics
