/*
 * Evaluates triangle shape functions of order 1 to 4 and their derivatives with respect to L1 and
 * L2, with L3 eliminated as 1 - L1 - L2. Each SF2T entry point passes its order and node table to
 * triangle. For every node, triangle multiplies one lagrangeFactor per area coordinate and writes
 * column n + 1 of SF and SFDL. SFTRI3 fills in the third coordinate of its LC view and reports
 * three nodes before calling SF2T3.
 */
#include "analysis/shape_functions.h"

#include <array>
#include <cstddef>

// Triangle shape functions of order p in area coordinates: the node with area coordinates
// (i/p, j/p, k/p) has N = P_i(L1) P_j(L2) P_k(L3), P_q(L) = prod_{m<q} (pL - m)/(m + 1).
namespace strakel::analysis {
namespace {

// Holds only two of a node's three factor indices, because the three always sum to p.
struct Powers {
    int i, j; // k = p - i - j
};

// P_q(L) and its derivative.
void lagrangeFactor(int p, int q, double L, double& value, double& deriv) {
    value = 1.0;
    deriv = 0.0;
    // When q = 0 the loop is skipped, giving value 1 and derivative 0. For p = 2, q = 2 and L = 1,
    // the two steps give value 2 then 1 and derivative 2 then 3, which matches 2L^2 - L.
    for (int m = 0; m < q; ++m) {
        const double factor = (p * L - m) / (m + 1);
        const double dfactor = static_cast<double>(p) / (m + 1);
        // The derivative is updated first because it needs the product before this factor.
        deriv = deriv * factor + value * dfactor;
        value *= factor;
    }
}

template <std::size_t K>
void triangle(int p, const std::array<Powers, K>& nodes, double L1, double L2, MatD SF, MatD SFDL) {
    const double L3 = 1.0 - L1 - L2;
    for (std::size_t n = 0; n < K; ++n) {
        const int k = p - nodes[n].i - nodes[n].j;
        double a = 0, da = 0, b = 0, db = 0, c = 0, dc = 0;
        lagrangeFactor(p, nodes[n].i, L1, a, da);
        lagrangeFactor(p, nodes[n].j, L2, b, db);
        lagrangeFactor(p, k, L3, c, dc);
        const int col = static_cast<int>(n) + 1;
        // At kTri6's node {1, 1} with L1 = L2 = 0.5, L3 = 0 and k = 0, so SF = 1 * 1 * 1 = 1.
        SF(col) = a * b * c;
        // L3 depends on L1 and L2, so its term enters both rows with a minus sign.
        SFDL(1, col) = da * b * c - a * b * dc;
        SFDL(2, col) = a * db * c - a * b * dc;
    }
}

constexpr std::array<Powers, 3> kTri3 = {{{1, 0}, {0, 1}, {0, 0}}};
// Boundary nodes run from the L1 vertex (p, 0) through the L2 vertex (0, p) and the L3 vertex (0,
// 0), then back along L2 = 0. Nodes with all three indices nonzero come last.
constexpr std::array<Powers, 6> kTri6 = {{{2, 0}, {1, 1}, {0, 2}, {0, 1}, {0, 0}, {1, 0}}};
constexpr std::array<Powers, 10> kTri10 = {
    {{3, 0}, {2, 1}, {1, 2}, {0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {1, 1}}};
constexpr std::array<Powers, 15> kTri15 = {{{4, 0},
                                            {3, 1},
                                            {2, 2},
                                            {1, 3},
                                            {0, 4},
                                            {0, 3},
                                            {0, 2},
                                            {0, 1},
                                            {0, 0},
                                            {1, 0},
                                            {2, 0},
                                            {3, 0},
                                            {2, 1},
                                            {1, 2},
                                            {1, 1}}};

} // namespace

void SF2T3(double L1, double L2, MatD SF, MatD SFDL) {
    triangle(1, kTri3, L1, L2, SF, SFDL);
}
void SF2T6(double L1, double L2, MatD SF, MatD SFDL) {
    triangle(2, kTri6, L1, L2, SF, SFDL);
}
void SF2T10(double L1, double L2, MatD SF, MatD SFDL) {
    triangle(3, kTri10, L1, L2, SF, SFDL);
}
void SF2T15(double L1, double L2, MatD SF, MatD SFDL) {
    triangle(4, kTri15, L1, L2, SF, SFDL);
}

void SFTRI3(MatD LC, MatD SF, MatD SFDL, int& NODEL) {
    // LC(3) is written back so that the caller holds all three area coordinates; only LC(1) and
    // LC(2) feed the functions.
    LC(3) = 1.0 - LC(1) - LC(2);
    NODEL = 3;
    for (int n = 1; n <= 3; ++n) {
        SF(n) = 0.0;
        SFDL(1, n) = 0.0;
        SFDL(2, n) = 0.0;
    }
    SF2T3(LC(1), LC(2), SF, SFDL);
}

} // namespace strakel::analysis
