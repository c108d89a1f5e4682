#include "analysis/skyline.h"

#include "analysis/output.h"
#include "analysis/skyline_kernels.h"
#include "common/format.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace strakel::analysis {

namespace {

constexpr int kLargeSystem = 10000;
constexpr double kSignificanceFactor = 1e-30;

void writeNumber(std::string_view layout, int value) {
    writeLine(fmt::layout(layout, {fmt::Item{static_cast<long long>(value)}}));
}

void writeErrorHeader() {
    writeLine("0 ERROR IN SUBROUTINE SMSPRE");
    writeLine("");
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

// A block is as wide as the widest vector kernel: one lane per column.
constexpr int kWidest = 8;

// Scratch copies of a block's columns, row by row from row R0: the block's entries of a row
// side by side, aligned, and zero outside each column's own free rows.
class BlockScratch {
  public:
    explicit BlockScratch(int width) : width_(width) {}
    void prepare(int R0, int lastRow) {
        r0_ = R0;
        const std::size_t need = static_cast<std::size_t>(lastRow - R0 + 1) * width_;
        if (need > size_) {
            store_.reset(new (std::align_val_t(64)) double[need]);
            factors_.reset(new (std::align_val_t(64)) double[need]);
            size_ = need;
        }
        std::fill_n(store_.get(), need, 0.0);
    }
    // rows()[width * row + k] is column k's entry at row.
    double* rows() { return store_.get() - static_cast<std::ptrdiff_t>(r0_) * width_; }
    double& at(int k, int row) { return rows()[static_cast<std::ptrdiff_t>(row) * width_ + k]; }
    // The same layout for the factors of the rows before the block.
    double* factors() { return factors_.get() - static_cast<std::ptrdiff_t>(r0_) * width_; }

  private:
    struct AlignedDelete {
        void operator()(double* p) const { ::operator delete[](p, std::align_val_t(64)); }
    };
    int width_;
    std::unique_ptr<double[], AlignedDelete> store_;
    std::unique_ptr<double[], AlignedDelete> factors_;
    std::size_t size_ = 0;
    int r0_ = 0;
};

FactorisationKernel chosenKernel = FactorisationKernel::Fastest;

SolveStatus reduceProfile(MatD A, MatI LD, MatI FIX, int MAT, const Kernels& kernels);

// Called only for a set the machine has: the wider sets' files are compiled for them throughout.
Kernels kernelsOf(FactorisationKernel kernel) {
#if defined(__x86_64__)
    if (kernel == FactorisationKernel::Avx512) return avx512Kernels();
    if (kernel == FactorisationKernel::Avx2) return avx2Kernels();
#endif
    return plainKernels();
}

// The kernel that factorises a banded profile fastest on this machine. Every kernel gives the
// same bits, so the choice changes the time alone; a wider kernel is not always the faster
// one (a processor may run its widest vectors slowly), so each is timed, best of a few runs.
FactorisationKernel timeKernels() {
    constexpr int kEquations = 640, kBand = 128, kRuns = 3;
    std::vector<int> ld(kEquations), fix(kEquations, 0);
    int stored = 0;
    for (int j = 1; j <= kEquations; ++j)
        ld[j - 1] = stored += std::min(j, kBand + 1);
    // Diagonally dominant, so every pivot stays well away from zero.
    std::vector<double> matrix(static_cast<std::size_t>(stored)), work(matrix.size());
    for (int j = 1; j <= kEquations; ++j)
        for (int i = std::max(1, j - kBand); i <= j; ++i)
            matrix[ld[j - 1] - j + i - 1] = i == j ? 4.0 * kBand : 1.0 / (1 + (i * 7 + j) % 13);
    const MatI LD(ld.data(), kEquations, 1), FIX(fix.data(), kEquations, 1);
    const MatD A(work.data(), stored, 1);
    FactorisationKernel fastest = FactorisationKernel::Plain;
    auto best = std::chrono::steady_clock::duration::max();
    for (const auto kernel :
         {FactorisationKernel::Plain, FactorisationKernel::Avx2, FactorisationKernel::Avx512}) {
        if (!factorisationKernelAvailable(kernel)) continue;
        const Kernels kernels = kernelsOf(kernel);
        for (int run = 0; run < kRuns; ++run) {
            std::copy(matrix.begin(), matrix.end(), work.begin());
            const auto start = std::chrono::steady_clock::now();
            reduceProfile(A, LD, FIX, kEquations, kernels);
            const auto took = std::chrono::steady_clock::now() - start;
            if (took < best) best = took, fastest = kernel;
        }
    }
    return fastest;
}

Kernels kernelsFor(FactorisationKernel kernel) {
    if (!factorisationKernelAvailable(kernel)) kernel = FactorisationKernel::Plain;
    if (kernel == FactorisationKernel::Fastest) kernel = fastestFactorisationKernel();
    return kernelsOf(kernel);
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
        writeLine("");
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
            writeLine(" FIRST VALUE IN THE STEERING VECTOR, LD, MUST");
            writeNumber("(' BE 1, NOT ',I6)", LD(1));
        }
        return false;
    }
    for (int i = 2; i <= MAT; ++i)
        if (LD(i - 1) >= LD(i)) {
            if (write) {
                writeErrorHeader();
                writeLine(" VALUES IN STEERING VECTOR, LD, MUST INCREASE MONOTONICALLY.");
                writeNumber("(' ERROR IN REGION OF LOCATION ',I6)", i);
            }
            return false;
        }
    for (int i = 2; i <= MAT; ++i)
        if (firstRow(LD, i) < 1) {
            if (write) {
                writeErrorHeader();
                writeLine(" COLUMN HEIGHT IN STEERING VECTOR, LD, EXCEEDS THE COLUMN NUMBER.");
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

void writeZeroPivot(int i) {
    writeErrorHeader();
    writeLine(" IN SUBROUTINE SMSPRE");
    writeLine(" PIVOT REDUCED TO ZERO ");
    writeNumber("(' AT COLUMN ',I6,'  MATRIX IS SINGULAR')", i);
    writeLine("");
}

void writeSignificanceLost(int j) {
    writeLine("");
    writeLine(" IN SUBROUTINE SMSPRE");
    writeNumber("(' DIAGONAL TERM AT COLUMN ',I6,'  REDUCED BY FACTOR OF MORE THAN 10**30 ')", j);
    writeLine("");
}

void recordPivot(int j, double h, double d) {
    // Values beyond the reals say nothing of the pivots; the driver reports the overflow.
    if (!std::isfinite(h) || std::isnan(d)) return;
    const double ratio = pivotRatio(h, d);
    if (ratio > pivotRecord.worstRatio) {
        pivotRecord.worstRatio = ratio;
        pivotRecord.worstColumn = j;
    }
    if (ratio > kPivotFailRatio)
        pivotRecord.failed.push_back({j, ratio});
    else if (ratio > kPivotWarnRatio)
        pivotRecord.warned.push_back({j, ratio});
}

} // namespace

void setFactorisationKernel(FactorisationKernel kernel) {
    chosenKernel = kernel;
}

FactorisationKernel fastestFactorisationKernel() {
    static const FactorisationKernel fastest = timeKernels();
    return fastest;
}

bool factorisationKernelAvailable(FactorisationKernel kernel) {
    switch (kernel) {
    case FactorisationKernel::Fastest:
    case FactorisationKernel::Plain:
        return true;
#if defined(__x86_64__)
    case FactorisationKernel::Avx2:
        return __builtin_cpu_supports("avx2");
    case FactorisationKernel::Avx512:
        return __builtin_cpu_supports("avx512f");
#else
    case FactorisationKernel::Avx2:
    case FactorisationKernel::Avx512:
        return false;
#endif
    }
    return false;
}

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
    // The kernel is chosen first: choosing may time the kernels, which leaves pivots behind.
    const Kernels kernels = kernelsFor(chosenKernel);
    pivotRecord = {};
    if (!checkSystem(A, LD, FIX, MAT, true)) return SolveStatus::FAILED;
    return reduceProfile(A, LD, FIX, MAT, kernels);
}

namespace {

SolveStatus reduceProfile(MatD A, MatI LD, MatI FIX, int MAT, const Kernels& kernels) {
    SolveStatus status = SolveStatus::Solved;
    // Columns are reduced a block at a time in scratch copies whose restrained rows are zero, so
    // the reductions run over contiguous segments; restrained rows of the store keep their
    // assembled values.
    const int* ld = &LD(1) - 1; // ld[j] = LD(j)
    const int* fix = &FIX(1) - 1;
    const double* a = A.p - 1; // a[k] = A(k)
    constexpr int kNoColumn = std::numeric_limits<int>::max() / 2;
    const int width = kernels.width;
    BlockScratch w(width);
    // Finished pivots by row; 1 at restrained rows.
    std::vector<double> pivot(static_cast<std::size_t>(MAT) + 1, 1.0);
    // restrainedUpTo[i]: restrained freedoms among rows 1 .. i, to find segments without any.
    std::vector<int> restrainedUpTo(static_cast<std::size_t>(MAT) + 1);
    for (int i = 1; i <= MAT; ++i)
        restrainedUpTo[i] = restrainedUpTo[i - 1] + (restrained(FIX, i) ? 1 : 0);
    const auto allFree = [&](int first, int last) {
        return first > last || restrainedUpTo[last] == restrainedUpTo[first - 1];
    };
    for (int j0 = 1; j0 <= MAT; j0 += width) {
        const int nb = std::min(width, MAT - j0 + 1);
        // First rows of the block's free columns; R, the lowest, starts the block's reductions.
        int rk[kWidest];
        int R = kNoColumn;
        for (int k = 0; k < width; ++k) {
            rk[k] = k < nb && !restrained(FIX, j0 + k) ? firstRow(LD, j0 + k) : kNoColumn;
            R = std::min(R, rk[k]);
        }
        if (R == kNoColumn) continue; // every column of the block is restrained
        w.prepare(R, j0 + nb - 1);
        for (int k = 0; k < nb; ++k) {
            const int j = j0 + k;
            if (rk[k] == kNoColumn) continue;
            const double* colj = segment(A, LD(j) - j + rk[k], j - rk[k]) - rk[k];
            double* wk = w.rows() + k;
            if (allFree(rk[k], j - 1)) {
                for (int i = rk[k]; i < j; ++i)
                    wk[i * width] = colj[i];
            } else {
                for (int i = rk[k]; i < j; ++i)
                    wk[i * width] = restrained(FIX, i) ? 0.0 : colj[i];
            }
        }
        // Rows before the block reduce all its columns at once, each loaded entry of a
        // finished column serving every column of the block. Meanwhile the next block's
        // columns are fetched into the cache.
        const double* ahead = nullptr;
        int aheadLines = 0;
        if (j0 + nb <= MAT) {
            const int last = std::min(MAT, j0 + nb + width - 1);
            ahead = a + LD(j0 + nb - 1) + 1;
            aheadLines = (LD(last) - LD(j0 + nb - 1) + 7) / 8;
        }
        kernels.reduceRows(a, ld, fix, R + 1, j0, rk, R, w.rows(), ahead, aheadLines);

        // The rows before the block give its columns their factors and most of their pivots'
        // reduction together.
        alignas(64) double D[kWidest] = {};
        for (int k = 0; k < nb; ++k)
            if (rk[k] != kNoColumn) D[k] = A(LD(j0 + k));
        kernels.divideRows(w.rows(), w.factors(), pivot.data(), R, j0, D);
        const double* factors = w.factors();

        for (int k = 0; k < nb; ++k) {
            const int j = j0 + k;
            if (rk[k] != kNoColumn) {
                const int rj = rk[k];
                double& dj = A(LD(j));
                const double h = dj;
                double d = D[k];
                double* out = segment(A, LD(j) - j + rj, j - rj);
                if (allFree(rj, j0 - 1)) {
                    for (int i = rj; i < j0; ++i)
                        out[i - rj] = factors[i * width + k];
                } else {
                    for (int i = rj; i < j0; ++i)
                        if (!restrained(FIX, i)) out[i - rj] = factors[i * width + k];
                }
                for (int i = std::max(rj, j0); i < j; ++i) {
                    if (restrained(FIX, i)) continue;
                    const double g = w.at(k, i);
                    const double l = g / pivot[i]; // earlier pivots are nonzero, checked below
                    out[i - rj] = l;
                    d -= l * g;
                }
                dj = d;
                pivot[j] = d;
                recordPivot(j, h, dj);
                if (rj < j && std::fabs(dj) < kSignificanceFactor * std::fabs(h)) {
                    writeSignificanceLost(j);
                    status = SolveStatus::SignificanceLost;
                }
                // A zero pivot is reported where it forms, so no later column or substitution
                // divides by it.
                if (dj == 0.0) {
                    writeZeroPivot(j);
                    return SolveStatus::FAILED;
                }
            }
            // The finished column reduces the block's later columns. The lanes of this and
            // earlier columns get values at rows past their own, which nothing reads.
            if (k + 1 < nb) kernels.reduceRows(a, ld, fix, j, j + 1, rk, R, w.rows(), nullptr, 0);
        }
    }
    return status;
}

} // namespace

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
    SolveStatus status = SolveStatus::Solved;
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
    const double* a = A.p - 1; // a[k] = A(k)
    for (int i = MAT; i >= 2; --i) {
        // The columns are taken from the end of the store backwards, which the cache does not
        // foresee: the column before this one is fetched while this one is used.
        if (i > 2)
            for (int pos = LD(i - 2) + 1; pos <= LD(i - 1); pos += 8)
                __builtin_prefetch(a + pos);
        if (restrained(FIX, i)) continue;
        const int r = firstRow(LD, i);
        axpyMinus(&z[r - 1], segment(A, LD(i) - i + r, i - r), z[i - 1], i - r);
    }
    storeFreeValues(z, B, FIX, MAT);
}

SolveStatus reduceSkyline(MatD A, MatD B, MatI LD, MatI FIX, int MAT, bool& substitute) {
    substitute = false;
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
    const SolveStatus status = SMSPRE(A, LD, FIX, MAT);
    if (status == SolveStatus::FAILED) {
        // The store is partly reduced: no substitution on it would be a solution.
        for (int i = 1; i <= MAT; ++i)
            if (!restrained(FIX, i)) B(i) = 0.0;
        return status;
    }
    substitute = true;
    return status;
}

SolveStatus substituteSkyline(MatD A, MatD B, MatI LD, MatI FIX, int MAT, SolveStatus status) {
    SMSPFO(A, B, LD, FIX, MAT);
    if (SMSPDI(A, B, LD, FIX, MAT) == SolveStatus::FAILED) status = SolveStatus::FAILED;
    SMSPBA(A, B, LD, FIX, MAT);
    return status;
}

SolveStatus SMSPSO(MatD A, MatD B, MatI LD, MatI FIX, int MAT) {
    bool substitute = false;
    const SolveStatus status = reduceSkyline(A, B, LD, FIX, MAT, substitute);
    return substitute ? substituteSkyline(A, B, LD, FIX, MAT, status) : status;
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
