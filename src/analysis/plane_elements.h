#pragma once
// Plane continuum elements: stiffness ELK (leading NODEF x NODEF) and stress matrix STRES
// (D * B at each stress point, NSTTO x NODEF) from ELCOR, ELMAT (1 E, 2 nu), ELSIZ (1
// thickness) and IELEM of the work struct. ETYPE is the problem type: 1 plane stress,
// 2 plane strain, 3 axisymmetric (x is the radius; the thickness is not used).
// Stress points are the integration points in visiting order (quadrilaterals: xi outer, eta
// inner, both ascending). Clockwise numbering writes the Jacobian warning and gives the same
// stiffness and stresses as anticlockwise numbering; a zero Jacobian throws CommandStop.
#include "analysis/element_work.h"

namespace strakel::analysis {

// 3-node triangle, one point at the centroid (constant strain).
[[nodiscard]] ElementStatus ELTRI3(ElementWork& W, int ETYPE);
// 4-node quadrilateral, 3 x 3 Gauss points.
[[nodiscard]] ElementStatus EL2L4(ElementWork& W, int ETYPE);
// 8-node serendipity quadrilateral, 4 x 4 Gauss points.
[[nodiscard]] ElementStatus EL2S8(ElementWork& W, int ETYPE);
// 6-node triangle, 3 mid-side points.
[[nodiscard]] ElementStatus EL2T6(ElementWork& W, int ETYPE);

// The node (1 to NODEL) of a 4-node, 8-node or 6-node element where its Jacobian determinant
// vanishes, as at the tip of a quarter-point or collapsed element, or 0; from the coordinates in
// W. The work's shape arrays are overwritten.
int vanishingJacobianNode(ElementWork& W, int type);
// For such an element, after its element routine has filled STRES at its integration points:
// gives each node the rows of the integration point nearest to it, so that STRES times the
// element's displacements is a stress at every node.
void nodalRowsFromIntegrationPoints(ElementWork& W, int type);

} // namespace strakel::analysis
