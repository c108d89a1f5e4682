/*
 * Supplies the matrix product for views of declared size, the character matrix and trigonometry in
 * degrees. PROD cuts each requested dimension to the declared sizes and writes only that block of
 * C. SET_1_TR_MAT keeps the sines and cosines of the last angles in a function-static record that
 * every call shares, and recomputes them only when an angle's bits change. The degree functions
 * convert with kDegreesToRadians; ASIND and ACOSD clamp their argument first.
 */
#include "graphics/text_math.h"

#include <bit>
#include <cstdint>

#include <algorithm>
#include <cmath>

namespace strakel::graphics {

void PROD(MatView<const float> A, MatView<const float> B, MatView<float> C, int M1, int N1,
          int P1) {
    // Each dimension is the least of the request and the declared sizes: M1 = 5 with A.ld = 4
    // forms 4 rows.
    const int m = std::min({M1, A.ld, C.ld});
    const int n = std::min({N1, A.ncol, B.ld});
    const int p = std::min({P1, B.ncol, C.ncol});
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= p; ++j) {
            float s = 0.0f;
            for (int k = 1; k <= n; ++k)
                s += A(i, k) * B(k, j);
            // Entries of C outside the m x p block keep their values.
            C(i, j) = s;
        }
}

void SET_1_TR_MAT(float TX, float TY, float TZ, float XSH, float YSH, float ZSH, float& XSC,
                  float& YSC, float& ZSC, Mat4& TRMATS1) {
    // The replacements are written back through the references, so the caller sees them.
    if (XSC == 0.0f) XSC = 1.0f;
    if (YSC == 0.0f) YSC = 1.0f;
    if (ZSC == 0.0f) ZSC = -1.0f;
    // Text comes in long runs at one angle: keep the last angles' sines and cosines (the
    // same values, only not computed again).
    struct Angles {
        float tx = 0.0f, ty = 0.0f, tz = 0.0f;
        float sx = 0.0f, cx = 1.0f, sy = 0.0f, cy = 1.0f, sz = 0.0f, cz = 1.0f;
    };
    // The initial record matches angles 0, 0, 0, so a first call at zero needs no trigonometry.
    static Angles last;
    // Compared by bits: -0.0 and NaN angles are computed as given.
    auto same = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    if (!same(TX, last.tx) || !same(TY, last.ty) || !same(TZ, last.tz)) {
        // All six values are recomputed when any of the three angles differs.
        last = Angles{TX, TY, TZ, SIND(TX), COSD(TX), SIND(TY), COSD(TY), SIND(TZ), COSD(TZ)};
    }
    const float sx = last.sx, cx = last.cx;
    const float sy = last.sy, cy = last.cy;
    const float sz = last.sz, cz = last.cz;
    Mat4& m = TRMATS1;
    // Columns 1 to 3 are scaled by XSC, YSC and -ZSC. At zero angles with unit scales the result
    // is diagonal (1, 1, -1, 1) plus the shift column.
    m(1, 1) = XSC * cz * cy;
    m(1, 2) = YSC * (sx * sy * cz - cx * sz);
    m(1, 3) = -ZSC * (sz * sx + cz * cx * sy);
    m(1, 4) = XSH;
    m(2, 1) = XSC * cy * sz;
    m(2, 2) = YSC * (cz * cx + sz * sy * sx);
    m(2, 3) = -ZSC * (cx * sz * sy - cz * sx);
    m(2, 4) = YSH;
    m(3, 1) = -XSC * sy;
    m(3, 2) = YSC * cy * sx;
    m(3, 3) = -ZSC * cy * cx;
    m(3, 4) = ZSH;
    // The bottom row stays 0 0 0 1, so the fourth component of a point is kept.
    m(4, 1) = 0.0f;
    m(4, 2) = 0.0f;
    m(4, 3) = 0.0f;
    m(4, 4) = 1.0f;
}

float SIND(float X) {
    return std::sin(X * kDegreesToRadians);
}
float COSD(float X) {
    return std::cos(X * kDegreesToRadians);
}
float TAND(float X) {
    return std::tan(X * kDegreesToRadians);
}
float ASIND(float X) {
    // A rounding result of 1.0000001 clamps to 1 and gives 90.
    return std::asin(std::clamp(X, -1.0f, 1.0f)) / kDegreesToRadians;
}
float ACOSD(float X) {
    return std::acos(std::clamp(X, -1.0f, 1.0f)) / kDegreesToRadians;
}
float ATAND(float X) {
    return std::atan(X) / kDegreesToRadians;
}

} // namespace strakel::graphics
