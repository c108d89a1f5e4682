#pragma once
// The figures of the analysis report, taken from the records an analysis leaves: what the
// model holds (materials, properties, restraints and loads), the largest displacement, the
// extremes of each stress component of the listing's averaged table, the reactions at every
// restrained node, the forces of the rods and the balance of reactions against applied loads.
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

// A material or a physical property with the elements that use it.
struct ModelTableRow {
    int number = 0;
    std::string name;
    double first = 0.0, second = 0.0; // E and nu of a material; thickness or area of a property
    std::string elements;             // "1-12, 15" or "none"
};

// The supports' forces at a restrained node; a free direction has no reaction.
struct NodeReaction {
    int node = 0;
    bool fixedX = false, fixedY = false;
    double x = 0.0, y = 0.0;
};

// The restraints of a node: whether each direction is held and the displacement prescribed
// there (0 for a plain support, a settlement otherwise).
struct NodeRestraint {
    int node = 0;
    bool fixedX = false, fixedY = false;
    double x = 0.0, y = 0.0;
};

// The point loads the analysis applies at a node, by direction; of several rows on one
// freedom the later one counts.
struct NodeLoad {
    int node = 0;
    bool loadedX = false, loadedY = false;
    double x = 0.0, y = 0.0;
};

// A load row that a later row on the same freedom replaces.
struct ReplacedLoad {
    int row = 0, by = 0; // the rows of the model's load table
    int node = 0, direction = 0;
    double value = 0.0;
};

struct RodForce {
    int element = 0;
    double stress = 0.0, force = 0.0;
};

struct ReportFigures {
    std::string problem; // "Plane stress", "Plane strain" or "Axisymmetric"
    int nodes = 0, elements = 0, restraints = 0, loads = 0;
    int restraintsX = 0, restraintsY = 0;
    std::vector<ModelTableRow> materials, properties;
    NodeValue largestDisplacement; // resultant, with its components below
    double dx = 0.0, dy = 0.0;
    // One entry for each stress column of the averaged table, over the nodes it lists; empty
    // without continuum elements.
    std::vector<StressExtremes> stresses;
    std::vector<NodeReaction> reactions;        // every restrained node, in node order
    std::vector<RodForce> rods;                 // every rod, in element order
    std::vector<NodeRestraint> restrainedNodes; // every restrained node, in node order
    std::vector<NodeLoad> loadedNodes;          // every loaded node, in node order
    std::vector<ReplacedLoad> replacedLoads;    // rows the analysis does not apply
    // Sums of the reactions at the restrained freedoms and of the point loads the analysis
    // applies, by direction.
    double reactionX = 0.0, reactionY = 0.0, loadX = 0.0, loadY = 0.0;
    // The size of all applied point loads together and of the reactions of each direction.
    double loadSize = 0.0, reactionSizeX = 0.0, reactionSizeY = 0.0;
    // Whether radial forces are expected to balance: not in axisymmetry, where they act
    // around the whole ring.
    bool xBalances = true;
    // The scale against which an imbalance is judged: the largest of the total load size and
    // the reaction sizes of either direction, so that round-off in a direction that carries
    // nothing reads as small.
    double balanceScale() const;
};

// The figures of the model and the results in the records; call after a valid analysis.
ReportFigures reportFigures();

// Out of balance of one direction, |reactions + loads|, relative to SCALE (0 when SCALE is 0).
double relativeImbalance(double reactions, double loads, double scale);

// The deflection scale that draws the largest displacement as 5 % of the larger side of the
// model's extent; 1 when nothing moves or the model has no extent.
double autoDeflectionScale();

// Item numbers as ranges: {1, 2, 3, 5} gives "1-3, 5"; "none" when empty.
std::string numberRanges(const std::vector<int>& numbers);

} // namespace strakel::ui
