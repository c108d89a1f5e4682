#pragma once
// Stresses at the nodes of the continuum elements, taken straight from the element's
// displacements (no sampling at integration points), and the derived principal, maximum shear
// and von Mises stresses.
#include "analysis/element_work.h"

namespace strakel::analysis {

// Nodal stress matrices: for every node p of the element, in its node order, rows
// (p-1)*NSTSS+1 .. p*NSTSS of STRES hold D*B at the node. Reads ELCOR, ELMAT (1 E, 2 nu) and
// IELEM of the work struct; sets NODDF, NODEL, NODEF, NSTSS, NSTPT (= NODEL), NSTTO and uses
// XG, YG, NGAUSS as scratch. ETYPE is the problem type. A clockwise element writes the
// Jacobian warning at each node; a zero Jacobian throws CommandStop. In axisymmetry a node
// on the axis takes the limit of the hoop strain u/r, which is du/dr.
// Singular material data return SingularMaterial with STRES cleared.
[[nodiscard]] ElementStatus SELTRI3(ElementWork& W, int ETYPE);
[[nodiscard]] ElementStatus SEL2L4(ElementWork& W, int ETYPE);
[[nodiscard]] ElementStatus SEL2S8(ElementWork& W, int ETYPE);
[[nodiscard]] ElementStatus SEL2T6(ElementWork& W, int ETYPE);

// The nodal stress-matrix routine of a continuum type code (2 to 5); UnknownType otherwise.
[[nodiscard]] ElementStatus nodalStressRoutine(int ITYPE, ElementWork& W, int ETYPE);

// Principal stresses, maximum shear (never positive) and von Mises stress of one point.
// SA, SB are sigma x and y; IMODE 1 plane stress (SC tau), 2 plane strain (SC tau, sigma z =
// ANU * (SA + SB)), otherwise axisymmetry (SC hoop stress, SD tau). THETA is not set.
void GET_STRESS(double SA, double SB, double SC, double SD, int IMODE, double ANU, double& SIG1,
                double& SIG2, double& SIG3, double& THETA, double& TAUMAX, double& SIGVM);

} // namespace strakel::analysis
