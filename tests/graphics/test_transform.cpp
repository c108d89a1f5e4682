// The 4x4 transformation routines and the operations on the current transformation.
#include <gtest/gtest.h>

#include "graphics/gsl.h"

namespace strakel::graphics {
namespace {

// The graphics records are reset both before and after each test, so a transformation left by one
// test never reaches the next.
class Transform : public ::testing::Test {
  protected:
    void SetUp() override { resetGraphicsRecords(); }
    void TearDown() override { resetGraphicsRecords(); }
    // Maps a world point through the current transformation (RQMAT2) to paper coordinates, so the
    // tests can check the matrix through its effect on one point.
    static void paperOf(float x, float y, float& px, float& py) { GIVE_PAPER(x, y, px, py); }
};

// The order of calls matters: each new operation is applied after the ones already in the current
// transformation, so swapping SHIFT2 and SCALE2 changes the result.
TEST_F(Transform, NewestOperationActsLastOnWorldPoints) {
    float px = 0, py = 0;
    CANCEL();
    SHIFT2(10, 0);
    SCALE2(2, 2);
    paperOf(1, 0, px, py);
    EXPECT_FLOAT_EQ(px, 22.0f); // (1 + 10) * 2
    CANCEL();
    SCALE2(2, 2);
    SHIFT2(10, 0);
    paperOf(1, 0, px, py);
    EXPECT_FLOAT_EQ(px, 12.0f); // 1 * 2 + 10
    EXPECT_FLOAT_EQ(py, 0.0f);
}

TEST_F(Transform, ProductIsConcatTimesOperat) {
    Mat4 a = identityMat4(), b = identityMat4(), r;
    a(1, 2) = 2.0f; // CONCAT
    b(2, 1) = 3.0f; // OPERAT
    // The third argument is the left factor, r = a·b: r(1,1) = a(1,1)b(1,1) + a(1,2)b(2,1) = 1 +
    // 2·3 = 7, and r(2,1) = a(2,2)b(2,1) = 3.
    TMQPRD(r, b, a);
    EXPECT_FLOAT_EQ(r(1, 1), 1.0f + 2.0f * 3.0f);
    EXPECT_FLOAT_EQ(r(2, 1), 3.0f);
    EXPECT_FLOAT_EQ(r(1, 2), 2.0f);
    // The output may be the same matrix as an input and still gives 7.
    TMQPRD(a, b, a); // in place
    EXPECT_FLOAT_EQ(a(1, 1), 7.0f);
}

TEST_F(Transform, RotationsAboutAPointAndZoom) {
    float px = 0, py = 0;
    CANCEL();
    // A 90-degree turn about (5,5) moves the offset (1,0) of the point (6,5) to (0,1), which gives
    // (5,6).
    ROTAT2(90, 5, 5);
    paperOf(6, 5, px, py);
    EXPECT_NEAR(px, 5.0f, 1e-5);
    EXPECT_NEAR(py, 6.0f, 1e-5);
    CANCEL();
    // Scales by 2 in x and 3 in y about (1,1): the offset (1,1) of (2,2) becomes (2,3), so the
    // point lands on (3,4).
    ZOOMS2(2, 3, 1, 1);
    paperOf(2, 2, px, py);
    EXPECT_FLOAT_EQ(px, 3.0f);
    EXPECT_FLOAT_EQ(py, 4.0f);
    // About the z axis anticlockwise; about x turns y into z.
    Mat4 m = identityMat4();
    // The angle is in radians (about pi/2), and axis 1 is x, so the unit y vector turns into the
    // unit z vector.
    TMQROT(m, 1.5707964f, 1);
    float x = 0, y = 0, z = 0;
    TMQNEW(m, 0, 1, 0, x, y, z);
    EXPECT_NEAR(y, 0.0f, 1e-6);
    EXPECT_NEAR(z, 1.0f, 1e-6);
}

TEST_F(Transform, ShearNearNinetyDegreesUsesTheLargeTangent) {
    CANCEL();
    // The tangent of 90 degrees is unbounded, so the shear term is stored as 99999. Direction 1
    // writes element (1,2); direction 2 writes element (2,1), which is tan 45 = 1.
    SHEAR2(1, 90.0f);
    EXPECT_FLOAT_EQ(GSLDAT.RQMAT2(1, 2), 99999.0f);
    CANCEL();
    SHEAR2(2, 45.0f);
    EXPECT_NEAR(GSLDAT.RQMAT2(2, 1), 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(GSLDAT.RQMAT2(1, 2), 0.0f);
}

TEST_F(Transform, WorldOfPaperInvertsTheTwoDimensionalPart) {
    CANCEL();
    SHIFT2(-3, 4);
    ROTAT2(30, 0, 0);
    SCALE2(2.5f, 0.5f);
    float px = 0, py = 0, wx = 0, wy = 0;
    paperOf(7, -2, px, py);
    TMQWRL(GSLDAT.RQMAT2, px, py, wx, wy);
    EXPECT_NEAR(wx, 7.0f, 1e-4);
    EXPECT_NEAR(wy, -2.0f, 1e-4);
    // A singular transformation leaves the outputs alone.
    SCALE2(0, 1);
    wx = 42;
    wy = 43;
    TMQWRL(GSLDAT.RQMAT2, px, py, wx, wy);
    EXPECT_EQ(wx, 42);
    EXPECT_EQ(wy, 43);
}

TEST_F(Transform, PaperModeTwiceThenUserModeLeavesTheIdentity) {
    CANCEL();
    SCALE2(3, 3);
    PAPER_MODE();
    USER_MODE();
    EXPECT_FLOAT_EQ(GSLDAT.RQMAT2(1, 1), 3.0f) << "one paper mode restores the user's matrix";
    // A second PAPER_MODE in a row means the following USER_MODE no longer gets back the user's
    // scale of 3.
    PAPER_MODE();
    PAPER_MODE();
    USER_MODE();
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(GSLDAT.RQMAT2(i, j), i == j ? 1.0f : 0.0f) << i << "," << j;
}

TEST_F(Transform, PointRotationAboutTheAxisTurnsAnticlockwise) {
    Point4 p;
    p(1) = 2;
    p(2) = 1;
    p(4) = 1;
    // Turns the point (2,1) by 90 degrees about the z axis through (0,0) and gives (-1,2). The
    // homogeneous fourth component stays 1.
    ROTZ(p, 90, 0, 0);
    EXPECT_NEAR(p(1), -1.0f, 1e-5);
    EXPECT_NEAR(p(2), 2.0f, 1e-5);
    EXPECT_NEAR(p(4), 1.0f, 1e-6);
}

} // namespace
} // namespace strakel::graphics

namespace strakel::graphics {
namespace {

// The clip rectangle is 200 by 100, with its centre at (100,50). CENTR2 fits the world rectangle
// onto it.
TEST_F(Transform, EmptyRectanglesNeitherDivideByZeroNorBreakThePaper) {
    GSLDAT.RQLCLX = 0;
    GSLDAT.RQMCLX = 200;
    GSLDAT.RQLCLY = 0;
    GSLDAT.RQMCLY = 100;
    CANCEL();
    // The world rectangle has x from 0 to 10 and zero height, so its x scale 200/10 = 20 is used
    // for y too. The world centre (5,5) goes to (100,50), and x = 10 goes to 100 + 5·20 = 200.
    CENTR2(0, 10, 5, 5, 0); // a horizontal line of a model: the x scale serves both
    float px = 0, py = 0;
    GIVE_PAPER(10, 5, px, py);
    EXPECT_FLOAT_EQ(px, 200.0f);
    EXPECT_FLOAT_EQ(py, 50.0f);
    CANCEL();
    CENTR2(3, 3, 4, 4, 0); // a single point lands on the centre at scale 1
    GIVE_PAPER(3, 4, px, py);
    EXPECT_FLOAT_EQ(px, 100.0f);
    EXPECT_FLOAT_EQ(GSLDAT.RQMAT2(1, 1), 1.0f);
    // A paper ending at 0 has no device scale and is refused.
    SETPAP(0, 297, 0, 210);
    SETPAP(0, 0, 0, 210);
    float a = 0, b = 0, c = 0, d = 0;
    GETPAP(a, b, c, d);
    EXPECT_FLOAT_EQ(b, 297.0f);
}

} // namespace
} // namespace strakel::graphics
