#pragma once
// The skyline equation solver: a symmetric matrix held as its upper triangle in profile form,
// element-by-element assembly, an in-place LDL' factorisation with prescribed freedoms
// eliminated, the three substitutions, and the product used for reactions.
//
// Storage: column j occupies positions LD(j-1)+1 .. LD(j) of the store (LD(0) = 0) and holds
// rows r_j .. j, with r_j = j - (LD(j) - LD(j-1)) + 1; entry (i, j) is at LD(j) - j + i and
// the diagonal at LD(j). FIX(j) = 0 marks a free freedom, any other value a prescribed one.
// Every entry in a prescribed row or column keeps its assembled value through the solve.
//
// Vectors are views with one column; their declared sizes travel in the views. Diagnostics
// go to the listing through writeLine.
#include "common/table.h"

#include <vector>

namespace strakel::analysis {

// What a solve or a factorisation reports to its caller, after its listing lines.
enum class SolveStatus {
    Solved,
    SignificanceLost, // a pivot fell by more than 10**30; the results stand
    FAILED,           // refused system or zero pivot; the free freedoms are not a solution
};

// A free column's pivot judged against its own assembled diagonal: the ratio diagonal / pivot
// counts the digits the reduction cancelled. Rounding leaves the pivot of a real mechanism near
// 1e-16 of its diagonal; sound models with strong contrasts stay far below the warning.
constexpr double kPivotWarnRatio = 1e7;
constexpr double kPivotFailRatio = 1e10;

// The columns of the last factorisation whose pivots fell beyond those ratios, in column
// order, and the largest ratio met. A zero pivot or one whose sign differs from its
// diagonal's counts as an infinite ratio.
struct PivotEntry {
    int column = 0;
    double ratio = 0.0;
};
struct PivotRecord {
    std::vector<PivotEntry> failed;
    std::vector<PivotEntry> warned;
    double worstRatio = 0.0;
    int worstColumn = 0;
};
inline PivotRecord pivotRecord;

// Diagonal / pivot, infinite when the pivot is zero or of the other sign.
double pivotRatio(double diagonal, double pivot);

// The factorisation reduces blocks of columns with vector kernels, one per instruction set.
// Every kernel gives the same bits; by default the one that runs fastest on this machine is
// used (timed once a process, on the first factorisation), and tests choose each in turn. A
// kernel the machine lacks falls back to the plain one.
enum class FactorisationKernel { Fastest, Plain, Avx2, Avx512 };
void setFactorisationKernel(FactorisationKernel kernel);
FactorisationKernel fastestFactorisationKernel();
bool factorisationKernelAvailable(FactorisationKernel kernel);

// Adds the leading NODEF x NODEF block of ELK into SYSK. ELDF(I) is the global freedom of local
// freedom I. Only entries on or above the global diagonal are taken, from the element row of the
// smaller global freedom. The caller clears the store beforehand.
void SMSPAS(MatI ELDF, MatD ELK, MatI LD, int NODEF, MatD SYSK);

// Solves A x = B in place: on entry B holds loads at free freedoms and prescribed values at
// restrained ones; on return the free freedoms hold the solution and the restrained ones their
// prescribed values. Runs SMSPCO, SMSPRE, SMSPFO, SMSPDI, SMSPBA. When the factorisation
// fails, the substitutions are abandoned and the free freedoms of B are set to zero.
SolveStatus SMSPSO(MatD A, MatD B, MatI LD, MatI FIX, int MAT);

// SMSPSO in its two halves. reduceSkyline checks the system, moves the prescribed values to
// the right-hand sides and factorises; SUBSTITUTE tells whether the substitutions are to follow
// (when not, the free freedoms of B are zero or B is untouched). substituteSkyline runs them and
// returns STATUS, or FAILED when a pivot is zero.
SolveStatus reduceSkyline(MatD A, MatD B, MatI LD, MatI FIX, int MAT, bool& substitute);
SolveStatus substituteSkyline(MatD A, MatD B, MatI LD, MatI FIX, int MAT, SolveStatus status);

// Moves the contributions of the prescribed values to the right-hand sides of free freedoms.
void SMSPCO(MatD A, MatI LD, MatD B, MatI FIX, int MAT);

// Factorises the free block in place after checking MAT and the steering vector.
SolveStatus SMSPRE(MatD A, MatI LD, MatI FIX, int MAT);

// Forward substitution, division by the pivots, backward substitution; restrained freedoms are
// neither used nor changed. SMSPDI leaves a freedom with a zero pivot at zero and reports FAILED.
void SMSPFO(MatD A, MatD B, MatI LD, MatI FIX, int MAT);
SolveStatus SMSPDI(MatD A, MatD B, MatI LD, MatI FIX, int MAT);
void SMSPBA(MatD A, MatD B, MatI LD, MatI FIX, int MAT);

// B = (symmetric stored matrix) * X over MAT equations; X and B are distinct vectors. After a
// solve only the rows of restrained freedoms are products with the assembled matrix.
void SMSPMU(MatD A, MatI LD, MatD X, MatD B, int MAT);

} // namespace strakel::analysis
