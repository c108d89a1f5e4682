#pragma once
// The small steps every editing command builds on: appending a node or an element, removing an
// element, counting the references to a node and finding a node number in a renumbering list.
// They change the tables only; the callers draw, mark the model changed and the results invalid.
#include "common/table.h"
#include "model/store.h"

namespace strakel::ui {

// Element type code stored for each element kind ITY 1..5 of the creation list: "Triangle 3
// node", "Quadrilateral 4", "Triangle 6 node", "Quadrilateral 8", "Rod".
using KindTypes = Table<int, 5>;
inline const KindTypes MAPPING_TYPES{{2, 3, 5, 4, 1}};

// After a node deletion or a renumbering: the old number of each new node number.
struct Renumber {
    Table<int, model::kMaxNodes> IRENUMBER_LIST;
};
inline Renumber RENUMBER;

// Appends a node at the global point XYZ(1..3) and draws it (symbol scale 1.0, colour 2):
// ISTAT = 0. When the node table is full nothing is added and ISTAT = 1.
using Point3 = Table<double, 3>;
void ADD_NODE(const Point3& XYZ, int& ISTAT);

// Appends an element from the pending selection: type MAPPING_TYPES(ITY), material IMAT,
// property IPHY, nodes ISELECT(1..NSELECT) (at most eight) from column 4. NEW is the new
// element's number, or 0 when the element table is full and nothing was stored.
void ADD_ELEMENT(int& NEW, const KindTypes& MAPPING_TYPES);

// Removes element IELEM; the later elements move up one row (columns 1 to 11).
void REMOVE_ELEMENT(int IELEM);

// The number of references to node INODE: restraint records, load records, and node columns
// of the elements (only the columns of each element's type).
void GET_NODE_USE(int INODE, int& IUSAGE);

// IPOS = the first k in 1..ISIZE with NUMBERS(k) = INODE, or 0 when there is none (so node 0,
// an unused node column, maps to 0).
void FIND_NODE_POS(int INODE, int& IPOS, MatView<const int> NUMBERS, int ISIZE);

} // namespace strakel::ui
