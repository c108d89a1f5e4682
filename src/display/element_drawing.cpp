/*
 * Draws the model's elements from the shared DATA1 and DATA2 tables: outlines shrunk about their
 * centres and optionally displaced, element numbers, contour lines of one averaged stress
 * component and their legend. DRAW_ELEMENTS makes one pass, or two when results are valid and
 * contours or the deformed shape are on. The first pass draws the undeformed mesh and gathers the
 * least and greatest node value. The second spreads ALEVELS evenly between them, then draws
 * contours and the deformed outline. Each element's node x, y and value are copied into the shared
 * PC.PLOT_COORD before TRIGPLOT reads them, and prepareNodeStress runs before any nodeStress.
 */
#include "display/element_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "common/format.h"
#include "display/bands.h"
#include "display/contours.h"
#include "display/labels.h"
#include "display/model_view.h"
#include "display/view_sizes.h"
#include "graphics/colour.h"
#include "graphics/polygon.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/transform.h"
#include "model/store.h"

namespace strakel::display {

using model::ANALYSIS;
using model::DATA1;
using model::DATA2;

namespace {

// Node count and closure of an element type's outline; 0 nodes for a type without one.
struct OutlineShape {
    int nodes = 0;
    // True when the last node joins back to the first; two-node line elements are open.
    bool closed = false;
};

// Continuum types give their full node count, closed; rods and types 6 to 13 give one open segment
// between their first two nodes; any other type gets zero nodes, which callers treat as nothing to
// draw.
OutlineShape outlineShape(int type) {
    switch (type) {
    case model::kTri3Type:
        return {3, true};
    case model::kQuad4Type:
        return {4, true};
    case model::kQuad8Type:
        return {8, true};
    case model::kTri6Type:
        return {6, true};
    default:
        if (type == model::kRodType || (type >= 6 && type <= 13)) return {2, false};
        return {};
    }
}

// Freedoms in DISP are numbered node by node: with DOFNOD 2, node 3 and j 2 give index 6. An index
// outside 1..kMaxDof gives 0, so a bad node or freedom count leaves the point undisplaced.
double displacement(int n, int j) {
    const int g = (n - 1) * DATA2.NCONT(model::DOFNOD) + j;
    return g >= 1 && g <= model::kMaxDof ? DATA1.DISP(g) : 0.0;
}

using Triangle = ContourTriangle;
constexpr Triangle kTri3Triangles[] = {{1, 2, 3}};
// Split along the diagonal from node 2 to node 4.
constexpr Triangle kQuad4Triangles[] = {{1, 2, 4}, {2, 3, 4}};
// Four corner triangles and two over the inner diamond of the mid-side nodes.
constexpr Triangle kQuad8Triangles[] = {{1, 2, 8}, {2, 3, 4}, {4, 5, 6},
                                        {6, 7, 8}, {2, 6, 8}, {2, 4, 6}};
// Three triangles at the odd-numbered nodes and one over the even-numbered nodes 2, 4, 6.
constexpr Triangle kTri6Triangles[] = {{1, 2, 6}, {2, 3, 4}, {4, 5, 6}, {2, 4, 6}};

// TOTELS is held to 0..kMaxElements so a damaged count cannot drive a loop past the element table.
int elementCount() {
    return std::clamp(DATA2.NCONT(model::TOTELS), 0, model::kMaxElements);
}

// Placed on the paper 15 character widths left of the right edge: the heading 4.5 heights below
// the top, level i at (i + 3) * 1.5 heights, so level 1 at 6 and level 2 at 7.5. It reads ALEVELS,
// so it must follow the level computation; USER_MODE is restored for the world-coordinate drawing
// after it.
void drawLegend(int icomp, int nlevels) {
    const PaperSizes p = paperSizes();
    const float XPLOT = p.RXP2 - 15.0f * p.XWIDP;
    graphics::PAPER_MODE();
    graphics::PLOT_TEXT(STRESS_TYPE[static_cast<std::size_t>(icomp)], XPLOT,
                        p.RYP2 - 4.5f * p.YHGTP, p.XWIDP, p.YHGTP, 0.0f);
    for (int i = 1; i <= nlevels; ++i)
        graphics::PLOT_TEXT(legendLine(i, ALEVELS(i)), XPLOT,
                            p.RYP2 - static_cast<float>(i + 3) * 1.5f * p.YHGTP, p.XWIDP, p.YHGTP,
                            0.0f);
    graphics::USER_MODE();
}

} // namespace

// The spans view the constant tables above, so they stay valid for the whole run; rods and line
// elements get an empty span and so no contours.
std::span<const ContourTriangle> contourTriangles(int type) {
    switch (type) {
    case model::kTri3Type:
        return kTri3Triangles;
    case model::kQuad4Type:
        return kQuad4Triangles;
    case model::kQuad8Type:
        return kQuad8Triangles;
    case model::kTri6Type:
        return kTri6Triangles;
    default:
        return {};
    }
}

// Node numbers are in columns 4 onward of ELDAT; each must lie in 1..TOTNOD and within kMaxNodes.
// A COUNT of 0 gives true.
bool elementNodesExist(int I, int count) {
    for (int k = 1; k <= count; ++k) {
        const int n = DATA1.ELDAT(I, 3 + k);
        if (n < 1 || n > DATA2.NCONT(model::TOTNOD) || n > model::kMaxNodes) return false;
    }
    return true;
}

std::string legendLine(int I, float level) {
    // A level too wide for F7.1 is shown in exponent form rather than as asterisks.
    std::string text = fmt::layout("(I2,1X,F7.1)", {I, level});
    // An overflowing field is filled with asterisks, so any '*' marks a level too wide for seven
    // columns, such as 12345678.0.
    if (text.find('*') != std::string::npos) text = fmt::layout("(I2,1X,E7.1)", {I, level});
    return text;
}

// Zero also for an element number outside the table, so callers can test it before reading node
// columns.
int outlineNodes(int I) {
    if (I < 1 || I > model::kMaxElements) return 0;
    const OutlineShape shape = outlineShape(DATA1.ELDAT(I, 1));
    return shape.nodes > 0 && elementNodesExist(I, shape.nodes) ? shape.nodes : 0;
}

// x and y are left untouched when this returns false.
bool elementCentre(int I, double& x, double& y) {
    const int nodes = outlineNodes(I);
    if (nodes == 0) return false;
    x = y = 0.0;
    for (int k = 1; k <= nodes; ++k) {
        const int n = DATA1.ELDAT(I, 3 + k);
        x += DATA1.COORD(n, 1);
        y += DATA1.COORD(n, 2);
    }
    x /= nodes;
    y /= nodes;
    return true;
}

// The centre is the mean of the undeformed nodes even when VALID displaces them. Example: a node
// at (10, 0) with centre (0, 0) and SHR 0.9 lands at (9, 0); with VALID 100 and u = 0.01 it moves
// to (10, 0).
bool drawOutline(int I, double SHR, double VALID, double& XMID, double& YMID) {
    const OutlineShape shape = outlineShape(DATA1.ELDAT(I, 1));
    if (shape.nodes == 0 || !elementNodesExist(I, shape.nodes)) return false;
    XMID = YMID = 0.0;
    for (int k = 1; k <= shape.nodes; ++k) {
        const int n = DATA1.ELDAT(I, 3 + k);
        XMID += DATA1.COORD(n, 1);
        YMID += DATA1.COORD(n, 2);
    }
    XMID /= shape.nodes;
    YMID /= shape.nodes;
    auto point = [&](int k, float& x, float& y) {
        const int n = DATA1.ELDAT(I, 3 + k);
        double px = XMID + SHR * (DATA1.COORD(n, 1) - XMID);
        double py = YMID + SHR * (DATA1.COORD(n, 2) - YMID);
        if (VALID != 0.0) {
            px += VALID * displacement(n, 1);
            py += VALID * displacement(n, 2);
        }
        x = static_cast<float>(px);
        y = static_cast<float>(py);
    };
    float x, y;
    point(1, x, y);
    graphics::MOVTO2(x, y);
    for (int k = 2; k <= shape.nodes; ++k) {
        point(k, x, y);
        graphics::LINTO2(x, y);
    }
    // A closed outline returns to node 1; a two-node element stays a single segment.
    if (shape.closed) {
        point(1, x, y);
        graphics::LINTO2(x, y);
    }
    return true;
}

namespace {

// Half width of a light strip, as a fraction of XWID.
constexpr float kLightMeshWidth = 0.025f; // of a character's width

// Elements smaller than this many character widths are left without outline over bands:
// there the lines would cover the field they divide.
constexpr float kLightMeshSmallest = 2.0f;

// Element I's outline as thin strips of a light true colour, each side a quadrilateral, when
// the element is at least SMALLEST across.
void drawLightOutline(int I, float halfWidth, float smallest) {
    const OutlineShape shape = outlineShape(DATA1.ELDAT(I, 1));
    if (shape.nodes == 0 || !elementNodesExist(I, shape.nodes)) return;
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    for (int k = 1; k <= shape.nodes; ++k) {
        const int n = DATA1.ELDAT(I, 3 + k);
        const double x = DATA1.COORD(n, 1), y = DATA1.COORD(n, 2);
        if (k == 1) xlo = xhi = x, ylo = yhi = y;
        xlo = std::min(xlo, x), xhi = std::max(xhi, x), ylo = std::min(ylo, y),
        yhi = std::max(yhi, y);
    }
    // The larger of the bounding box's width and height is tested, so a long thin element still
    // gets its outline.
    if (std::max(xhi - xlo, yhi - ylo) < smallest) return;
    // An open outline has one side fewer than its nodes.
    const int sides = shape.closed ? shape.nodes : shape.nodes - 1;
    for (int k = 1; k <= sides; ++k) {
        // k % nodes + 1 steps to the next node and wraps the last side: for four nodes, k = 4
        // reads column 4, the first node.
        const int a = DATA1.ELDAT(I, 3 + k), b = DATA1.ELDAT(I, 3 + k % shape.nodes + 1);
        const double x1 = DATA1.COORD(a, 1), y1 = DATA1.COORD(a, 2);
        const double x2 = DATA1.COORD(b, 1), y2 = DATA1.COORD(b, 2);
        const double length = std::hypot(x2 - x1, y2 - y1);
        // A zero-length side has no direction and is skipped rather than divided by zero.
        if (!(length > 0.0)) continue;
        // (nx, ny) is the side's unit normal times halfWidth, so each strip is 2 * halfWidth wide
        // and centred on its side.
        const auto nx = static_cast<float>(-(y2 - y1) / length * halfWidth);
        const auto ny = static_cast<float>((x2 - x1) / length * halfWidth);
        graphics::NEW_POLY();
        graphics::CREATE_POLY(static_cast<float>(x1) + nx, static_cast<float>(y1) + ny);
        graphics::CREATE_POLY(static_cast<float>(x2) + nx, static_cast<float>(y2) + ny);
        graphics::CREATE_POLY(static_cast<float>(x2) - nx, static_cast<float>(y2) - ny);
        graphics::CREATE_POLY(static_cast<float>(x1) - nx, static_cast<float>(y1) - ny);
        // The first corner is repeated to close the polygon.
        graphics::CREATE_POLY(static_cast<float>(x1) + nx, static_cast<float>(y1) + ny);
        graphics::fillPolyRgb(kMeshOnBandsRgb);
    }
}

} // namespace

// An element without an outline draws nothing, not even its number, which sits at the undeformed
// centre. The deformed outline follows only when (IVALID + 1) * IDRAW_DG is 2, as with IVALID 1
// and IDRAW_DG 1, unshrunk and displaced by DEF_SCALE.
void DRAW_SINGLE_ELEMENT(int I, int ICOL1, int ICOL2) {
    if (I < 1 || I > model::kMaxElements) return;
    const ViewSizes s = viewSizes();
    const int npass = std::max((ANALYSIS.IVALID + 1) * ANALYSIS.IDRAW_DG, 1);
    double xmid, ymid;
    graphics::COLOUR(ICOL1);
    const double shr = ANALYSIS.IDRAW_SH != 0 ? 0.9 : 1.0;
    if (!drawOutline(I, shr, 0.0, xmid, ymid)) return;
    if (ANALYSIS.IDRAW_EN != 0)
        drawNumber(static_cast<float>(xmid), static_cast<float>(ymid), I, s.XWID, s.YHGT, true);
    if (npass == 2) {
        graphics::COLOUR(ICOL2);
        drawOutline(I, 1.0, ANALYSIS.DEF_SCALE, xmid, ymid);
    }
}

void DRAW_ELEMENTS() {
    const ViewSizes s = viewSizes();
    PRINT_SIZE.XWID = s.XWID;
    PRINT_SIZE.YHGT = s.YHGT;
    // The shared label counter is zeroed before any contour of this drawing.
    model::TEXT_FREQ.ICURRENT_FREQ = 0;
    // Inverted sentinels: they cross only once a node value is gathered, which the legend test at
    // the end relies on.
    float SIG_MIN = 1.0e30f, SIG_MAX = -1.0e30f;

    auto& cp = model::CONTOUR_PLOT;
    // Options that came from elsewhere than the dialog are kept within the tables' ranges.
    const int icomp = std::clamp(cp.ICOMP, 1, 9);
    const int nlevels = std::clamp(cp.NLEVELS, 2, kMaxLevels);
    // Filled bands, drawn beforehand, take the place of the lines and the legend.
    const bool bands = bandsShown();
    const bool contours = ANALYSIS.IVALID != 0 && cp.ICONTOUR == 1 && !bands;
    // The bands lie on the undeformed mesh; a deformed outline over them would read as a
    // second mesh, so it is left out while they are shown unless it was asked for.
    const bool deformed = ANALYSIS.IDRAW_DG == 1 && (!bands || deformedOverBands);
    // IVALID 1 with ICONTOUR 1 and IDRAW_DG 0 gives 2 * 1 = 2 passes; IVALID 0 gives 1, so levels
    // are never spread without results.
    const int npass =
        std::max((ANALYSIS.IVALID + 1) * std::min(cp.ICONTOUR + ANALYSIS.IDRAW_DG, 1), 1);
    // Must run before the loop below calls nodeStress.
    prepareNodeStress(icomp);
    // Half a strip of the light mesh: a fine pen, but as wide as meshOnBandsPixels of the
    // surface, so that a raster picture shows unbroken lines.
    float lightMeshHalfWidth = kLightMeshWidth * s.XWID;
    // Device columns of the view's left and right edges convert pixels to world units: 200 units
    // over 800 pixels gives 0.25 per pixel, so 1.2 pixels give a half width of at least 0.15.
    if (bands && meshOnBandsPixels > 0.0f) {
        int x0 = 0, x1 = 0, y = 0;
        graphics::POSGSL(s.RX1, s.RY1, x0, y);
        graphics::POSGSL(s.RX2, s.RY1, x1, y);
        // Equal columns would divide by zero, so the fine-pen width then stands.
        if (x1 != x0)
            lightMeshHalfWidth =
                std::max(lightMeshHalfWidth, 0.5f * meshOnBandsPixels * (s.RX2 - s.RX1) /
                                                 static_cast<float>(std::abs(x1 - x0)));
    }

    auto& xy = PC.PLOT_COORD;
    for (int pass = 1; pass <= npass; ++pass) {
        double VALID = 0.0, SHR = ANALYSIS.IDRAW_SH != 0 ? 0.9 : 1.0;
        if (pass == 2) {
            graphics::COLOUR(bands ? kDeformedOnBandsColour : kDeformedColour);
            VALID = ANALYSIS.DEF_SCALE;
            SHR = 1.0;
            // Levels are spread only after pass 1 has seen every value: min -10, max 10 and five
            // levels give step 5 and levels -10, -5, 0, 5, 10. The floor keeps levels rising when
            // all values are equal or none was found.
            const float STEP =
                std::max((SIG_MAX - SIG_MIN) / static_cast<float>(nlevels - 1), 1.0e-6f);
            for (int i = 1; i <= nlevels; ++i)
                ALEVELS(i) = SIG_MIN + static_cast<float>(i - 1) * STEP;
        }
        // Pass 1 gathers min and max only from elements with an outline, rods included.
        for (int I = 1; I <= elementCount(); ++I) {
            const int type = DATA1.ELDAT(I, 1);
            const OutlineShape shape = outlineShape(type);
            if (shape.nodes == 0 || !elementNodesExist(I, shape.nodes)) continue;
            for (int k = 1; k <= shape.nodes; ++k) {
                const int n = DATA1.ELDAT(I, 3 + k);
                xy(1, k) = DATA1.COORD(n, 1);
                xy(2, k) = DATA1.COORD(n, 2);
                xy(3, k) = nodeStress(n, icomp);
                if (pass == 1) {
                    const auto phi = static_cast<float>(xy(3, k));
                    SIG_MIN = std::min(SIG_MIN, phi);
                    SIG_MAX = std::max(SIG_MAX, phi);
                }
            }
            // Only pass 2 has this drawing's levels in ALEVELS.
            if (pass == 2 && contours)
                for (const Triangle& t : contourTriangles(type))
                    TRIGPLOT(xy, t.a, t.b, t.c, ALEVELS, nullptr, nlevels);
            double xmid = 0.0, ymid = 0.0;
            // Over bands, continuum elements get thin light strips and a centre for their number;
            // rods keep an outline in the caller's colour.
            if (pass == 1 && bands && type != model::kRodType) {
                drawLightOutline(I, lightMeshHalfWidth, kLightMeshSmallest * s.XWID);
                elementCentre(I, xmid, ymid);
            } else if (pass == 1 || deformed) {
                // In pass 2 an outline is drawn only for the deformed shape, unshrunk and
                // displaced by DEF_SCALE.
                drawOutline(I, SHR, VALID, xmid, ymid);
            }
            // Numbers only in pass 1, at the undeformed centre.
            if (pass == 1 && ANALYSIS.IDRAW_EN != 0)
                drawNumber(static_cast<float>(xmid), static_cast<float>(ymid), I, PRINT_SIZE.XWID,
                           PRINT_SIZE.YHGT, true);
        }
    }
    // Without a single element value the levels are meaningless and no legend is shown.
    if (contours && SIG_MIN <= SIG_MAX) drawLegend(icomp, nlevels);
}

} // namespace strakel::display
