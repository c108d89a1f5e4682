/*
 * Computes the consistent nodal forces of body forces and thermal strains on a big model, and sums
 * factored load-case results. Both load routines integrate element by element: pointsOf gives the
 * quadrature points, shapeAt fills the shape functions and their local derivatives into one
 * ElementWork reused at every point, and the forces collect in a dense array of two entries per
 * node addressed by freedomOffset. Only the non-zero entries of that array are returned, in node
 * then direction order. combineResults adds the parts' vectors with their factors and then
 * recomputes the derived stress rows from the summed components.
 */
#include "analysis/big_cases.h"

#include "analysis/element_work.h"
#include "analysis/freedoms.h"
#include "analysis/shape_functions.h"
#include "analysis/stress_recovery.h"
#include "model/store.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace strakel::analysis {
namespace {

// One quadrature point: local coordinates a and b (area coordinates on triangles, square
// coordinates on quadrilaterals) and its weight.
struct Point {
    double a, b, weight;
};

// Rules exact for the integrands of a body force on straight-sided elements: 3 x 3 Gauss points
// on quadrilaterals (weights over the square of side 2), and the six-point rule of degree 4 on
// triangles (weights over the triangle of area 1/2 in area coordinates).
std::vector<Point> pointsOf(int type) {
    // The six weights sum to 3 x 0.22338 + 3 x 0.10995 = 1; halving them makes them sum to 0.5,
    // the area of the reference triangle.
    if (type == model::kTri3Type || type == model::kTri6Type) {
        constexpr double a = 0.445948490915965, wa = 0.223381589678011 / 2.0;
        constexpr double b = 0.091576213509771, wb = 0.109951743655322 / 2.0;
        return {{a, a, wa}, {1.0 - 2.0 * a, a, wa}, {a, 1.0 - 2.0 * a, wa},
                {b, b, wb}, {1.0 - 2.0 * b, b, wb}, {b, 1.0 - 2.0 * b, wb}};
    }
    // Any type that is not a triangle gets this rule. The weights 5/9, 8/9 and 5/9 sum to 2, so
    // the nine products sum to 4, the area of the square.
    constexpr double g = 0.7745966692414834;
    constexpr std::array<double, 3> x = {-g, 0.0, g}, w = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    std::vector<Point> points;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            points.push_back({x[i], x[j], w[i] * w[j]});
    return points;
}

// Leaves W.SF and W.SFDL at the point. Any type other than the three named is treated as the
// eight-node quadrilateral, so callers filter with continuumType first.
void shapeAt(int type, const Point& p, ElementWork& W) {
    switch (type) {
    case model::kTri3Type: {
        W.LC(1) = p.a;
        W.LC(2) = p.b;
        int count = 0;
        // The three-node triangle reads its area coordinates from W.LC. count is a scratch
        // argument that is not used afterwards.
        SFTRI3(W.LC, W.SF, W.SFDL, count);
        break;
    }
    case model::kTri6Type:
        SF2T6(p.a, p.b, W.SF, W.SFDL);
        break;
    case model::kQuad4Type:
        SF2L4(p.a, p.b, W.SF, W.SFDL);
        break;
    default:
        SF2S8(p.a, p.b, W.SF, W.SFDL);
        break;
    }
}

// The four plane types that pointsOf and shapeAt handle. Rods are integrated separately, and any
// other type adds no load.
bool continuumType(int type) {
    return type == model::kTri3Type || type == model::kTri6Type || type == model::kQuad4Type ||
           type == model::kQuad8Type;
}

} // namespace

