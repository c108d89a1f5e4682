#pragma once
// Node numbers for a small matrix profile, on element lists of their own (before a mesh
// enters the store).
#include <vector>

namespace strakel::exchange {

// The largest spread of node numbers inside one element (the bandwidth as the program
// reports it).
int largestSpread(const std::vector<std::vector<int>>& elements);

// Reverse Cuthill-McKee numbering of nodes 1..NODES: result[old] = new (entry 0 unused).
// Each connected part starts from a node of least degree far from the others.
std::vector<int> profileNumbering(const std::vector<std::vector<int>>& elements, int nodes);

} // namespace strakel::exchange
