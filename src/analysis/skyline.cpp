#include "analysis/skyline.h"

#include "analysis/output.h"
#include "common/format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace strakel::analysis {

namespace {

constexpr int kLargeSystem = 10000;
constexpr double kSignificanceFactor = 1e-30;

void writeNumber(std::string_view layout, int value) {
    WRITE_LINE(fmt::layout(layout, {fmt::Item{static_cast<long long>(value)}}));
}

void writeErrorHeader() {
    WRITE_LINE("0 ERROR IN SUBROUTINE SMSPRE");
    WRITE_LINE("");
}

bool restrained(MatI FIX, int i) {
    return FIX(i) != 0;
}

// First stored row of column j.
int firstRow(MatI LD, int j) {
    const int below = j > 1 ? LD(j - 1) : 0;
    return j - (LD(j) - below) + 1;
}

// Address of the stored entries first..last of a column that starts at store position pos;
// both ends are checked in checked builds, the loop over them then runs on the raw pointer.
double* segment(MatD A, int pos, int count) {
    if constexpr (kCheckedIndexing)
        if (count > 0) {
            (void)A(pos);
            (void)A(pos + count - 1);
        }
    return A.p + (pos - 1);
}

// Four independent partial sums let the compiler keep the reduction in vector registers.
double dot(const double* x, const double* y, int n) {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        s0 += x[k] * y[k];
        s1 += x[k + 1] * y[k + 1];
        s2 += x[k + 2] * y[k + 2];
        s3 += x[k + 3] * y[k + 3];
    }
    for (; k < n; ++k)
        s0 += x[k] * y[k];
    return (s0 + s1) + (s2 + s3);
}

// y -= a * x
void axpyMinus(double* y, const double* x, double a, int n) {
    for (int k = 0; k < n; ++k)
        y[k] -= a * x[k];
}

// y += a * x
void axpyPlus(double* y, const double* x, double a, int n) {
    for (int k = 0; k < n; ++k)
        y[k] += a * x[k];
}

// Copy of B(1..MAT) with the restrained freedoms zeroed, so that the substitutions can run
// over whole column segments: a restrained row then contributes nothing.
std::vector<double> freeValues(MatD B, MatI FIX, int MAT) {
    std::vector<double> z(static_cast<std::size_t>(MAT));
    for (int i = 1; i <= MAT; ++i)
        z[i - 1] = restrained(FIX, i) ? 0.0 : B(i);
    return z;
}

void storeFreeValues(const std::vector<double>& z, MatD B, MatI FIX, int MAT) {
    for (int i = 1; i <= MAT; ++i)
        if (!restrained(FIX, i)) B(i) = z[i - 1];
}

// The checks of the factorisation, in their order, with their listing lines when write is set.
// Returns false when the system cannot be factorised. Beyond the steering vector's order, the
// column heights and the sizes of the store and the vectors are checked so that no loop runs
// outside them.
bool checkSystem(MatD A, MatI LD, MatI FIX, int MAT, bool write) {
    if (MAT <= 1) {
        if (write) {
            writeErrorHeader();
            writeNumber("(' MATRIX SIZE, MAT, SHOULD BE GREATER THAN 1, NOT ',I10)", MAT);
        }
        return false;
    }
    if (MAT > kLargeSystem && write) {
        WRITE_LINE("");
        writeNumber("(' WARNING - MATRIX SIZE, MAT, SET VERY LARGE IN ',"
                    "'SUBROUTINE SMSPRE, MAT = ',I10)",
                    MAT);
    }
    if (MAT > LD.ld || MAT > FIX.ld) {
        if (write) {
            writeErrorHeader();
            writeNumber("(' MATRIX SIZE, MAT, EXCEEDS THE STEERING VECTOR, LD, OR FIX, MAT = ',"
                        "I10)",
                        MAT);
        }
        return false;
    }
    if (LD(1) != 1) {
        if (write) {
            writeErrorHeader();
            WRITE_LINE(" FIRST VALUE IN THE STEERING VECTOR, LD, MUST");
            writeNumber("(' BE 1, NOT ',I6)", LD(1));
        }
        return false;
    }
    for (int i = 2; i <= MAT; ++i)
        if (LD(i - 1) >= LD(i)) {
            if (write) {
                writeErrorHeader();
                WRITE_LINE(" VALUES IN STEERING VECTOR, LD, MUST INCREASE MONOTONICALLY.");
                writeNumber("(' ERROR IN REGION OF LOCATION ',I6)", i);
            }
            return false;
        }
    for (int i = 2; i <= MAT; ++i)
        if (firstRow(LD, i) < 1) {
            if (write) {
                writeErrorHeader();
                WRITE_LINE(" COLUMN HEIGHT IN STEERING VECTOR, LD, EXCEEDS THE COLUMN NUMBER.");
                writeNumber("(' ERROR IN REGION OF LOCATION ',I6)", i);
            }
            return false;
        }
    if (LD(MAT) > A.ld) {
        if (write) {
            writeErrorHeader();
            writeNumber("(' LAST VALUE IN STEERING VECTOR, LD, EXCEEDS THE STORE SIZE ',I10)",
                        A.ld);
        }
        return false;
    }
    return true;
}

