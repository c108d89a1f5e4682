/*
 * Clips line segments to an axis-aligned rectangle using Cohen-Sutherland outcodes. clipSegment
 * moves whichever end is outside onto one edge and recodes it. It repeats until both ends are
 * inside (visible) or share an outside bit (rejected). CLPGSL and CLPGSL1 are thin entries to it.
 * GSLTST maps world end points to paper with RQMAT2, clips them against the clip limits held in
 * GSLDAT and maps the result back.
 */
#include "graphics/clip.h"

#include "graphics/gsl_state.h"
#include "graphics/transform.h"

namespace strakel::graphics {

int CODGSL(float X, float Y, float CLIPXL, float CLIPXR, float CLIPYB, float CLIPYT) {
    int code = 0;
    if (X < CLIPXL) code = 1;
    if (X > CLIPXR) code = 2;
    if (Y < CLIPYB) code += 4;
    if (Y > CLIPYT) code += 8;
    return code;
}

namespace {

// Each end point moves onto at most two edges in exact arithmetic; rounding can make a
// moved point test outside again, so the loop is bounded and such a segment is rejected.
constexpr int kMaxClipSteps = 16;

int clipSegment(float X1, float Y1, float X2, float Y2, float& XNEW1, float& YNEW1, float& XNEW2,
                float& YNEW2, int& startClipped, int& endClipped, float CLIPXL, float CLIPXR,
                float CLIPYB, float CLIPYT) {
    startClipped = 0;
    endClipped = 0;
    int kode1 = CODGSL(X1, Y1, CLIPXL, CLIPXR, CLIPYB, CLIPYT);
    int kode2 = CODGSL(X2, Y2, CLIPXL, CLIPXR, CLIPYB, CLIPYT);
    // Both ends lie beyond the same edge, so nothing is visible and the outputs stay untouched.
    if ((kode1 & kode2) != 0) return 0;
    XNEW1 = X1;
    YNEW1 = Y1;
    XNEW2 = X2;
    YNEW2 = Y2;
    // Moved ends stay on the original line, so the slope from the unclipped ends serves every
    // step. For the same reason XNEW1, YNEW1 can serve as the base point even when the second end
    // moves.
    const float DX = X2 - X1;
    const float DY = Y2 - Y1;
    for (int step = 0; step < kMaxClipSteps; ++step) {
        if ((kode1 & kode2) != 0) return 0;
        if (kode1 == 0 && kode2 == 0) return 1;
        const int kode = kode1 != 0 ? kode1 : kode2;
        float xclp = 0.0f, yclp = 0.0f;
        // Codes 2, 6 and 10 go to the right edge and the final branch takes 1, 5 and 9, so a
        // corner point is clipped to its left or right edge first. For code 5 the point moves to
        // the left edge and is recoded, then moves to the bottom on the next step if it is still
        // below.
        if (kode == 2 || kode == 6 || kode == 10) {
            xclp = CLIPXR;
            yclp = YNEW1 + (CLIPXR - XNEW1) / DX * DY;
        } else if (kode == 4) {
            yclp = CLIPYB;
            xclp = XNEW1 + (CLIPYB - YNEW1) / DY * DX;
        } else if (kode == 8) {
            yclp = CLIPYT;
            xclp = XNEW1 + (CLIPYT - YNEW1) / DY * DX;
        } else {
            xclp = CLIPXL;
            yclp = YNEW1 + (CLIPXL - XNEW1) / DX * DY;
        }
        if (kode == kode1) {
            XNEW1 = xclp;
            YNEW1 = yclp;
            startClipped = 1;
            kode1 = CODGSL(XNEW1, YNEW1, CLIPXL, CLIPXR, CLIPYB, CLIPYT);
        } else {
            XNEW2 = xclp;
            YNEW2 = yclp;
            endClipped = 1;
            kode2 = CODGSL(XNEW2, YNEW2, CLIPXL, CLIPXR, CLIPYB, CLIPYT);
        }
    }
    return 0;
}

} // namespace

int CLPGSL(float X1, float Y1, float X2, float Y2, float& XNEW1, float& YNEW1, float& XNEW2,
           float& YNEW2, float CLIPXL, float CLIPXR, float CLIPYB, float CLIPYT) {
    int s = 0, e = 0;
    return clipSegment(X1, Y1, X2, Y2, XNEW1, YNEW1, XNEW2, YNEW2, s, e, CLIPXL, CLIPXR, CLIPYB,
                       CLIPYT);
}

int CLPGSL1(float X1, float Y1, float X2, float Y2, float& XNEW1, float& YNEW1, float& XNEW2,
            float& YNEW2, int& START_CLIPPED, int& END_CLIPPED, float CLIPXL, float CLIPXR,
            float CLIPYB, float CLIPYT) {
    return clipSegment(X1, Y1, X2, Y2, XNEW1, YNEW1, XNEW2, YNEW2, START_CLIPPED, END_CLIPPED,
                       CLIPXL, CLIPXR, CLIPYB, CLIPYT);
}

int GSLTST(float X1, float Y1, float X2, float Y2, float& XC1, float& YC1, float& XC2, float& YC2) {
    const GslDat& g = GSLDAT;
    float px1 = 0, py1 = 0, px2 = 0, py2 = 0, z = 0;
    TMQNEW(g.RQMAT2, X1, Y1, 0.0f, px1, py1, z);
    TMQNEW(g.RQMAT2, X2, Y2, 0.0f, px2, py2, z);
    float cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
    if (CLPGSL(px1, py1, px2, py2, cx1, cy1, cx2, cy2, g.RQLCLX, g.RQMCLX, g.RQLCLY, g.RQMCLY) == 0)
        return 0;
    TMQWRL(g.RQMAT2, cx1, cy1, XC1, YC1);
    TMQWRL(g.RQMAT2, cx2, cy2, XC2, YC2);
    return 1;
}

} // namespace strakel::graphics
