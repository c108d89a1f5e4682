#pragma once
// Where each node of the plane elements sits in the element's parent coordinates, in the
// program's node order: (xi, eta) for quadrilaterals, area coordinates (L1, L2) for triangles.
#include <array>

namespace strakel::analysis {

struct ParentPoint {
    double a, b; // (xi, eta) or (L1, L2)
};

inline constexpr double kThird = 1.0 / 3.0;

inline constexpr std::array<ParentPoint, 3> kTri3Nodes{{{1, 0}, {0, 1}, {0, 0}}};
inline constexpr std::array<ParentPoint, 6> kTri6Nodes{
    {{1, 0}, {0.5, 0.5}, {0, 1}, {0, 0.5}, {0, 0}, {0.5, 0}}};
inline constexpr std::array<ParentPoint, 4> kQuad4Nodes{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
inline constexpr std::array<ParentPoint, 8> kQuad8Nodes{
    {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};
inline constexpr std::array<ParentPoint, 12> kQuad12Nodes{{{-1, -1},
                                                           {-kThird, -1},
                                                           {kThird, -1},
                                                           {1, -1},
                                                           {1, -kThird},
                                                           {1, kThird},
                                                           {1, 1},
                                                           {kThird, 1},
                                                           {-kThird, 1},
                                                           {-1, 1},
                                                           {-1, kThird},
                                                           {-1, -kThird}}};

} // namespace strakel::analysis
