#include "analysis/matrix.h"

#include <cstddef>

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

namespace {

// Column j of a view as a raw pointer to rows 1 .. rows; both ends are checked in checked builds.
double* column(MatD A, int j, int rows) {
    if constexpr (kCheckedIndexing)
        if (rows > 0) {
            (void)A(1, j);
            (void)A(rows, j);
        }
    return A.p + static_cast<std::ptrdiff_t>(j - 1) * A.ld;
}

} // namespace

// Each C(i, j) is cleared, then gets its products added in k order, exactly as a running sum
// would; the loops run down the columns so that the rows of a column are summed side by side.
// C never shares storage with A or B.
void MATMUL(MatD A, MatD B, MatD C, int L, int M, int N) {
    for (int j = 1; j <= M; ++j) {
        double* c = column(C, j, L);
        for (int i = 0; i < L; ++i)
            c[i] = 0.0;
        for (int k = 1; k <= N; ++k) {
            const double b = B(k, j);
            const double* a = column(A, k, L);
            for (int i = 0; i < L; ++i)
                c[i] += a[i] * b;
        }
    }
}

void MATTRM(MatD A, MatD B, MatD C, int L, int M, int N) {
    for (int j = 1; j <= M; ++j) {
        double* c = column(C, j, L);
        for (int i = 0; i < L; ++i)
            c[i] = 0.0;
        for (int k = 1; k <= N; ++k) {
            const double b = B(k, j);
            if constexpr (kCheckedIndexing)
                if (L > 0) (void)A(k, L);
            const double* a = A.p + (k - 1); // a[i * ld] = A(k, i + 1)
            for (int i = 0; i < L; ++i)
                c[i] += a[static_cast<std::ptrdiff_t>(i) * A.ld] * b;
        }
    }
}

void MATPLU(MatD A, MatD B, int L, int M) {
    for (int j = 1; j <= M; ++j)
        for (int i = 1; i <= L; ++i)
            A(i, j) += B(i, j);
}

void MATSCA(MatD A, int L, int M, double FACT) {
    for (int j = 1; j <= M; ++j)
        for (int i = 1; i <= L; ++i)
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
    for (int j = 1; j <= M; ++j)
        for (int i = 1; i <= L; ++i)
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
