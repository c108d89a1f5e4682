#include "analysis/plane_elements.h"

#include "analysis/element_setup.h"
#include "analysis/integration.h"
#include "analysis/matrix.h"
#include "analysis/shape_functions.h"
#include "model/store.h"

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

// Validity decided exactly. The Jacobian determinant of these elements is a polynomial in the
// parent coordinates (of degree at most 3 in each of xi and eta for the quadrilaterals, of
// degree 2 for the 6-node triangle), so on any patch of the parent element it has coefficients
// in a Bernstein basis, and its values there lie between the smallest and the largest of them.
// A patch whose coefficients all share a sign has that sign throughout; one that does not is cut
// into four until the signs settle. A sign that changes anywhere is a fold; a determinant that
// vanishes is allowed on the element's sides only (a collapsed side, a quarter-point node).
enum class PatchSign { Positive, Negative, Zero, Fold };

struct FoldSearch {
    ElementWork& W;
    Shape shape;
    double tolerance = 0.0;
    double lowest = 0.0, highest = 0.0; // of the values met
    static constexpr int kDepth = 10;

    double value(double a, double b) {
        const double d = jacobianDeterminant(W, shape, {a, b});
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
        return d;
    }
    bool changes() const { return lowest < -tolerance && highest > tolerance; }
    PatchSign judge(double smallest, double largest) const {
        if (changes()) return PatchSign::Fold;
        if (smallest > tolerance) return PatchSign::Positive;
        if (largest < -tolerance) return PatchSign::Negative;
        return PatchSign::Zero;
    }
    // Children's signs together: a patch is one sign when its parts are, or zero where they
    // have not settled.
    static PatchSign combine(const PatchSign* parts, int count) {
        bool positive = false, negative = false;
        for (int k = 0; k < count; ++k) {
            if (parts[k] == PatchSign::Fold) return PatchSign::Fold;
            positive = positive || parts[k] == PatchSign::Positive;
            negative = negative || parts[k] == PatchSign::Negative;
        }
        if (positive && negative) return PatchSign::Fold;
        return positive ? PatchSign::Positive : negative ? PatchSign::Negative : PatchSign::Zero;
    }
    // The quadrilateral patch [a0, a1] x [b0, b1] of the parent square: the determinant at a
    // 4 x 4 grid, turned into the coefficients of the cubic Bernstein basis in each direction.
    PatchSign square(double a0, double a1, double b0, double b1, int depth) {
        // Bernstein coefficients of a cubic from its values at t = 0, 1/3, 2/3, 1.
        static constexpr double kFromValues[4][4] = {
            {6, 0, 0, 0}, {-5, 18, -9, 2}, {2, -9, 18, -5}, {0, 0, 0, 6}};
        double f[4][4], g[4][4];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                f[i][j] = value(a0 + (a1 - a0) * i / 3.0, b0 + (b1 - b0) * j / 3.0);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                g[i][j] = 0.0;
                for (int k = 0; k < 4; ++k)
                    g[i][j] += kFromValues[i][k] * f[k][j] / 6.0;
            }
        double smallest = 0.0, largest = 0.0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                double c = 0.0;
                for (int k = 0; k < 4; ++k)
                    c += kFromValues[j][k] * g[i][k] / 6.0;
                smallest = i + j == 0 ? c : std::min(smallest, c);
                largest = i + j == 0 ? c : std::max(largest, c);
            }
        const PatchSign sign = judge(smallest, largest);
        if (sign != PatchSign::Zero) return sign;
        // Unsettled at the finest patches: a zero on the element's sides (a collapsed side, a
        // quarter-point node) is sound, one inside is not.
        if (depth == kDepth)
            return a0 == -1.0 || a1 == 1.0 || b0 == -1.0 || b1 == 1.0 ? PatchSign::Zero
                                                                      : PatchSign::Fold;
        const double am = 0.5 * (a0 + a1), bm = 0.5 * (b0 + b1);
        const PatchSign parts[4] = {
            square(a0, am, b0, bm, depth + 1), square(am, a1, b0, bm, depth + 1),
            square(a0, am, bm, b1, depth + 1), square(am, a1, bm, b1, depth + 1)};
        return combine(parts, 4);
    }

    // The triangular patch with corners P, Q, R of the parent triangle: the determinant at the
    // corners and the middles of the sides gives the quadratic Bernstein coefficients.
    PatchSign triangle(ParentPoint p, ParentPoint q, ParentPoint r, int depth) {
        const auto mid = [](ParentPoint x, ParentPoint y) {
            return ParentPoint{0.5 * (x.a + y.a), 0.5 * (x.b + y.b)};
        };
        const ParentPoint pq = mid(p, q), qr = mid(q, r), rp = mid(r, p);
        const double fp = value(p.a, p.b), fq = value(q.a, q.b), fr = value(r.a, r.b);
        const double c[6] = {fp,
                             fq,
                             fr,
                             2.0 * value(pq.a, pq.b) - 0.5 * (fp + fq),
                             2.0 * value(qr.a, qr.b) - 0.5 * (fq + fr),
                             2.0 * value(rp.a, rp.b) - 0.5 * (fr + fp)};
        const PatchSign sign = judge(*std::min_element(c, c + 6), *std::max_element(c, c + 6));
        if (sign != PatchSign::Zero) return sign;
        if (depth == kDepth) {
            const auto onSide = [](ParentPoint x) {
                return x.a == 0.0 || x.b == 0.0 || x.a + x.b == 1.0;
            };
            return onSide(p) || onSide(q) || onSide(r) ? PatchSign::Zero : PatchSign::Fold;
        }
        const PatchSign parts[4] = {triangle(p, pq, rp, depth + 1), triangle(pq, q, qr, depth + 1),
                                    triangle(rp, qr, r, depth + 1),
                                    triangle(qr, rp, pq, depth + 1)};
        return combine(parts, 4);
    }
};