// density is indexed by material row, so it needs an entry for every material row an element uses.
// An element whose density is 0 adds nothing.
std::vector<BigModel::Value> bodyForceLoads(const BigModel& m, const std::vector<double>& density,
                                            const BodyForce& force) {
    const bool axisymmetric = m.problemType == model::kAxisymmetric;
    std::vector<double> sum(2 * static_cast<std::size_t>(m.nodes()), 0.0);
    auto work = std::make_unique<ElementWork>();
    ElementWork& W = *work;
    // Squared once, because the centrifugal term is rho x speed^2 x distance; a speed of 3 gives
    // w2 = 9.
    const double w2 = force.speed * force.speed;
    // The force per unit volume at (x, y).
    auto bodyAt = [&](double rho, double x, double y, double& bx, double& by) {
        bx = rho * force.accelerationX;
        by = rho * force.accelerationY;
        if (w2 == 0.0) return;
        if (axisymmetric) {
            bx += rho * w2 * x;
        } else {
            bx += rho * w2 * (x - force.centreX);
            by += rho * w2 * (y - force.centreY);
        }
    };
    for (int e = 0; e < m.elements(); ++e) {
        const auto ue = static_cast<std::size_t>(e);
        const int type = m.elementType[ue];
        const double rho = density[static_cast<std::size_t>(m.elementMaterial[ue])];
        if (rho == 0.0) continue;
        // Column 1 of the property row: the thickness of a plane element or the area of a rod.
        const double size = m.properties[static_cast<std::size_t>(m.elementProperty[ue])][0];
        // The element's nodes are a slice of the flat connectivity; its length is the difference
        // of consecutive offsets.
        const int* nodes =
            &m.elementNodes.nodes[static_cast<std::size_t>(m.elementNodes.offsets[ue])];
        const int count =
            static_cast<int>(m.elementNodes.offsets[ue + 1] - m.elementNodes.offsets[ue]);
        auto add = [&](int p, double fx, double fy) {
            const auto n = static_cast<std::size_t>(nodes[p]);
            sum[freedomOffset(static_cast<int>(n), 0)] += fx;
            sum[freedomOffset(static_cast<int>(n), 1)] += fy;
        };
        // Each of the two points has Gauss weight 1, and 0.5 x length maps s in [-1, 1] onto the
        // rod. A rod of length 2 and area 0.1 in a plane problem gets scale 0.1 at each point.
        if (type == model::kRodType) {
            // Two Gauss points integrate the linear shape functions against a linear force.
            const auto a = static_cast<std::size_t>(nodes[0]),
                       b = static_cast<std::size_t>(nodes[1]);
            const double length = std::hypot(m.x[b] - m.x[a], m.y[b] - m.y[a]);
            for (const double s : {-1.0 / std::sqrt(3.0), 1.0 / std::sqrt(3.0)}) {
                const double na = 0.5 * (1.0 - s), nb = 0.5 * (1.0 + s);
                const double x = na * m.x[a] + nb * m.x[b], y = na * m.y[a] + nb * m.y[b];
                double bx = 0.0, by = 0.0;
                bodyAt(rho, x, y, bx, by);
                // In axisymmetry the area is swept round the ring of radius x, so the force is
                // multiplied by 2 pi x.
                const double scale =
                    0.5 * length * size * (axisymmetric ? 2.0 * std::numbers::pi * x : 1.0);
                add(0, na * bx * scale, na * by * scale);
                add(1, nb * bx * scale, nb * by * scale);
            }
            continue;
        }
        if (!continuumType(type)) continue;
        // The physical point and the Jacobian of the map from (a, b) to (x, y) are built from the
        // nodal coordinates. SF is indexed from 1 and nodes from 0.
        for (const Point& p : pointsOf(type)) {
            shapeAt(type, p, W);
            double x = 0.0, y = 0.0, xa = 0.0, xb = 0.0, ya = 0.0, yb = 0.0;
            for (int i = 1; i <= count; ++i) {
                const auto n = static_cast<std::size_t>(nodes[i - 1]);
                x += W.SF(i) * m.x[n];
                y += W.SF(i) * m.y[n];
                xa += W.SFDL(1, i) * m.x[n];
                xb += W.SFDL(2, i) * m.x[n];
                ya += W.SFDL(1, i) * m.y[n];
                yb += W.SFDL(2, i) * m.y[n];
            }
            // The absolute value keeps the volume positive even when the nodes run clockwise.
            const double jacobian = std::fabs(xa * yb - xb * ya);
            double bx = 0.0, by = 0.0;
            bodyAt(rho, x, y, bx, by);
            // A square of side 2 maps with jacobian 1, and its nine weights sum to 4, giving 4 x
            // thickness in a plane problem. In axisymmetry 2 pi x replaces the thickness.
            const double scale =
                p.weight * jacobian * (axisymmetric ? 2.0 * std::numbers::pi * x : size);
            for (int i = 1; i <= count; ++i)
                add(i - 1, W.SF(i) * bx * scale, W.SF(i) * by * scale);
        }
    }
    std::vector<BigModel::Value> loads;
    for (int n = 0; n < m.nodes(); ++n)
        for (int d = 0; d < 2; ++d)
            if (const double v = sum[freedomOffset(n, d)]; v != 0.0) loads.push_back({n, d, v});
    return loads;
}

