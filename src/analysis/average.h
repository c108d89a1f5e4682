#pragma once
// The averaged nodal stresses of the last analysis, accumulated and kept in single precision,
// from which the listing's last table and the stress contours are taken.
#include "analysis/element_work.h"
#include "common/table.h"
#include "model/store.h"

namespace strakel::analysis {

struct Average {
    // Per node: 1-3 sigma x, y, tau xy (plane) or 1-4 sigma r, z, theta, tau rz (axisymmetry);
    // 5-7 principal stresses, 8 maximum shear, 9 von Mises.
    Table<float, 9, model::kMaxNodes> AVE_STRESS;
    Table<int, model::kMaxNodes> NCOUNT; // continuum elements met at each node
    Table<int, 16> INOD;              // nodes of the element being processed
};
inline Average AVERAGE;

// Accumulates the nodal stresses of every continuum element (types 2 to 5) over the nodes,
// writes "Averaged nodal stresses" and the table, and leaves the averages in AVERAGE. Returns
// at once, touching nothing, when N1 > N2.
void GETSTSA(ElementWork& W, int N1, int N2, int IPROB_TYPE);

} // namespace strakel::analysis
