/*
 * Two whole-model refinement commands that rewrite ELDAT and COORD in place. Each first scans the
 * elements it will change. Before touching anything, it refuses with a message when a node
 * reference is out of range or when a node, element or edge table would overflow. Only then does
 * it mark the results invalid and rewrite the mesh. ELEM_ORDER creates mid-side nodes through the
 * FIND_TWIXT edge table, so an edge shared by two elements gets a single node. ELEM_DENS keeps
 * each parent's row for one child and appends the other three through ADD_ELEMENT, using the
 * pending selection in ELEMENT_DATA.
 */
#include "ui/refine.h"

#include "display/element_data.h"
#include "display/model_view.h"
#include "model/store.h"
#include "ui/commands.h"
#include "ui/dialog.h"
#include "ui/model_edit.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace strakel::ui {

using model::DATA1;
using model::DATA2;

namespace {

constexpr const char* kOrderCaption = "Increase element order";
constexpr const char* kDensityCaption = "Increase element density";
constexpr const char* kUnchanged = " Nothing was changed.";

// A refinement is refused whole, before anything changes, so the user keeps the mesh as it was.
int refuse(const char* caption, const std::string& why) {
    // Returns 1 like the commands, so a caller can return its result directly.
    dialogs().message(caption, why + kUnchanged);
    return 1;
}

// The first of columns 4..lastColumn of element E that holds no node of the model, or 0.
int missingNodeColumn(int E, int lastColumn) {
    // Column 4 is the first node column, and a valid node lies in 1..TOTNOD.
    for (int c = 4; c <= lastColumn; ++c) {
        const int n = DATA1.ELDAT(E, c);
        if (n < 1 || n > DATA2.NCONT(model::TOTNOD)) return c;
    }
    return 0;
}

std::string missingNodeText(int E, int COLUMN) {
    const int n = DATA1.ELDAT(E, COLUMN);
    // A 0 is an empty column; any other failing value is a number past the node count or below 1.
    return n == 0 ? "Element " + std::to_string(E) + " lacks one of its nodes."
                  : "Element " + std::to_string(E) + " refers to node " + std::to_string(n) +
                        ", which does not exist.";
}

// Corner count of the linear plane elements that the order command converts, else 0.
int linearCorners(int ITY) {
    return ITY == model::kTri3Type ? 3 : ITY == model::kQuad4Type ? 4 : 0;
}

// Appends one child of a split element from the given nodes with the current settings.
template <std::size_t N> void appendChild(const std::array<int, N>& nodes) {
    auto& sel = display::ELEMENT_DATA;
    sel.NSELECT = static_cast<int>(N);
    for (std::size_t i = 0; i < N; ++i)
        sel.ISELECT(static_cast<int>(i) + 1) = nodes[i];
    int NEW = 0;
    ADD_ELEMENT(NEW, MAPPING_TYPES);
}

// Node columns past an element's node count hold 0.
void clearColumnsAfter(int E, int lastColumn) {
    // Column 11 is the last node column, so a shorter new layout leaves no stale nodes behind.
    for (int c = lastColumn + 1; c <= 11; ++c)
        DATA1.ELDAT(E, c) = 0;
}

} // namespace

// The two ends are ordered, so (7, 3) and (3, 7) match one entry. For example, with an empty table
// and MAX_NOD_NUM 100, edge (7, 3) stores (3, 7, 101) and returns 101 with ISTAT 1; a later (3, 7)
// returns 101 with ISTAT 0.
void FIND_TWIXT(int& NTWIXT, TwixtTable& ITWIXT, int& MAX_NOD_NUM, int N1, int N2, int& IUSE,
                int& ISTAT) {
    IUSE = 0;
    ISTAT = 0;
    const int lo = std::min(N1, N2), hi = std::max(N1, N2);
    for (int i = 1; i <= NTWIXT; ++i) {
        if (ITWIXT(1, i) == lo && ITWIXT(2, i) == hi) {
            IUSE = ITWIXT(3, i);
            return;
        }
    }
    // With the table full, nothing is counted or numbered.
    if (NTWIXT >= kMaxTwixt) {
        ISTAT = -1;
        return;
    }
    ++NTWIXT;
    ITWIXT(1, NTWIXT) = lo;
    ITWIXT(2, NTWIXT) = hi;
    ++MAX_NOD_NUM;
    ITWIXT(3, NTWIXT) = MAX_NOD_NUM;
    IUSE = MAX_NOD_NUM;
    ISTAT = 1;
}

