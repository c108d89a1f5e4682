/*
 * Draws the whole model view and single items of it from the shared model tables. IDRAW clears the
 * graphics region and writes the title and note on the paper. In world coordinates it then draws
 * filled bands, nodes, the selected nodes of ELEMENT_DATA at double symbol size, elements,
 * restraints, loads and the band annotation, so later items lie over earlier ones. The single-item
 * functions share drawNode and drawItemArrow with it, so an edit draws an item as the redraw does;
 * fitAndDraw takes the model's padded extent, sets the mapping and calls IDRAW.
 */
#include "display/model_view.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "display/bands.h"
#include "display/element_drawing.h"
#include "display/labels.h"
#include "display/view_sizes.h"
#include "graphics/colour.h"
#include "graphics/devices.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/markers.h"
#include "graphics/polygon.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/transform.h"
#include "model/model_file.h"
#include "model/store.h"

namespace strakel::display {

using model::DATA1;
using model::DATA2;

namespace {

constexpr int kTitleCharacters = 150;

bool nodeExists(int n) {
    return n >= 1 && n <= DATA2.NCONT(model::TOTNOD) && n <= model::kMaxNodes;
}

// Nodes outside the visible rectangle are skipped entirely; the marker follows IDRAW_NM and
// MARKER, the number IDRAW_NN, offset by XYOFF up and right.
void drawNode(int I, int ICOL, const ViewSizes& s, bool marker = true) {
    if (!nodeExists(I)) return;
    const auto x = static_cast<float>(DATA1.COORD(I, 1));
    const auto y = static_cast<float>(DATA1.COORD(I, 2));
    if (x < s.RX1 || x > s.RX2 || y < s.RY1 || y > s.RY2) return;
    graphics::COLOUR(ICOL);
    if (model::ANALYSIS.IDRAW_NM != 0 && marker) graphics::SQUARE(x, y);
    if (model::ANALYSIS.IDRAW_NN != 0)
        drawNumber(x + s.XYOFF, y + s.XYOFF, I, s.XWID, s.YHGT, false);
}

// Restraints and loads draw the same arrow: its axis from the direction, its sense from the
// value's sign.
void drawItemArrow(int node, int direction, double value, int ICOL) {
    if (!nodeExists(node)) return;
    // A negative value turns the arrow round: direction 1 with value -5 gives IDIR 3, pointing -x.
    const int IDIR = direction + (value < 0.0 ? 2 : 0);
    DRAW_ARROW(static_cast<float>(DATA1.COORD(node, 1)), static_cast<float>(DATA1.COORD(node, 2)),
               ICOL, IDIR, kArrowSize);
}

// The upper end of an extent: 0.001 beyond the largest value keeps a single node or a row of
// nodes from giving an empty rectangle; far from the origin, where 0.001 is lost in a 4-byte
// real, a relative step takes its place.
float extentEnd(float v) {
    // At v = 100000 a float's spacing is about 0.0078, so v + 0.001 rounds back to v and the end
    // becomes v + 0.1.
    const float r = v + 0.001f;
    return r > v ? r : v + std::abs(v) * 1.0e-6f;
}

// The graphics region of the current window is cleared, also while a page is being printed:
// the page keeps the frame drawn on it before the redraw.
void clearGraphicsRegion() {
    const auto& w = graphics::MS_WINDOWS;
    const int handles[] = {w.IGRAPH_HANDLE1, w.IGRAPH_HANDLE2, w.IGRAPH_HANDLE3, w.IGRAPH_HANDLE4};
    const int window = w.IWHICH_WINDOW;
    // Nothing is cleared without a host or for a window number outside 1..4.
    if (window < 1 || window > 4 || !graphics::graphicsTarget.host) return;
    if (platform::Surface* s = graphics::graphicsTarget.host->surface(handles[window - 1]))
        s->clear(kBackgroundColour);
}

} // namespace

std::string viewTitle() {
    auto& file = model::FILES.STORE_FILE;
    if (file.blank()) return " ";
    // This changes the stored file name itself, not only the title.
    DEFAULT_EXTENSION(file, "fei", 0);
    const std::string name = file.trimmed();
    // Both separators are accepted, so names in either form lose their folders.
    const std::size_t slash = name.find_last_of("/\\");
    const std::string base = name.substr(slash == std::string::npos ? 0 : slash + 1);
    std::string title;
    TOUPPR(base, title, static_cast<int>(base.size()));
    return title.substr(0, kTitleCharacters);
}

int IDRAW() {
    const std::string title = viewTitle();
    clearGraphicsRegion();

    const ViewSizes s = viewSizes();
    const PaperSizes p = paperSizes();
    graphics::PAPER_MODE();
    graphics::COLOUR(kTitleColour);
    graphics::PLOT_TEXT(title, p.RXP1 + p.XWIDP, p.RYP2 - 1.5f * p.YHGTP, p.XWIDP, p.YHGTP, 0.0f);
    if (!viewNote.empty())
        plotLegibleTextRight(viewNote, p.RXP2 - p.XWIDP, p.RYP2 - 1.5f * p.YHGTP, p.XWIDP, p.YHGTP);
    graphics::USER_MODE();
    const bool bands = bandsShown();
    // Bands go first so that the mesh, nodes and arrows lie over them.
    if (bands) drawFilledBands();

    // Over bands the markers of every node would hide the field; numbers stay as asked.
    for (int n = 1; n <= DATA2.NCONT(model::TOTNOD); ++n)
        drawNode(n, kNodeColour, s, !bands);

    // Selected nodes come after all nodes, at twice the symbol size, so the highlight sits on top;
    // the scale is put back for the rest.
    graphics::SYMBOL_SCALE(2.0f);
    const int nselect = std::clamp(ELEMENT_DATA.NSELECT, 0, kMaxSelect);
    for (int i = 1; i <= nselect; ++i)
        drawNode(ELEMENT_DATA.ISELECT(i), kSelectedColour, s);
    graphics::SYMBOL_SCALE(1.0f);

    // DRAW_ELEMENTS draws its first pass in the colour current on entry.
    graphics::COLOUR(bands ? kMeshOnBandsColour : kElementColour);
    DRAW_ELEMENTS();

    for (int i = 1; i <= DATA2.NCONT(model::TOTCON); ++i)
        DRAW_REST(i, kRestColour);
    for (int i = 1; i <= DATA2.NCONT(model::TOTLOD); ++i)
        DRAW_LOAD(i, kLoadColour);
    if (bands) drawBandAnnotation();
    return 1;
}

void DRAW_EXTENT(float& RX1, float& RX2, float& RY1, float& RY2) {
    // Without nodes the extent keeps its previous values.
    if (DATA2.NCONT(model::TOTNOD) > 0) model::computeExtent();
    const auto& e = model::EXTENT;
    RX1 = e.XMIN;
    RX2 = extentEnd(e.XMAX);
    RY1 = e.YMIN;
    RY2 = extentEnd(e.YMAX);
}

int fitAndDraw() {
    float x1, x2, y1, y2;
    DRAW_EXTENT(x1, x2, y1, y2);
    // With bands, the horizontal extent goes to reserveColourBarStrip by reference before the
    // mapping is set.
    if (bandsShown()) reserveColourBarStrip(x1, x2);
    int inew = 0;
    graphics::SETGRAPH(0.0f, 297.0f, 0.0f, 210.0f, x1, x2, y1, y2, kBackgroundColour, inew, 0, 0.9f,
                       0.9f, 1);
    return IDRAW();
}

void DRAW_NODE(int I, int ICOL) {
    drawNode(I, ICOL, viewSizes());
}

void DRAW_REST(int I, int ICOL) {
    // Numbers outside the restraint table draw nothing.
    if (I < 1 || I > model::kMaxRestraints) return;
    drawItemArrow(DATA1.NDCN(I, 1), DATA1.NDCN(I, 2), DATA1.CNVL(I), ICOL);
}

void DRAW_LOAD(int I, int ICOL) {
    if (I < 1 || I > model::kMaxLoads) return;
    drawItemArrow(DATA1.NDLD(I, 1), DATA1.NDLD(I, 2), DATA1.PTLD(I), ICOL);
}

void DRAW_ARROW(float X, float Y, int ICOL, int IDIR, float ASIZE) {
    const ViewSizes s = viewSizes();
    const float L = ASIZE * (s.RX2 - s.RX1);
    // With a 200-unit view and ASIZE 0.035, L = 7: the head is 2.45 long and 2.1 wide.
    const float head = 0.35f * L, side = 0.15f * L;
    struct Point {
        float x, y;
    };
    Point c1, c2, tail;
    // An IDIR outside 1..4 is taken as the nearer end.
    switch (std::clamp(IDIR, 1, 4)) {
    case 1:
        c1 = {X - head, Y + side}, c2 = {X - head, Y - side}, tail = {X - L, Y};
        break;
    case 2:
        c1 = {X + side, Y - head}, c2 = {X - side, Y - head}, tail = {X, Y - L};
        break;
    case 3:
        c1 = {X + head, Y - side}, c2 = {X + head, Y + side}, tail = {X + L, Y};
        break;
    default:
        c1 = {X - side, Y + head}, c2 = {X + side, Y + head}, tail = {X, Y + L};
        break;
    }
    graphics::COLOUR(ICOL);
    graphics::NEW_POLY();
    graphics::CREATE_POLY(X, Y);
    graphics::MOVTO2(X, Y);
    // The polygon runs tip, both head corners, tip, tail, so the fill covers the head and the tail
    // adds only a zero-area spike; the lines drawn alongside give the shaft.
    for (const Point p : {c1, c2, Point{X, Y}, tail}) {
        graphics::CREATE_POLY(p.x, p.y);
        graphics::LINTO2(p.x, p.y);
    }
    graphics::FILL_POLY(ICOL);
}

} // namespace strakel::display
