/*
 * Builds a filled polygon in POLYGONDEF from world points and fills it on the selected surface.
 * NEW_POLY empties the buffer and refreshes the clip. From the second call on, CREATE_POLY clips
 * the edge from the previous transformed point and appends both of its ends as device vertices, so
 * a shared corner is stored twice. FILL_POLY or fillPolyRgb then hands the vertices to the
 * surface. A successful fill keeps the buffer, so the next polygon starts with NEW_POLY.
 */
#include "graphics/polygon.h"

#include <algorithm>
#include <vector>

#include "graphics/clip.h"
#include "graphics/device_layer.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/paper.h"
#include "graphics/transform.h"

namespace strakel::graphics {

namespace {

// Stores a paper point as a window-pixel vertex; vertices beyond the 100th overwrite the last.
void appendVertex(float xp, float yp) {
    PolygonDef& p = POLYGONDEF;
    const GslDat& g = GSLDAT;
    int ix = 0, iy = 0;
    CURGSL(xp, yp, ix, iy);
    // JCOUNT is 1-based and min holds it at kMaxPoly, so once the buffer is full every new vertex
    // is written into the last slot.
    p.JCOUNT = static_cast<std::int16_t>(std::min(p.JCOUNT + 1, kMaxPoly));
    int vx = ix, vy = iy;
    // IPAPER_DIR sets the orientation: 1 swaps the axes, 2 keeps the device point, 3 mirrors x,
    // and any other value mirrors y about IQMAXY. For example, iy 100 with IQMAXY 1000 becomes
    // 900.
    switch (p.IPAPER_DIR) {
    case 1:
        vx = iy;
        vy = ix;
        break;
    case 2:
        break;
    case 3:
        vx = g.IQMAXX - ix;
        break;
    default:
        vy = g.IQMAXY - iy;
        break;
    }
    p.IXA(p.JCOUNT) = static_cast<std::int16_t>(vx);
    p.IYA(p.JCOUNT) = static_cast<std::int16_t>(vy);
}

} // namespace

void NEW_POLY() {
    POLYGONDEF.START_DEFINITION = false;
    POLYGONDEF.JCOUNT = 0;
    WINGSL();
}

void CREATE_POLY(float X1, float Y1) {
    const GslDat& g = GSLDAT;
    LastVertex& last = LAST_VERTEX;
    float XMM = 0, YMM = 0, z = 0;
    TMQNEW(g.RQMAT2, X1, Y1, 0.0f, XMM, YMM, z);
    // The first point only starts the chain; no vertex is stored until a second point makes an
    // edge.
    if (!POLYGONDEF.START_DEFINITION) {
        last.XLAST = XMM;
        last.YLAST = YMM;
        POLYGONDEF.START_DEFINITION = true;
        return;
    }
    float xs = 0, ys = 0, xe = 0, ye = 0;
    int startClipped = 0, endClipped = 0;
    // A clipped end (xs, ys or xe, ye) replaces the point only when TEST is 1 and that end's flag
    // is 1. Otherwise the unclipped point is stored, and CURGSL clamps it to the device rectangle.
    last.TEST = CLPGSL1(last.XLAST, last.YLAST, XMM, YMM, xs, ys, xe, ye, startClipped, endClipped,
                        g.RQLCLX, g.RQMCLX, g.RQLCLY, g.RQMCLY);
    // An invisible edge still contributes its end points, clamped onto the device border.
    if (last.TEST == 1 && startClipped == 1)
        appendVertex(xs, ys);
    else
        appendVertex(last.XLAST, last.YLAST);
    if (last.TEST == 1 && endClipped == 1)
        appendVertex(xe, ye);
    else
        appendVertex(XMM, YMM);
    // The transformed point, not its clipped copy, starts the next edge, so clipping one edge
    // never shifts the next.
    last.XLAST = XMM;
    last.YLAST = YMM;
}

namespace {

// The polygon's vertices, or none (and the buffer emptied) when it has fewer than three.
std::vector<platform::PixelPoint> polygonVertices() {
    PolygonDef& p = POLYGONDEF;
    // With fewer than three vertices the chain is also restarted, so the next CREATE_POLY only
    // sets a start point.
    if (p.JCOUNT < 3) {
        p.JCOUNT = 0;
        p.START_DEFINITION = false;
        return {};
    }
    std::vector<platform::PixelPoint> v(static_cast<std::size_t>(p.JCOUNT));
    for (int i = 1; i <= p.JCOUNT; ++i)
        v[static_cast<std::size_t>(i - 1)] = {p.IXA(i), p.IYA(i)};
    return v;
}

} // namespace

void FILL_POLY(int ICOL) {
    const std::vector<platform::PixelPoint> v = polygonVertices();
    if (v.empty()) return;
    // The colour index passes through fillColour. With no selected surface, the vertices are used
    // up but nothing is drawn.
    if (platform::Surface* s = graphicsTarget.surface) s->fillPolygon(v, fillColour(ICOL));
}

void fillPolyRgb(std::uint32_t rgb) {
    const std::vector<platform::PixelPoint> v = polygonVertices();
    if (v.empty()) return;
    if (platform::Surface* s = graphicsTarget.surface) s->fillPolygonRgb(v, rgb);
}

} // namespace strakel::graphics
