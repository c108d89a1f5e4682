#pragma once
// The physical limits of a material and of a section, judged alike by the analysis (before
// assembly) and by the mesh import (before the model store is touched).
#include <string>

namespace strakel::analysis {

// Each returns an empty text when the value can be analysed, otherwise what is wrong with it
// as a phrase that a caller puts after the row's name ("Young's modulus -1 is not positive").

// Young's modulus must be positive and finite.
std::string modulusFault(double E);
// Poisson's ratio lies in (-1, 0.5) for plane strain and axisymmetry, in (-1, 0.5] for plane
// stress, where 0.5 (an incompressible sheet) still gives a regular elasticity matrix.
std::string poissonFault(int problemType, double nu);
// The thickness of a plane element must be positive: plane stress and plane strain both
// multiply the element's volume by it (a negative one turns the stiffness over). Axisymmetry
// does not use it.
std::string thicknessFault(int problemType, double thickness);
// A rod's area must be positive; a negative first value describes a circular tube of outer
// diameter -first and inner diameter second, whose area must be positive too.
std::string rodAreaFault(double first, double second);

// Near-incompressible material locks linear elements (3-node triangles, 4-node quadrilaterals)
// in plane strain and axisymmetry: they cannot deform without a change of volume, so their
// displacements come out far too small, and the error estimate, which compares stresses of the
// same locked solution, cannot show it. A warning for LINEAR such elements of a material with
// Poisson's ratio NU, or an empty text.
inline constexpr double kLockingPoisson = 0.45;
std::string lockingWarning(int problemType, double nu, int linear);

} // namespace strakel::analysis
