/*
 * Moves and draws the current point in world coordinates and in device coordinates, all through
 * GSLDAT. VECTO2 updates the world point, relatively or absolutely according to IQABSL, which
 * RELTIV sets. RASGSL transforms that point by RQMAT2 and clips the segment from the previous
 * transformed point against the clip rectangle. It then converts the visible end to device pixels
 * and outputs it with BITGSL. VECTOR skips the transform and the clip and works on the device
 * point directly; in both paths, IV 0 calls GSFGSL before the point goes out.
 */
#include "graphics/primitives.h"

#include <cmath>

#include "graphics/clip.h"
#include "graphics/device_layer.h"
#include "graphics/gsl_state.h"
#include "graphics/paper.h"
#include "graphics/transform.h"

namespace strakel::graphics {

void VECTO2(float X, float Y, int IV) {
    GslDat& g = GSLDAT;
    // IQABSL 0 is relative mode: (X, Y) is added to the current world point.
    if (g.IQABSL == 0) {
        g.RQCURX += X;
        g.RQCURY += Y;
    } else {
        g.RQCURX = X;
        g.RQCURY = Y;
    }
    g.IQVSBL = 1;
    if (IV == 0) GSFGSL();
    RASGSL();
}

void MOVTO2(float X, float Y) {
    VECTO2(X, Y, 0);
}
void LINTO2(float X, float Y) {
    VECTO2(X, Y, 1);
}

void RASGSL() {
    GslDat& g = GSLDAT;
    // The previous transformed point is saved before RQTRAX and RQTRAY are overwritten, because
    // the segment to clip runs from it to the new point.
    const float XL = g.RQTRAX, YL = g.RQTRAY;
    float z = 0.0f;
    TMQNEW(g.RQMAT2, g.RQCURX, g.RQCURY, 0.0f, g.RQTRAX, g.RQTRAY, z);
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    // A zero from CLPGSL outputs nothing. RQTRAX and RQTRAY already hold the new point, so the
    // next segment starts from there.
    if (CLPGSL(XL, YL, g.RQTRAX, g.RQTRAY, X1, Y1, X2, Y2, g.RQLCLX, g.RQMCLX, g.RQLCLY,
               g.RQMCLY) == 0)
        return;
    // The visible part starts on the clip edge: begin there with a move, so that nothing
    // joins the point where the path left the window to the point where it comes back.
    if (std::abs(X1 - XL) > 1e-8f || std::abs(Y1 - YL) > 1e-8f) {
        // IQVSBL is read before GSFGSL is called, and the re-entry point is output only if it was
        // nonzero then.
        const bool drawn = g.IQVSBL != 0;
        GSFGSL();
        if (drawn) {
            CURGSL(X1, Y1, g.IQCURX, g.IQCURY);
            g.IQUSER = 1;
            BITGSL();
        }
    }
    CURGSL(X2, Y2, g.IQCURX, g.IQCURY);
    // RQCLPX and RQCLPY keep the visible end in clip coordinates, before its conversion to pixels.
    g.RQCLPX = X2;
    g.RQCLPY = Y2;
    g.IQUSER = 1;
    BITGSL();
}

void VECTOR(int IX, int IY, int IV) {
    GslDat& g = GSLDAT;
    // The sum is taken in long so that a large relative step cannot overflow int before the range
    // test.
    const long ex = g.IQABSL == 0 ? static_cast<long>(g.IQCURX) + IX : IX;
    const long ey = g.IQABSL == 0 ? static_cast<long>(g.IQCURY) + IY : IY;
    // An end point outside the rectangle is dropped entirely and the current device point stays,
    // so a following relative vector starts from the old point.
    if (ex < g.IQMINX || ex > g.IQMAXX || ey < g.IQMINY || ey > g.IQMAXY) return;
    g.IQCURX = static_cast<int>(ex);
    g.IQCURY = static_cast<int>(ey);
    g.IQVSBL = 1;
    if (IV == 0) GSFGSL();
    BITGSL();
}

void RELTIV(int I) {
    // IQABSL is the inverse of the flag: RELTIV(1) stores 0 (relative) and any other value stores
    // 1 (absolute).
    GSLDAT.IQABSL = I == 1 ? 0 : 1;
}

} // namespace strakel::graphics
