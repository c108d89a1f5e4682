#pragma once
// The set-up that the plane elements' stiffness and their nodal stresses share: the counts
// and D of an element, and D * B with the volume factor at one point.
#include "analysis/element_work.h"

namespace strakel::analysis {

// Sets the counts (two freedoms a node, NSTSS 4 in axisymmetry and 3 otherwise, NSTTO =
// NSTSS * NSTPT), clears STRES and forms D for the problem type from ELMAT (1 E, 2 nu).
// Singular material data return their status with D unset.
ElementStatus beginPlaneElement(ElementWork& W, int ETYPE, int NODEL, int NGAUSS, int NSTPT);

// From SF and SFDL at one point: the Jacobian, B, and D * B, also into STRES at rows
// offset + 1 ... offset + NSTSS. Returns the point's volume factor: 2 pi r det J in
// axisymmetry, thickness * det J otherwise.
double planePointRows(ElementWork& W, int ETYPE, int offset);

} // namespace strakel::analysis
