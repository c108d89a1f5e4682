// The four-column kernels, compiled with AVX2 (the build gives this file -mavx2).
#include "analysis/skyline_kernels.h"

#if defined(__x86_64__)
#include "analysis/skyline_kernel_body.h"

namespace strakel::analysis {
namespace {

void reduceRowsAvx2(const double* a, const int* ld, const int* fix, int lo, int hi,
                    const int* firstRows, int R, double* scratch, const double* ahead,
                    int aheadLines) {
    reduceRowsOf<4>(a, ld, fix, lo, hi, firstRows, R, scratch, ahead, aheadLines);
}

void divideRowsAvx2(const double* scratch, double* L, const double* pivot, int lo, int hi,
                    double* D) {
    divideRowsOf<4>(scratch, L, pivot, lo, hi, D);
}

} // namespace

Kernels avx2Kernels() {
    return {4, reduceRowsAvx2, divideRowsAvx2};
}

} // namespace strakel::analysis
#endif
