#pragma once
// Two-node line elements in closed form: global stiffness ELK (leading NODEF x NODEF) and
// the end-force matrix STRES (NSTTO x NODEF), from ELCOR, ELMAT and ELSIZ of the work struct.
// A negative first section value is minus the outer diameter of a circular tube, the second
// value then its inner diameter. A zero length, or a zero shear modulus beside a positive
// shear area, is found before dividing and returned as a status.
#include "analysis/element_work.h"

namespace strakel::analysis {

// Pin-jointed bar in NDIM directions: ELSIZ 1 area (or -D), 2 d, 3 an axial spring stiffness
// that replaces E*A/L when positive. STRES row 1 axial stress, row 2 axial force (E*A).
[[nodiscard]] ElementStatus ROD(ElementWork& W, int NDIM);
// Plane frame member (u, v, theta per node): ELSIZ 1 A (or -D), 2 I (or d), 3 shear area
// (a factor on A for a tube; <= 0 no shear deformation). ELMAT 2 is the shear modulus.
// STRES = k * TRAN: axial force, shear force, moment at each end, local axes.
[[nodiscard]] ElementStatus BEAM2(ElementWork& W);
// Space frame member (u, v, w, rx, ry, rz per node): ELSIZ 1 A (or -D), 2 Iy (or d), 3 Iz,
// 4 J, 5 Asy, 6 Asz (factors on A for a tube).
[[nodiscard]] ElementStatus BEAM3(ElementWork& W);
// Grillage member (w, rx, ry per node): ELSIZ 1 I, 2 J, 3 shear area.
[[nodiscard]] ElementStatus GRILL(ElementWork& W);

} // namespace strakel::analysis