int ELEM_ORDER() {
    // The element count is capped at the table's capacity.
    const int IOLD_COUNT = std::min(DATA2.NCONT(model::TOTELS), model::kMaxElements);

    // Count the distinct edges first: each becomes one new node.
    std::vector<std::pair<int, int>> edges;
    // The first pass only reads: it validates each 3- and 4-node element and lists its edges in
    // corner order, each stored smaller node first.
    for (int e = 1; e <= IOLD_COUNT; ++e) {
        const int corners = linearCorners(DATA1.ELDAT(e, 1));
        if (corners == 0) continue;
        if (int c = missingNodeColumn(e, 3 + corners); c != 0)
            return refuse(kOrderCaption, missingNodeText(e, c));
        for (int k = 0; k < corners; ++k) {
            const int a = DATA1.ELDAT(e, 4 + k), b = DATA1.ELDAT(e, 4 + (k + 1) % corners);
            edges.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    std::sort(edges.begin(), edges.end());
    // For example, two triangles sharing one edge list 6 edges, of which 5 are distinct, so 5 new
    // nodes.
    const int nedges = static_cast<int>(std::unique(edges.begin(), edges.end()) - edges.begin());
    // Since the second pass meets the same edges, passing this check means FIND_TWIXT always finds
    // room there.
    if (nedges > kMaxTwixt)
        return refuse(kOrderCaption, "The mesh has " + std::to_string(nedges) +
                                         " element edges to divide; one command divides at most " +
                                         std::to_string(kMaxTwixt) +
                                         ". Mesh the part with second-order elements in Gmsh "
                                         "(-order 2) and import it, or start from a coarser "
                                         "mesh.");
    if (DATA2.NCONT(model::TOTNOD) + nedges > model::kMaxNodes)
        return refuse(kOrderCaption,
                      "The mesh would have " + std::to_string(DATA2.NCONT(model::TOTNOD) + nedges) +
                          " nodes; a model holds at most " + std::to_string(model::kMaxNodes) +
                          ". Mesh the part with second-order elements in Gmsh (-order 2) and "
                          "analyse it with strakel-cli solve, which takes meshes of any size.");

    // Results are invalidated only once no refusal can follow.
    model::SET_INVALID();
    int NTWIXT = 0;
    TwixtTable ITWIXT;
    // New nodes are numbered on from the current node count.
    int MAX_NOD_NUM = DATA2.NCONT(model::TOTNOD);
    bool changed = false;
    for (int e = 1; e <= IOLD_COUNT; ++e) {
        const int type = DATA1.ELDAT(e, 1);
        const int corners = linearCorners(type);
        if (corners == 0) continue;
        // The corners are copied out first because the new layout overwrites them: on a
        // quadrilateral, column 5 gets the first mid-side node while corner 2 moves to column 6.
        std::array<int, 4> c{};
        for (int k = 0; k < corners; ++k)
            c[static_cast<std::size_t>(k)] = DATA1.ELDAT(e, 4 + k);
        for (int k = 0; k < corners; ++k) {
            const int a = c[static_cast<std::size_t>(k)];
            const int b = c[static_cast<std::size_t>((k + 1) % corners)];
            int IUSE = 0, ISTAT = 0;
            FIND_TWIXT(NTWIXT, ITWIXT, MAX_NOD_NUM, a, b, IUSE, ISTAT);
            // Only a newly created node gets coordinates, at the midpoint of its edge in all three
            // directions.
            if (ISTAT == 1)
                for (int d = 1; d <= 3; ++d)
                    DATA1.COORD(IUSE, d) = (DATA1.COORD(a, d) + DATA1.COORD(b, d)) / 2.0;
            // Corners and mid-side nodes alternate round the element.
            DATA1.ELDAT(e, 4 + 2 * k) = a;
            DATA1.ELDAT(e, 5 + 2 * k) = IUSE;
        }
        // The new type and the cleared tail leave the columns consistent with the new node count.
        DATA1.ELDAT(e, 1) = type == model::kTri3Type ? model::kTri6Type : model::kQuad8Type;
        clearColumnsAfter(e, 3 + 2 * corners);
        changed = true;
    }
    DATA2.NCONT(model::TOTNOD) = MAX_NOD_NUM;
    // TOTDOF is DOFNOD freedoms per node times the new node count.
    DATA2.NCONT(model::TOTDOF) = DATA2.NCONT(model::DOFNOD) * MAX_NOD_NUM;
    // With no linear elements nothing is marked changed, yet the view is still redrawn.
    if (changed) markChanged();
    display::IDRAW();
    return 1;
}

int ELEM_DENS() {
    const int IOLD_COUNT = std::min(DATA2.NCONT(model::TOTELS), model::kMaxElements);

    // The first pass counts the elements to split and the centre nodes the 8-node quadrilaterals
    // will need.
    int splits = 0, centres = 0;
    for (int e = 1; e <= IOLD_COUNT; ++e) {
        const int type = DATA1.ELDAT(e, 1);
        if (type != model::kTri6Type && type != model::kQuad8Type) continue;
        if (int c = missingNodeColumn(e, 3 + model::nodpelOf(type)); c != 0)
            return refuse(kDensityCaption, missingNodeText(e, c));
        ++splits;
        if (type == model::kQuad8Type) ++centres;
    }
    // Each split adds three elements, so 10 elements of which 4 are quadratic become 22.
    if (IOLD_COUNT + 3 * splits > model::kMaxElements)
        return refuse(kDensityCaption, "The mesh would have " +
                                           std::to_string(IOLD_COUNT + 3 * splits) +
                                           " elements; a model holds at most " +
                                           std::to_string(model::kMaxElements) + ".");
    if (DATA2.NCONT(model::TOTNOD) + centres > model::kMaxNodes)
        return refuse(kDensityCaption, "The mesh would have " +
                                           std::to_string(DATA2.NCONT(model::TOTNOD) + centres) +
                                           " nodes; a model holds at most " +
                                           std::to_string(model::kMaxNodes) + ".");

    model::SET_INVALID();
    auto& sel = display::ELEMENT_DATA;
    for (int e = 1; e <= IOLD_COUNT; ++e) {
        const int type = DATA1.ELDAT(e, 1);
        if (type == model::kTri6Type) {
            // Corners and mid-side nodes alternate from column 4. The parent keeps the corner-1
            // triangle (c1, m12, m31), and the children are the middle one and the corner-2 and
            // corner-3 ones.
            const int c1 = DATA1.ELDAT(e, 4), m12 = DATA1.ELDAT(e, 5), c2 = DATA1.ELDAT(e, 6),
                      m23 = DATA1.ELDAT(e, 7), c3 = DATA1.ELDAT(e, 8), m31 = DATA1.ELDAT(e, 9);
            DATA1.ELDAT(e, 1) = model::kTri3Type;
            DATA1.ELDAT(e, 4) = c1;
            DATA1.ELDAT(e, 5) = m12;
            DATA1.ELDAT(e, 6) = m31;
            clearColumnsAfter(e, 6);
            // The parent's material and property are passed on so all four pieces match.
            sel.ITY = 1;
            sel.IMAT = DATA1.ELDAT(e, 2);
            sel.IPHY = DATA1.ELDAT(e, 3);
            appendChild(std::array{m12, m23, m31});
            appendChild(std::array{m12, c2, m23});
            appendChild(std::array{m23, c3, m31});
        } else if (type == model::kQuad8Type) {
            std::array<int, 8> n{};
            for (int k = 0; k < 8; ++k)
                n[static_cast<std::size_t>(k)] = DATA1.ELDAT(e, 4 + k);
            const auto [c1, m12, c2, m23, c3, m34, c4, m41] = n;
            // The centre node takes the next node number, raising TOTNOD in place, and sits at the
            // mean of the eight boundary nodes.
            const int centre = ++DATA2.NCONT(model::TOTNOD);
            for (int d = 1; d <= 3; ++d) {
                double s = 0.0;
                for (int node : n)
                    s += DATA1.COORD(node, d);
                DATA1.COORD(centre, d) = s / 8.0;
            }
            // The parent becomes the corner-1 quadrilateral (c1, m12, centre, m41); column 4
            // already holds c1.
            DATA1.ELDAT(e, 1) = model::kQuad4Type;
            DATA1.ELDAT(e, 5) = m12;
            DATA1.ELDAT(e, 6) = centre;
            DATA1.ELDAT(e, 7) = m41;
            clearColumnsAfter(e, 7);
            sel.ITY = 2;
            sel.IMAT = DATA1.ELDAT(e, 2);
            sel.IPHY = DATA1.ELDAT(e, 3);
            appendChild(std::array{m12, c2, m23, centre});
            appendChild(std::array{centre, m23, c3, m34});
            appendChild(std::array{m41, centre, m34, c4});
        }
    }
    // TOTDOF follows the node count, which the loop has raised by one per quadrilateral.
    DATA2.NCONT(model::TOTDOF) = DATA2.NCONT(model::DOFNOD) * DATA2.NCONT(model::TOTNOD);
    // The children were passed through the pending selection; left there they would show as
    // picked and be taken into the next element the user builds.
    if (splits > 0) {
        sel.NSELECT = 0;
        markChanged();
    }
    display::IDRAW();
    return 1;
}

} // namespace strakel::ui
