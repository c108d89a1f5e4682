#pragma once
// The 4x4 transformation routines and the operations on the current transformation RQMAT2.
// To post-multiply means A := A x OP, so the newest operation acts last on world points.
#include "graphics/gsl_state.h"

namespace strakel::graphics {

void TMQIDN(Mat4& A);
// RESULT := CONCAT x OPERAT; RESULT may be either argument.
void TMQPRD(Mat4& RESULT, const Mat4& OPERAT, const Mat4& CONCAT);
void TMQCPY(const Mat4& FROM, Mat4& TO);
void TMQSHF(Mat4& A, float DX, float DY, float DZ);
void TMQSCA(Mat4& A, float SX, float SY, float SZ);
void TMQROT(Mat4& A, float ANGRAD, int IAXIS);
void TMQSHR(Mat4& A, int IAXIS, int IPAR, float TANA);
// Inline: every drawn point passes through it.
inline void TMQNEW(const Mat4& A, float X, float Y, float Z, float& XN, float& YN, float& ZN) {
    XN = A(1, 1) * X + A(2, 1) * Y + A(3, 1) * Z + A(4, 1);
    YN = A(1, 2) * X + A(2, 2) * Y + A(3, 2) * Z + A(4, 2);
    ZN = A(1, 3) * X + A(2, 3) * Y + A(3, 3) * Z + A(4, 3);
}
// Inverse of the 2-D part; XW, YW stay unchanged for a singular transformation.
void TMQWRL(const Mat4& A, float XS, float YS, float& XW, float& YW);

void CANCEL();
void SHIFT2(float DX, float DY);
void SCALE2(float SX, float SY);
void ROTAT2(float ANGLE, float XC, float YC);
void SHEAR2(int IAXIS, float ANGLE);
void ZOOMS2(float SX, float SY, float XP, float YP);
void CENTR2(float XMIN, float XMAX, float YMIN, float YMAX, int IDIF);
void TRSAVE(Mat4& A);
void TRREST(const Mat4& A);
void PAPER_MODE();
void USER_MODE();
void GIVE_PAPER(float XUSER, float YUSER, float& XPAPER, float& YPAPER);
void GIVE_USER(int IRX, int IRY, float& XUSER, float& YUSER);
void SCREEN_EXTENT(float& RX1, float& RY1, float& RX2, float& RY2);
void POSGSL(float X, float Y, int& IX, int& IY);

// A homogeneous point P(1:4), rotated in place by THETA degrees about an axis-parallel line.
using Point4 = Table<float, 4>;
void ROTX(Point4& P, float THETA, float Y0, float Z0);
void ROTY(Point4& P, float THETA, float X0, float Z0);
void ROTZ(Point4& P, float THETA, float X0, float Y0);

} // namespace strakel::graphics
