#pragma once
// Shape functions at one point of an element's parent coordinates: SF(i) is node i's value,
// SFDL(1, i) and SFDL(2, i) its derivatives with respect to xi and eta (triangles: L1 and
// L2, with L3 = 1 - L1 - L2 dependent). Line routines fill row 1 only. Entries beyond the
// routine's node count and rows beyond 2 are left untouched. Node orders: see each routine.
#include "common/table.h"

namespace strakel::analysis {

// Lines, Lagrange: nodes at xi = -1, 1 / -1, 0, 1 / -1, -1/3, 1/3, 1.
void SF1L2(double XI, MatD SF, MatD SFDL);
void SF1L3(double XI, MatD SF, MatD SFDL);
void SF1L4(double XI, MatD SF, MatD SFDL);

// Quadrilaterals. SF2L4: corners anticlockwise from (-1, -1). SF2L9, SF2L16: row by row from
// eta = -1 upwards, xi increasing within a row. SF2S8, SF2S12: anticlockwise around the
// boundary from (-1, -1) (corner, mid-side, ... / corner, two side nodes at thirds, ...).
void SF2L4(double XI, double ET, MatD SF, MatD SFDL);
void SF2L9(double XI, double ET, MatD SF, MatD SFDL);
void SF2L16(double XI, double ET, MatD SF, MatD SFDL);
void SF2S8(double XI, double ET, MatD SF, MatD SFDL);
void SF2S12(double XI, double ET, MatD SF, MatD SFDL);

// Triangles in area coordinates. Corners first at L1 = 1, then L2 = 1, then L3 = 1 for
// SF2T3; the higher orders go around the boundary 1 -> L2 corner -> L3 corner with side
// nodes in travel order, interior nodes last (SF2T10 centroid; SF2T15 three nodes).
void SF2T3(double L1, double L2, MatD SF, MatD SFDL);
void SF2T6(double L1, double L2, MatD SF, MatD SFDL);
void SF2T10(double L1, double L2, MatD SF, MatD SFDL);
void SF2T15(double L1, double L2, MatD SF, MatD SFDL);

// The 3-node triangle's form: reads LC(1), LC(2), writes LC(3) = 1 - LC(1) - LC(2), sets
// NODEL = 3, clears SF(1..3) and SFDL(1..2, 1..3) and fills them as SF2T3.
void SFTRI3(MatD LC, MatD SF, MatD SFDL, int& NODEL);

} // namespace strakel::analysis
