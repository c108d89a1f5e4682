#include <algorithm>
#include <vector>

#include "analysis/average.h"
#include "analysis/result_fields.h"
#include "analysis/stress_components.h"
#include "display/element_drawing.h"
#include "model/store.h"

namespace strakel::display {

using model::DATA1;

namespace {

// Poisson's ratio per node for sigma z of plane strain; empty when not needed.
std::vector<double> nodeNu;

double materialNu(int m) {
    return m >= 1 && m <= model::kMaxMaterials ? DATA1.MATE(m, 2) : 0.0;
}

bool planeStrainSigmaZ(int ICOMP) {
    return DATA1.IPROB_TYPE == model::kPlaneStrain &&
           analysis::componentRow(ICOMP, DATA1.IPROB_TYPE) == 0;
}

} // namespace

void prepareNodeStress(int ICOMP) {
    nodeNu.clear();
    if (planeStrainSigmaZ(ICOMP)) nodeNu = analysis::nodeMeanPoisson(materialNu(1));
}

double nodeStress(int N, int ICOMP) {
    const auto& s = analysis::AVERAGE.AVE_STRESS;
    if (const int row = analysis::componentRow(ICOMP, DATA1.IPROB_TYPE); row != 0) return s(row, N);
    // Sigma z: zero in plane stress, nu (sigma x + sigma y) in plane strain.
    if (DATA1.IPROB_TYPE != model::kPlaneStrain) return 0.0;
    if (static_cast<std::size_t>(N) < nodeNu.size()) return analysis::planeStrainSigmaZ(nodeNu, N);
    return materialNu(1) * (static_cast<double>(s(1, N)) + s(2, N));
}

} // namespace strakel::display
