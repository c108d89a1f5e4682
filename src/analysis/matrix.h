#pragma once
// Dense matrix and vector operations on column-major views. Each view carries its declared
// sizes; the operation's sizes are passed separately and only that leading block is read or
// written. A vector is a view with one column. A result may not share storage with an operand.
#include "common/table.h"

namespace strakel::analysis {

// SCAL = sum of U(i) * V(i), i = 1..L, accumulated in index order (0 when L <= 0).
void INPROD(MatD U, MatD V, int L, double& SCAL);
// B(i, j) = A(i, j), i <= L, j <= M.
void MATCOP(MatD A, MatD B, int L, int M);
// C = A * B: A is L x N, B is N x M, C is L x M; each C(i, j) is cleared before summing.
void MATMUL(MatD A, MatD B, MatD C, int L, int M, int N);
// C = transpose(A) * B: A is N x L, B is N x M, C is L x M.
void MATTRM(MatD A, MatD B, MatD C, int L, int M, int N);
// A = A + B over L x M, in place.
void MATPLU(MatD A, MatD B, int L, int M);
// A = A * FACT over L x M, in place.
void MATSCA(MatD A, int L, int M, double FACT);
// V = A * U: V(i) for i <= M, summed over k = 1..N.
void MATVEC(MatD A, MatD U, MatD V, int M, int N);
// V(i) = U(i), i <= L.
void VECCOP(MatD U, MatD V, int L);
void ZERMAT(MatD A, int L, int M);
void ZERVEC(MatD U, int L);
void ZERIVC(MatI N, int L);

} // namespace strakel::analysis
