/*
 * Dense checks on element matrices: stiffnessOf copies an element's 1-based ELK into a 0-based
 * Dense, eigenvalues diagonalises a copy of it by Jacobi rotations, nearZeroEigenvalues counts the
 * eigenvalues that are small against the largest, and solve does an elimination on its own copies
 * of the matrix and right-hand side. The caller's matrices are left unchanged.
 */
#pragma once
// Small dense helpers for the element tests: copying an element's ELK into a square matrix,
// symmetric eigenvalues by Jacobi rotations and a dense solve with partial pivoting.
#include "analysis/element_work.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace strakel::analysis::testing {

// Row-major n x n matrix.
struct Dense {
    int n = 0;
    std::vector<double> a;
    explicit Dense(int size) : n(size), a(static_cast<std::size_t>(size) * size, 0.0) {}
    // Row-major and 0-based: with n 3, element (1, 2) is a[5].
    double& operator()(int i, int j) { return a[static_cast<std::size_t>(i * n + j)]; }
    double operator()(int i, int j) const { return a[static_cast<std::size_t>(i * n + j)]; }
};

// ELK is indexed from 1, so entry (i, j) of the copy is ELK(i + 1, j + 1), over the first NODEF
// rows and columns only.
inline Dense stiffnessOf(const ElementWork& W) {
    Dense k(W.NODEF);
    for (int i = 0; i < W.NODEF; ++i)
        for (int j = 0; j < W.NODEF; ++j)
            k(i, j) = W.ELK(i + 1, j + 1);
    return k;
}

// Eigenvalues of a symmetric matrix, ascending (cyclic Jacobi).
inline std::vector<double> eigenvalues(Dense m) {
    const int n = m.n;
    // At most 100 sweeps; if the off-diagonal part has not fallen below the limit by then, the
    // diagonal is returned as it stands.
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0.0;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                off += m(i, j) * m(i, j);
        // off is the sum of squares above the diagonal, an absolute measure: 1e-26 means an
        // off-diagonal norm of about 1e-13, whatever the matrix's scale.
        if (off < 1e-26) break;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) {
                if (m(p, q) == 0.0) continue;
                // The rotation is chosen to make m(p, q) zero; t is the tangent of the smaller of
                // the two angles that do so, which keeps the rotation within 45 degrees.
                const double theta = (m(q, q) - m(p, p)) / (2.0 * m(p, q));
                const double t =
                    (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                // Columns p and q are rotated first, then rows p and q, so the matrix stays
                // symmetric.
                for (int k = 0; k < n; ++k) {
                    const double mkp = m(k, p);
                    const double mkq = m(k, q);
                    m(k, p) = c * mkp - s * mkq;
                    m(k, q) = s * mkp + c * mkq;
                }
                for (int k = 0; k < n; ++k) {
                    const double mpk = m(p, k);
                    const double mqk = m(q, k);
                    m(p, k) = c * mpk - s * mqk;
                    m(q, k) = s * mpk + c * mqk;
                }
            }
    }
    std::vector<double> ev(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        ev[static_cast<std::size_t>(i)] = m(i, i);
    // The rotations leave the diagonal in no particular order.
    std::sort(ev.begin(), ev.end());
    return ev;
}

// Number of eigenvalues whose magnitude is below tol times the largest magnitude.
inline int nearZeroEigenvalues(const Dense& m, double tol = 1e-9) {
    const std::vector<double> ev = eigenvalues(m);
    double largest = 0.0;
    for (double e : ev)
        largest = std::max(largest, std::abs(e));
    // Eigenvalues {0, 1e-12, 5, 10} with tol 1e-9 give a threshold of 1e-8 and a count of 2.
    return static_cast<int>(
        std::count_if(ev.begin(), ev.end(), [&](double e) { return std::abs(e) < tol * largest; }));
}

// Solves m x = b by Gaussian elimination with partial pivoting.
inline std::vector<double> solve(Dense m, std::vector<double> b) {
    const int n = m.n;
    for (int col = 0; col < n; ++col) {
        // The row with the largest magnitude in this column, at or below the diagonal, becomes the
        // pivot; its row of b is swapped with it.
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::abs(m(r, col)) > std::abs(m(pivot, col))) pivot = r;
        if (pivot != col) {
            for (int k = 0; k < n; ++k)
                std::swap(m(col, k), m(pivot, k));
            std::swap(b[static_cast<std::size_t>(col)], b[static_cast<std::size_t>(pivot)]);
        }
        for (int r = col + 1; r < n; ++r) {
            const double f = m(r, col) / m(col, col);
            // The columns before col are already zero in these rows, so the update starts at col.
            for (int k = col; k < n; ++k)
                m(r, k) -= f * m(col, k);
            b[static_cast<std::size_t>(r)] -= f * b[static_cast<std::size_t>(col)];
        }
    }
    std::vector<double> x(static_cast<std::size_t>(n));
    // Back substitution on the upper triangle, from the last row up.
    for (int r = n - 1; r >= 0; --r) {
        double s = b[static_cast<std::size_t>(r)];
        for (int k = r + 1; k < n; ++k)
            s -= m(r, k) * x[static_cast<std::size_t>(k)];
        x[static_cast<std::size_t>(r)] = s / m(r, r);
    }
    return x;
}

} // namespace strakel::analysis::testing
