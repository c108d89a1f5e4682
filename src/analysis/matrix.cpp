#include "analysis/matrix.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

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

template <int K> using Count = std::integral_constant<int, K>;

// C = A * B or transpose(A) * B, each C(i, j) summed in a register in k order. N is an int or a
// Count, which makes the sum over k a fixed, unrolled one.
template <bool Transposed, class Inner>
void multiply(MatD A, MatD B, MatD C, int L, int M, Inner N) {
    for (int i = 1; i <= L; ++i)
        for (int j = 1; j <= M; ++j) {
            double s = 0.0;
            for (int k = 1; k <= N; ++k)
                s += (Transposed ? A(k, i) : A(i, k)) * B(k, j);
            C(i, j) = s;
        }
}

} // namespace

// The products are summed in a register in the order they always were (C never shares
// storage with A or B), so the results are the same to the last bit.
void MATMUL(MatD A, MatD B, MatD C, int L, int M, int N) {
    switch (N) {
    case 2: return multiply<false>(A, B, C, L, M, Count<2>{});
    case 3: return multiply<false>(A, B, C, L, M, Count<3>{});
    case 4: return multiply<false>(A, B, C, L, M, Count<4>{});
    case 8: return multiply<false>(A, B, C, L, M, Count<8>{});
    default: return multiply<false>(A, B, C, L, M, N);
    }
}

void MATTRM(MatD A, MatD B, MatD C, int L, int M, int N) {
    switch (N) {
    case 3: return multiply<true>(A, B, C, L, M, Count<3>{});
    case 4: return multiply<true>(A, B, C, L, M, Count<4>{});
    default: return multiply<true>(A, B, C, L, M, N);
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
    if (L <= 0 || M <= 0) return;
    if (L == A.ld) {
        // Whole columns: one contiguous run.
        if constexpr (kCheckedIndexing) (void)A(L, M);
        std::fill_n(A.p, static_cast<std::ptrdiff_t>(L) * M, 0.0);
        return;
    }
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
