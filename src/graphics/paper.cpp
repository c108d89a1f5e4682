/*
 * Maps between paper coordinates (RQMIN/RQMAX) and the device rectangle (IQMIN/IQMAX) held in
 * GSLDAT, and derives the clip rectangle (RQLCL/RQMCL) from them. SETPAP rebuilds the device
 * rectangle for a new paper. WINDOR narrows the device rectangle and WINDO2 sets a paper window.
 * WINDOW, WINDO2 and WINDOR each end in WINGSL, which recomputes the paper extent from the device
 * rectangle and the clip from the window flag. RQX and RQY, the pixels per paper unit, must be
 * nonzero before WINGSL can derive the paper extent.
 */
#include "graphics/paper.h"

#include <algorithm>
#include <cmath>

#include "graphics/gsl_state.h"

namespace strakel::graphics {

namespace {

float deviceToPaper(int i, int lo, int hi, float rmin, float rmax) {
    // A device range of zero width has no scale, so every pixel maps to the paper minimum. With lo
    // 0, hi 1000 and paper 0..25, pixel 400 gives 10.0.
    if (hi == lo) return rmin;
    return static_cast<float>(i - lo) * (rmax - rmin) / static_cast<float>(hi - lo) + rmin;
}

} // namespace

void CRUGSL(int IX, int IY, float& X, float& Y) {
    const GslDat& g = GSLDAT;
    X = deviceToPaper(IX, g.IQMINX, g.IQMAXX, g.RQMINX, g.RQMAXX);
    Y = deviceToPaper(IY, g.IQMINY, g.IQMAXY, g.RQMINY, g.RQMAXY);
}

void SETPAP(float XMIN, float XMAX, float YMIN, float YMAX) {
    // The scale divides by the new maximum; a paper ending at 0 has no scale and is refused.
    if (XMAX == 0.0f || YMAX == 0.0f) return;
    GslDat& g = GSLDAT;
    g.RQMINX = XMIN;
    g.RQMAXX = XMAX;
    g.RQMINY = YMIN;
    g.RQMAXY = YMAX;
    // The scale is measured against the paper maximum, not the paper width: a device of 0..1000
    // with paper ending at 25 gives RQX = 40.
    g.RQX = static_cast<float>(g.IQMAXX - g.IQMINX) / g.RQMAXX;
    g.RQY = static_cast<float>(g.IQMAXY - g.IQMINY) / g.RQMAXY;
    // The device rectangle is rebuilt from the new paper, so in that example a paper minimum of 5
    // moves IQMINX to 200. The int cast truncates toward zero.
    g.IQMINX = static_cast<int>(g.RQX * g.RQMINX);
    g.IQMAXX = static_cast<int>(g.RQX * g.RQMAXX);
    g.IQMINY = static_cast<int>(g.RQY * g.RQMINY);
    g.IQMAXY = static_cast<int>(g.RQY * g.RQMAXY);
}

void GETPAP(float& XMIN, float& XMAX, float& YMIN, float& YMAX) {
    XMIN = GSLDAT.RQMINX;
    XMAX = GSLDAT.RQMAXX;
    YMIN = GSLDAT.RQMINY;
    YMAX = GSLDAT.RQMAXY;
}

void WINDOW(int IFLAG) {
    // IFLAG 0 clips to the whole paper; any other value intersects the paper with the window set
    // by WINDO2.
    GSLDAT.IQWIND = IFLAG;
    WINGSL();
}

void WINDO2(float XMN, float XMX, float YMN, float YMX) {
    // An empty or inverted window is ignored and the old window is kept. So are NaN bounds,
    // because every comparison with NaN is false.
    if (!(XMX > XMN && YMX > YMN)) return;
    GSLDAT.RQWMNX = XMN;
    GSLDAT.RQWMXX = XMX;
    GSLDAT.RQWMNY = YMN;
    GSLDAT.RQWMXY = YMX;
    WINGSL();
}

void WINDOR(int IXN, int IXX, int IYN, int IYX) {
    GslDat& g = GSLDAT;
    // The new rectangle must be non-empty and lie within 0 and the current maximums, so it can
    // never grow past the old IQMAXX or IQMAXY.
    if (!(IXN >= 0 && IXX <= g.IQMAXX && IYN >= 0 && IYX <= g.IQMAXY && IXX > IXN && IYX > IYN))
        return;
    g.IQMINX = IXN;
    g.IQMAXX = IXX;
    g.IQMINY = IYN;
    g.IQMAXY = IYX;
    WINGSL();
}

void WINGSL() {
    GslDat& g = GSLDAT;
    // Without a device scale (before GSLINI) the paper extent cannot be derived.
    if (g.RQX != 0.0f && g.RQY != 0.0f) {
        // The code divides by the scale without subtracting a minimum, so paper and device share
        // their origin: pixel 200 at 40 per unit is paper 5.
        g.RQMINX = static_cast<float>(g.IQMINX) / g.RQX;
        g.RQMAXX = static_cast<float>(g.IQMAXX) / g.RQX;
        g.RQMINY = static_cast<float>(g.IQMINY) / g.RQY;
        g.RQMAXY = static_cast<float>(g.IQMAXY) / g.RQY;
    }
    if (g.IQWIND == 0) {
        g.RQLCLX = g.RQMINX;
        g.RQMCLX = g.RQMAXX;
        g.RQLCLY = g.RQMINY;
        g.RQMCLY = g.RQMAXY;
    } else {
        // The clip is the intersection of window and paper. If the window lies wholly off the
        // paper, the low bound ends up above the high bound.
        g.RQLCLX = std::max(g.RQWMNX, g.RQMINX);
        g.RQMCLX = std::min(g.RQWMXX, g.RQMAXX);
        g.RQLCLY = std::max(g.RQWMNY, g.RQMINY);
        g.RQMCLY = std::min(g.RQWMXY, g.RQMAXY);
    }
}

} // namespace strakel::graphics
