/*
 * Finds the world rectangle that the drawing of each kind of item covers in the current view, and
 * redraws layer by layer every item whose rectangle meets an erased one. Each box is built from a
 * Scale taken once per call from the visible rectangle and the graphics state's pixel range, so
 * boxes follow the zoom. redrawAround grows its region by every item it draws, so later layers
 * also pick up items that earlier redraws crossed. The boxes read coordinates, connectivity and
 * displacements from the model store as they stand at the call.
 */
#include "display/redraw_around.h"

#include <algorithm>
#include <cmath>

#include "display/element_drawing.h"
#include "display/labels.h"
#include "display/model_view.h"
#include "display/view_sizes.h"
#include "graphics/colour.h"
#include "graphics/gsl_state.h"
#include "graphics/markers.h"
#include "model/store.h"

namespace strakel::display {

using model::DATA1;
using model::DATA2;

namespace {

// Half the side of a node's marker at the selection size, in pixels, with its line.
constexpr float kMarkerPixels = 7.0f;
// Room for the width of lines and for rounding to pixels.
constexpr float kMarginPixels = 2.0f;

// The view's label sizes with the size of one pixel in world units, kept apart for x and y since
// the two scales can differ.
struct Scale {
    ViewSizes s;
    float px = 0, py = 0; // world units per pixel
};

Scale currentScale() {
    Scale c;
    c.s = viewSizes();
    const auto& g = graphics::GSLDAT;
    // A pixel range of zero or less is taken as one pixel, so the division below never divides by
    // zero.
    const float wx = static_cast<float>(std::max(g.IQMAXX - g.IQMINX, 1));
    const float wy = static_cast<float>(std::max(g.IQMAXY - g.IQMINY, 1));
    // abs keeps the pixel size positive when the visible rectangle runs from larger to smaller
    // coordinates, so widening always moves the edges outward.
    c.px = std::abs(c.s.RX2 - c.s.RX1) / wx;
    c.py = std::abs(c.s.RY2 - c.s.RY1) / wy;
    return c;
}

// Moves every side of B out by PIXELS pixels in world units; an empty box comes back unchanged.
WorldBox widened(WorldBox b, const Scale& c, float pixels) {
    if (b.empty()) return b;
    b.x1 -= pixels * c.px;
    b.x2 += pixels * c.px;
    b.y1 -= pixels * c.py;
    b.y2 += pixels * c.py;
    return b;
}

// A node counts only from 1 to the model's node total capped at kMaxNodes, so a number out of that
// range gives an empty box and COORD is not read.
bool nodeExists(int n) {
    return n >= 1 && n <= std::min(DATA2.NCONT(model::TOTNOD), model::kMaxNodes);
}

WorldBox nodeBoxAt(int n, const Scale& c) {
    WorldBox b;
    if (!nodeExists(n)) return b;
    const auto x = static_cast<float>(DATA1.COORD(n, 1));
    const auto y = static_cast<float>(DATA1.COORD(n, 2));
    // The marker square reaches kMarkerPixels pixels either side of the node; at 0.01 world units
    // per pixel that is x−0.07 to x+0.07.
    b.add(x - kMarkerPixels * c.px, y - kMarkerPixels * c.py);
    b.add(x + kMarkerPixels * c.px, y + kMarkerPixels * c.py);
    // The number starts beside the node; six characters hold the largest.
    b.add(x + c.s.XYOFF + 6.0f * c.s.XWID, y + c.s.XYOFF + 1.5f * c.s.YHGT);
    return widened(b, c, kMarginPixels);
}

// An element's number, centred on (x, y); six characters hold the largest.
WorldBox numberBoxAt(float x, float y, const Scale& c) {
    // Spans 3.5 character widths each side of the centre, seven in all, and from one character
    // height below to 1.5 above.
    WorldBox b;
    b.add(x - 3.5f * c.s.XWID, y - c.s.YHGT);
    b.add(x + 3.5f * c.s.XWID, y + 1.5f * c.s.YHGT);
    return b;
}

// The global freedom is (n−1)·DOFNOD + j: with two freedoms a node, node 3's second freedom is 6.
// A freedom outside 1..kMaxDof reads as zero displacement.
double displacement(int n, int j) {
    const int g = (n - 1) * DATA2.NCONT(model::DOFNOD) + j;
    return g >= 1 && g <= model::kMaxDof ? DATA1.DISP(g) : 0.0;
}

WorldBox elementBoxAt(int e, const Scale& c) {
    WorldBox b;
    if (e > std::min(DATA2.NCONT(model::TOTELS), model::kMaxElements)) return b;
    const int nodes = outlineNodes(e);
    double cx = 0, cy = 0;
    // An element with no outline nodes or no centre has nothing drawn, so its box stays empty and
    // meets nothing.
    if (nodes == 0 || !elementCentre(e, cx, cy)) return b;
    // The deformed shape counts only when (IVALID+1)·IDRAW_DG is exactly 2, for instance IVALID 1
    // and IDRAW_DG 1; redrawAround uses the same test before drawing deformed outlines, so box and
    // drawing agree.
    const bool deformed = std::max((model::ANALYSIS.IVALID + 1) * model::ANALYSIS.IDRAW_DG, 1) == 2;
    for (int k = 1; k <= nodes; ++k) {
        // ELDAT columns from 4 on hold the element's outline nodes.
        const int n = DATA1.ELDAT(e, 3 + k);
        const double x = DATA1.COORD(n, 1), y = DATA1.COORD(n, 2);
        b.add(static_cast<float>(x), static_cast<float>(y));
        if (deformed) {
            const double f = model::ANALYSIS.DEF_SCALE;
            // The deformed point is the node moved by DEF_SCALE times its displacement: DEF_SCALE
            // 100 and ux 0.002 move x=1 to 1.2.
            b.add(static_cast<float>(x + f * displacement(n, 1)),
                  static_cast<float>(y + f * displacement(n, 2)));
        }
    }
    b.add(numberBoxAt(static_cast<float>(cx), static_cast<float>(cy), c));
    return widened(b, c, kMarginPixels);
}

WorldBox arrowBoxAt(int node, const Scale& c) {
    WorldBox b;
    if (!nodeExists(node)) return b;
    // An arrow ends at its node and is kArrowSize of the visible width long, either way.
    const float L = kArrowSize * (c.s.RX2 - c.s.RX1);
    const auto x = static_cast<float>(DATA1.COORD(node, 1));
    const auto y = static_cast<float>(DATA1.COORD(node, 2));
    b.add(x - L, y - L);
    b.add(x + L, y + L);
    return widened(b, c, kMarginPixels);
}

} // namespace

// The default corners lie beyond any real coordinate, so the first point sets both corners and
// later points only widen them.
void WorldBox::add(float x, float y) {
    x1 = std::min(x1, x);
    x2 = std::max(x2, x);
    y1 = std::min(y1, y);
    y2 = std::max(y2, y);
}

// An empty box is skipped, since its sentinel corners would stretch this box out to ±1e30.
void WorldBox::add(const WorldBox& b) {
    if (b.empty()) return;
    add(b.x1, b.y1);
    add(b.x2, b.y2);
}

// The intervals are closed, so boxes that only touch at an edge meet.
bool WorldBox::meets(const WorldBox& b) const {
    return !empty() && !b.empty() && x1 <= b.x2 && b.x1 <= x2 && y1 <= b.y2 && b.y1 <= y2;
}

// Each public box takes a fresh Scale, so it fits the view as it is at the call.
WorldBox nodeBox(int node) {
    return nodeBoxAt(node, currentScale());
}

WorldBox elementBox(int element) {
    return elementBoxAt(element, currentScale());
}

// The restraint or load number is checked against its total before its node is read from NDCN or
// NDLD; the arrow box then checks the node.
WorldBox restraintBox(int restraint) {
    if (restraint < 1 || restraint > std::min(DATA2.NCONT(model::TOTCON), model::kMaxRestraints))
        return {};
    return arrowBoxAt(DATA1.NDCN(restraint, 1), currentScale());
}

WorldBox loadBox(int load) {
    if (load < 1 || load > std::min(DATA2.NCONT(model::TOTLOD), model::kMaxLoads)) return {};
    return arrowBoxAt(DATA1.NDLD(load, 1), currentScale());
}

void redrawAround(const WorldBox& box) {
    if (box.empty()) return;
    if (model::ANALYSIS.IVALID != 0 && model::CONTOUR_PLOT.ICONTOUR == 1) {
        IDRAW();
        return;
    }
    // Layer by layer in the order of a full redraw: an item drawn again may cover pieces of
    // items of later layers beyond the box, so the region grows by every item drawn and each
    // later layer draws what meets the grown region.
    const Scale c = currentScale();
    // REGION is what a layer tests against; GROWN gathers the boxes drawn in it and becomes the
    // next layer's REGION. Within one layer every test uses the unchanged REGION, so items of one
    // layer do not pull each other in.
    WorldBox region = box;
    WorldBox grown = region;
    const int nodes = std::min(DATA2.NCONT(model::TOTNOD), model::kMaxNodes);
    for (int n = 1; n <= nodes; ++n) {
        const WorldBox b = nodeBoxAt(n, c);
        if (!b.meets(region)) continue;
        DRAW_NODE(n, kNodeColour);
        grown.add(b);
    }
    region = grown;
    // Selected nodes are drawn at double symbol scale, the size kMarkerPixels allows for, and the
    // scale is set back to 1 before the elements.
    graphics::SYMBOL_SCALE(2.0f);
    // The count is clamped to 0..kMaxSelect so no entry beyond ISELECT is read.
    const int nselect = std::clamp(ELEMENT_DATA.NSELECT, 0, kMaxSelect);
    for (int i = 1; i <= nselect; ++i) {
        // A selection entry naming no node gives an empty box and is skipped.
        const WorldBox b = nodeBoxAt(ELEMENT_DATA.ISELECT(i), c);
        if (!b.meets(region)) continue;
        DRAW_NODE(ELEMENT_DATA.ISELECT(i), kSelectedColour);
        grown.add(b);
    }
    graphics::SYMBOL_SCALE(1.0f);
    region = grown;

    // The undeformed outlines with their numbers, then the deformed ones, as a full redraw
    // draws them.
    const int elements = std::min(DATA2.NCONT(model::TOTELS), model::kMaxElements);
    graphics::COLOUR(kElementColour);
    // Outlines are drawn shrunk to 0.9 when IDRAW_SH is set; the box is still taken from the
    // unshrunk nodes.
    const double shrink = model::ANALYSIS.IDRAW_SH != 0 ? 0.9 : 1.0;
    for (int e = 1; e <= elements; ++e) {
        const WorldBox b = elementBoxAt(e, c);
        if (!b.meets(region)) continue;
        double xm = 0, ym = 0;
        // An element drawOutline cannot draw gets neither its number nor a place in the region.
        if (!drawOutline(e, shrink, 0.0, xm, ym)) continue;
        if (model::ANALYSIS.IDRAW_EN != 0)
            drawNumber(static_cast<float>(xm), static_cast<float>(ym), e, c.s.XWID, c.s.YHGT, true);
        grown.add(b);
    }
    region = grown;
    if (std::max((model::ANALYSIS.IVALID + 1) * model::ANALYSIS.IDRAW_DG, 1) == 2) {
        graphics::COLOUR(kDeformedColour);
        for (int e = 1; e <= elements; ++e) {
            const WorldBox b = elementBoxAt(e, c);
            double xm = 0, ym = 0;
            if (!b.meets(region)) continue;
            // Deformed outlines are never shrunk and are moved by DEF_SCALE times the
            // displacements.
            drawOutline(e, 1.0, model::ANALYSIS.DEF_SCALE, xm, ym);
            grown.add(b);
        }
        region = grown;
    }

    for (int i = 1; i <= std::min(DATA2.NCONT(model::TOTCON), model::kMaxRestraints); ++i) {
        const WorldBox b = arrowBoxAt(DATA1.NDCN(i, 1), c);
        if (!b.meets(region)) continue;
        DRAW_REST(i, kRestColour);
        grown.add(b);
    }
    region = grown;
    // Loads are the last layer, so the region is not grown by them.
    for (int i = 1; i <= std::min(DATA2.NCONT(model::TOTLOD), model::kMaxLoads); ++i)
        if (arrowBoxAt(DATA1.NDLD(i, 1), c).meets(region)) DRAW_LOAD(i, kLoadColour);
}

} // namespace strakel::display
