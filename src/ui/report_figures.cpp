#include "ui/report_figures.h"

#include <algorithm>
#include <cmath>

#include "analysis/average.h"
#include "analysis/result_fields.h"
#include "model/store.h"

namespace strakel::ui {

using model::DATA1;
using model::DATA2;

ReportFigures reportFigures() {
    ReportFigures f;
    const int type = DATA1.IPROB_TYPE;
    f.problem = type == model::kAxisymmetric  ? "Axisymmetric"
                : type == model::kPlaneStrain ? "Plane strain"
                                              : "Plane stress";
    f.xBalances = type != model::kAxisymmetric;
    f.nodes = std::clamp(DATA2.NCONT(model::TOTNOD), 0, model::MAXNOD);
    f.elements = std::clamp(DATA2.NCONT(model::TOTELS), 0, model::MAXELS);
    f.restraints = std::clamp(DATA2.NCONT(model::TOTCON), 0, model::MAXCON);
    f.loads = std::clamp(DATA2.NCONT(model::TOTLOD), 0, model::MAXLOD);

    const int freedoms = std::min(f.nodes, model::MAXDOF / 2);
    for (int n = 1; n <= freedoms; ++n) {
        const double u = DATA1.DISP(2 * n - 1), v = DATA1.DISP(2 * n);
        const double r = std::hypot(u, v);
        if (f.largestDisplacement.node == 0 || r > f.largestDisplacement.value) {
            f.largestDisplacement = {n, r};
            f.dx = u;
            f.dy = v;
        }
        // Reactions at restrained freedoms only, as the exports write them.
        const double rx = analysis::freedomReaction(2 * n - 1),
                     ry = analysis::freedomReaction(2 * n);
        f.reactionX += rx;
        f.sizeX += std::abs(rx);
        f.reactionY += ry;
        f.sizeY += std::abs(ry);
    }
    for (int i = 1; i <= f.loads; ++i) {
        const bool x = DATA1.NDLD(i, 2) == 1;
        (x ? f.loadX : f.loadY) += DATA1.PTLD(i);
        (x ? f.sizeX : f.sizeY) += std::abs(DATA1.PTLD(i));
    }

    // The averaged table's columns: 1-3 (plane) or 1-4 (axisymmetry), then 5-9.
    const bool axi = type == model::kAxisymmetric;
    struct Column {
        int row;
        const char* name;
    };
    std::vector<Column> columns;
    if (axi)
        columns = {{1, "Sigma R"}, {2, "Sigma Z"}, {3, "Sigma Theta"}, {4, "Tau RZ"}};
    else
        columns = {{1, "Sigma X"}, {2, "Sigma Y"}, {3, "Tau XY"}};
    columns.insert(
        columns.end(),
        {{5, "Sigma 1"}, {6, "Sigma 2"}, {7, "Sigma 3"}, {8, "Max Shear"}, {9, "von Mises"}});
    const auto& A = analysis::AVERAGE;
    for (const Column& c : columns) {
        StressExtremes e;
        e.name = c.name;
        for (int n = 1; n <= f.nodes; ++n) {
            if (A.NCOUNT(n) <= 0) continue;
            const double s = A.AVE_STRESS(c.row, n);
            if (e.low.node == 0 || s < e.low.value) e.low = {n, s};
            if (e.high.node == 0 || s > e.high.value) e.high = {n, s};
        }
        if (e.low.node != 0) f.stresses.push_back(e);
    }
    return f;
}

double relativeImbalance(double reactions, double loads, double sizes) {
    return sizes > 0.0 ? std::abs(reactions + loads) / sizes : 0.0;
}

} // namespace strakel::ui
