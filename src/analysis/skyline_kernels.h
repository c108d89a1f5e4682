#pragma once
// The factorisation's block kernels, one set per instruction set, each in its own file compiled
// for that set (skyline_kernel_plain.cpp, _avx2.cpp, _avx512.cpp); the factorisation picks a set
// at run time. They are plain functions on pointers, so nothing with a vector argument crosses
// from one instruction set to another.

namespace strakel::analysis {

// For each free row i in [lo, hi), lo > R: the block's columns (first rows firstRows[k]) are
// reduced by finished column i in the scratch, which holds the block's rows from R side by side.
// a, ld and fix are the skyline store, its diagonal addresses and the restraint flags, 1-based
// through the pointers; the aheadLines cache lines from ahead are fetched meanwhile.
using ReduceRows = void (*)(const double* a, const int* ld, const int* fix, int lo, int hi,
                            const int* firstRows, int R, double* scratch, const double* ahead,
                            int aheadLines);
// For rows [lo, hi) before the block: the factors L = w / pivot of every column, and the
// columns' pivots D reduced by L * w in row order.
using DivideRows = void (*)(const double* scratch, double* L, const double* pivot, int lo, int hi,
                            double* D);

// The kernels for one block width, built for one instruction set.
struct Kernels {
    int width;
    ReduceRows reduceRows;
    DivideRows divideRows;
};

// Two columns a block, in the vectors every machine has.
Kernels plainKernels();
#if defined(__x86_64__)
// Four columns a block, for machines with AVX2; eight, for machines with AVX-512.
Kernels avx2Kernels();
Kernels avx512Kernels();
#endif

} // namespace strakel::analysis
