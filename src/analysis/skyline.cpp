#include "analysis/skyline.h"

#include "analysis/output.h"
#include "common/format.h"

#include <algorithm>
#include <cmath>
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
    // Column j is reduced in a scratch copy whose restrained rows are zero, so the reductions
    // are plain dot products over contiguous segments; restrained rows of the store keep their
    // assembled values.
    std::vector<double> w(static_cast<std::size_t>(MAT));
    for (int j = 1; j <= MAT; ++j) {
        if (restrained(FIX, j)) continue;
        const int rj = firstRow(LD, j);
        const int basej = LD(j) - j;
        const int height = j - rj;
        const double* colj = segment(A, basej + rj, height);
        for (int i = rj; i < j; ++i)
            w[i - rj] = restrained(FIX, i) ? 0.0 : colj[i - rj];

        for (int i = rj + 1; i < j; ++i) {
            if (restrained(FIX, i)) continue;
            const int m = std::max(firstRow(LD, i), rj);
            const double* coli = segment(A, LD(i) - i + m, i - m);
            w[i - rj] -= dot(coli, &w[m - rj], i - m);
        }

        double& dj = A(LD(j));
        const double h = dj;
        double* out = segment(A, basej + rj, height);
        for (int i = rj; i < j; ++i) {
            if (restrained(FIX, i)) continue;
            const double g = w[i - rj];
            const double l = g / A(LD(i)); // earlier pivots are nonzero, checked below
            out[i - rj] = l;
            dj -= l * g;
        }
        recordPivot(j, h, dj);
        if (rj < j && std::fabs(dj) < kSignificanceFactor * std::fabs(h)) {
            writeSignificanceLost(j);
            status = SolveStatus::SIGNIFICANCE_LOST;
        }
        // A zero pivot is reported where it forms, so no later column or substitution divides
        // by it.
        if (dj == 0.0) {
            writeZeroPivot(j);
            return SolveStatus::FAILED;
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
