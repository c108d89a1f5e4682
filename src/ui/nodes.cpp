#include "ui/nodes.h"

#include "analysis/freedoms.h"
#include "display/model_view.h"
#include "display/redraw_around.h"
#include "graphics/markers.h"
#include "model/store.h"
#include "ui/commands.h"
#include "ui/coordinate_systems.h"
#include "ui/dialog.h"
#include "ui/model_edit.h"
#include "ui/picking.h"

#include <algorithm>
#include <string>
#include <vector>

namespace strakel::ui {

using namespace model;
using display::ELEMENT_DATA;

namespace {

bool validNode(int n) {
    return n >= 1 && n <= DATA2.NCONT(TOTNOD);
}

// A node added while results are shown is unattached and does not move; past the results
// table its freedoms have no place, so the results no longer cover the model.
void keepResultsForNewNode(int n) {
    if (ANALYSIS.IVALID != 1) return;
    const int x = analysis::freedomIndex(n, 1), y = analysis::freedomIndex(n, 2);
    if (y > kMaxDof) {
        SET_INVALID();
        return;
    }
    DATA1.DISP(x) = DATA1.DISP(y) = 0.0;
    DATA1.REAC(x) = DATA1.REAC(y) = 0.0;
}

void fullTableMessage(const char* caption) {
    dialogs().message(caption, "The node table is full (" + std::to_string(kMaxNodes) + " nodes).");
}

// Left click of the move and copy modes: the node under the cursor joins the selection.
void selectNode(float rx, float ry) {
    int n = IFIND_NODE(rx, ry);
    if (n == 0) return;
    int before = ELEMENT_DATA.NSELECT;
    int istat = 0;
    ADD_TO_LIST(n, istat);
    if (ELEMENT_DATA.NSELECT > before) highlightNode(n, true);
}

// The increments dialog shared by the move and copy commands, with the system list.
int runIncrementDialog(const char* caption, double& dx, double& dy, int* iterations) {
    int count = ELEMENT_DATA.NSELECT;
    // The labels follow the current system, which a new model or a file may have changed.
    ISET_COORD_TEXT();
    return runWithSystemList([&] {
        Dialog d;
        d.caption = caption;
        d.integer("", count, true, 4).label("nodes selected").sameRow();
        d.real(COORD_TEXT.CTEXT1.trimmed(), dx);
        d.real(COORD_TEXT.CTEXT2.trimmed(), dy);
        if (iterations) d.integer("Iterations", *iterations);
        addSystemList(d, "Co-ordinate System");
        d.button("&OK").button("Ca&ncel");
        return d;
    });
}

// Ends a move or copy: the selection is emptied and the view redrawn.
void endSelection() {
    ELEMENT_DATA.NSELECT = 0;
    LAST_FOUND.ILAST_NODE = 0;
    display::IDRAW();
}

} // namespace

void highlightNode(int n, bool on) {
    if (!validNode(n)) return;
    const display::WorldBox box = display::nodeBox(n);
    graphics::SYMBOL_SCALE(2.0f);
    display::DRAW_NODE(n, on ? display::kSelectedColour : display::kBackgroundColour);
    graphics::SYMBOL_SCALE(1.0f);
    if (!on) display::redrawAround(box);
}

void clearSelection() {
    auto& sel = ELEMENT_DATA;
    const int count = std::clamp(sel.NSELECT, 0, display::kMaxSelect);
    std::vector<display::WorldBox> boxes;
    graphics::SYMBOL_SCALE(2.0f);
    for (int i = 1; i <= count; ++i) {
        const int n = sel.ISELECT(i);
        if (!validNode(n)) continue;
        boxes.push_back(display::nodeBox(n));
        display::DRAW_NODE(n, display::kBackgroundColour);
    }
    graphics::SYMBOL_SCALE(1.0f);
    sel.NSELECT = 0;
    for (const display::WorldBox& b : boxes)
        display::redrawAround(b);
}

int CREATE_NODES() {
    double x = 0, y = 0;
    ISET_COORD_TEXT();
    if (DATA2.NCONT(TOTNOD) >= kMaxNodes) fullTableMessage("Create Node");
    while (DATA2.NCONT(TOTNOD) < kMaxNodes) {
        int number = DATA2.NCONT(TOTNOD) + 1;
        int result = runWithSystemList([&] {
            Dialog d;
            d.caption = "Create Node";
            d.integer("Number:", number, true, 5);
            d.real(COORD_TEXT.CTEXT1.trimmed(), x);
            d.real(COORD_TEXT.CTEXT2.trimmed(), y);
            addSystemList(d, "Co-ordinate System");
            d.button("&Create").button("Ca&ncel");
            return d;
        });
        if (result != 1) break;
        double gx, gy;
        GET_NODE_GLOBAL(x, y, gx, gy);
        DATA1.COORD(number, 1) = gx;
        DATA1.COORD(number, 2) = gy;
        DATA1.COORD(number, 3) = 0.0;
        DATA2.NCONT(TOTNOD) = number;
        DATA2.NCONT(TOTDOF) = DATA2.NCONT(DOFNOD) * number;
        keepResultsForNewNode(number);
        display::DRAW_NODE(number, display::kNodeColour);
        markChanged();
    }
    return 1;
}

void ADD_TO_LIST(int IADD, int& ISTAT) {
    auto& sel = ELEMENT_DATA;
    ISTAT = 0;
    for (int i = 1; i <= sel.NSELECT; ++i) {
        if (sel.ISELECT(i) == IADD) {
            ISTAT = 1;
            return;
        }
    }
    if (sel.NSELECT >= display::kMaxSelect) return;
    sel.ISELECT(++sel.NSELECT) = IADD;
}

void MOVE_NODE(char CH, float RX, float RY) {
    if (CH == kLeftButton) {
        selectNode(RX, RY);
        return;
    }
    if (CH != kRightButton || ELEMENT_DATA.NSELECT <= 0) return;
    double dx = 0, dy = 0;
    if (runIncrementDialog("Move Node", dx, dy, nullptr) == 1) {
        for (int i = 1; i <= ELEMENT_DATA.NSELECT; ++i) {
            int n = ELEMENT_DATA.ISELECT(i);
            if (!validNode(n)) continue;
            double lx, ly;
            GET_NODE_LOCAL(DATA1.COORD(n, 1), DATA1.COORD(n, 2), lx, ly);
            GET_NODE_GLOBAL(lx + dx, ly + dy, DATA1.COORD(n, 1), DATA1.COORD(n, 2));
        }
        SET_INVALID();
        markChanged();
    }
    endSelection();
}

void COPY_NODE(char CH, float RX, float RY) {
    if (CH == kLeftButton) {
        selectNode(RX, RY);
        return;
    }
    if (CH != kRightButton || ELEMENT_DATA.NSELECT <= 0) return;
    double dx = 0, dy = 0;
    int iterations = 1;
    if (runIncrementDialog("Copy Nodes", dx, dy, &iterations) == 1) {
        iterations = std::max(iterations, 1);
        const int nsel = ELEMENT_DATA.NSELECT;
        long long wanted = static_cast<long long>(iterations) * nsel;
        long long made = 0;
        // Stops at the first copy that finds the table full, so a huge count cannot hang.
        bool full = false;
        for (int k = 1; k <= iterations && !full; ++k) {
            for (int i = 1; i <= nsel && !full; ++i) {
                int n = ELEMENT_DATA.ISELECT(i);
                if (!validNode(n)) continue;
                double lx, ly;
                GET_NODE_LOCAL(DATA1.COORD(n, 1), DATA1.COORD(n, 2), lx, ly);
                Point3 xyz;
                GET_NODE_GLOBAL(lx + k * dx, ly + k * dy, xyz(1), xyz(2));
                xyz(3) = 0.0;
                int istat = 0;
                ADD_NODE(xyz, istat);
                if (istat == 0)
                    ++made;
                else
                    full = true;
            }
        }
        if (made > 0) {
            SET_INVALID();
            markChanged();
        }
        if (full)
            dialogs().message("Copy Nodes", "The node table is full (" + std::to_string(kMaxNodes) +
                                                " nodes): " + std::to_string(wanted - made) +
                                                " copies were not made.");
    }
    endSelection();
}

void POSN_NODE(char CH, float RX, float RY) {
    if (CH != kLeftButton) return;
    int n = IFIND_NODE(RX, RY);
    if (n > 0) {
        int number = n;
        double x = DATA1.COORD(n, 1), y = DATA1.COORD(n, 2);
        Dialog d;
        d.caption = "Position Node";
        d.integer("Number:", number, true, 5);
        d.real("X-position", x);
        d.real("Y-position", y);
        d.button("&OK").button("Ca&ncel");
        if (dialogs().run(d) == 1) {
            DATA1.COORD(n, 1) = x;
            DATA1.COORD(n, 2) = y;
            SET_INVALID();
            markChanged();
            LAST_FOUND.ILAST_NODE = 0;
        }
    }
    display::IDRAW();
}

void DELETE_NODE(char CH, float RX, float RY) {
    if (CH != kLeftButton) return;
    int n = IFIND_NODE(RX, RY);
    if (n == 0) return;
    int usage = 0;
    GET_NODE_USE(n, usage);
    if (usage > 0) {
        dialogs().message("Delete Node", "Node " + std::to_string(n) +
                                             " is used by elements, restraints or loads and is "
                                             "not deleted.");
        return;
    }
    // The numbers of the nodes after n go down by one: where they are shown, and where the
    // contours of the results lose them, the whole picture changes. Otherwise only n goes, and
    // what its erasure crossed is drawn again.
    const bool whole = (ANALYSIS.IDRAW_NN != 0 && n < DATA2.NCONT(TOTNOD)) ||
                       (ANALYSIS.IVALID != 0 && CONTOUR_PLOT.ICONTOUR == 1);
    const display::WorldBox around = display::nodeBox(n);
    if (!whole) display::DRAW_NODE(n, display::kBackgroundColour);

    const int count = DATA2.NCONT(TOTNOD);
    auto& list = RENUMBER.IRENUMBER_LIST;
    int k = 0;
    for (int old = 1; old <= count; ++old) {
        if (old == n) continue;
        list(++k) = old;
        for (int j = 1; j <= 3; ++j)
            DATA1.COORD(k, j) = DATA1.COORD(old, j);
    }
    DATA2.NCONT(TOTNOD) = k;

    // The new number of each old one, the position of the old number in the list; numbers not
    // in it (0 for an unused column) become 0. The inverse map keeps a large model quick.
    std::vector<int> newNumber(static_cast<std::size_t>(count) + 1, 0);
    for (int i = 1; i <= k; ++i)
        newNumber[static_cast<std::size_t>(list(i))] = i;
    auto renumber = [&](int& node) {
        node = node >= 1 && node <= count ? newNumber[static_cast<std::size_t>(node)] : 0;
    };
    for (int e = 1; e <= std::min(DATA2.NCONT(TOTELS), kMaxElements); ++e)
        for (int j = 4; j <= 11; ++j)
            renumber(DATA1.ELDAT(e, j));
    for (int i = 1; i <= std::min(DATA2.NCONT(TOTCON), kMaxRestraints); ++i)
        renumber(DATA1.NDCN(i, 1));
    for (int i = 1; i <= std::min(DATA2.NCONT(TOTLOD), kMaxLoads); ++i)
        renumber(DATA1.NDLD(i, 1));
    DATA2.NCONT(TOTDOF) = DATA2.NCONT(DOFNOD) * DATA2.NCONT(TOTNOD);

    // The results are kept by node number, which has just shifted.
    SET_INVALID();
    LAST_FOUND.ILAST_NODE = 0;
    if (whole)
        display::IDRAW();
    else
        display::redrawAround(around);
    markChanged();
}

} // namespace strakel::ui
