#pragma once
// Names the places of the model where the solution cannot be trusted: freedoms without
// stiffness that carry a load, and pivots that fell too far below their diagonals. Each is
// listed with its node and direction, and the first becomes the message for the user.
#include "analysis/freedoms.h"
#include "analysis/skyline.h"
#include "analysis/solution_accuracy.h"

#include <string>
#include <vector>

namespace strakel::analysis {

struct FreedomReport {
    std::string message;    // empty when nothing was found
    std::vector<int> nodes; // the nodes named, each once, in order
};

// The direction ("X" or "Y") of an equation number, two freedoms per node.
const char* freedomDirection(int equation);

// Lists the loaded freedoms that no element stiffens and returns the refusal.
FreedomReport reportUnstiffenedLoads(const std::vector<int>& equations);
// Lists the free freedoms that elements reach with no stiffness at all and returns the refusal.
FreedomReport reportUnstiffenedFreedoms(const std::vector<int>& equations);
// Lists the pivots that reached zero, changed sign or fell beyond the failure ratio, and returns
// the refusal. CAUSE, when not empty, explains the loss in place of the hint of a mechanism.
FreedomReport reportFailedPivots(const std::vector<PivotEntry>& pivots, const std::string& cause);
// Names the freedom where the correction of an inaccurate solution is largest: a refusal when
// REFUSED, otherwise a warning that the results stand with fewer digits. CAUSE as above.
FreedomReport reportInaccuracy(const SolutionAccuracy& accuracy, bool refused,
                               const std::string& cause);

} // namespace strakel::analysis
