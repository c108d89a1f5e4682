#include "analysis/matrix.h"

namespace strakel::analysis {

void INPROD(MatD U, MatD V, int L, double& SCAL) {
    SCAL = 0.0;
    for (int i = 1; i <= L; ++i)
        SCAL += U(i) * V(i);
}

void MATCOP(MatD A, MatD B, int L, int M) {
    for (int i = 1; i <= L; ++i)
        for (int j = 1; j <= M; ++j)
            B(i, j) = A(i, j);
}

void MATMUL(MatD A, MatD B, MatD C, int L, int M, int N) {
    for (int i = 1; i <= L; ++i)
        for (int j = 1; j <= M; ++j) {
            C(i, j) = 0.0;
            for (int k = 1; k <= N; ++k)
                C(i, j) += A(i, k) * B(k, j);
        }
}

void MATTRM(MatD A, MatD B, MatD C, int L, int M, int N) {
    for (int i = 1; i <= L; ++i)
        for (int j = 1; j <= M; ++j) {
            C(i, j) = 0.0;
            for (int k = 1; k <= N; ++k)
                C(i, j) += A(k, i) * B(k, j);
        }
}

void MATPLU(MatD A, MatD B, int L, int M) {
    for (int i = 1; i <= L; ++i)
        for (int j = 1; j <= M; ++j)
            A(i, j) += B(i, j);
}

void MATSCA(MatD A, int L, int M, double FACT) {
    for (int i = 1; i <= L; ++i)
        for (int j = 1; j <= M; ++j)
            A(i, j) *= FACT;
}

void MATVEC(MatD A, MatD U, MatD V, int M, int N) {
    for (int i = 1; i <= M; ++i) {
        V(i) = 0.0;
        for (int k = 1; k <= N; ++k)
            V(i) += A(i, k) * U(k);
    }
}

void VECCOP(MatD U, MatD V, int L) {
    for (int i = 1; i <= L; ++i)
        V(i) = U(i);
}

void ZERMAT(MatD A, int L, int M) {
    for (int i = 1; i <= L; ++i)
        for (int j = 1; j <= M; ++j)
            A(i, j) = 0.0;
}

void ZERVEC(MatD U, int L) {
    for (int i = 1; i <= L; ++i)
        U(i) = 0.0;
}

void ZERIVC(MatI N, int L) {
    for (int i = 1; i <= L; ++i)
        N(i) = 0;
}

} // namespace strakel::analysis
