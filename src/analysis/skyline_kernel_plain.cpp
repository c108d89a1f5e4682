// The two-column kernels, in the vectors every machine has.
#include "analysis/skyline_kernels.h"

#include "analysis/skyline_kernel_body.h"

namespace strakel::analysis {
namespace {

void reduceRowsPlain(const double* a, const int* ld, const int* fix, int lo, int hi,
                     const int* firstRows, int R, double* scratch, const double* ahead,
                     int aheadLines) {
    reduceRowsOf<2>(a, ld, fix, lo, hi, firstRows, R, scratch, ahead, aheadLines);
}

void divideRowsPlain(const double* scratch, double* L, const double* pivot, int lo, int hi,
                     double* D) {
    divideRowsOf<2>(scratch, L, pivot, lo, hi, D);
}

} // namespace

Kernels plainKernels() {
    return {2, reduceRowsPlain, divideRowsPlain};
}

} // namespace strakel::analysis
