/*
 * Adds nodes and elements to the model tables, removes an element, counts how many records refer
 * to a node and finds a node number in a renumbering list. Each function reads and changes the
 * shared DATA1 tables and the DATA2.NCONT counters directly. Only ADD_NODE draws anything.
 * GET_NODE_USE uses lastUsedColumn so that only the node columns of an element's own type are
 * counted.
 */
#include "ui/model_edit.h"

#include "display/model_view.h"
#include "graphics/markers.h"

#include <algorithm>

namespace strakel::ui {

using namespace model;

namespace {

// The node columns of an element that count as references: those of its type.
int lastUsedColumn(int ity) {
    // Node numbers start in column 4, so the last column is 3 plus the node count of the type. For
    // example, Quad8 gives 3 + 8 = 11. Codes 6 to 13 check columns 4 and 5. Any other code returns
    // 0, so the loop from 4 runs no times and nothing is counted.
    switch (ity) {
    case kRodType:
        return 5;
    case kTri3Type:
        return 6;
    case kQuad4Type:
        return 7;
    case kQuad8Type:
        return 11;
    case kTri6Type:
        return 9;
    default:
        return ity >= 6 && ity <= 13 ? 5 : 0;
    }
}

} // namespace

void ADD_NODE(const Point3& XYZ, int& ISTAT) {
    int& count = DATA2.NCONT(TOTNOD);
    if (count >= kMaxNodes) {
        ISTAT = 1;
        return;
    }
    ISTAT = 0;
    ++count;
    for (int j = 1; j <= 3; ++j)
        DATA1.COORD(count, j) = XYZ(j);
    // The freedom total is freedoms per node times node count. For example, 2 per node and 10
    // nodes give 20.
    DATA2.NCONT(TOTDOF) = DATA2.NCONT(DOFNOD) * count;
    graphics::SYMBOL_SCALE(1.0f);
    display::DRAW_NODE(count, display::kSelectedColour);
}

void ADD_ELEMENT(int& NEW, const KindTypes& MAPPING_TYPES) {
    const auto& sel = display::ELEMENT_DATA;
    int& count = DATA2.NCONT(TOTELS);
    if (count >= kMaxElements) {
        NEW = 0;
        return;
    }
    NEW = ++count;
    // ITY is clamped to 1..5 so it always indexes the table. With the default MAPPING_TYPES, ITY 5
    // stores code 1.
    int ity = std::clamp(sel.ITY, 1, KindTypes::rows);
    DATA1.ELDAT(NEW, 1) = MAPPING_TYPES(ity);
    DATA1.ELDAT(NEW, 2) = sel.IMAT;
    DATA1.ELDAT(NEW, 3) = sel.IPHY;
    // Eight node columns at most; the unused ones hold 0 so no stale node number survives.
    int nodes = std::clamp(sel.NSELECT, 0, 8);
    // Columns 1 to 3 hold the type, material and property, and columns 4 to 11 hold up to eight
    // node numbers.
    for (int j = 1; j <= 8; ++j)
        DATA1.ELDAT(NEW, 3 + j) = j <= nodes ? sel.ISELECT(j) : 0;
}

void REMOVE_ELEMENT(int IELEM) {
    int& count = DATA2.NCONT(TOTELS);
    if (IELEM < 1 || IELEM > count) return;
    count = std::max(count - 1, 0);
    // Each row from IELEM to the new count takes the row below it. For example, removing element 2
    // of 5 copies rows 3, 4 and 5 into rows 2, 3 and 4.
    for (int i = IELEM; i <= count; ++i)
        for (int j = 1; j <= 11; ++j)
            DATA1.ELDAT(i, j) = DATA1.ELDAT(i + 1, j);
}

void GET_NODE_USE(int INODE, int& IUSAGE) {
    IUSAGE = 0;
    // Each matching record counts once. A node restrained in both x and y adds 2. Each loop stops
    // at the smaller of the counter and the table capacity.
    for (int i = 1; i <= std::min(DATA2.NCONT(TOTCON), kMaxRestraints); ++i)
        if (DATA1.NDCN(i, 1) == INODE) ++IUSAGE;
    for (int i = 1; i <= std::min(DATA2.NCONT(TOTLOD), kMaxLoads); ++i)
        if (DATA1.NDLD(i, 1) == INODE) ++IUSAGE;
    for (int e = 1; e <= std::min(DATA2.NCONT(TOTELS), kMaxElements); ++e) {
        int last = lastUsedColumn(DATA1.ELDAT(e, 1));
        for (int j = 4; j <= last; ++j)
            if (DATA1.ELDAT(e, j) == INODE) ++IUSAGE;
    }
}

void FIND_NODE_POS(int INODE, int& IPOS, MatView<const int> NUMBERS, int ISIZE) {
    IPOS = 0;
    // The search runs over the flat storage of the view, column by column, and never passes ld
    // times ncol entries. The first match gives a 1-based position.
    int size = std::min(ISIZE, NUMBERS.ld * NUMBERS.ncol);
    for (int k = 1; k <= size; ++k) {
        if (NUMBERS.p[k - 1] == INODE) {
            IPOS = k;
            return;
        }
    }
}

} // namespace strakel::ui
