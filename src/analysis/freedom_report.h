#pragma once
// Names the places of the model where the solution cannot be trusted: freedoms without
// stiffness that carry a load, and pivots that fell too far below their diagonals. Each is
// listed with its node and direction, and the first becomes the message for the user.
#include "analysis/skyline.h"

#include <string>
#include <vector>

namespace strakel::analysis {

struct FreedomReport {
    std::string message;    // empty when nothing was found
    std::vector<int> nodes; // the nodes named, each once, in order
};

// Node and direction ("X" or "Y") of an equation number, two freedoms per node.
int freedomNode(int equation);
const char* freedomDirection(int equation);

// Lists the loaded freedoms that no element stiffens and returns the refusal.
FreedomReport reportUnstiffenedLoads(const std::vector<int>& equations);
// Lists the pivots that fell beyond the failure ratio and returns the refusal.
FreedomReport reportFailedPivots(const std::vector<PivotEntry>& pivots);
// Lists the pivots between the warning and the failure ratio and returns the warning.
FreedomReport reportWeakPivots(const std::vector<PivotEntry>& pivots);

} // namespace strakel::analysis
