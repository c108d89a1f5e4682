#pragma once
// What load cases of a big model need besides their point loads: the consistent nodal forces of
// a body force (gravity, and the centrifugal force of a rotation), and the factored sum of
// several cases' results.
#include "analysis/big_model.h"

#include <vector>

namespace strakel::analysis {

// A body force per unit volume: DENSITY of the element's material (one per material row) times
// the acceleration ACCELERATION, plus, when SPEED is not 0, the centrifugal force density x
// speed^2 x the distance from CENTRE (in axisymmetry: from the axis, radially). Integrated with
// the shape functions over every continuum element, times its thickness in plane problems and
// 2 pi r in axisymmetry; the returned forces are one a freedom that carries one.
struct BodyForce {
    double accelerationX = 0.0, accelerationY = 0.0;
    double speed = 0.0;
    double centreX = 0.0, centreY = 0.0;
};
std::vector<BigModel::Value>
bodyForceLoads(const BigModel& model, const std::vector<double>& density, const BodyForce& force);

// The consistent nodal forces of the thermal strains STRAIN (one a material row, alpha x (T -
// reference)) of the continuum elements: the integral of B^T D thermal strain over each, times
// its thickness or 2 pi r.
std::vector<BigModel::Value> thermalLoads(const BigModel& model, const std::vector<double>& strain);

// The sum of FACTORS[k] x PARTS[k] over the displacements, reactions, loads, rod forces and the
// stress components; the principal stresses, maximum shear and von Mises stress are worked out
// again from the summed components. Warnings, accuracy and error estimate are left empty.
BigResults combineResults(const BigModel& model, const std::vector<const BigResults*>& parts,
                          const std::vector<double>& factors);

} // namespace strakel::analysis