// Free columns reduced together, their scratch columns indexed from row base.
constexpr int kBlock = 4;
struct Block {
    int column[kBlock] = {};
    double* w[kBlock] = {};
    int count = 0;
    int base = 0;
};

// Column j's stored rows copied to w (w[0] is row base), zero above its skyline and in
// restrained rows.
void loadColumn(MatD A, MatI LD, MatI FIX, int j, int base, double* w) {
    const int rj = firstRow(LD, j);
    const double* col = segment(A, LD(j) - j + rj, j - rj);
    for (int i = base; i < j; ++i)
        w[i - base] = i < rj || restrained(FIX, i) ? 0.0 : col[i - rj];
}

// Four lanes hold the four partial sums of dot(), so each lane adds the same products in the
// same order as dot() does and the results are the same to the last bit.
using Quad = double __attribute__((vector_size(32)));
// Adds the products of four consecutive doubles of x and y, anywhere in their columns, to s.
// A column is only 8-byte aligned, and copying the bytes is the load the compiler makes for an
// unaligned vector; the vectors pass by reference, never through a call's return.
[[gnu::always_inline]] inline void addProducts(Quad& s, const double* x, const double* y) {
    Quad a, b;
    std::memcpy(&a, x, sizeof a);
    std::memcpy(&b, y, sizeof b);
    s += a * b;
}

// Reduces the block's columns by every finished column above the block, row by row in
// increasing order, as the column-by-column reduction does; a row a column does not reach
// stays as loaded (zero above the skyline). For a full block the four sums of each row run
// interleaved, so the four chains of additions overlap and the column above, read at four
// offsets, stays in the first-level cache. Fused multiply-adds would round once where dot()
// rounds twice: they stay off.
[[gnu::target_clones("arch=skylake-avx512", "arch=haswell", "default"),
  gnu::optimize("fp-contract=off")]] void
reduceAboveBlock(MatD A, MatI LD, MatI FIX, Block& b) {
    const int first = b.column[0];
    int rj[kBlock] = {};
    for (int c = 0; c < b.count; ++c)
        rj[c] = firstRow(LD, b.column[c]);
    for (int i = b.base + 1; i < first; ++i) {
        if (restrained(FIX, i)) continue;
        const int ri = firstRow(LD, i);
        // Row i of column c is reduced over rows m .. i-1 with m = max(ri, rj), as in dot();
        // a row at or above a column's skyline gets an empty sum and stays as it is.
        const double* x[kBlock] = {};
        const double* y[kBlock] = {};
        int n[kBlock] = {};
        for (int c = 0; c < b.count; ++c) {
            const int m = std::min(std::max(ri, rj[c]), i);
            n[c] = i - m;
            x[c] = segment(A, LD(i) - i + m, n[c]);
            y[c] = b.w[c] + (m - b.base);
        }
        if (b.count < kBlock) {
            for (int c = 0; c < b.count; ++c)
                if (n[c] > 0) b.w[c][i - b.base] -= dot(x[c], y[c], n[c]);
            continue;
        }
        // Named accumulators and pointers keep everything in registers.
        const double *x0 = x[0], *x1 = x[1], *x2 = x[2], *x3 = x[3];
        const double *y0 = y[0], *y1 = y[1], *y2 = y[2], *y3 = y[3];
        Quad s0 = {}, s1 = {}, s2 = {}, s3 = {};
        const int common = std::min(std::min(n[0], n[1]), std::min(n[2], n[3]));
        int k = 0;
        for (; k + 4 <= common; k += 4) {
            addProducts(s0, x0 + k, y0 + k);
            addProducts(s1, x1 + k, y1 + k);
            addProducts(s2, x2 + k, y2 + k);
            addProducts(s3, x3 + k, y3 + k);
        }
        const Quad s[kBlock] = {s0, s1, s2, s3};
        for (int c = 0; c < kBlock; ++c) {
            if (n[c] == 0) continue;
            Quad t = s[c];
            int kc = k;
            for (; kc + 4 <= n[c]; kc += 4)
                addProducts(t, x[c] + kc, y[c] + kc);
            double t0 = t[0];
            for (; kc < n[c]; ++kc)
                t0 += x[c][kc] * y[c][kc];
            b.w[c][i - b.base] -= (t0 + t[1]) + (t[2] + t[3]);
        }
    }
}