// D times an equal thermal strain in every direct component, with no shear. In plane stress, E =
// 200, nu = 0.25 and strain 0.001 give 0.2 / 0.75 = 0.2667 in x and y.
std::array<double, 4> thermalStress(int problemType, const std::array<double, 10>& material,
                                    double strain) {
    const double E = material[0], nu = material[1];
    switch (problemType) {
    case model::kPlaneStress: {
        const double s = E * strain / (1.0 - nu);
        return {s, s, 0.0, 0.0};
    }
    case model::kPlaneStrain: {
        const double s = E * strain / (1.0 - 2.0 * nu);
        return {s, s, 0.0, E * strain};
    }
    // In axisymmetry r, z and hoop take the same value and rz is 0.
    default: {
        const double s = E * strain / (1.0 - 2.0 * nu);
        return {s, s, s, 0.0};
    }
    }
}

std::vector<BigModel::Value> thermalLoads(const BigModel& m, const std::vector<double>& strain) {
    const bool axisymmetric = m.problemType == model::kAxisymmetric;
    std::vector<double> sum(2 * static_cast<std::size_t>(m.nodes()), 0.0);
    auto work = std::make_unique<ElementWork>();
    ElementWork& W = *work;
    for (int e = 0; e < m.elements(); ++e) {
        const auto ue = static_cast<std::size_t>(e);
        const int type = m.elementType[ue];
        const auto row = static_cast<std::size_t>(m.elementMaterial[ue]);
        // A material row beyond the end of strain, or with a strain of 0, is skipped, so an empty
        // strain gives no loads.
        if (!continuumType(type) || row >= strain.size() || strain[row] == 0.0) continue;
        // The thermal strain is uniform over the element, so its stress is worked out once per
        // element, not once per point.
        const auto s0 = thermalStress(m.problemType, m.materials[row], strain[row]);
        const double size = m.properties[static_cast<std::size_t>(m.elementProperty[ue])][0];
        const int* nodes =
            &m.elementNodes.nodes[static_cast<std::size_t>(m.elementNodes.offsets[ue])];
        const int count =
            static_cast<int>(m.elementNodes.offsets[ue + 1] - m.elementNodes.offsets[ue]);
        for (const Point& p : pointsOf(type)) {
            shapeAt(type, p, W);
            double x = 0.0, xa = 0.0, xb = 0.0, ya = 0.0, yb = 0.0;
            for (int i = 1; i <= count; ++i) {
                const auto n = static_cast<std::size_t>(nodes[i - 1]);
                x += W.SF(i) * m.x[n];
                xa += W.SFDL(1, i) * m.x[n];
                xb += W.SFDL(2, i) * m.x[n];
                ya += W.SFDL(1, i) * m.y[n];
                yb += W.SFDL(2, i) * m.y[n];
            }
            // The sign is kept here because the global derivatives divide by it; only the volume
            // uses the absolute value.
            const double det = xa * yb - xb * ya;
            const double volume =
                p.weight * std::fabs(det) * (axisymmetric ? 2.0 * std::numbers::pi * x : size);
            for (int i = 1; i <= count; ++i) {
                // The inverse of the Jacobian turns local derivatives into global ones.
                const double dx = (yb * W.SFDL(1, i) - ya * W.SFDL(2, i)) / det;
                const double dy = (-xb * W.SFDL(1, i) + xa * W.SFDL(2, i)) / det;
                // This is B^T times the initial stress. The shear of s0 is always 0, so only the
                // direct terms appear, and axisymmetry adds the hoop row N_i / r.
                double fx = dx * s0[0];
                if (axisymmetric) fx += W.SF(i) / x * s0[2];
                const double fy = dy * s0[1];
                const auto n = nodes[i - 1];
                sum[freedomOffset(n, 0)] += fx * volume;
                sum[freedomOffset(n, 1)] += fy * volume;
            }
        }
    }
    std::vector<BigModel::Value> loads;
    for (int n = 0; n < m.nodes(); ++n)
        for (int d = 0; d < 2; ++d)
            if (const double v = sum[freedomOffset(n, d)]; v != 0.0) loads.push_back({n, d, v});
    return loads;
}

