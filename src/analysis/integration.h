#pragma once
// Integration rules of the element routines and the inverse of the 2 x 2 Jacobian.
// Rule constants are the nearest single-precision values of the classical ones, held in
// double precision. Diagnostics go to the listing (output.h); the conditions that end the
// command write their lines first and then throw strakel::CommandStop.
#include "common/table.h"

namespace strakel::analysis {

// The N-point Gauss-Legendre rule on [-1, 1], 1 <= N <= 8: X(1..N) ascending, W(1..N).
void GLEGE2(int N, MatD X, MatD W);
// The non-negative half of the rule: X(1..ceil(N/2)) decreasing (0 last for odd N), W.
// N <= 0 or N > 8 write their message and throw CommandStop.
void GLEGEN(int N, MatD X, MatD W);
// N-point rule on the unit right triangle, N = 1, 3 or 7: X(p), Y(p) are the area
// coordinates L1, L2 of point p; the weights sum to 1/2. N = 2, 4, 5, 6 write a message and
// leave X, Y, W untouched; N <= 0 or N > 7 write their message and throw CommandStop.
void GTRIPT(int N, MatD X, MatD Y, MatD W);

// Inverse and determinant of the 2 x 2 Jacobian in the leading block of JCB. A negative
// determinant (clockwise numbering) writes a warning when ITEST = 1 and is returned as its
// absolute value, with the true inverse. A zero determinant writes its message and throws
// CommandStop. IEL is the element number for the messages.
void JACOB2(MatD JCB, MatD JCBI, double& DETJ, int IEL, int ITEST);

} // namespace strakel::analysis
