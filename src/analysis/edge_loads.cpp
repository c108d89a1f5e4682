#include "analysis/edge_loads.h"

#include "analysis/shape_functions.h"
#include "model/store.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace strakel::analysis {

using model::DATA1;
using model::DATA2;

namespace {

// Three Gauss points integrate a quadratic edge exactly, including the radius in axisymmetry.
constexpr std::array<double, 3> kGaussPoints = {-0.7745966692414834, 0.0, 0.7745966692414834};
constexpr std::array<double, 3> kGaussWeights = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};

// Positions in the element's node list of its corners, in stored order, and whether each
// side has a middle node (the position after its first corner).
struct Corners {
    int count = 0;
    bool quadratic = false;
};

Corners cornersOf(int type) {
    switch (type) {
    case model::kTri3Type:
        return {3, false};
    case model::kQuad4Type:
        return {4, false};
    case model::kTri6Type:
        return {3, true};
    case model::kQuad8Type:
        return {4, true};
    default:
        return {0, false};
    }
}

int cornerNode(int element, int corner, const Corners& c) {
    const int position = c.quadratic ? 2 * corner - 1 : corner;
    return DATA1.ELDAT(element, 3 + position);
}

// Twice the signed area of the element's corner polygon: positive when anticlockwise.
double signedArea(int element, const Corners& c) {
    double twice = 0.0;
    for (int k = 1; k <= c.count; ++k) {
        const int a = cornerNode(element, k, c);
        const int b = cornerNode(element, k % c.count + 1, c);
        twice += DATA1.COORD(a, 1) * DATA1.COORD(b, 2) - DATA1.COORD(b, 1) * DATA1.COORD(a, 2);
    }
    return twice;
}

// The side from corner k to the next corner, as the nodes of an edge in that order.
EdgeForces sideNodes(int element, int k, const Corners& c) {
    EdgeForces side;
    const int next = k % c.count + 1;
    side.nodes[0] = cornerNode(element, k, c);
    if (c.quadratic) {
        side.nodeCount = 3;
        side.nodes[1] = DATA1.ELDAT(element, 3 + 2 * k);
        side.nodes[2] = cornerNode(element, next, c);
    } else {
        side.nodeCount = 2;
        side.nodes[1] = cornerNode(element, next, c);
    }
    return side;
}

// The side of ELEMENT joining corners A and B, in the element's own order; false if none.
bool findSide(int element, int a, int b, EdgeForces& side) {
    const Corners c = cornersOf(DATA1.ELDAT(element, 1));
    for (int k = 1; k <= c.count; ++k) {
        const int first = cornerNode(element, k, c);
        const int second = cornerNode(element, k % c.count + 1, c);
        if ((first == a && second == b) || (first == b && second == a)) {
            side = sideNodes(element, k, c);
            return true;
        }
    }
    return false;
}

// Shape functions of the edge at XI; the line's node order (end, middle, end) is the edge's.
void edgeShape(int nodeCount, double xi, Table<double, 3>& sf, Table<double, 1, 3>& dsf) {
    if (nodeCount == 3)
        SF1L3(xi, sf, dsf);
    else
        SF1L2(xi, sf, dsf);
}

// Integrates N_i w(x) f(dx/dxi, dy/dxi) over the edge: f gives the force per unit xi before
// weighting, w the weight at the point.
template <class Force, class Weight>
EdgeForces integrateEdge(const EdgePoints& points, Force force, Weight weight) {
    EdgeForces edge;
    edge.nodeCount = points.nodeCount;
    for (std::size_t g = 0; g < kGaussPoints.size(); ++g) {
        Table<double, 3> sf;
        Table<double, 1, 3> dsf;
        edgeShape(edge.nodeCount, kGaussPoints[g], sf, dsf);
        double x = 0, dx = 0, dy = 0;
        for (int i = 1; i <= edge.nodeCount; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            x += sf(i) * points.x[k];
            dx += dsf(1, i) * points.x[k];
            dy += dsf(1, i) * points.y[k];
        }
        double px = 0, py = 0;
        force(dx, dy, px, py);
        const double w = kGaussWeights[g] * weight(x);
        for (int i = 1; i <= edge.nodeCount; ++i) {
            edge.fx[static_cast<std::size_t>(i - 1)] += sf(i) * w * px;
            edge.fy[static_cast<std::size_t>(i - 1)] += sf(i) * w * py;
        }
    }
    return edge;
}

double ringWeight(double x, bool axisymmetric, double plane) {
    return axisymmetric ? 2.0 * std::numbers::pi * x : plane;
}

bool isContinuum(int type) {
    return cornersOf(type).count > 0;
}

} // namespace

