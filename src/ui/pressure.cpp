/*
 * Turns a normal pressure on one element edge into point loads through two left clicks. The first
 * click on a node stores it as the only pending selection in ELEMENT_DATA and highlights it. The
 * second click on another node hands both nodes to loadEdge. loadEdge checks that exactly one
 * element owns that edge, asks for the pressure, and has the analysis turn it into nodal forces.
 * It then drops the forces on restrained freedoms and appends the rest to the load table,
 * redrawing the changed arrows and reporting the forces. pressureSettings carries the pressure
 * from one command to the next, and a right click only edits it.
 */
#include "ui/pressure.h"

#include "analysis/edge_loads.h"
#include "display/element_data.h"
#include "display/model_view.h"
#include "model/store.h"
#include "ui/commands.h"
#include "ui/dialog.h"
#include "ui/nodes.h"
#include "ui/picking.h"
#include "ui/restraints.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace strakel::ui {

using namespace model;
using display::ELEMENT_DATA;

namespace {

const char* const kCaption = "Pressure";

// Below this a pressure gives no load, as a point load does.
constexpr double kPressureThreshold = 1.0e-6;

// Up to six significant digits in the stream's default format, so 0.1234567 prints as "0.123457".
std::string number(double v) {
    std::ostringstream s;
    s.precision(6);
    s << v;
    return s.str();
}

// The pressure dialog; true on OK.
bool askPressure(int nodeA, int nodeB) {
    // The dialog opens on the last pressure entered, and the value is written back only when the
    // user confirms.
    double value = pressureSettings.pressure;
    Dialog d;
    d.caption = kCaption;
    // The dialog keeps a pointer to the text: it lives as long as the dialog.
    std::string edge = std::to_string(nodeA) + "-" + std::to_string(nodeB);
    // nodeA is 0 on the right-click call, which has no edge, so the edge field is left out.
    if (nodeA > 0) d.text("Edge", edge, true);
    d.real("Pressure (positive into the body)", value);
    d.button("&OK").button("Ca&ncel");
    // Any result other than 1, the first button added, counts as a cancel and leaves the stored
    // pressure as it was.
    if (dialogs().run(d) != 1) return false;
    pressureSettings.pressure = value;
    return true;
}

// Stays 0 when CHECK_LOAD sets nothing, which is how the callers tell that a freedom has no load
// row.
int loadRow(int node, int direction) {
    int row = 0;
    CHECK_LOAD(node, direction, row);
    return row;
}

// Loads the edge from corner A to corner B with the pressure of the mode.
void loadEdge(int a, int b) {
    // The edge is checked before the dialog, so a wrong pick never asks for a pressure.
    const std::vector<int> elements = analysis::findEdgeElements(a, b);
    if (elements.empty()) {
        dialogs().message(kCaption, "Nodes " + std::to_string(a) + " and " + std::to_string(b) +
                                        " are not the two corner nodes of an element edge: no "
                                        "load is added.");
        return;
    }
    // Two owners mean the edge lies inside the mesh, and only the first two element numbers are
    // named.
    if (elements.size() > 1) {
        dialogs().message(kCaption, "The edge " + std::to_string(a) + "-" + std::to_string(b) +
                                        " is shared by elements " + std::to_string(elements[0]) +
                                        " and " + std::to_string(elements[1]) +
                                        ": it lies inside the model, where a pressure has no "
                                        "surface to act on. No load is added.");
        return;
    }
    const int element = elements.front();
    if (!askPressure(a, b)) return;
    const double p = pressureSettings.pressure;
    // The negated test also turns away a NaN pressure.
    if (!(std::abs(p) > kPressureThreshold)) {
        dialogs().message(kCaption, "The pressure is 0: no load is added.");
        return;
    }
    analysis::EdgeForces edge;
    // Any status other than Ok ends the command with no load and no further message.
    if (analysis::edgePressureForces(element, a, b, p, edge) != analysis::EdgeStatus::Ok) return;

    // A freedom is either restrained or loaded: the part of the pressure on a restrained
    // freedom goes straight into its reaction.
    std::vector<analysis::NodalForce> forces;
    std::string restrained;
    for (const analysis::NodalForce& f : analysis::nodalForcesOf(edge)) {
        int r = 0;
        // A restraint row number above 0 means the freedom is held; such forces are only listed in
        // the report, with direction 1 read as X and any other as Y.
        CHECK_RESTRAINT(f.node, f.direction, r);
        if (r > 0)
            restrained += (restrained.empty() ? "" : ", ") + std::to_string(f.node) +
                          (f.direction == 1 ? " in X" : " in Y");
        else
            forces.push_back(f);
    }
    // Both lists are empty only when the edge produced no nodal forces at all.
    if (forces.empty() && restrained.empty()) {
        dialogs().message(kCaption, "The pressure gives no load on that edge: element " +
                                        std::to_string(element) +
                                        " has no thickness (its physical property's Value 1).");
        return;
    }
    // Erase the arrows that change; a full table leaves them as they were.
    std::vector<int> erased;
    // Arrows of loads that are about to change are painted out in the background colour first, so
    // the old arrow does not stay visible under the new one.
    for (const analysis::NodalForce& f : forces)
        if (const int r = loadRow(f.node, f.direction); r > 0) {
            display::DRAW_LOAD(r, display::kBackgroundColour);
            erased.push_back(r);
        }
    int rowsNeeded = 0;
    // When the table cannot take the rows, the erased arrows are painted back, because their loads
    // are unchanged.
    if (!analysis::addPointLoads(forces, rowsNeeded)) {
        for (int r : erased)
            display::DRAW_LOAD(r, display::kLoadColour);
        dialogs().message(kCaption, "The load list is full (" + std::to_string(kMaxLoads) +
                                        " loads): the pressure needs " +
                                        std::to_string(rowsNeeded) +
                                        " load rows in all, so no load is added.");
        return;
    }
    // After adding, loadRow finds the row that now holds each force, whether it was overwritten or
    // newly appended.
    for (const analysis::NodalForce& f : forces)
        display::DRAW_LOAD(loadRow(f.node, f.direction), display::kLoadColour);
    markChanged();

    // Rounding left over from the edge's direction is shown as 0.
    double largest = 0.0;
    // The largest magnitude over both components of every edge node sets the scale for hiding
    // rounding noise.
    for (int i = 0; i < edge.nodeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        largest = std::max({largest, std::abs(edge.fx[k]), std::abs(edge.fy[k])});
    }
    // With a largest component of 500, anything at or below 5e-4 in size prints as 0.
    auto shown = [&](double v) { return number(std::abs(v) > largest * 1e-6 ? v : 0.0); };
    std::string fx, fy, nodes;
    for (int i = 0; i < edge.nodeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const char* sep = i == 0 ? "" : " ";
        fx += sep + shown(edge.fx[k]);
        fy += sep + shown(edge.fy[k]);
        nodes += sep + std::to_string(edge.nodes[k]);
    }
    std::string text = "pressure " + number(p) + " on edge " + std::to_string(a) + "-" +
                       std::to_string(b) + " of element " + std::to_string(element) + ": FX " + fx +
                       ", FY " + fy + " at nodes " + nodes;
    if (!restrained.empty())
        text += "\nNo load is set where a node is restrained (" + restrained +
                "): that part is carried by the support.";
    dialogs().message(kCaption, text);
}

} // namespace

// A right click only edits the pressure. Keys other than the two buttons are ignored, as is a
// click that finds no node (IFIND_NODE gives 0).
void createPressure(char CH, float RX, float RY) {
    if (CH == kRightButton) {
        askPressure(0, 0);
        return;
    }
    if (CH != kLeftButton) return;
    const int n = IFIND_NODE(RX, RY);
    if (n == 0) return;
    auto& sel = ELEMENT_DATA;
    // With nothing pending, this click becomes corner A.
    if (sel.NSELECT == 0) {
        sel.ISELECT(1) = n;
        sel.NSELECT = 1;
        highlightNode(n, true);
        return;
    }
    const int first = sel.ISELECT(1);
    // The pick is cleared and unhighlighted before loading. A second click on the same node
    // therefore only drops it.
    sel.NSELECT = 0;
    highlightNode(first, false);
    if (n != first) loadEdge(first, n);
}

} // namespace strakel::ui
