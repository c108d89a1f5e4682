#include "ui/renumber.h"

#include "display/element_data.h"
#include "display/model_view.h"
#include "model/store.h"
#include "ui/commands.h"
#include "ui/model_edit.h"

#include <algorithm>
#include <vector>

namespace strakel::ui {

using model::DATA1;
using model::DATA2;

namespace {

// Row counts of the reference tables, never past their capacity.
int elementCount() {
    return std::min(DATA2.NCONT(model::TOTELS), model::kMaxElements);
}
int restraintCount() {
    return std::min(DATA2.NCONT(model::TOTCON), model::kMaxRestraints);
}
int loadCount() {
    return std::min(DATA2.NCONT(model::TOTLOD), decltype(DATA1.NDLD)::rows);
}

// Replaces every node reference (element columns 4 to 11 whatever the type, restraint and load
// nodes, the pending selection) by the position of its old number in IRENUMBER_LIST(1..newCount),
// 0 when absent. An index from old to new numbers gives the positions of the linear search
// without its quadratic cost.
void renumberReferences(int newCount) {
    const auto& list = RENUMBER.IRENUMBER_LIST;
    int largest = 0;
    for (int k = 1; k <= newCount; ++k)
        largest = std::max(largest, list(k));
    std::vector<int> newNumber(static_cast<std::size_t>(largest) + 1, 0);
    for (int k = newCount; k >= 1; --k)
        if (list(k) >= 1) newNumber[static_cast<std::size_t>(list(k))] = k;
    auto renumbered = [&](int old) {
        return old >= 1 && old <= largest ? newNumber[static_cast<std::size_t>(old)] : 0;
    };

    for (int e = 1; e <= elementCount(); ++e)
        for (int c = 4; c <= 11; ++c)
            DATA1.ELDAT(e, c) = renumbered(DATA1.ELDAT(e, c));
    for (int i = 1; i <= restraintCount(); ++i)
        DATA1.NDCN(i, 1) = renumbered(DATA1.NDCN(i, 1));
    for (int i = 1; i <= loadCount(); ++i)
        DATA1.NDLD(i, 1) = renumbered(DATA1.NDLD(i, 1));

    // Nodes picked for an element still to be built stay picked under their new numbers.
    auto& sel = display::ELEMENT_DATA;
    int kept = 0;
    for (int i = 1; i <= sel.NSELECT; ++i)
        if (int n = renumbered(sel.ISELECT(i)); n > 0) sel.ISELECT(++kept) = n;
    sel.NSELECT = kept;
}

// Whether each node 1..nodeCount is referred to, counted as GET_NODE_USE counts, in one pass.
std::vector<char> nodesInUse(int nodeCount) {
    std::vector<char> used(static_cast<std::size_t>(nodeCount) + 1, 0);
    auto mark = [&](int n) {
        if (n >= 1 && n <= nodeCount) used[static_cast<std::size_t>(n)] = 1;
    };
    for (int i = 1; i <= restraintCount(); ++i)
        mark(DATA1.NDCN(i, 1));
    for (int i = 1; i <= loadCount(); ++i)
        mark(DATA1.NDLD(i, 1));
    for (int e = 1; e <= elementCount(); ++e) {
        const int last = lastNodeColumn(DATA1.ELDAT(e, 1));
        for (int c = 4; c <= last; ++c)
            mark(DATA1.ELDAT(e, c));
    }
    return used;
}

} // namespace

void SORT_NODES(int ICOLUMN) {
    model::SET_INVALID();
    const int nnode = std::min(DATA2.NCONT(model::TOTNOD), model::kMaxNodes);
    auto& list = RENUMBER.IRENUMBER_LIST;
    for (int k = 1; k <= nnode; ++k)
        list(k) = k;
    int L1 = nnode, L2 = nnode, ITY = 1, ISTAT = 0;
    SORTI(list.data(), 1, model::kMaxNodes, L1, DATA1.COORD.data(), 3, model::kMaxNodes, L2,
          ICOLUMN, ITY, ISTAT);
    renumberReferences(nnode);
    LAST_FOUND.ILAST_NODE = 0;
    if (nnode > 0) markChanged();
    display::IDRAW();
}

int XSORT() {
    SORT_NODES(-1);
    display::IDRAW();
    return 2;
}

int YSORT() {
    SORT_NODES(-2);
    display::IDRAW();
    return 2;
}

int REMOVE_UNUSED() {
    const int nnode = std::min(DATA2.NCONT(model::TOTNOD), model::kMaxNodes);
    const std::vector<char> used = nodesInUse(nnode);
    auto& list = RENUMBER.IRENUMBER_LIST;
    int k = 0;
    for (int i = 1; i <= nnode; ++i) {
        if (!used[static_cast<std::size_t>(i)]) continue;
        ++k;
        for (int d = 1; d <= 3; ++d)
            DATA1.COORD(k, d) = DATA1.COORD(i, d);
        list(k) = i;
    }
    DATA2.NCONT(model::TOTNOD) = k;
    DATA2.NCONT(model::TOTDOF) = DATA2.NCONT(model::DOFNOD) * k;
    renumberReferences(k);
    LAST_FOUND.ILAST_NODE = 0;
    // Results are stored by node number, so they no longer fit once nodes have moved down.
    if (k < nnode) {
        model::SET_INVALID();
        markChanged();
    }
    display::IDRAW();
    return 1;
}

} // namespace strakel::ui
