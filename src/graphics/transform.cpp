/*
 * Keeps 4x4 transformations in row-vector form: TMQNEW multiplies a point as a row and takes its
 * shift from row 4. Each TMQ operation builds an elementary matrix and post-multiplies it through
 * TMQPRD(A, op, A), so operations act on points in the order they were called. The two-dimensional
 * wrappers all work on the shared current matrix GSLDAT.RQMAT2. CENTR2 records a ViewFit when it
 * starts from the identity. PAPER_MODE and USER_MODE swap RQMAT2 with a saved user matrix. ROTX,
 * ROTY and ROTZ instead multiply a point as a column.
 */
#include "graphics/transform.h"

#include <cmath>

#include "graphics/paper.h"
#include "graphics/text_math.h"

namespace strakel::graphics {

void TMQIDN(Mat4& A) {
    A = identityMat4();
}

void TMQPRD(Mat4& RESULT, const Mat4& OPERAT, const Mat4& CONCAT) {
    Mat4 r;
    // The temporary r lets RESULT alias either input; writing into RESULT directly would corrupt
    // later sums.
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            float s = 0.0f;
            for (int k = 1; k <= 4; ++k)
                s += CONCAT(i, k) * OPERAT(k, j);
            r(i, j) = s;
        }
    RESULT = r;
}

void TMQCPY(const Mat4& FROM, Mat4& TO) {
    TO = FROM;
}

void TMQSHF(Mat4& A, float DX, float DY, float DZ) {
    Mat4 op = identityMat4();
    // The shift goes in row 4 because points multiply as rows.
    op(4, 1) = DX;
    op(4, 2) = DY;
    op(4, 3) = DZ;
    TMQPRD(A, op, A);
}

void TMQSCA(Mat4& A, float SX, float SY, float SZ) {
    Mat4 op = identityMat4();
    op(1, 1) = SX;
    op(2, 2) = SY;
    op(3, 3) = SZ;
    TMQPRD(A, op, A);
}

void TMQROT(Mat4& A, float ANGRAD, int IAXIS) {
    const float c = std::cos(ANGRAD);
    const float s = std::sin(ANGRAD);
    Mat4 op = identityMat4();
    // IAXIS 3 turns x toward y: at pi/2 the row (1, 0, 0) maps to (0, 1, 0). Any IAXIS other than
    // 2 or 3 rotates about x.
    if (IAXIS == 3) {
        op(1, 1) = op(2, 2) = c;
        op(1, 2) = s;
        op(2, 1) = -s;
    } else if (IAXIS == 2) {
        op(1, 1) = op(3, 3) = c;
        op(3, 1) = s;
        op(1, 3) = -s;
    } else {
        op(2, 2) = op(3, 3) = c;
        op(2, 3) = s;
        op(3, 2) = -s;
    }
    TMQPRD(A, op, A);
}

void TMQSHR(Mat4& A, int IAXIS, int IPAR, float TANA) {
    // An element outside the 4x4 matrix would be no shear at all.
    if (IAXIS < 1 || IAXIS > 4 || IPAR < 1 || IPAR > 4) return;
    Mat4 op = identityMat4();
    // IAXIS = 2 and IPAR = 1 give x' = x + TANA * y.
    op(IAXIS, IPAR) = TANA;
    TMQPRD(A, op, A);
}

void TMQWRL(const Mat4& A, float XS, float YS, float& XW, float& YW) {
    // Solves XS = A11 X + A21 Y + A41 and YS = A12 X + A22 Y + A42 by Cramer's rule. With a scale
    // of 2 and a shift of (10, 0), XS = 30 gives XW = 10.
    const float det = A(1, 1) * A(2, 2) - A(1, 2) * A(2, 1);
    if (std::abs(det) < 1e-8f) return;
    XW = (A(2, 1) * (A(4, 2) - YS) - A(2, 2) * (A(4, 1) - XS)) / det;
    YW = (A(1, 2) * (A(4, 1) - XS) - A(1, 1) * (A(4, 2) - YS)) / det;
}

void CANCEL() {
    TMQIDN(GSLDAT.RQMAT2);
}
void SHIFT2(float DX, float DY) {
    TMQSHF(GSLDAT.RQMAT2, DX, DY, 0.0f);
}
void SCALE2(float SX, float SY) {
    TMQSCA(GSLDAT.RQMAT2, SX, SY, 1.0f);
}

void ROTAT2(float ANGLE, float XC, float YC) {
    const float rad = ANGLE * kDegreesToRadians;
    // A centre within 1e-8 of the origin skips both shifts.
    const bool offCentre = std::abs(XC) >= 1e-8f || std::abs(YC) >= 1e-8f;
    if (offCentre) SHIFT2(-XC, -YC);
    TMQROT(GSLDAT.RQMAT2, rad, 3);
    if (offCentre) SHIFT2(XC, YC);
}

void SHEAR2(int IAXIS, float ANGLE) {
    const float rad = ANGLE * 0.0174533f;
    // Near 90 degrees, where the cosine drops below 1e-5, the tangent is capped at 99999. IAXIS =
    // 2 makes x gain tana times y; any other value makes y gain tana times x.
    const float tana = std::cos(rad) < 1e-5f ? 99999.0f : std::tan(rad);
    if (IAXIS == 2)
        TMQSHR(GSLDAT.RQMAT2, 2, 1, tana);
    else
        TMQSHR(GSLDAT.RQMAT2, 1, 2, tana);
}

void ZOOMS2(float SX, float SY, float XP, float YP) {
    // Shift to the fixed point, scale, shift back, so (XP, YP) stays in place.
    SHIFT2(-XP, -YP);
    SCALE2(SX, SY);
    SHIFT2(XP, YP);
}

