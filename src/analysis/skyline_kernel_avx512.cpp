// The eight-column kernels, compiled with AVX-512 (the build gives this file -mavx512f).
#include "analysis/skyline_kernels.h"

#if defined(__x86_64__)
#include "analysis/skyline_kernel_body.h"

namespace strakel::analysis {

Kernels avx512Kernels() {
    return kernelsOfWidth<8>();
}

} // namespace strakel::analysis
#endif
