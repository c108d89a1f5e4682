#include "analysis/freedom_report.h"

#include "analysis/output.h"
#include "common/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace strakel::analysis {
namespace {

constexpr int kListedFreedoms = 20;
constexpr const char* kHint =
    "the model can move without resistance here: add a restraint or connect the part";
constexpr const char* kListedHint =
    " The model can move without resistance here: add a restraint or connect the part.";

std::string place(int equation) {
    return "node " + std::to_string(freedomNode(equation)) + ", direction " +
           freedomDirection(equation);
}

// The listing's form of a place: the node right-aligned as elsewhere in the listing.
std::string listedPlace(int equation) {
    return fmt::layout("(' node',I6,' direction ',A)",
                       {fmt::Item{static_cast<long long>(freedomNode(equation))},
                        std::string(freedomDirection(equation))});
}

std::string fallText(double ratio) {
    if (std::isinf(ratio)) return "the pivot fell to zero or below";
    char text[64];
    std::snprintf(text, sizeof text, "the pivot fell to %.1e of its diagonal", 1.0 / ratio);
    return text;
}

std::string others(std::size_t count) {
    if (count <= 1) return "";
    return " and " + std::to_string(count - 1) +
           (count == 2 ? " other freedom" : " other freedoms");
}

void addNode(FreedomReport& report, int equation) {
    const int node = freedomNode(equation);
    if (std::find(report.nodes.begin(), report.nodes.end(), node) == report.nodes.end())
        report.nodes.push_back(node);
}

void writeCut(std::size_t count) {
    if (count > kListedFreedoms)
        WRITE_LINE(fmt::layout("(' and',I6,' more')",
                               {fmt::Item{static_cast<long long>(count - kListedFreedoms)}}));
}

} // namespace

int freedomNode(int equation) {
    return (equation + 1) / 2;
}

const char* freedomDirection(int equation) {
    return equation % 2 == 1 ? "X" : "Y";
}

FreedomReport reportUnstiffenedLoads(const std::vector<int>& equations) {
    FreedomReport report;
    if (equations.empty()) return report;
    WRITE_LINE(" Equations not solved: a load acts where no element gives stiffness:");
    for (std::size_t k = 0; k < equations.size(); ++k) {
        if (k < kListedFreedoms) WRITE_LINE(listedPlace(equations[k]));
        addNode(report, equations[k]);
    }
    writeCut(equations.size());
    WRITE_LINE(kListedHint);
    report.message = "A load acts at " + place(equations.front()) + others(equations.size()) +
                     ", where no element gives stiffness: " + kHint + ".";
    return report;
}

FreedomReport reportFailedPivots(const std::vector<PivotEntry>& pivots) {
    FreedomReport report;
    if (pivots.empty()) return report;
    WRITE_LINE(" Equations not solved: the stiffness matrix is singular or nearly so at:");
    for (std::size_t k = 0; k < pivots.size(); ++k) {
        if (k < kListedFreedoms)
            WRITE_LINE(listedPlace(pivots[k].column) + ", " + fallText(pivots[k].ratio));
        addNode(report, pivots[k].column);
    }
    writeCut(pivots.size());
    WRITE_LINE(kListedHint);
    report.message = "The stiffness matrix is singular at " + place(pivots.front().column) +
                     others(pivots.size()) + " (" + fallText(pivots.front().ratio) + "): " + kHint +
                     ". See the listing.";
    return report;
}

FreedomReport reportWeakPivots(const std::vector<PivotEntry>& pivots) {
    FreedomReport report;
    if (pivots.empty()) return report;
    const auto worst = std::max_element(
        pivots.begin(), pivots.end(),
        [](const PivotEntry& a, const PivotEntry& b) { return a.ratio < b.ratio; });
    WRITE_LINE("");
    WRITE_LINE(" Warning: the solution lost significance at:");
    for (std::size_t k = 0; k < pivots.size(); ++k) {
        if (k < kListedFreedoms)
            WRITE_LINE(listedPlace(pivots[k].column) + ", " + fallText(pivots[k].ratio));
        addNode(report, pivots[k].column);
    }
    writeCut(pivots.size());
    const int digits = static_cast<int>(std::floor(std::log10(worst->ratio)));
    report.message = "The solution lost about " + std::to_string(digits) + " of its 16 digits at " +
                     place(worst->column) + others(pivots.size()) + " (" + fallText(worst->ratio) +
                     "); the results may be inaccurate. See the listing.";
    return report;
}

} // namespace strakel::analysis
