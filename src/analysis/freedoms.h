#pragma once
// The equation number of a freedom: freedom d (1 = x or r, 2 = y or z) of node n is equation
// 2(n - 1) + d, counted from 1. The displacement, reaction, load and restraint vectors of the
// analysis are indexed this way.
#include <cstddef>

namespace strakel::analysis {

inline constexpr int kFreedomsPerNode = 2;

constexpr int freedomIndex(int node, int direction, int perNode = kFreedomsPerNode) {
    return (node - 1) * perNode + direction;
}

// The position of a freedom in a vector over the freedoms, node and direction counted from 0
// (0 x or r, 1 y or z): freedomIndex(node + 1, direction + 1) - 1.
constexpr std::size_t freedomOffset(int node, int direction) {
    return static_cast<std::size_t>(freedomIndex(node + 1, direction + 1) - 1);
}

// The node and direction of an equation number, two freedoms per node.
constexpr int freedomNode(int equation) {
    return (equation + 1) / kFreedomsPerNode;
}
constexpr int freedomDirectionOf(int equation) {
    return equation % kFreedomsPerNode == 1 ? 1 : 2;
}

} // namespace strakel::analysis
