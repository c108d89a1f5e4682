#pragma once
// Mesh refinement of the whole model: raising the order of the linear plane elements by
// mid-side nodes, and splitting the quadratic ones into four linear elements each.
#include "common/table.h"

namespace strakel::ui {

// Capacity of the edge table of one "Increase element order" command.
inline constexpr int kMaxTwixt = 2000;
// Entry i: the smaller end node of an edge (row 1), the larger (row 2), its mid-side node (3).
using TwixtTable = Table<int, 3, kMaxTwixt>;

// The mid-side node IUSE of the edge (N1, N2), in either direction. A known edge gives its node
// and ISTAT = 0; a new edge is appended with node MAX_NOD_NUM + 1 (MAX_NOD_NUM goes up) and
// ISTAT = 1. When the table is full a new edge is not added: IUSE = 0 and ISTAT = -1.
void FIND_TWIXT(int& NTWIXT, TwixtTable& ITWIXT, int& MAX_NOD_NUM, int N1, int N2, int& IUSE,
                int& ISTAT);

// Menu commands, each returning 1. ELEM_ORDER turns 3-node triangles into 6-node ones and
// 4-node quadrilaterals into 8-node ones; ELEM_DENS splits 6-node triangles and 8-node
// quadrilaterals into four linear elements. A command that would overfill the edge table, the
// node table or the element table changes nothing and says so.
int ELEM_ORDER();
int ELEM_DENS();

} // namespace strakel::ui