void CENTR2(float XMIN, float XMAX, float YMIN, float YMAX, int IDIF) {
    // Compared element by element and exactly; any earlier transformation makes it false.
    const bool fresh = GSLDAT.RQMAT2.v == identityMat4().v;
    const float XC = XMIN + (XMAX - XMIN) / 2.0f;
    const float YC = YMIN + (YMAX - YMIN) / 2.0f;
    // The data centre is moved to the origin before scaling. Data 0..10 x 0..5 into a clip area
    // 0..200 x 0..50 gives scales 20 and 10; with IDIF != 1 both become 10, then the shift to
    // (100, 25) centres the result.
    SHIFT2(-XC, -YC);
    const float XMN = GSLDAT.RQLCLX, XMX = GSLDAT.RQMCLX;
    const float YMN = GSLDAT.RQLCLY, YMX = GSLDAT.RQMCLY;
    const float XCEN = XMN + (XMX - XMN) / 2.0f;
    const float YCEN = YMN + (YMX - YMN) / 2.0f;
    // A rectangle without width or height would give an infinite scale; that direction
    // then takes the other's scale (or 1 when both are empty).
    const bool xOk = XMAX != XMIN, yOk = YMAX != YMIN;
    float XSCALE = xOk ? (XMX - XMN) / (XMAX - XMIN) : 0.0f;
    float YSCALE = yOk ? (YMX - YMN) / (YMAX - YMIN) : 0.0f;
    if (!xOk) XSCALE = yOk ? YSCALE : 1.0f;
    // A flat height takes the x scale, which by now is never 0.
    if (!yOk) YSCALE = XSCALE;
    if (IDIF != 1) {
        const float s = XSCALE <= YSCALE ? XSCALE : YSCALE;
        XSCALE = YSCALE = s;
    }
    SCALE2(XSCALE, YSCALE);
    SHIFT2(XCEN, YCEN);
    if (fresh)
        viewFit = ViewFit{true, XMIN, XMAX, YMIN, YMAX, IDIF, GSLDAT.RQMAT2};
    else
        viewFit.valid = false;
}

void TRSAVE(Mat4& A) {
    A = GSLDAT.RQMAT2;
}
void TRREST(const Mat4& A) {
    GSLDAT.RQMAT2 = A;
}

void PAPER_MODE() {
    // USER_MODE restores whatever the latest PAPER_MODE call saved here.
    VECTOR_MODE.USER_SAVE = GSLDAT.RQMAT2;
    TMQIDN(VECTOR_MODE.PAPER);
    GSLDAT.RQMAT2 = VECTOR_MODE.PAPER;
}

void USER_MODE() {
    GSLDAT.RQMAT2 = VECTOR_MODE.USER_SAVE;
}

void GIVE_PAPER(float XUSER, float YUSER, float& XPAPER, float& YPAPER) {
    float z = 0.0f;
    TMQNEW(GSLDAT.RQMAT2, XUSER, YUSER, 0.0f, XPAPER, YPAPER, z);
}

void GIVE_USER(int IRX, int IRY, float& XUSER, float& YUSER) {
    float xp = 0.0f, yp = 0.0f;
    // CRUGSL turns device units into paper coordinates, which are then mapped back through the
    // inverse of RQMAT2.
    CRUGSL(IRX, IRY, xp, yp);
    TMQWRL(GSLDAT.RQMAT2, xp, yp, XUSER, YUSER);
}

void SCREEN_EXTENT(float& RX1, float& RY1, float& RX2, float& RY2) {
    // The device rectangle's corners in world coordinates; a singular RQMAT2 leaves the outputs as
    // the caller passed them.
    GIVE_USER(GSLDAT.IQMINX, GSLDAT.IQMINY, RX1, RY1);
    GIVE_USER(GSLDAT.IQMAXX, GSLDAT.IQMAXY, RX2, RY2);
}

void POSGSL(float X, float Y, int& IX, int& IY) {
    float xp = 0.0f, yp = 0.0f, zp = 0.0f;
    // World to paper through RQMAT2, then to device units through CURGSL.
    TMQNEW(GSLDAT.RQMAT2, X, Y, 0.0f, xp, yp, zp);
    CURGSL(xp, yp, IX, IY);
}

namespace {

// P := M x P, P taken as a column.
void rotatePoint(Point4& P, float THETA, float dx, float dy, float dz, int axis) {
    Mat4 m = identityMat4();
    TMQSHF(m, -dx, -dy, -dz);
    // The angle is negated because m multiplies P as a column, which turns the rotation the other
    // way from the row form. ROTZ with THETA = 90 about the origin takes (1, 0, 0, 1) to (0, 1, 0,
    // 1).
    TMQROT(m, -THETA * kDegreesToRadians, axis);
    TMQSHF(m, dx, dy, dz);
    Point4 r;
    for (int i = 1; i <= 4; ++i) {
        float s = 0.0f;
        for (int k = 1; k <= 4; ++k)
            s += m(i, k) * P(k);
        r(i) = s;
    }
    P = r;
}

} // namespace

void ROTX(Point4& P, float THETA, float Y0, float Z0) {
    rotatePoint(P, THETA, 0, Y0, Z0, 1);
}
void ROTY(Point4& P, float THETA, float X0, float Z0) {
    rotatePoint(P, THETA, X0, 0, Z0, 2);
}
void ROTZ(Point4& P, float THETA, float X0, float Y0) {
    rotatePoint(P, THETA, X0, Y0, 0, 3);
}

} // namespace strakel::graphics
