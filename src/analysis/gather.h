#pragma once
// Picking one element out of the model tables: its nodes, freedoms, coordinates and
// displacements.
#include "common/table.h"

namespace strakel::analysis {

// ELNDS(i) = ELDAT(IELEM, 3 + i), i = 1..NODEL.
void GETTOP(MatI ELDAT, MatI ELNDS, int IELEM, int NODEL);
// ELDF(k) = (ELNDS(i) - 1) * DOFNOD + j, node by node; NODEF = DOFNOD * NODEL.
void GETEDF(int DOFNOD, MatI ELDF, MatI ELNDS, int IELEM, int& NODEF, int NODEL);
// ELCOR(i, d) = COORD(ELNDS(i), d), i = 1..NODEL, d = 1..NDIM.
void GETELG(MatD COORD, MatD ELCOR, MatI ELNDS, int NDIM, int NODEL);
// ELDIS(i) = DISP(ELDF(i)), i = 1..NODEF.
void GETELD(MatD DISP, MatD ELDIS, MatI ELDF, int NODEF);

} // namespace strakel::analysis
