#pragma once
// The figures of the one-page analysis report, taken from the records an analysis leaves:
// what the model holds, the largest displacement, the extremes of each stress component of
// the listing's averaged table and the balance of reactions against applied loads.
#include <string>
#include <vector>

namespace strakel::ui {

struct NodeValue {
    int node = 0;
    double value = 0.0;
};

struct StressExtremes {
    std::string name; // as the display options name the component
    NodeValue low, high;
};

struct ReportFigures {
    std::string problem; // "Plane stress", "Plane strain" or "Axisymmetric"
    int nodes = 0, elements = 0, restraints = 0, loads = 0;
    NodeValue largestDisplacement; // resultant, with its components below
    double dx = 0.0, dy = 0.0;
    // One entry for each stress column of the averaged table, over the nodes it lists.
    std::vector<StressExtremes> stresses;
    // Sums of the reactions at the restrained freedoms and of the point loads, by direction.
    double reactionX = 0.0, reactionY = 0.0, loadX = 0.0, loadY = 0.0;
    // Sums of their sizes, the scale against which an imbalance is judged.
    double sizeX = 0.0, sizeY = 0.0;
    // Whether radial forces are expected to balance: not in axisymmetry, where they act
    // around the whole ring.
    bool xBalances = true;
};

// The figures of the model and the results in the records; call after a valid analysis.
ReportFigures reportFigures();

// Out of balance of one direction, |reactions + loads|, relative to the sum of the sizes of
// all its reactions and loads (0 when there are none).
double relativeImbalance(double reactions, double loads, double sizes);

} // namespace strakel::ui
