// The four-column kernels, compiled with AVX2 (the build gives this file -mavx2).
#include "analysis/skyline_kernels.h"

#if defined(__x86_64__)
#include "analysis/skyline_kernel_body.h"

namespace strakel::analysis {

Kernels avx2Kernels() {
    return kernelsOfWidth<4>();
}

} // namespace strakel::analysis
#endif
