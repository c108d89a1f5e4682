#pragma once
// The matrix product, the character matrix and the trigonometry in degrees of the vector
// text (also used by the point rotations of the transformation routines).
#include "common/table.h"
#include "graphics/gsl_state.h"

namespace strakel::graphics {

// C := A x B over the leading M1 x N1 block of A and N1 x P1 block of B; the views carry
// the declared sizes (M x N, N x P, M x P). A block larger than a declared size is cut to it.
void PROD(MatView<const float> A, MatView<const float> B, MatView<float> C, int M1, int N1, int P1);

// Character matrix for column vectors: scale by (XSC, YSC, ZSC), rotate by TX, TY, TZ
// degrees and shift to (XSH, YSH, ZSH). A scale of exactly 0 is replaced in the caller's
// variable: XSC and YSC by 1.0, ZSC by -1.0.
void SET_1_TR_MAT(float TX, float TY, float TZ, float XSH, float YSH, float ZSH, float& XSC,
                  float& YSC, float& ZSC, Mat4& TRMATS1);

// Trigonometry in degrees; the inverse functions return degrees. ASIND and ACOSD take
// arguments a rounding error beyond +-1 as +-1.
float SIND(float X);
float COSD(float X);
float TAND(float X);
float ASIND(float X);
float ACOSD(float X);
float ATAND(float X);

} // namespace strakel::graphics
