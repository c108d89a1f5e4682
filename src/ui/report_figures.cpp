/*
 * Gathers the figures of a model report from the model store and the analysis results. It takes
 * counts capped at the table capacities and builds material and property rows with the elements
 * that use them. It also collects restraints and reactions per node, the load each freedom ends up
 * with, the largest displacement, rod forces, and the nodal extremes of each averaged stress
 * component. Small helpers give the relative imbalance, an automatic deflection scale and compact
 * number ranges.
 */
#include "ui/report_figures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/average.h"
#include "analysis/freedoms.h"
#include "analysis/result_fields.h"
#include "analysis/stress_components.h"
#include "model/store.h"

namespace strakel::ui {

using model::DATA1;
using model::DATA2;
using model::DATA3;

namespace {

// The materials or properties 1..count with the elements whose column COLUMN of ELDAT names
// them.
std::vector<ModelTableRow> usedBy(int count, int column, int elements) {
    // References outside 1..count are skipped. Elements are scanned in order, so each list is
    // ascending, which numberRanges needs to merge runs.
    std::vector<std::vector<int>> users(static_cast<std::size_t>(count) + 1);
    for (int e = 1; e <= elements; ++e) {
        const int k = DATA1.ELDAT(e, column);
        if (k >= 1 && k <= count) users[static_cast<std::size_t>(k)].push_back(e);
    }
    std::vector<ModelTableRow> rows;
    for (int k = 1; k <= count; ++k) {
        ModelTableRow r;
        r.number = k;
        r.elements = numberRanges(users[static_cast<std::size_t>(k)]);
        rows.push_back(r);
    }
    return rows;
}

} // namespace

// Each size is a sum of absolute values, so the largest of them measures how much force passes
// through the model.
double ReportFigures::balanceScale() const {
    return std::max({loadSize, reactionSizeX, reactionSizeY});
}

ReportFigures reportFigures() {
    ReportFigures f;
    const int type = DATA1.IPROB_TYPE;
    // Any type code other than the axisymmetric and plane strain codes reads as plane stress.
    f.problem = type == model::kAxisymmetric  ? "Axisymmetric"
                : type == model::kPlaneStrain ? "Plane strain"
                                              : "Plane stress";
    f.xBalances = type != model::kAxisymmetric;
    f.nodes = std::clamp(DATA2.NCONT(model::TOTNOD), 0, model::kMaxNodes);
    f.elements = std::clamp(DATA2.NCONT(model::TOTELS), 0, model::kMaxElements);
    f.restraints = std::clamp(DATA2.NCONT(model::TOTCON), 0, model::kMaxRestraints);
    f.loads = std::clamp(DATA2.NCONT(model::TOTLOD), 0, model::kMaxLoads);

    f.materials =
        usedBy(std::clamp(DATA2.NCONT(model::TOTMAT), 0, model::kMaxMaterials), 2, f.elements);
    for (ModelTableRow& r : f.materials) {
        r.name = DATA3.MAT_NAME(r.number).trimmed();
        r.first = DATA1.MATE(r.number, 1);
        r.second = DATA1.MATE(r.number, 2);
    }
    f.properties =
        usedBy(std::clamp(DATA2.NCONT(model::TOTSIZ), 0, model::kMaxProperties), 3, f.elements);
    for (ModelTableRow& r : f.properties) {
        r.name = DATA3.PHY_NAME(r.number).trimmed();
        r.first = DATA1.SIZE(r.number, 1);
    }

    // Restrained directions by node; a restraint repeated on a node counts once there, with
    // the value of its last row, as the analysis prescribes them in order.
    std::map<int, NodeReaction> restrained;
    std::map<int, NodeRestraint> held;
    for (int i = 1; i <= f.restraints; ++i) {
        const int n = DATA1.NDCN(i, 1), dir = DATA1.NDCN(i, 2);
        // Rows with a node outside 1..nodes or a direction other than 1 or 2 are left out of every
        // figure.
        if (n < 1 || n > f.nodes || (dir != 1 && dir != 2)) continue;
        NodeReaction& r = restrained[n];
        r.node = n;
        (dir == 1 ? r.fixedX : r.fixedY) = true;
        NodeRestraint& h = held[n];
        h.node = n;
        (dir == 1 ? h.fixedX : h.fixedY) = true;
        (dir == 1 ? h.x : h.y) = DATA1.CNVL(i);
    }
    for (const auto& [n, h] : held)
        f.restrainedNodes.push_back(h);

    // Two freedoms per node cap the scan at half the displacement table.
    const int freedoms = std::min(f.nodes, model::kMaxDof / 2);
    for (int n = 1; n <= freedoms; ++n) {
        const double u = DATA1.DISP(analysis::freedomIndex(n, 1)),
                     v = DATA1.DISP(analysis::freedomIndex(n, 2));
        const double r = std::hypot(u, v);
        // A node of 0 means none taken yet, so node 1 is always taken, even when it does not move;
        // on a tie the earlier node stays.
        if (f.largestDisplacement.node == 0 || r > f.largestDisplacement.value) {
            f.largestDisplacement = {n, r};
            f.dx = u;
            f.dy = v;
        }
        // Reactions at restrained freedoms only, as the exports write them.
        const double rx = analysis::freedomReaction(analysis::freedomIndex(n, 1)),
                     ry = analysis::freedomReaction(analysis::freedomIndex(n, 2));
        f.reactionX += rx;
        f.reactionSizeX += std::abs(rx);
        f.reactionY += ry;
        f.reactionSizeY += std::abs(ry);
        if (auto it = restrained.find(n); it != restrained.end()) {
            it->second.x = rx;
            it->second.y = ry;
        }
    }
    for (const auto& [n, r] : restrained) {
        f.reactions.push_back(r);
        // A bool adds as 0 or 1, counting the restrained directions.
        f.restraintsX += r.fixedX;
        f.restraintsY += r.fixedY;
    }
    // Of several load rows on one freedom the analysis applies the last; the totals and the
    // balance are of what it applies.
    std::map<std::pair<int, int>, int> lastRow; // (node, direction) -> row
    for (int i = 1; i <= f.loads; ++i) {
        const int n = DATA1.NDLD(i, 1), dir = DATA1.NDLD(i, 2);
        if (n < 1 || n > f.nodes || (dir != 1 && dir != 2)) continue;
        // For example, rows 3, 7 and 9 on node 5 in x give two entries, (3, 7) and (7, 9), and row
        // 9's value is the one applied.
        auto [it, fresh] = lastRow.try_emplace({n, dir}, i);
        if (!fresh) {
            f.replacedLoads.push_back({it->second, i, n, dir, DATA1.PTLD(it->second)});
            it->second = i;
        }
    }
    std::map<int, NodeLoad> loaded;
    for (const auto& [freedom, row] : lastRow) {
        const auto [n, dir] = freedom;
        const double value = DATA1.PTLD(row);
        NodeLoad& l = loaded[n];
        l.node = n;
        (dir == 1 ? l.loadedX : l.loadedY) = true;
        (dir == 1 ? l.x : l.y) = value;
        (dir == 1 ? f.loadX : f.loadY) += value;
        // loadSize sums the absolute applied values, a scale for the balance check.
        f.loadSize += std::abs(value);
    }
    for (const auto& [n, l] : loaded)
        f.loadedNodes.push_back(l);
    for (int e = 1; e <= f.elements; ++e) {
        RodForce rod{e, 0.0, 0.0};
        // Only elements for which rodForces gives true go into the rod table.
        if (analysis::rodForces(e, rod.stress, rod.force)) f.rods.push_back(rod);
    }

    // The averaged table's columns: every component with an averaged row, in row order (sigma
    // z of plane problems has none).
    struct Column {
        int row;
        std::string_view name;
    };
    std::vector<Column> columns;
    // A component whose row is 0 for this problem type gets no column.
    for (const analysis::StressComponent& c : analysis::kStressComponents)
        if (const int row = analysis::componentRow(c.number, type); row != 0)
            columns.push_back({row, analysis::componentCaption(c.number, type)});
    const auto& A = analysis::AVERAGE;
    // Rods add to the averaged table at their nodes too, but the table of a model made only
    // of rods holds no stresses worth an extreme: the rod table says it all.
    if (f.rods.size() == static_cast<std::size_t>(f.elements)) return f;
    for (const Column& c : columns) {
        StressExtremes e;
        e.name = c.name;
        for (int n = 1; n <= f.nodes; ++n) {
            // Nodes with no element contribution are skipped. The first counted node sets both
            // extremes, and a component that reaches no node is left out.
            if (A.NCOUNT(n) <= 0) continue;
            const double s = A.AVE_STRESS(c.row, n);
            if (e.low.node == 0 || s < e.low.value) e.low = {n, s};
            if (e.high.node == 0 || s > e.high.value) e.high = {n, s};
        }
        if (e.low.node != 0) f.stresses.push_back(e);
    }
    return f;
}

// Reactions of -98 against loads of 100 at scale 100 give 0.02. A scale of 0 gives 0.
double relativeImbalance(double reactions, double loads, double scale) {
    return scale > 0.0 ? std::abs(reactions + loads) / scale : 0.0;
}

// Scales the largest displacement to 5% of the larger side of the node box. An extent of 200 with
// a largest displacement of 0.5 gives 20. With no displacement, a zero extent or a non-finite
// value it returns 1.
double autoDeflectionScale() {
    const int nodes = std::clamp(DATA2.NCONT(model::TOTNOD), 0, model::kMaxDof / 2);
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0, largest = 0;
    for (int n = 1; n <= nodes; ++n) {
        const double x = DATA1.COORD(n, 1), y = DATA1.COORD(n, 2);
        if (n == 1) xlo = xhi = x, ylo = yhi = y;
        xlo = std::min(xlo, x), xhi = std::max(xhi, x);
        ylo = std::min(ylo, y), yhi = std::max(yhi, y);
        largest = std::max(largest, std::hypot(DATA1.DISP(analysis::freedomIndex(n, 1)),
                                               DATA1.DISP(analysis::freedomIndex(n, 2))));
    }
    const double extent = std::max(xhi - xlo, yhi - ylo);
    if (!(largest > 0.0) || !(extent > 0.0) || !std::isfinite(largest)) return 1.0;
    return 0.05 * extent / largest;
}

// Runs of consecutive numbers are merged: {1,2,3,5,7,8} gives "1-3, 5, 7, 8", where a run of two
// is written with a comma and a longer run with a dash. An empty list gives "none".
std::string numberRanges(const std::vector<int>& numbers) {
    if (numbers.empty()) return "none";
    std::string text;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (!text.empty()) text += ", ";
        text += std::to_string(numbers[i]);
        if (j > i) text += (j == i + 1 ? ", " : "-") + std::to_string(numbers[j]);
        i = j + 1;
    }
    return text;
}

} // namespace strakel::ui
