// The two-column kernels, in the vectors every machine has.
#include "analysis/skyline_kernels.h"

#include "analysis/skyline_kernel_body.h"

namespace strakel::analysis {

Kernels plainKernels() {
    return kernelsOfWidth<2>();
}

} // namespace strakel::analysis
