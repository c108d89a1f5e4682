#pragma once
// Elasticity matrices D (stress = D * strain) and strain-displacement matrices B
// (strain = B * element displacements) of plane stress, plane strain and axisymmetry.
// Components: (x, y, xy) in plane problems, (r, z, theta, rz) in axisymmetry; engineering
// shear strains. Element displacements are ordered u1, v1, u2, v2, ...
#include "analysis/element_work.h"
#include "common/table.h"

namespace strakel::analysis {

// The D routines write the leading 3 x 3 (plane) or 4 x 4 (axisymmetric) block. A Poisson's
// ratio that makes a denominator zero is found before dividing: the block is cleared and
// SingularMaterial returned.
[[nodiscard]] ElementStatus GETDPSTRESS(MatD D, double ANU, double E);
[[nodiscard]] ElementStatus GETDPSTRAIN(MatD D, double ANU, double E);
[[nodiscard]] ElementStatus GETDAX(MatD D, double ANU, double E);

// Plane B from the global derivatives SFDG(1..2, 1..NODEL): clears and fills rows 1..3,
// columns 1..2*NODEL; sets NSTSS = 3 and NODEF = 2 * NODEL.
void GETBPS(MatD B, int& NODEF, int NODEL, int& NSTSS, MatD SFDG);
// Axisymmetric B: rows 1..4, hoop row N_i / RADIUS. On the axis (RADIUS = 0) the hoop strain
// u/r takes its limit du/dr, so the hoop row repeats the radial row. Sets NSTSS = 4.
void GETBAX(MatD B, int& NODEF, int NODEL, int& NSTSS, double RADIUS, MatD SF, MatD SFDG);

} // namespace strakel::analysis
