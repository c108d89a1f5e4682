/*
 * Estimates the discretisation error of a plane solution by stress recovery. estimateError samples
 * each continuum element's stresses at its most accurate points and fits a polynomial to the
 * samples of each corner node's patch of same-material elements. It averages the fitted values at
 * every node, per material. elementErrorEnergy then integrates, element by element, the compliance
 * norm of the computed stress and of recovered minus computed stress, and ErrorEstimate::finish
 * turns the sums into norms and a percentage. Both entry points hold a Silence so that re-forming
 * elements writes nothing to the listing.
 */
#include "analysis/error_estimate.h"

#include "analysis/element_setup.h"
#include "analysis/integration.h"
#include "analysis/output.h"
#include "analysis/shape_functions.h"
#include "model/store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <span>

namespace strakel::analysis {
namespace {

// The compliance: the inverse of the leading N x N block of D, by Gauss-Jordan elimination
// with partial pivoting (D is small and symmetric positive definite).
void invert(const ElementWork& W, int n, double inverse[4][4]) {
    // Augmented matrix [D | I] for up to four components: the identity sits in columns n to 2n - 1
    // and becomes the inverse as D is reduced to I.
    double a[4][8] = {};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            a[i][j] = W.D(i + 1, j + 1);
        a[i][n + i] = 1.0;
    }
    for (int c = 0; c < n; ++c) {
        int p = c;
        // Partial pivoting: p ends as the row at or below c with the largest magnitude in column
        // c.
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (p != c)
            for (int j = 0; j < 2 * n; ++j)
                std::swap(a[p][j], a[c][j]);
        // Dividing the pivot row makes the diagonal 1; every other row then has its column c
        // eliminated, above and below alike, so no back substitution is needed.
        const double pivot = a[c][c];
        for (int j = 0; j < 2 * n; ++j)
            a[c][j] /= pivot;
        for (int r = 0; r < n; ++r) {
            if (r == c) continue;
            const double f = a[r][c];
            for (int j = 0; j < 2 * n; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            inverse[i][j] = a[i][n + j];
}

// The form s' C s with C the compliance, i.e. stress times the strain it produces; summed with
// volume factors it gives an energy norm squared.
double quadratic(const double inverse[4][4], const double* s, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            sum += s[i] * inverse[i][j] * s[j];
    return sum;
}

// The listing stays as the analysis left it: the Jacobian warnings were written then.
class Silence {
  public:
    // Saves the listing stream and nulls it for the object's lifetime; the destructor restores it
    // on every exit, early returns included.
    Silence() : previous_(listingOut) { listingOut = nullptr; }
    ~Silence() { listingOut = previous_; }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

  private:
    std::ostream* previous_;
};

} // namespace

// W must already hold the element's gathered data, ELDIS included. recovered holds the nodal
// stresses node by node, nstss values per node.
ElementEnergy elementErrorEnergy(ElementWork& W, int type, int problemType,
                                 const double* recovered) {
    ElementEnergy result;
    Silence silence;
    const bool triangle = type == model::kTri3Type || type == model::kTri6Type;
    const int nodes = model::nodpelOf(type);
    // Rules one order above the stiffness's, since the recovered field is one order higher.
    const int n = type == model::kQuad4Type   ? 3
                  : type == model::kQuad8Type ? 4
                  : type == model::kTri3Type  ? 3
                                              : 7;
    // Triangles use an n-point area rule (3 or 7 points); quadrilaterals use n points per
    // direction, e.g. 4 x 4 = 16 points for the 8-node element.
    const int points = triangle ? n : n * n;
    // A singular material leaves both sums zero, so the element adds nothing to the estimate.
    if (beginPlaneElement(W, problemType, nodes, n, points) != ElementStatus::Ok) return result;
    const int nstss = W.NSTSS;
    double compliance[4][4];
    // D is the same at every point of the element, so it is inverted once.
    invert(W, nstss, compliance);
    if (triangle)
        GTRIPT(n, W.XG, W.YG, W.WG);
    else
        GLEGE2(n, W.XG, W.WG);
    for (int p = 1; p <= points; ++p) {
        double weight = 0.0;
        if (triangle) {
            weight = W.WG(p);
            // The linear triangle's shape routine takes its area coordinates through LC, while
            // SF2T6 takes them as arguments.
            if (type == model::kTri3Type) {
                W.LC(1) = W.XG(p);
                W.LC(2) = W.YG(p);
                int count = 0;
                SFTRI3(W.LC, W.SF, W.SFDL, count);
            } else {
                SF2T6(W.XG(p), W.YG(p), W.SF, W.SFDL);
            }
        } else {
            // Point p walks the n x n grid row by row: with n 3, p 5 is (i 2, j 2), the centre.
            const int i = (p - 1) / n + 1, j = (p - 1) % n + 1;
            weight = W.WG(i) * W.WG(j);
            if (type == model::kQuad4Type)
                SF2L4(W.XG(i), W.XG(j), W.SF, W.SFDL);
            else
                SF2S8(W.XG(i), W.XG(j), W.SF, W.SFDL);
        }
        // planePointRows refreshes DB at this point; its volume factor times the rule's weight is
        // the point's share of the integral.
        const double factor = planePointRows(W, problemType, 0) * weight;
        double own[4] = {}, difference[4] = {};
        for (int k = 1; k <= nstss; ++k) {
            double s = 0.0, r = 0.0;
            for (int f = 1; f <= W.NODEF; ++f)
                s += W.DB(k, f) * W.ELDIS(f);
            // The recovered stress at the point interpolates the nodal values with the element's
            // own shape functions.
            for (int a = 1; a <= nodes; ++a)
                r += W.SF(a) * recovered[(a - 1) * nstss + (k - 1)];
            own[k - 1] = s;
            difference[k - 1] = r - s;
        }
        result.energy2 += quadratic(compliance, own, nstss) * factor;
        result.error2 += quadratic(compliance, difference, nstss) * factor;
    }
    return result;
}

// The element's error relative to an even share of the global error, error over the square root of
// the element count. E.g. global error 10 over 4 elements is a share of 5, so an element error of
// 7.5 gives 1.5. e must index elementError.
double ErrorEstimate::relative(std::size_t e) const {
    if (elementError.empty() || error <= 0.0) return 0.0;
    return elementError[e] / (error / std::sqrt(static_cast<double>(elementError.size())));
}

// Turns the squared per-element sums into norms. largest ends as the index of the worst element
// among those with positive energy, -1 if there is none. E.g. error2 9 and energy2 16 give error
// 3, energy 4 and percent 100 * 3 / 5 = 60.
void ErrorEstimate::finish() {
    double e2 = 0.0, u2 = 0.0, worst = -1.0;
    largest = -1;
    elementError.assign(elementError2.size(), 0.0);
    for (std::size_t e = 0; e < elementError2.size(); ++e) {
        e2 += elementError2[e];
        u2 += elementEnergy2[e];
        // Clamping at zero keeps sqrt off a negative sum.
        elementError[e] = std::sqrt(std::max(0.0, elementError2[e]));
        if (elementEnergy2[e] > 0.0 && elementError[e] > worst) {
            worst = elementError[e];
            largest = static_cast<int>(e);
        }
    }
    error = std::sqrt(std::max(0.0, e2));
    energy = std::sqrt(std::max(0.0, u2));
    percent = e2 + u2 > 0.0 ? 100.0 * error / std::sqrt(e2 + u2) : 0.0;
}

} // namespace strakel::analysis

namespace strakel::analysis {
namespace {

bool isContinuum(int type) {
    return type == model::kTri3Type || type == model::kQuad4Type || type == model::kQuad8Type ||
           type == model::kTri6Type;
}

bool isQuadratic(int type) {
    return type == model::kTri6Type || type == model::kQuad8Type;
}

int cornersOf(int type) {
    return type == model::kTri3Type || type == model::kTri6Type ? 3 : 4;
}

// A point of an element where its stresses are sampled, in global coordinates.
// A sample's place is kept relative to its element's first node (ox, oy), so that a patch
// sees the distances between its points whole wherever the model stands.
struct Sample {
    // x, y are the point's offset from the element's first node (ox, oy); dx and dy subtract the
    // two nearby origins first, so the small offsets keep their digits.
    double x, y;
    double stress[4];
    double ox, oy;
    double dx(double cx) const { return (ox - cx) + x; }
    double dy(double cy) const { return (oy - cy) + y; }
};

// The element's stresses at the points where they are most accurate: the centroid of linear
// elements, the 2 x 2 Gauss points of the 8-node quadrilateral and the 3-point rule of the
// 6-node triangle.
void sampleElement(ElementWork& W, int type, int problemType, std::vector<Sample>& out) {
    out.clear();
    const int nodes = model::nodpelOf(type);
    // A singular material leaves out empty, so the element gives no samples and its nodes' patches
    // rely on their other elements.
    if (beginPlaneElement(W, problemType, nodes, 2, 1) != ElementStatus::Ok) return;
    std::vector<std::pair<double, double>> points;
    if (type == model::kQuad4Type) {
        points = {{0.0, 0.0}};
    } else if (type == model::kQuad8Type) {
        const double g = 1.0 / std::sqrt(3.0);
        points = {{-g, -g}, {g, -g}, {g, g}, {-g, g}};
    } else if (type == model::kTri3Type) {
        points = {{1.0 / 3.0, 1.0 / 3.0}};
    } else {
        // The 6-node triangle samples at the points of the 3-point area rule.
        GTRIPT(3, W.XG, W.YG, W.WG);
        for (int p = 1; p <= 3; ++p)
            points.push_back({W.XG(p), W.YG(p)});
    }
    for (const auto& [a, b] : points) {
        switch (type) {
        case model::kQuad4Type:
            SF2L4(a, b, W.SF, W.SFDL);
            break;
        case model::kQuad8Type:
            SF2S8(a, b, W.SF, W.SFDL);
            break;
        case model::kTri3Type: {
            W.LC(1) = a;
            W.LC(2) = b;
            int count = 0;
            SFTRI3(W.LC, W.SF, W.SFDL, count);
            break;
        }
        default:
            SF2T6(a, b, W.SF, W.SFDL);
            break;
        }
        (void)planePointRows(W, problemType, 0);
        Sample s{};
        // The sample's place is the shape-weighted sum of the nodes' offsets from the first node,
        // which keeps x and y small.
        s.ox = W.ELCOR(1, 1);
        s.oy = W.ELCOR(1, 2);
        for (int i = 1; i <= nodes; ++i) {
            s.x += W.SF(i) * (W.ELCOR(i, 1) - s.ox);
            s.y += W.SF(i) * (W.ELCOR(i, 2) - s.oy);
        }
        // Stress at the sample is DB times the element displacements, the DB that planePointRows
        // just refreshed at this point.
        for (int k = 1; k <= W.NSTSS; ++k) {
            double v = 0.0;
            for (int f = 1; f <= W.NODEF; ++f)
                v += W.DB(k, f) * W.ELDIS(f);
            s.stress[k - 1] = v;
        }
        out.push_back(s);
    }
}

// Least squares: the coefficients of BASIS terms fitted to the samples' component K, by the
// normal equations solved with Cholesky; false when they are singular.
bool fit(const std::vector<Sample>& samples, int terms, double cx, double cy, double scale,
         int components, double coefficients[4][6]) {
    // The basis uses offsets from the centre (cx, cy) divided by scale, so its terms stay near 1
    // in size. Three terms give a linear fit and six a quadratic one.
    auto basis = [&](const Sample& s, double* p) {
        const double u = s.dx(cx) / scale, v = s.dy(cy) / scale;
        const double all[6] = {1.0, u, v, u * u, u * v, v * v};
        for (int i = 0; i < terms; ++i)
            p[i] = all[i];
    };
    // Normal equations P'P c = P's: one matrix, and one right-hand side per stress component.
    double a[6][6] = {}, rhs[4][6] = {};
    for (const Sample& s : samples) {
        double p[6];
        basis(s, p);
        for (int i = 0; i < terms; ++i) {
            for (int j = 0; j < terms; ++j)
                a[i][j] += p[i] * p[j];
            for (int k = 0; k < components; ++k)
                rhs[k][i] += p[i] * s.stress[k];
        }
    }
    // Cholesky of the normal matrix.
    double l[6][6] = {};
    for (int j = 0; j < terms; ++j) {
        double d = a[j][j];
        for (int k = 0; k < j; ++k)
            d -= l[j][k] * l[j][k];
        // A pivot that is not positive, NaN included, or has shrunk below 1e-12 of its diagonal
        // means the samples do not fix every term, e.g. three collinear points for a linear fit.
        if (!(d > 1e-12 * a[j][j]) || d <= 0.0) return false;
        l[j][j] = std::sqrt(d);
        for (int i = j + 1; i < terms; ++i) {
            double v = a[i][j];
            for (int k = 0; k < j; ++k)
                v -= l[i][k] * l[j][k];
            l[i][j] = v / l[j][j];
        }
    }
    // For each component: forward substitution L z = rhs, then back substitution L' c = z.
    for (int k = 0; k < components; ++k) {
        double z[6];
        for (int i = 0; i < terms; ++i) {
            double v = rhs[k][i];
            for (int j = 0; j < i; ++j)
                v -= l[i][j] * z[j];
            z[i] = v / l[i][i];
        }
        for (int i = terms - 1; i >= 0; --i) {
            double v = z[i];
            for (int j = i + 1; j < terms; ++j)
                v -= l[j][i] * coefficients[k][j];
            coefficients[k][i] = v / l[i][i];
        }
    }
    return true;
}

} // namespace

ErrorEstimate estimateError(const EstimateMesh& mesh) {
    ErrorEstimate est;
    Silence silence;
    const auto nodes = static_cast<std::size_t>(mesh.nodes);
    const auto elements = static_cast<std::size_t>(mesh.elements);
    const int components = mesh.problemType == model::kAxisymmetric ? 4 : 3;
    auto work = std::make_unique<ElementWork>();
    ElementWork& W = *work;

    // Samples of every continuum element, and the elements at each node: counted, then listed
    // in element order in one array.
    std::vector<Sample> sampleList, one;
    // sampleStart[e] to sampleStart[e + 1] bounds element e's samples; a non-continuum element
    // gets an empty range.
    std::vector<std::size_t> sampleStart(elements + 1, 0);
    std::vector<std::size_t> atStart(nodes + 1, 0);
    for (int e = 0; e < mesh.elements; ++e) {
        const int type = mesh.type(e);
        if (!isContinuum(type)) continue;
        const int* n = mesh.nodesOf(e);
        for (int p = 0; p < model::nodpelOf(type); ++p)
            ++atStart[static_cast<std::size_t>(n[p]) + 1];
    }
    // Counts were stored one place ahead, so the running sum makes atStart[v] the first position
    // of node v's list: counts 2 and 1 for nodes 0 and 1 give 0, 2, 3.
    std::partial_sum(atStart.begin(), atStart.end(), atStart.begin());
    std::vector<int> atList(atStart[nodes]);
    {
        // next[v] is where node v's next element goes, advanced as each element is listed.
        std::vector<std::size_t> next(atStart.begin(), atStart.end() - 1);
        for (int e = 0; e < mesh.elements; ++e) {
            const int type = mesh.type(e);
            sampleStart[static_cast<std::size_t>(e)] = sampleList.size();
            if (!isContinuum(type)) continue;
            mesh.gather(e, W);
            sampleElement(W, type, mesh.problemType, one);
            sampleList.insert(sampleList.end(), one.begin(), one.end());
            const int* n = mesh.nodesOf(e);
            for (int p = 0; p < model::nodpelOf(type); ++p)
                atList[next[static_cast<std::size_t>(n[p])]++] = e;
        }
    }
    sampleStart[elements] = sampleList.size();
    auto samplesOf = [&](int e) {
        const auto k = static_cast<std::size_t>(e);
        return std::span<const Sample>(sampleList.data() + sampleStart[k],
                                       sampleStart[k + 1] - sampleStart[k]);
    };
    auto elementsAt = [&](std::size_t v) {
        return std::span<const int>(atList.data() + atStart[v], atStart[v + 1] - atStart[v]);
    };

    // Nodes on the boundary: the corners of sides that only one element has, found among the
    // sorted keys of every element's sides.
    auto sideKey = [](int a, int b) {
        // The smaller node goes in the high 32 bits, so both orientations of a side give one key:
        // (3, 7) and (7, 3) both become 3 << 32 | 7.
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
               static_cast<std::uint32_t>(b);
    };
    auto forSides = [&](int e, auto visit) {
        const int type = mesh.type(e);
        const int* n = mesh.nodesOf(e);
        // In quadratic elements the corners sit at every second position, so step 2 skips the
        // middle nodes.
        const int corners = cornersOf(type), step = isQuadratic(type) ? 2 : 1;
        for (int k = 0; k < corners; ++k)
            visit(n[step * k], n[step * ((k + 1) % corners)]);
    };
    std::vector<std::uint64_t> sides;
    for (int e = 0; e < mesh.elements; ++e)
        if (isContinuum(mesh.type(e)))
            forSides(e, [&](int a, int b) { sides.push_back(sideKey(a, b)); });
    std::sort(sides.begin(), sides.end());
    std::vector<char> boundary(nodes, 0);
    for (std::size_t k = 0; k < sides.size();) {
        std::size_t last = k + 1;
        while (last < sides.size() && sides[last] == sides[k])
            ++last;
        // A key that appears only once is a side of one element alone; its two corners are marked
        // as boundary nodes, middle nodes are not.
        if (last - k == 1) {
            boundary[static_cast<std::size_t>(sides[k] >> 32)] = 1;
            boundary[static_cast<std::size_t>(sides[k] & 0xffffffffu)] = 1;
        }
        k = last;
    }

    // Each material is recovered on its own: the true stress jumps where materials meet, so a
    // node where several meet has a recovered value for each (a slot), and a patch takes the
    // elements of one material only.
    auto materialOf = [&](int e) { return mesh.material ? mesh.material(e) : 0; };
    // slotStart[v] to slotStart[v + 1] bounds node v's slots, one per distinct material among its
    // elements, in the order first met. Without a material function, every element is material 0
    // and each node has at most one slot.
    std::vector<std::size_t> slotStart(nodes + 1, 0);
    std::vector<int> slotMaterial;
    for (std::size_t v = 0; v < nodes; ++v) {
        slotStart[v] = slotMaterial.size();
        for (int e : elementsAt(v))
            if (std::find(slotMaterial.begin() + static_cast<std::ptrdiff_t>(slotStart[v]),
                          slotMaterial.end(), materialOf(e)) == slotMaterial.end())
                slotMaterial.push_back(materialOf(e));
    }
    slotStart[nodes] = slotMaterial.size();
    // Linear search within node w's slots; if material is not there, the node's last slot is
    // returned.
    auto slotOf = [&](std::size_t w, int material) {
        std::size_t k = slotStart[w];
        while (k + 1 < slotStart[w + 1] && slotMaterial[k] != material)
            ++k;
        return k;
    };
    const std::size_t slots = slotMaterial.size();

    // Every interior corner node's patch predicts the stresses at all the patch's nodes; the
    // patches of boundary corners, and of nodes where materials meet, which see the field from
    // one side only, serve the nodes that no interior patch reaches.
    std::vector<double> sum(slots * 4, 0.0);
    // The sums keep four places per slot whatever the number of components, hence the index w * 4
    // + k.
    std::vector<int> count(slots, 0);
    std::vector<double> edgeSum(slots * 4, 0.0);
    std::vector<int> edgeCount(slots, 0);
    std::vector<Sample> patch;
    std::vector<int> patchElements;
    for (std::size_t v = 0; v < nodes; ++v)
        for (std::size_t slot = slotStart[v]; slot < slotStart[v + 1]; ++slot) {
            const int material = slotMaterial[slot];
            patchElements.clear();
            for (int e : elementsAt(v))
                if (materialOf(e) == material) patchElements.push_back(e);
            // A patch is interior only when its node is off the boundary and meets a single
            // material.
            const bool inside = !boundary[v] && slotStart[v + 1] - slotStart[v] == 1;
            auto& sumTo = inside ? sum : edgeSum;
            auto& countTo = inside ? count : edgeCount;
            bool corner = false, quadratic = false;
            for (int e : patchElements) {
                const int type = mesh.type(e);
                const int* n = mesh.nodesOf(e);
                quadratic = quadratic || isQuadratic(type);
                for (int k = 0; k < cornersOf(type); ++k)
                    if (static_cast<std::size_t>(n[isQuadratic(type) ? 2 * k : k]) == v)
                        corner = true;
            }
            // Only corner nodes own patches; a node that is a middle node in all of its elements
            // gets values only from its corners' patches.
            if (!corner) continue;
            patch.clear();
            // scale is the largest coordinate offset of any patch sample from the node, so the
            // scaled offsets lie in [-1, 1].
            double scale = 0.0;
            for (int e : patchElements)
                for (const Sample& s : samplesOf(e)) {
                    patch.push_back(s);
                    scale = std::max({scale, std::fabs(s.dx(mesh.x(static_cast<int>(v)))),
                                      std::fabs(s.dy(mesh.y(static_cast<int>(v))))});
                }
            // Every sample lies on the node itself, so any positive scale serves.
            if (scale <= 0.0) scale = 1.0;
            double c[4][6] = {};
            // A patch with any quadratic element starts quadratic, others linear. Terms drop 6 to
            // 3 to 1 while the samples are too few or the fit is singular: e.g. 4 samples cannot
            // fix 6 terms, so a linear fit is tried next.
            int terms = quadratic ? 6 : 3;
            while (terms > 1 && (static_cast<int>(patch.size()) < terms ||
                                 !fit(patch, terms, mesh.x(static_cast<int>(v)),
                                      mesh.y(static_cast<int>(v)), scale, components, c)))
                terms = terms == 6 ? 3 : 1;
            // One term needs no solve: the constant is the mean of the samples.
            if (terms == 1) {
                for (int k = 0; k < components; ++k) {
                    double mean = 0.0;
                    for (const Sample& s : patch)
                        mean += s.stress[k];
                    c[k][0] = mean / static_cast<double>(patch.size());
                }
            }
            // The fit is evaluated at each node of each patch element and added to that node's
            // slot for this material. A node shared by several patch elements is added, and
            // counted, once for each.
            for (int e : patchElements) {
                const int* n = mesh.nodesOf(e);
                for (int p = 0; p < model::nodpelOf(mesh.type(e)); ++p) {
                    const auto w = slotOf(static_cast<std::size_t>(n[p]), material);
                    const double u = (mesh.x(n[p]) - mesh.x(static_cast<int>(v))) / scale;
                    const double t = (mesh.y(n[p]) - mesh.y(static_cast<int>(v))) / scale;
                    const double basis[6] = {1.0, u, t, u * u, u * t, t * t};
                    for (int k = 0; k < components; ++k) {
                        double value = 0.0;
                        for (int i = 0; i < terms; ++i)
                            value += c[k][i] * basis[i];
                        sumTo[w * 4 + static_cast<std::size_t>(k)] += value;
                    }
                    ++countTo[w];
                }
            }
        }

    // Boundary and material-joint patches are used only at slots that no interior patch reached.
    for (std::size_t w = 0; w < slots; ++w)
        if (count[w] == 0 && edgeCount[w] > 0) {
            for (std::size_t k = 0; k < 4; ++k)
                sum[w * 4 + k] = edgeSum[w * 4 + k];
            count[w] = edgeCount[w];
        }

    est.elementError2.assign(elements, 0.0);
    est.elementEnergy2.assign(elements, 0.0);
    // Up to 8 nodes of 4 components each.
    double recovered[8 * 4];
    for (int e = 0; e < mesh.elements; ++e) {
        const int type = mesh.type(e);
        if (!isContinuum(type)) continue;
        mesh.gather(e, W);
        const int* n = mesh.nodesOf(e);
        for (int p = 0; p < model::nodpelOf(type); ++p) {
            // The average of the predictions at the node's slot for this element's material; 0
            // when no patch reached that slot.
            const auto w = slotOf(static_cast<std::size_t>(n[p]), materialOf(e));
            for (int k = 0; k < components; ++k)
                recovered[p * components + k] =
                    count[w] > 0 ? sum[w * 4 + static_cast<std::size_t>(k)] / count[w] : 0.0;
        }
        // W was just gathered for this element, so its ELDIS are the ones the error integral
        // needs.
        const ElementEnergy energy = elementErrorEnergy(W, type, mesh.problemType, recovered);
        est.elementError2[static_cast<std::size_t>(e)] = energy.error2;
        est.elementEnergy2[static_cast<std::size_t>(e)] = energy.energy2;
    }
    // finish turns the squared sums into norms and picks out the worst element.
    est.finish();
    return est;
}

} // namespace strakel::analysis
