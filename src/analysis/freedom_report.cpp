/*
 * Turns lists of unsolvable or inaccurate equations into two outputs: lines written to the
 * listing, and a FreedomReport holding one message for the user and the nodes involved. Equation
 * numbers count from 1, two per node, and the freedom helpers split each into a node and an X or Y
 * direction. The listing shows at most twenty places and then a count of the rest. The message
 * names only the first place and how many others there are. The nodes vector still takes the node
 * of every place, whether it is listed or not.
 */
#include "analysis/freedom_report.h"

#include "analysis/output.h"
#include "common/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace strakel::analysis {
namespace {

// Places past this count are summed up in one " and N more" line; for example, 25 equations list
// 20 places and end with " and 5 more".
constexpr int kListedFreedoms = 20;
// The message form is lower case and has no full stop, because callers splice it in after a colon
// and add the stop themselves.
constexpr const char* kHint =
    "the model can move without resistance here: add a restraint or connect the part";
// The listing form is a whole sentence with a leading space, written as its own line.
constexpr const char* kListedHint =
    " The model can move without resistance here: add a restraint or connect the part.";

// For example, equation 3 gives node (3 + 1) / 2 = 2 and, being odd, direction X, so the text is
// "node 2, direction X".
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

// RATIO is inverted before printing, so a ratio of 1e8 reads "1.0e-08 of its diagonal"; an
// infinite ratio takes the fixed text instead.
std::string fallText(double ratio) {
    if (std::isinf(ratio)) return "the pivot fell to zero or below";
    char text[64];
    std::snprintf(text, sizeof text, "the pivot fell to %.1e of its diagonal", 1.0 / ratio);
    return text;
}

// Keeps one digit after the point; for example, 0.000123 prints as 1.2e-04.
std::string sci(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1e", v);
    return text;
}

// Counts only the freedoms after the first, because the message names the first itself: 0 or 1
// gives nothing, 2 gives " and 1 other freedom", and 5 gives " and 4 other freedoms".
std::string others(std::size_t count) {
    if (count <= 1) return "";
    return " and " + std::to_string(count - 1) +
           (count == 2 ? " other freedom" : " other freedoms");
}

// The linear search keeps each node once, in the order it is first met, so the X and Y freedoms of
// one node add it only a single time.
void addNode(FreedomReport& report, int equation) {
    const int node = freedomNode(equation);
    if (std::find(report.nodes.begin(), report.nodes.end(), node) == report.nodes.end())
        report.nodes.push_back(node);
}

// Writes the heading, the first places (each with its detail) and the count of the rest;
// collects the nodes.
template <class Item, class Equation, class Detail>
void listPlaces(FreedomReport& report, const char* heading, const std::vector<Item>& items,
                Equation equation, Detail detail) {
    writeLine(heading);
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k < kListedFreedoms) writeLine(listedPlace(equation(items[k])) + detail(items[k]));
        // The node is added for every item, not only for the listed ones, so REPORT.nodes also
        // covers places beyond the twentieth.
        addNode(report, equation(items[k]));
    }
    if (items.size() > kListedFreedoms)
        writeLine(fmt::layout("(' and',I6,' more')",
                              {fmt::Item{static_cast<long long>(items.size() - kListedFreedoms)}}));
}

FreedomReport listFreedoms(const char* heading, const std::vector<int>& equations) {
    FreedomReport report;
    listPlaces(report, heading, equations, [](int e) { return e; },
               [](int) { return std::string(); });
    // Plain equation lists carry no detail after the place and always end with the hint line.
    writeLine(kListedHint);
    return report;
}

} // namespace

// Odd equations are X and even ones are Y.
const char* freedomDirection(int equation) {
    return freedomDirectionOf(equation) == 1 ? "X" : "Y";
}

FreedomReport reportUnstiffenedLoads(const std::vector<int>& equations) {
    // An empty list writes nothing to the listing and returns an empty message, which is the
    // header's sign that nothing was found.
    if (equations.empty()) return {};
    FreedomReport report = listFreedoms(
        " Equations not solved: a load acts where no element gives stiffness:", equations);
    report.message = "A load acts at " + place(equations.front()) + others(equations.size()) +
                     ", where no element gives stiffness: " + kHint + ".";
    return report;
}

FreedomReport reportUnstiffenedFreedoms(const std::vector<int>& equations) {
    if (equations.empty()) return {};
    FreedomReport report = listFreedoms(
        " Equations not solved: the elements give no stiffness (a zero modulus, thickness or "
        "area) at:",
        equations);
    report.message = "The elements at " + place(equations.front()) + others(equations.size()) +
                     " give no stiffness (a zero modulus, thickness or area): " + kHint + ".";
    return report;
}

// Each pivot's column is used as its equation number, and its ratio becomes the detail after the
// place.
FreedomReport reportFailedPivots(const std::vector<PivotEntry>& pivots, const std::string& cause) {
    FreedomReport report;
    if (pivots.empty()) return report;
    listPlaces(report, " Equations not solved: the stiffness matrix is singular or nearly so at:",
               pivots, [](const PivotEntry& p) { return p.column; },
               [](const PivotEntry& p) { return ", " + fallText(p.ratio); });
    // With no cause, the hint line is written and the message counts the other pivots; with a
    // cause, the cause replaces the hint and the message names only the first pivot.
    if (cause.empty()) {
        writeLine(kListedHint);
        report.message = "The stiffness matrix is singular at " + place(pivots.front().column) +
                         others(pivots.size()) + " (" + fallText(pivots.front().ratio) +
                         "): " + kHint + ". See the listing.";
    } else {
        writeLine(" The solution cannot be trusted: " + cause + ".");
        report.message = "The equations cannot be solved at " + place(pivots.front().column) +
                         " (" + fallText(pivots.front().ratio) + "): " + cause +
                         ". See the listing.";
    }
    return report;
}

FreedomReport reportInaccuracy(const SolutionAccuracy& accuracy, bool refused,
                               const std::string& cause) {
    FreedomReport report;
    // Equation numbers start at 1, so a largest correction of 0 or less names no place, and both
    // place texts stay empty.
    const int at = accuracy.largestCorrection;
    const std::string error = sci(accuracy.estimatedError);
    const std::string where = at > 0 ? " The correction is largest at" + listedPlace(at) + "." : "";
    if (at > 0) addNode(report, at);
    const std::string placeText = at > 0 ? ", largest at " + place(at) : "";
    // A refusal starts with its own line, while a warning is first set apart by a blank line; only
    // the warning's message says the results stand but may be inaccurate.
    if (refused) {
        writeLine(" Equations not solved: the estimated relative error of the displacements, " +
                  error + ", leaves no correct digit." + where);
        writeLine(cause.empty() ? kListedHint : " The cause: " + cause + ".");
        report.message = "The solution cannot be trusted: its estimated relative error is " +
                         error + placeText + ": " + (cause.empty() ? kHint : cause) +
                         ". See the listing.";
    } else {
        writeLine("");
        writeLine(" Warning: the estimated relative error of the displacements is " + error + "." +
                  where);
        if (!cause.empty()) writeLine(" The cause: " + cause + ".");
        report.message = "The displacements have an estimated relative error of " + error +
                         placeText + (cause.empty() ? "" : " (" + cause + ")") +
                         "; the results may be inaccurate. See the listing.";
    }
    return report;
}

} // namespace strakel::analysis