ElementStatus checkFolding(ElementWork& W, Shape shape, const ParentPoint* nodes, bool square) {
    FoldSearch search{W, shape};
    // The scale: the largest value at the nodes and a few points inside.
    for (int i = 0; i < W.NODEL; ++i)
        search.value(nodes[i].a, nodes[i].b);
    if (square)
        search.value(0.0, 0.0);
    else
        search.value(1.0 / 3.0, 1.0 / 3.0);
    const double scale = std::max(-search.lowest, search.highest);
    // Nodes on a line give no determinant anywhere; the element routine reports them.
    if (!(scale > 0.0)) return ElementStatus::Ok;
    search.tolerance = kFoldTolerance * scale;
    const PatchSign sign = square ? search.square(-1.0, 1.0, -1.0, 1.0, 0)
                                  : search.triangle({1, 0}, {0, 1}, {0, 0}, 0);
    return sign == PatchSign::Fold ? ElementStatus::Folded : ElementStatus::Ok;
}

// Quadrilaterals on an n x n Gauss rule: xi index outer, eta index inner.
ElementStatus quadrilateral(ElementWork& W, int ETYPE, int NODEL, int n, Shape shape,
                            const ParentPoint* nodes) {
    const ElementStatus status = begin(W, ETYPE, NODEL, n, n * n);
    if (status != ElementStatus::Ok) return status;
    GLEGE2(n, W.XG, W.WG);
    if (checkFolding(W, shape, nodes, true) != ElementStatus::Ok) return ElementStatus::Folded;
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
    if (checkFolding(W, SF2T6, kTri6Nodes, false) != ElementStatus::Ok)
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

namespace {

struct ElementForm {
    Shape shape = nullptr;
    const ParentPoint* nodes = nullptr;
};

ElementForm formOf(int type) {
    switch (type) {
    case model::kQuad4Type:
        return {SF2L4, kQuad4Nodes};
    case model::kQuad8Type:
        return {SF2S8, kQuad8Nodes};
    case model::kTri6Type:
        return {SF2T6, kTri6Nodes};
    default:
        return {};
    }
}

} // namespace

int vanishingJacobianNode(ElementWork& W, int type) {
    const ElementForm form = formOf(type);
    if (form.shape == nullptr) return 0;
    const int nodes = model::nodpelOf(type);
    double d[8] = {}, scale = 0.0;
    for (int i = 0; i < nodes; ++i) {
        d[i] = jacobianDeterminant(W, form.shape, form.nodes[i]);
        scale = std::max(scale, std::fabs(d[i]));
    }
    // Nodes on a line give no determinant anywhere; the element routine reports them.
    if (!(scale > 0.0)) return 0;
    for (int i = 0; i < nodes; ++i)
        if (std::fabs(d[i]) <= kFoldTolerance * scale) return i + 1;
    return 0;
}

void nodalRowsFromIntegrationPoints(ElementWork& W, int type) {
    const ElementForm form = formOf(type);
    if (form.shape == nullptr) return;
    // The integration points in the order of STRES's blocks.
    std::vector<ParentPoint> points;
    if (type == model::kTri6Type) {
        for (int k = 1; k <= W.NGAUSS; ++k)
            points.push_back({W.XG(k), W.YG(k)});
    } else {
        for (int i = 1; i <= W.NGAUSS; ++i)
            for (int j = 1; j <= W.NGAUSS; ++j)
                points.push_back({W.XG(i), W.XG(j)});
    }
    const Table<double, 64, 40> atPoints = W.STRES;
    for (int p = 0; p < W.NODEL; ++p) {
        std::size_t nearest = 0;
        double best = 0.0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double da = points[k].a - form.nodes[p].a, db = points[k].b - form.nodes[p].b;
            if (k == 0 || da * da + db * db < best) best = da * da + db * db, nearest = k;
        }
        for (int i = 1; i <= W.NSTSS; ++i)
            for (int j = 1; j <= W.NODEF; ++j)
                W.STRES(p * W.NSTSS + i, j) = atPoints(static_cast<int>(nearest) * W.NSTSS + i, j);
    }
    W.NSTPT = W.NODEL;
    W.NSTTO = W.NSTSS * W.NODEL;
}

} // namespace strakel::analysis