void writeZeroPivot(int i) {
    writeErrorHeader();
    WRITE_LINE(" IN SUBROUTINE SMSPRE");
    WRITE_LINE(" PIVOT REDUCED TO ZERO ");
    writeNumber("(' AT COLUMN ',I6,'  MATRIX IS SINGULAR')", i);
    WRITE_LINE("");
}

void writeSignificanceLost(int j) {
    WRITE_LINE("");
    WRITE_LINE(" IN SUBROUTINE SMSPRE");
    writeNumber("(' DIAGONAL TERM AT COLUMN ',I6,'  REDUCED BY FACTOR OF MORE THAN 10**30 ')", j);
    WRITE_LINE("");
}

void recordPivot(int j, double h, double d) {
    // Values beyond the reals say nothing of the pivots; the driver reports the overflow.
    if (!std::isfinite(h) || std::isnan(d)) return;
    const double ratio = pivotRatio(h, d);
    if (ratio > PIVOTS.worstRatio) {
        PIVOTS.worstRatio = ratio;
        PIVOTS.worstColumn = j;
    }
    if (ratio > kPivotFailRatio)
        PIVOTS.failed.push_back({j, ratio});
    else if (ratio > kPivotWarnRatio)
        PIVOTS.warned.push_back({j, ratio});
}

} // namespace

double pivotRatio(double diagonal, double pivot) {
    const double ratio = diagonal / pivot;
    // A zero pivot gives an infinite or undefined ratio, a negative one a negative ratio.
    return ratio > 0.0 ? ratio : std::numeric_limits<double>::infinity();
}

void SMSPAS(MatI ELDF, MatD ELK, MatI LD, int NODEF, MatD SYSK) {
    for (int I = 1; I <= NODEF; ++I) {
        const int IG = ELDF(I);
        for (int J = 1; J <= NODEF; ++J) {
            const int JG = ELDF(J);
            if (JG < IG) continue;
            if constexpr (kCheckedIndexing)
                if (IG < firstRow(LD, JG)) indexFault("profile", IG, JG, JG, JG);
            SYSK(LD(JG) + IG - JG) += ELK(I, J);
        }
    }
}

void SMSPCO(MatD A, MatI LD, MatD B, MatI FIX, int MAT) {
    for (int i = 2; i <= MAT; ++i) {
        const int r = firstRow(LD, i);
        const int base = LD(i) - i;
        if (restrained(FIX, i)) {
            const double bi = B(i);
            for (int j = r; j < i; ++j)
                if (!restrained(FIX, j)) B(j) -= A(base + j) * bi;
        } else {
            double s = 0.0;
            for (int j = r; j < i; ++j)
                if (restrained(FIX, j)) s += A(base + j) * B(j);
            B(i) -= s;
        }
    }
}

SolveStatus SMSPRE(MatD A, MatI LD, MatI FIX, int MAT) {
    PIVOTS = {};
    if (!checkSystem(A, LD, FIX, MAT, true)) return SolveStatus::FAILED;
    SolveStatus status = SolveStatus::SOLVED;
    // Up to kBlock free columns are reduced together in scratch copies whose restrained rows,
    // and rows above each column's skyline, are zero: every finished column above the block is
    // then read once for all of them. Restrained rows of the store keep their assembled values.
    std::vector<double> scratch(static_cast<std::size_t>(kBlock) * MAT);
    int next = 1;
    for (;;) {
        Block b;
        for (; next <= MAT && b.count < kBlock; ++next)
            if (!restrained(FIX, next)) b.column[b.count++] = next;
        if (b.count == 0) break;
        b.base = b.column[0];
        for (int c = 0; c < b.count; ++c)
            b.base = std::min(b.base, firstRow(LD, b.column[c]));
        for (int c = 0; c < b.count; ++c) {
            b.w[c] = scratch.data() + static_cast<std::size_t>(c) * MAT;
            loadColumn(A, LD, FIX, b.column[c], b.base, b.w[c]);
        }
        reduceAboveBlock(A, LD, FIX, b);
        for (int c = 0; c < b.count; ++c) {
            const int j = b.column[c];
            const int rj = firstRow(LD, j);
            double* w = b.w[c]; // row i at w[i - b.base]
            // Rows inside the block: the block's earlier columns, finished just now.
            for (int a = 0; a < c; ++a) {
                const int i = b.column[a];
                if (i <= rj) continue;
                const int m = std::max(firstRow(LD, i), rj);
                w[i - b.base] -= dot(segment(A, LD(i) - i + m, i - m), &w[m - b.base], i - m);
            }
            double& dj = A(LD(j));
            const double h = dj;
            double* out = segment(A, LD(j) - j + rj, j - rj);
            for (int i = rj; i < j; ++i) {
                if (restrained(FIX, i)) continue;
                const double g = w[i - b.base];
                const double l = g / A(LD(i)); // earlier pivots are nonzero, checked below
                out[i - rj] = l;
                dj -= l * g;
            }
            recordPivot(j, h, dj);
            if (rj < j && std::fabs(dj) < kSignificanceFactor * std::fabs(h)) {
                writeSignificanceLost(j);
                status = SolveStatus::SIGNIFICANCE_LOST;
            }
            // A zero pivot is reported where it forms, so no later column or substitution
            // divides by it.
            if (dj == 0.0) {
                writeZeroPivot(j);
                return SolveStatus::FAILED;
            }
        }
    }
    return status;
}