EdgeStatus edgePressureForces(int element, int nodeA, int nodeB, double pressure,
                              EdgeForces& forces) {
    forces = EdgeForces{};
    if (element < 1 || element > std::min(DATA2.NCONT(model::TOTELS), model::kMaxElements))
        return EdgeStatus::NoElement;
    const int type = DATA1.ELDAT(element, 1);
    if (!isContinuum(type)) return EdgeStatus::NotContinuum;
    EdgeForces side;
    if (nodeA == nodeB || !findSide(element, nodeA, nodeB, side)) return EdgeStatus::NotAnEdge;
    // Travelling along a side in the order of an anticlockwise element, the body lies on the
    // left; a clockwise element has it on the right.
    const double inward = signedArea(element, cornersOf(type)) < 0.0 ? -1.0 : 1.0;
    const int property = DATA1.ELDAT(element, 3);
    const double thickness =
        property >= 1 && property <= model::kMaxProperties ? DATA1.SIZE(property, 1) : 0.0;
    EdgePoints points;
    points.nodeCount = side.nodeCount;
    for (std::size_t k = 0; k < static_cast<std::size_t>(side.nodeCount); ++k) {
        points.x[k] = DATA1.COORD(side.nodes[k], 1);
        points.y[k] = DATA1.COORD(side.nodes[k], 2);
    }
    const EdgeForces f =
        edgePressure(points, pressure, inward, thickness, DATA1.IAXISYMMETRIC == 1);
    side.fx = f.fx;
    side.fy = f.fy;
    // Report the edge from the first node the caller named.
    if (side.nodes[0] != nodeA) {
        const std::size_t last = static_cast<std::size_t>(side.nodeCount - 1);
        std::swap(side.nodes[0], side.nodes[last]);
        std::swap(side.fx[0], side.fx[last]);
        std::swap(side.fy[0], side.fy[last]);
    }
    forces = side;
    return EdgeStatus::Ok;
}

std::vector<int> findEdgeElements(int nodeA, int nodeB) {
    const int elements = std::min(DATA2.NCONT(model::TOTELS), model::kMaxElements);
    EdgeForces side;
    std::vector<int> found;
    for (int e = 1; e <= elements; ++e)
        if (isContinuum(DATA1.ELDAT(e, 1)) && findSide(e, nodeA, nodeB, side)) found.push_back(e);
    return found;
}

int findEdgeElement(int nodeA, int nodeB) {
    const std::vector<int> found = findEdgeElements(nodeA, nodeB);
    return found.empty() ? 0 : found.front();
}

EdgeForces edgePressure(const EdgePoints& edge, double pressure, double inward, double thickness,
                        bool axisymmetric) {
    return integrateEdge(
        edge,
        [&](double dx, double dy, double& px, double& py) {
            px = -dy * inward * pressure;
            py = dx * inward * pressure;
        },
        [&](double x) { return ringWeight(x, axisymmetric, thickness); });
}

EdgeForces edgeTraction(const EdgePoints& edge, double tx, double ty, bool axisymmetric) {
    return integrateEdge(
        edge,
        [&](double dx, double dy, double& px, double& py) {
            const double length = std::hypot(dx, dy);
            px = tx * length;
            py = ty * length;
        },
        [&](double x) { return ringWeight(x, axisymmetric, 1.0); });
}

std::vector<NodalForce> nodalForcesOf(const EdgeForces& forces) {
    double largest = 0.0;
    for (int i = 0; i < forces.nodeCount; ++i)
        largest = std::max({largest, std::abs(forces.fx[static_cast<std::size_t>(i)]),
                            std::abs(forces.fy[static_cast<std::size_t>(i)])});
    std::vector<NodalForce> out;
    const double floor = largest * 1e-6;
    for (int i = 0; i < forces.nodeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (std::abs(forces.fx[k]) > floor) out.push_back({forces.nodes[k], 1, forces.fx[k]});
        if (std::abs(forces.fy[k]) > floor) out.push_back({forces.nodes[k], 2, forces.fy[k]});
    }
    return out;
}

bool addPointLoads(const std::vector<NodalForce>& forces, int& rowsNeeded) {
    const int existing = std::clamp(DATA2.NCONT(model::TOTLOD), 0, model::kMaxLoads);
    auto rowOf = [&](int node, int direction, int rows) {
        for (int r = 1; r <= rows; ++r)
            if (DATA1.NDLD(r, 1) == node && DATA1.NDLD(r, 2) == direction) return r;
        return 0;
    };
    // Count the rows first so that a refusal leaves the table as it was.
    std::vector<NodalForce> fresh;
    for (const NodalForce& f : forces)
        if (rowOf(f.node, f.direction, existing) == 0 &&
            std::none_of(fresh.begin(), fresh.end(), [&](const NodalForce& g) {
                return g.node == f.node && g.direction == f.direction;
            }))
            fresh.push_back(f);
    rowsNeeded = existing + static_cast<int>(fresh.size());
    if (rowsNeeded > model::kMaxLoads) return false;
    int rows = existing;
    for (const NodalForce& f : forces) {
        int r = rowOf(f.node, f.direction, rows);
        if (r == 0) {
            r = ++rows;
            DATA1.NDLD(r, 1) = f.node;
            DATA1.NDLD(r, 2) = f.direction;
            DATA1.NDLD(r, 3) = 0;
            DATA1.PTLD(r) = 0.0;
        }
        DATA1.PTLD(r) += f.value;
    }
    DATA2.NCONT(model::TOTLOD) = rows;
    return true;
}

} // namespace strakel::analysis
