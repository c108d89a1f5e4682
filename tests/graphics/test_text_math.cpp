// The character matrix, the matrix product and the degree trigonometry.
#include <gtest/gtest.h>

#include "graphics/text_math.h"

namespace strakel::graphics {
namespace {

// (x, y) of grid-normalised point (X, Y) placed by a character matrix.
void place(const Mat4& m, float X, float Y, float& x, float& y) {
    Table<float, 4> v, r;
    v(1) = X;
    v(2) = Y;
    v(3) = 0.0f;
    v(4) = 1.0f;
    PROD(MatView<const float>(m.data(), 4, 4), MatView<const float>(v.data(), 4, 1),
         MatView<float>(r.data(), 4, 1), 4, 4, 1);
    x = r(1);
    y = r(2);
}

TEST(TextMath, FlatCharacterMatrixScalesRotatesAndShifts) {
    struct Case {
        float tz, sx, sy, X, Y, x, y;
    };
    // x = XSH + XSC X cz - YSC Y sz, y = YSH + XSC X sz + YSC Y cz, shift (10, 20).
    const Case cases[] = {
        {0.0f, 2.0f, 3.0f, 1.0f, 1.0f, 12.0f, 23.0f},
        {90.0f, 2.0f, 3.0f, 1.0f, 1.0f, 7.0f, 22.0f},
        {180.0f, 2.0f, 3.0f, 1.0f, 0.0f, 8.0f, 20.0f},
        {30.0f, 1.0f, 1.0f, 1.0f, 0.0f, 10.0f + 0.8660254f, 20.5f},
    };
    for (const Case& c : cases) {
        Mat4 m;
        float sx = c.sx, sy = c.sy, sz = 1.0f;
        SET_1_TR_MAT(0.0f, 0.0f, c.tz, 10.0f, 20.0f, 0.0f, sx, sy, sz, m);
        float x = 0, y = 0;
        place(m, c.X, c.Y, x, y);
        EXPECT_NEAR(x, c.x, 1e-5f) << "angle " << c.tz;
        EXPECT_NEAR(y, c.y, 1e-5f) << "angle " << c.tz;
    }
}

TEST(TextMath, ZeroScalesAreReplacedInTheCallersVariables) {
    Mat4 m;
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    SET_1_TR_MAT(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, sx, sy, sz, m);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
    EXPECT_EQ(sz, -1.0f);
    // With ZSC = -1 the z column is (0, 0, 1): a point's z passes unchanged.
    EXPECT_FLOAT_EQ(m(3, 3), 1.0f);
    EXPECT_FLOAT_EQ(m(4, 4), 1.0f);
}

TEST(TextMath, RotationAboutXTurnsTheCharacterUpIntoZ) {
    Mat4 m;
    float sx = 1.0f, sy = 1.0f, sz = 1.0f;
    SET_1_TR_MAT(90.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, sx, sy, sz, m);
    // Column 2 is where the character's up direction goes: (0, cx, sx) = (0, 0, 1).
    EXPECT_NEAR(m(1, 2), 0.0f, 1e-6f);
    EXPECT_NEAR(m(2, 2), 0.0f, 1e-6f);
    EXPECT_NEAR(m(3, 2), 1.0f, 1e-6f);
}

TEST(TextMath, ProdMultipliesTheLeadingBlockOfDeclaredArrays) {
    // A is declared 3 x 3 but only its leading 2 x 2 block takes part.
    Table<float, 3, 3> A;
    Table<float, 3, 2> B;
    Table<float, 3, 2> C;
    C.fill(-1.0f);
    float a = 1.0f;
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i)
            A(i, j) = a++; // column-major 1..9
    B(1, 1) = 1.0f;
    B(2, 1) = 2.0f;
    B(1, 2) = 3.0f;
    B(2, 2) = 4.0f;
    B(3, 1) = B(3, 2) = 100.0f; // outside the block
    PROD(MatView<const float>(A.data(), 3, 3), MatView<const float>(B.data(), 3, 2),
         MatView<float>(C.data(), 3, 2), 2, 2, 2);
    // A block = [1 4; 2 5]
    EXPECT_FLOAT_EQ(C(1, 1), 1.0f * 1 + 4.0f * 2);
    EXPECT_FLOAT_EQ(C(2, 1), 2.0f * 1 + 5.0f * 2);
    EXPECT_FLOAT_EQ(C(1, 2), 1.0f * 3 + 4.0f * 4);
    EXPECT_FLOAT_EQ(C(2, 2), 2.0f * 3 + 5.0f * 4);
    EXPECT_FLOAT_EQ(C(3, 1), -1.0f); // row 3 untouched
}

TEST(TextMath, ProdCutsABlockLargerThanTheDeclaredArrays) {
    Table<float, 2, 2> A, B, C;
    A(1, 1) = A(2, 2) = 1.0f;
    B(1, 1) = 5.0f;
    B(2, 2) = 7.0f;
    PROD(MatView<const float>(A.data(), 2, 2), MatView<const float>(B.data(), 2, 2),
         MatView<float>(C.data(), 2, 2), 4, 4, 4);
    EXPECT_FLOAT_EQ(C(1, 1), 5.0f);
    EXPECT_FLOAT_EQ(C(2, 2), 7.0f);
}

TEST(TextMath, DegreeTrigonometry) {
    EXPECT_NEAR(SIND(30.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(COSD(60.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(TAND(45.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(SIND(-90.0f), -1.0f, 1e-6f);
    EXPECT_NEAR(ASIND(0.5f), 30.0f, 1e-4f);
    EXPECT_NEAR(ACOSD(0.5f), 60.0f, 1e-4f);
    EXPECT_NEAR(ATAND(1.0f), 45.0f, 1e-4f);
    // A cosine a rounding error above 1 still has its angle.
    EXPECT_NEAR(ACOSD(1.0000001f), 0.0f, 1e-4f);
    EXPECT_NEAR(ASIND(-1.0000001f), -90.0f, 1e-4f);
}

} // namespace
} // namespace strakel::graphics
