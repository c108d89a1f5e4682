/*
 * Evaluates one-dimensional and quadrilateral parent-element shape functions at a point, writing
 * values into SF(n), xi derivatives into SFDL(1, n) and eta derivatives into SFDL(2, n), with
 * 1-based node columns. The Lagrange lines and the 9- and 16-node quadrilaterals share the 1-D
 * lagrange product, which quadLagrange multiplies in xi and eta. The 4-, 8- and 12-node forms use
 * closed formulas over node coordinates read from the kQuad tables.
 */
#include "analysis/shape_functions.h"

#include "analysis/element_nodes.h"

#include <array>
#include <cstddef>

// Line and quadrilateral shape functions.
namespace strakel::analysis {
namespace {

// Value and derivative at xi of the 1-D Lagrange function of node i (0-based) over the nodes.
template <std::size_t K>
void lagrange(const std::array<double, K>& nodes, std::size_t i, double xi, double& value,
              double& deriv) {
    value = 1.0;
    deriv = 0.0;
    for (std::size_t j = 0; j < K; ++j) {
        if (j == i) continue;
        const double denom = nodes[i] - nodes[j];
        // Product rule: the derivative so far times this factor plus the value so far times
        // this factor's derivative.
        deriv = deriv * (xi - nodes[j]) / denom + value / denom;
        // The value is updated after the derivative because the derivative step needs the product
        // before this factor. With nodes {-1, 1}, i = 0 and xi = 0, the one step gives deriv =
        // -0.5 and value = 0.5.
        value *= (xi - nodes[j]) / denom;
    }
}

template <std::size_t K>
void lineLagrange(const std::array<double, K>& nodes, double XI, MatD SF, MatD SFDL) {
    for (std::size_t i = 0; i < K; ++i) {
        const int n = static_cast<int>(i) + 1;
        // SF(n) and SFDL(1, n) are bound by reference, so lagrange writes straight into the
        // caller's views; column n belongs to node i + 1.
        lagrange(nodes, i, XI, SF(n), SFDL(1, n));
    }
}

// Products of 1-D functions, numbered row by row: node K*(j-1)+i at (xi_i, eta_j).
template <std::size_t K>
void quadLagrange(const std::array<double, K>& nodes, double XI, double ET, MatD SF, MatD SFDL) {
    for (std::size_t j = 0; j < K; ++j) {
        double gy = 0.0;
        double dgy = 0.0;
        // The eta factor depends only on j, so it is formed once per row of nodes.
        lagrange(nodes, j, ET, gy, dgy);
        for (std::size_t i = 0; i < K; ++i) {
            double gx = 0.0;
            double dgx = 0.0;
            lagrange(nodes, i, XI, gx, dgx);
            // For K = 3, i = 1 and j = 1 give n = 5, the node at (0, 0).
            const int n = static_cast<int>(K * j + i) + 1;
            SF(n) = gx * gy;
            // Each derivative differentiates one factor and keeps the other.
            SFDL(1, n) = dgx * gy;
            SFDL(2, n) = gx * dgy;
        }
    }
}

} // namespace

void SF1L2(double XI, MatD SF, MatD SFDL) {
    lineLagrange(std::array{-1.0, 1.0}, XI, SF, SFDL);
}

void SF1L3(double XI, MatD SF, MatD SFDL) {
    lineLagrange(std::array{-1.0, 0.0, 1.0}, XI, SF, SFDL);
}

void SF1L4(double XI, MatD SF, MatD SFDL) {
    lineLagrange(std::array{-1.0, -kThird, kThird, 1.0}, XI, SF, SFDL);
}

void SF2L4(double XI, double ET, MatD SF, MatD SFDL) {
    for (int n = 1; n <= 4; ++n) {
        const ParentPoint& p = kQuad4Nodes[static_cast<std::size_t>(n - 1)];
        // Bilinear form: each derivative drops its own factor, leaving a or b times the other
        // factor.
        SF(n) = 0.25 * (1 + XI * p.a) * (1 + ET * p.b);
        SFDL(1, n) = 0.25 * p.a * (1 + ET * p.b);
        SFDL(2, n) = 0.25 * p.b * (1 + XI * p.a);
    }
}

void SF2L9(double XI, double ET, MatD SF, MatD SFDL) {
    quadLagrange(std::array{-1.0, 0.0, 1.0}, XI, ET, SF, SFDL);
}

void SF2L16(double XI, double ET, MatD SF, MatD SFDL) {
    quadLagrange(std::array{-1.0, -kThird, kThird, 1.0}, XI, ET, SF, SFDL);
}

void SF2S8(double XI, double ET, MatD SF, MatD SFDL) {
    for (int n = 1; n <= 8; ++n) {
        const double xn = kQuad8Nodes[static_cast<std::size_t>(n - 1)].a;
        const double yn = kQuad8Nodes[static_cast<std::size_t>(n - 1)].b;
        const double ax = 1 + XI * xn;
        const double ay = 1 + ET * yn;
        // Nodes with both coordinates nonzero take the corner form. A node at (1, 1) evaluated at
        // (1, 1) gives ax = 2, ay = 2, c = 1, so SF = 1.
        if (xn != 0 && yn != 0) {
            const double c = XI * xn + ET * yn - 1;
            SF(n) = 0.25 * ax * ay * c;
            // Product rule: xn * ay * c from the first factor, plus ax * ay * xn from c.
            SFDL(1, n) = 0.25 * xn * ay * (c + ax);
            SFDL(2, n) = 0.25 * yn * ax * (c + ay);
        } else if (xn == 0) {
            // A node with xn = 0 gets a function quadratic in XI and linear in ET.
            SF(n) = 0.5 * (1 - XI * XI) * ay;
            SFDL(1, n) = -XI * ay;
            SFDL(2, n) = 0.5 * (1 - XI * XI) * yn;
        } else {
            // Here xn is nonzero and yn is 0, so the roles swap: linear in XI, quadratic in ET.
            SF(n) = 0.5 * ax * (1 - ET * ET);
            SFDL(1, n) = 0.5 * xn * (1 - ET * ET);
            SFDL(2, n) = -ET * ax;
        }
    }
}

void SF2S12(double XI, double ET, MatD SF, MatD SFDL) {
    for (int n = 1; n <= 12; ++n) {
        const double xn = kQuad12Nodes[static_cast<std::size_t>(n - 1)].a;
        const double yn = kQuad12Nodes[static_cast<std::size_t>(n - 1)].b;
        const double ax = 1 + XI * xn;
        const double ay = 1 + ET * yn;
        // Exact equality picks the branch, so corner coordinates must be exactly +-1 in the table.
        const bool cornerX = xn == 1.0 || xn == -1.0;
        const bool cornerY = yn == 1.0 || yn == -1.0;
        if (cornerX && cornerY) {
            // A corner node at (1, 1) evaluated there gives c = 8 and SF = 2 * 2 * 8 / 32 = 1.
            const double c = 9 * (XI * XI + ET * ET) - 10;
            SF(n) = ax * ay * c / 32;
            SFDL(1, n) = ay * (xn * c + ax * 18 * XI) / 32;
            SFDL(2, n) = ax * (yn * c + ay * 18 * ET) / 32;
        } else if (cornerY) {
            // Side node on eta = +-1 at xi = +-1/3.
            const double q = 1 - XI * XI;
            // For a node at xn = 1/3 on eta = 1 evaluated at that point: q = 8/9, r = 2 and ay =
            // 2, so SF = 9/32 * 2 * 8/9 * 2 = 1.
            const double r = 1 + 9 * XI * xn;
            SF(n) = 9.0 / 32 * ay * q * r;
            SFDL(1, n) = 9.0 / 32 * ay * (-2 * XI * r + q * 9 * xn);
            SFDL(2, n) = 9.0 / 32 * yn * q * r;
        } else {
            // The remaining nodes use the same form with XI and ET swapped: cubic in ET and linear
            // in XI.
            const double q = 1 - ET * ET;
            const double r = 1 + 9 * ET * yn;
            SF(n) = 9.0 / 32 * ax * q * r;
            SFDL(1, n) = 9.0 / 32 * xn * q * r;
            SFDL(2, n) = 9.0 / 32 * ax * (-2 * ET * r + q * 9 * yn);
        }
    }
}

} // namespace strakel::analysis
