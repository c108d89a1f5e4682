#pragma once
// The element-creation settings and the pending node selection, shared by node selection,
// element creation and the model view (selected nodes are drawn highlighted).
#include "common/table.h"

namespace strakel::display {

inline constexpr int kMaxSelect = 2000;

struct ElementData {
    int NSELECT = 0;               // nodes picked so far
    Table<int, kMaxSelect> ISELECT; // their numbers, in the order picked
    int ITY = 1;                   // current element kind (index into the kind list)
    int IMAT = 1;                  // current material
    int IPHY = 1;                  // current physical property
};
inline ElementData ELEMENT_DATA;

} // namespace strakel::display