void SMSPFO(MatD A, MatD B, MatI LD, MatI FIX, int MAT) {
    std::vector<double> z = freeValues(B, FIX, MAT);
    for (int i = 2; i <= MAT; ++i) {
        if (restrained(FIX, i)) continue;
        const int r = firstRow(LD, i);
        z[i - 1] -= dot(segment(A, LD(i) - i + r, i - r), &z[r - 1], i - r);
    }
    storeFreeValues(z, B, FIX, MAT);
}

SolveStatus SMSPDI(MatD A, MatD B, MatI LD, MatI FIX, int MAT) {
    SolveStatus status = SolveStatus::SOLVED;
    for (int i = 1; i <= MAT; ++i) {
        if (restrained(FIX, i)) continue;
        const double d = A(LD(i));
        if (d == 0.0) {
            B(i) = 0.0;
            status = SolveStatus::FAILED;
        } else {
            B(i) /= d;
        }
    }
    return status;
}

void SMSPBA(MatD A, MatD B, MatI LD, MatI FIX, int MAT) {
    std::vector<double> z = freeValues(B, FIX, MAT);
    for (int i = MAT; i >= 2; --i) {
        if (restrained(FIX, i)) continue;
        const int r = firstRow(LD, i);
        axpyMinus(&z[r - 1], segment(A, LD(i) - i + r, i - r), z[i - 1], i - r);
    }
    storeFreeValues(z, B, FIX, MAT);
}

SolveStatus SMSPSO(MatD A, MatD B, MatI LD, MatI FIX, int MAT) {
    if (MAT > B.ld) {
        writeErrorHeader();
        writeNumber("(' MATRIX SIZE, MAT, EXCEEDS THE RIGHT-HAND SIDE, MAT = ',I10)", MAT);
        return SolveStatus::FAILED;
    }
    if (MAT == 1 && LD.ld >= 1 && FIX.ld >= 1 && LD(1) == 1) {
        // A single equation is refused by the factorisation, yet its solution is the division.
        SMSPRE(A, LD, FIX, MAT);
        SMSPDI(A, B, LD, FIX, MAT);
        return SolveStatus::FAILED;
    }
    if (!checkSystem(A, LD, FIX, MAT, false)) return SMSPRE(A, LD, FIX, MAT);

    SMSPCO(A, LD, B, FIX, MAT);
    SolveStatus status = SMSPRE(A, LD, FIX, MAT);
    if (status == SolveStatus::FAILED) {
        // The store is partly reduced: no substitution on it would be a solution.
        for (int i = 1; i <= MAT; ++i)
            if (!restrained(FIX, i)) B(i) = 0.0;
        return status;
    }
    SMSPFO(A, B, LD, FIX, MAT);
    if (SMSPDI(A, B, LD, FIX, MAT) == SolveStatus::FAILED) status = SolveStatus::FAILED;
    SMSPBA(A, B, LD, FIX, MAT);
    return status;
}

void SMSPMU(MatD A, MatI LD, MatD X, MatD B, int MAT) {
    for (int i = 1; i <= MAT; ++i)
        B(i) = A(LD(i)) * X(i);
    for (int i = 2; i <= MAT; ++i) {
        const int r = firstRow(LD, i);
        const double* col = segment(A, LD(i) - i + r, i - r);
        double* bseg = segment(B, r, i - r);
        const double* xseg = segment(X, r, i - r);
        B(i) += dot(col, xseg, i - r);
        axpyPlus(bseg, col, X(i), i - r);
    }
}

} // namespace strakel::analysis
