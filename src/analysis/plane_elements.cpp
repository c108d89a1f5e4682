#include "analysis/plane_elements.h"

#include "analysis/element_setup.h"
#include "analysis/integration.h"
#include "analysis/matrix.h"
#include "analysis/shape_functions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace strakel::analysis {
namespace {

// Counts and D, with ELK and STRES cleared; with singular material data nothing is integrated.
ElementStatus begin(ElementWork& W, int ETYPE, int NODEL, int NGAUSS, int NSTPT) {
    ZERMAT(W.ELK, 2 * NODEL, 2 * NODEL);
    return beginPlaneElement(W, ETYPE, NODEL, NGAUSS, NSTPT);
}

// ELK(i, j) += (B^T DB)(i, j) * multiplier for NSTSS stresses and NODEF freedoms: the same
// operations as forming B^T D B, scaling it and adding it, with the sums of a column of ELK run
// side by side from B's rows copied out as columns.
template <int NSTSS, int NODEF> void addScaledProduct(ElementWork& W, double multiplier) {
    double bt[NSTSS][NODEF];
    for (int k = 0; k < NSTSS; ++k)
        for (int i = 0; i < NODEF; ++i)
            bt[k][i] = W.B(k + 1, i + 1);
    for (int j = 1; j <= NODEF; ++j) {
        double s[NODEF] = {};
        for (int k = 0; k < NSTSS; ++k) {
            const double db = W.DB(k + 1, j);
            for (int i = 0; i < NODEF; ++i)
                s[i] += bt[k][i] * db;
        }
        double* elk = &W.ELK(1, j);
        for (int i = 0; i < NODEF; ++i)
            elk[i] += s[i] * multiplier;
    }
}

// The element sizes of the plane elements; false for any other.
template <int NSTSS> bool addScaledProductOfSize(ElementWork& W, double multiplier) {
    switch (W.NODEF) {
    case 8:
        addScaledProduct<NSTSS, 8>(W, multiplier);
        return true;
    case 12:
        addScaledProduct<NSTSS, 12>(W, multiplier);
        return true;
    case 16:
        addScaledProduct<NSTSS, 16>(W, multiplier);
        return true;
    default:
        return false;
    }
}

// Adds B^T D B times the point's multiplier to ELK.
void addPointStiffness(ElementWork& W, double multiplier) {
    if (W.NSTSS == 3 && addScaledProductOfSize<3>(W, multiplier)) return;
    if (W.NSTSS == 4 && addScaledProductOfSize<4>(W, multiplier)) return;
    MATTRM(W.B, W.DB, W.BTDB, W.NODEF, W.NODEF, W.NSTSS);
    MATSCA(W.BTDB, W.NODEF, W.NODEF, multiplier);
    MATPLU(W.ELK, W.BTDB, W.NODEF, W.NODEF);
}

using Shape = void (*)(double, double, MatD, MatD);

struct ParentPoint {
    double a, b;
};
// The nodes of each element form in parent coordinates, in its node order.
constexpr ParentPoint kQuad4Nodes[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
constexpr ParentPoint kQuad8Nodes[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                       {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
constexpr ParentPoint kTri6Nodes[] = {{1, 0}, {0.5, 0.5}, {0, 1}, {0, 0.5}, {0, 0}, {0.5, 0}};
// A determinant this small beside the largest is rounding of a true zero (a collapsed side, a
// quarter-point node), not a change of sign.
constexpr double kFoldTolerance = 1e-10;

double jacobianDeterminant(ElementWork& W, Shape shape, ParentPoint p) {
    shape(p.a, p.b, W.SF, W.SFDL);
    double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
    // Relative to the first node, as the element's own Jacobian is formed.
    for (int i = 1; i <= W.NODEL; ++i) {
        const double x = W.ELCOR(i, 1) - W.ELCOR(1, 1), y = W.ELCOR(i, 2) - W.ELCOR(1, 2);
        j11 += W.SFDL(1, i) * x;
        j12 += W.SFDL(1, i) * y;
        j21 += W.SFDL(2, i) * x;
        j22 += W.SFDL(2, i) * y;
    }
    return j11 * j22 - j12 * j21;
}

// Points inside the parent element where a fold shows: an even grid (with the integration
// points, which the caller adds) of the square or the triangle, strictly inside it.
constexpr int kFoldGrid = 6;

std::vector<ParentPoint> quadrilateralGrid() {
    std::vector<ParentPoint> points;
    for (int i = 1; i < kFoldGrid; ++i)
        for (int j = 1; j < kFoldGrid; ++j)
            points.push_back({-1.0 + 2.0 * i / kFoldGrid, -1.0 + 2.0 * j / kFoldGrid});
    return points;
}

std::vector<ParentPoint> triangleGrid() {
    std::vector<ParentPoint> points;
    for (int i = 1; i < kFoldGrid; ++i)
        for (int j = 1; i + j < kFoldGrid; ++j)
            points.push_back({1.0 * i / kFoldGrid, 1.0 * j / kFoldGrid});
    return points;
}

// An element that neither folds nor has its nodes out of order keeps one sign of the Jacobian
// determinant over its nodes and its inside, and is zero inside nowhere; only at a node may it
// vanish (a collapsed side, a quarter-point node). The integration points alone miss a fold
// near the nodes.
ElementStatus checkFolding(ElementWork& W, Shape shape, const ParentPoint* nodes,
                           const std::vector<ParentPoint>& inside) {
    double lowest = 0.0, highest = 0.0, smallestInside = 0.0;
    bool first = true;
    auto take = [&](ParentPoint p, bool interior) {
        const double d = jacobianDeterminant(W, shape, p);
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
        if (interior && (first || std::fabs(d) < smallestInside)) {
            smallestInside = std::fabs(d);
            first = false;
        }
    };
    for (int i = 0; i < W.NODEL; ++i)
        take(nodes[i], false);
    for (const ParentPoint& p : inside)
        take(p, true);
    const double scale = std::max(-lowest, highest);
    const bool changes = lowest < -kFoldTolerance * scale && highest > kFoldTolerance * scale;
    const bool vanishesInside = scale > 0.0 && smallestInside <= kFoldTolerance * scale;
    return changes || vanishesInside ? ElementStatus::Folded : ElementStatus::Ok;
}

// Quadrilaterals on an n x n Gauss rule: xi index outer, eta index inner.
ElementStatus quadrilateral(ElementWork& W, int ETYPE, int NODEL, int n, Shape shape,
                            const ParentPoint* nodes) {
    const ElementStatus status = begin(W, ETYPE, NODEL, n, n * n);
    if (status != ElementStatus::Ok) return status;
    GLEGE2(n, W.XG, W.WG);
    std::vector<ParentPoint> points = quadrilateralGrid();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            points.push_back({W.XG(i), W.XG(j)});
    if (checkFolding(W, shape, nodes, points) != ElementStatus::Ok) return ElementStatus::Folded;
    int offset = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            shape(W.XG(i), W.XG(j), W.SF, W.SFDL);
            const double factor = planePointRows(W, ETYPE, offset);
            offset += W.NSTSS;
            addPointStiffness(W, W.WG(i) * W.WG(j) * factor);
        }
    return ElementStatus::Ok;
}

} // namespace

ElementStatus ELTRI3(ElementWork& W, int ETYPE) {
    const ElementStatus status = begin(W, ETYPE, 3, 1, 1);
    if (status != ElementStatus::Ok) return status;
    // The centroid as the nearest single-precision third, like the stored rule constants.
    W.LC(1) = static_cast<double>(1.0f / 3.0f);
    W.LC(2) = W.LC(1);
    SFTRI3(W.LC, W.SF, W.SFDL, W.NODEL);
    const double factor = planePointRows(W, ETYPE, 0);
    MATTRM(W.B, W.DB, W.ELK, W.NODEF, W.NODEF, W.NSTSS);
    MATSCA(W.ELK, W.NODEF, W.NODEF, 0.5 * factor);
    return ElementStatus::Ok;
}

ElementStatus EL2L4(ElementWork& W, int ETYPE) {
    return quadrilateral(W, ETYPE, 4, 3, SF2L4, kQuad4Nodes);
}

ElementStatus EL2S8(ElementWork& W, int ETYPE) {
    return quadrilateral(W, ETYPE, 8, 4, SF2S8, kQuad8Nodes);
}

ElementStatus EL2T6(ElementWork& W, int ETYPE) {
    const int n = 3;
    const ElementStatus status = begin(W, ETYPE, 6, n, n);
    if (status != ElementStatus::Ok) return status;
    GTRIPT(n, W.XG, W.YG, W.WG);
    std::vector<ParentPoint> points = triangleGrid();
    for (int k = 1; k <= n; ++k)
        points.push_back({W.XG(k), W.YG(k)});
    if (checkFolding(W, SF2T6, kTri6Nodes, points) != ElementStatus::Ok)
        return ElementStatus::Folded;
    int offset = 0;
    for (int k = 1; k <= n; ++k) {
        SF2T6(W.XG(k), W.YG(k), W.SF, W.SFDL);
        const double factor = planePointRows(W, ETYPE, offset);
        offset += W.NSTSS;
        addPointStiffness(W, W.WG(k) * factor);
    }
    return ElementStatus::Ok;
}

} // namespace strakel::analysis
