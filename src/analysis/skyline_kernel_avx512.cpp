// The eight-column kernels, compiled with AVX-512 (the build gives this file -mavx512f).
#include "analysis/skyline_kernels.h"

#if defined(__x86_64__)
#include "analysis/skyline_kernel_body.h"

namespace strakel::analysis {
namespace {

void reduceRowsAvx512(const double* a, const int* ld, const int* fix, int lo, int hi,
                      const int* firstRows, int R, double* scratch, const double* ahead,
                      int aheadLines) {
    reduceRowsOf<8>(a, ld, fix, lo, hi, firstRows, R, scratch, ahead, aheadLines);
}

void divideRowsAvx512(const double* scratch, double* L, const double* pivot, int lo, int hi,
                      double* D) {
    divideRowsOf<8>(scratch, L, pivot, lo, hi, D);
}

} // namespace

Kernels avx512Kernels() {
    return {8, reduceRowsAvx512, divideRowsAvx512};
}

} // namespace strakel::analysis
#endif
