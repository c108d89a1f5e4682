/*
 * Proposes a new size for each element of a big model from its error estimate, leaving zero for
 * rods and for every element when there is no continuum element. The target percentage of the
 * combined energy and error norm is shared evenly over the continuum elements. Each element's
 * present size is scaled by its error over that share, raised to minus one over its order, and the
 * scale is clamped to between a quarter and twice.
 */
#include "analysis/big_model.h"

#include "model/store.h"

#include <algorithm>
#include <cmath>

namespace strakel::analysis {

std::vector<double> adaptedSizes(const BigModel& m, const ErrorEstimate& estimate,
                                 double targetPercent) {
    std::vector<double> sizes(static_cast<std::size_t>(m.elements()), 0.0);
    int continuumCount = 0;
    for (int type : m.elementType)
        if (type != model::kRodType) ++continuumCount;
    if (continuumCount == 0) return sizes;
    const double total = std::sqrt(estimate.energy * estimate.energy + estimate.error * estimate.error);
    // Example: a target of 5, a total of 200 and 100 continuum elements give a share of 0.05 × 200
    // / 10 = 1.
    const double share = targetPercent / 100.0 * total / std::sqrt(static_cast<double>(continuumCount));
    for (int e = 0; e < m.elements(); ++e) {
        const auto ue = static_cast<std::size_t>(e);
        const int type = m.elementType[ue];
        if (type == model::kRodType) continue;
        const bool triangle = type == model::kTri3Type || type == model::kTri6Type;
        const bool quadratic = type == model::kTri6Type || type == model::kQuad8Type;
        const int corners = triangle ? 3 : 4;
        const int* n = &m.elementNodes.nodes[static_cast<std::size_t>(m.elementNodes.offsets[ue])];
        double twice = 0.0;
        for (int k = 0; k < corners; ++k) {
            // Quadratic elements list their corners at even positions with midside nodes between,
            // so the shoelace sum uses the corners only.
            const auto a = static_cast<std::size_t>(n[quadratic ? 2 * k : k]);
            const auto b = static_cast<std::size_t>(n[quadratic ? 2 * ((k + 1) % corners) : (k + 1) % corners]);
            twice += m.x[a] * m.y[b] - m.x[b] * m.y[a];
        }
        const double area = std::fabs(twice) / 2.0;
        const double size = triangle ? std::sqrt(4.0 * area / std::sqrt(3.0)) : std::sqrt(area);
        const double ratio = share > 0.0 ? estimate.elementError[ue] / share : 0.0;
        const double order = quadratic ? 2.0 : 1.0;
        // A zero error or a zero share gives a scale of 2, the largest growth the clamp allows.
        const double scale = ratio > 0.0 ? std::pow(ratio, -1.0 / order) : 2.0;
        sizes[ue] = size * std::clamp(scale, 0.25, 2.0);
    }
    return sizes;
}

} // namespace strakel::analysis