// factors[p] scales parts[p], so factors needs at least as many entries as parts. Sizes and
// nodalCount come from the first part.
BigResults combineResults(const BigModel& m, const std::vector<const BigResults*>& parts,
                          const std::vector<double>& factors) {
    BigResults r;
    // No parts gives empty results.
    if (parts.empty()) return r;
    const BigResults& first = *parts.front();
    r.displacement.assign(first.displacement.size(), 0.0);
    r.reaction.assign(first.reaction.size(), 0.0);
    r.load.assign(first.load.size(), 0.0);
    r.nodalStress.assign(first.nodalStress.size(), 0.0);
    r.elementStress.assign(first.elementStress.size(), 0.0);
    r.rodForce.assign(first.rodForce.size(), 0.0);
    r.nodalCount = first.nodalCount;
    // Adds only over the shorter of the two lengths, so a part of a different size contributes
    // just the overlap.
    auto addScaled = [](std::vector<double>& to, const std::vector<double>& from, double f) {
        for (std::size_t k = 0; k < to.size() && k < from.size(); ++k)
            to[k] += f * from[k];
    };
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const double f = factors[p];
        addScaled(r.displacement, parts[p]->displacement, f);
        addScaled(r.reaction, parts[p]->reaction, f);
        addScaled(r.load, parts[p]->load, f);
        addScaled(r.nodalStress, parts[p]->nodalStress, f);
        addScaled(r.elementStress, parts[p]->elementStress, f);
        addScaled(r.rodForce, parts[p]->rodForce, f);
    }
    // Rows 1 to 4 are the components (plane: x, y, xy, z; axisymmetry: r, z, hoop, rz), rows 5
    // to 9 what GET_STRESS derives from them; plane strain's sigma z is given, not derived.
    auto derive = [&](double* row) {
        double theta = 0.0;
        switch (m.problemType) {
        case model::kPlaneStress:
            GET_STRESS(row[0], row[1], row[2], 0.0, model::kPlaneStress, 0.0, row[4], row[5],
                       row[6], theta, row[7], row[8]);
            break;
        case model::kPlaneStrain:
            GET_STRESS(row[0], row[1], row[3], row[2], model::kAxisymmetric, 0.0, row[4], row[5],
                       row[6], theta, row[7], row[8]);
            break;
        default:
            GET_STRESS(row[0], row[1], row[2], row[3], model::kAxisymmetric, 0.0, row[4], row[5],
                       row[6], theta, row[7], row[8]);
            break;
        }
    };
    // Nodes that no continuum element meets, and rods below, keep their summed rows unchanged.
    for (std::size_t n = 0; n < r.nodalCount.size(); ++n)
        if (r.nodalCount[n] > 0) derive(&r.nodalStress[n * kStressRows]);
    for (std::size_t e = 0; e < static_cast<std::size_t>(m.elements()); ++e)
        if (m.elementType[e] != model::kRodType) derive(&r.elementStress[e * kStressRows]);
    return r;
}

} // namespace strakel::analysis
