#include <algorithm>
#include <vector>

#include "analysis/average.h"
#include "display/element_drawing.h"
#include "model/store.h"

namespace strakel::display {

using model::DATA1;
using model::DATA2;

namespace {

// Poisson's ratio per node for sigma z of plane strain; empty when not needed.
std::vector<double> nodeNu;

double materialNu(int m) {
    return m >= 1 && m <= model::MAXMAT ? DATA1.MATE(m, 2) : 0.0;
}

bool planeProblem() {
    return DATA1.IPROB_TYPE != model::kAxisymmetric;
}

bool planeStrainSigmaZ(int ICOMP) {
    return DATA1.IPROB_TYPE == model::kPlaneStrain && ICOMP == 3;
}

} // namespace

void PREPARE_NODE_STRESS(int ICOMP) {
    nodeNu.clear();
    if (!planeStrainSigmaZ(ICOMP)) return;
    const int nodes = std::clamp(DATA2.NCONT(model::TOTNOD), 0, model::MAXNOD);
    std::vector<double> sum(static_cast<std::size_t>(nodes) + 1, 0.0);
    std::vector<int> count(static_cast<std::size_t>(nodes) + 1, 0);
    const int elements = std::clamp(DATA2.NCONT(model::TOTELS), 0, model::MAXELS);
    for (int e = 1; e <= elements; ++e) {
        const int type = DATA1.ELDAT(e, 1);
        if (type < model::TRI3_TYPE || type > model::TRI6_TYPE) continue;
        const double nu = materialNu(DATA1.ELDAT(e, 2));
        for (int k = 1; k <= model::NODPEL_OF(type); ++k) {
            const int n = DATA1.ELDAT(e, 3 + k);
            if (n < 1 || n > nodes) continue;
            sum[static_cast<std::size_t>(n)] += nu;
            ++count[static_cast<std::size_t>(n)];
        }
    }
    nodeNu.assign(static_cast<std::size_t>(nodes) + 1, materialNu(1));
    for (int n = 1; n <= nodes; ++n)
        if (count[static_cast<std::size_t>(n)] > 0)
            nodeNu[static_cast<std::size_t>(n)] =
                sum[static_cast<std::size_t>(n)] / count[static_cast<std::size_t>(n)];
}

double NODE_STRESS(int N, int ICOMP) {
    const auto& s = analysis::AVERAGE.AVE_STRESS;
    if (!planeProblem() || ICOMP < 3 || ICOMP > 4) return s(std::clamp(ICOMP, 1, 9), N);
    if (ICOMP == 4) return s(3, N);
    // Sigma z: zero in plane stress, nu (sigma x + sigma y) in plane strain.
    if (DATA1.IPROB_TYPE != model::kPlaneStrain) return 0.0;
    const double nu = static_cast<std::size_t>(N) < nodeNu.size()
                          ? nodeNu[static_cast<std::size_t>(N)]
                          : materialNu(1);
    return nu * (static_cast<double>(s(1, N)) + s(2, N));
}

} // namespace strakel::display
