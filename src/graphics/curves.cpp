/*
 * Draws arcs, polylines, log-log points and rectangles, and picks an axis tick spacing; each
 * becomes calls to the move, line and vector routines. arcSegments breaks arcs into chords of at
 * most kMaxArcStep degrees and draws from the pen's current position. ARC therefore moves to the
 * arc start first, while SECTO2 starts from wherever the pen is.
 */
#include "graphics/curves.h"

#include <algorithm>
#include <cmath>

#include "graphics/colour.h"
#include "graphics/device_layer.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/markers.h"
#include "graphics/polygon.h"
#include "graphics/primitives.h"
#include "graphics/transform.h"

namespace strakel::graphics {

namespace {

constexpr float kMaxArcStep = 5.0f; // degrees per straight segment

void arcSegments(float xc, float yc, float r, float a1, float sweep) {
    // At least one chord is drawn; a 12-degree sweep gives ceil(12 / 5) = 3 chords of 4 degrees
    // each.
    const int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / kMaxArcStep)));
    // Starting at i = 1 skips the start point, where the pen already is.
    for (int i = 1; i <= n; ++i) {
        const float a =
            (a1 + sweep * static_cast<float>(i) / static_cast<float>(n)) * kDegreesToRadians;
        LINTO2(xc + r * std::cos(a), yc + r * std::sin(a));
    }
}

void mark(float x, float y, int kind) {
    if (kind == 1) SQUARE(x, y);
    if (kind == 2) PLUS(x, y);
}

void polyline(int n, auto xOf, auto yOf, int MARK) {
    for (int i = 0; i < n; ++i)
        VECTO2(xOf(i), yOf(i), i == 0 ? 0 : 1);
    if (MARK != 0)
        for (int i = 0; i < n; ++i)
            mark(xOf(i), yOf(i), MARK);
}

bool logPoint(float x, float y, float& lx, float& ly) {
    // The negated comparisons also reject NaN coordinates before log10 sees them.
    if (!(x > 0.0f) || !(y > 0.0f)) return false;
    lx = std::log10(x);
    ly = std::log10(y);
    return true;
}

} // namespace

void ARC(float XC, float YC, float R, float ANG1, float ANG2) {
    const float a = ANG1 * kDegreesToRadians;
    MOVTO2(XC + R * std::cos(a), YC + R * std::sin(a));
    arcSegments(XC, YC, R, ANG1, ANG2 - ANG1);
}

void SECTO2(float XC, float YC, float XEND, float YEND, int IDIR, int IV) {
    const float x0 = GSLDAT.RQCURX - XC, y0 = GSLDAT.RQCURY - YC;
    const float r = std::hypot(x0, y0);
    const float a1 = std::atan2(y0, x0) / kDegreesToRadians;
    float a2 = std::atan2(YEND - YC, XEND - XC) / kDegreesToRadians;
    float sweep = a2 - a1;
    // The sweep is forced into the requested direction: from 90 to 0 degrees with IDIR = 1 gives
    // -90 + 360 = 270. A zero sweep becomes a full turn in either direction.
    if (IDIR == 1 && sweep <= 0.0f) sweep += 360.0f;
    if (IDIR != 1 && sweep >= 0.0f) sweep -= 360.0f;
    if (IV == 0) {
        const float a = (a1 + sweep) * kDegreesToRadians;
        MOVTO2(XC + r * std::cos(a), YC + r * std::sin(a));
        return;
    }
    arcSegments(XC, YC, r, a1, sweep);
}

void DRWLIN(float X1, float Y1, float X2, float Y2, int ICOL) {
    COLOUR(ICOL);
    MOVTO2(X1, Y1);
    LINTO2(X2, Y2);
}

void DRAW_CURVE(std::span<const float> X, std::span<const float> Y, int MARK) {
    const int n = static_cast<int>(std::min(X.size(), Y.size()));
    polyline(
        n, [&](int i) { return X[static_cast<std::size_t>(i)]; },
        [&](int i) { return Y[static_cast<std::size_t>(i)]; }, MARK);
}

void DRAW_CURVE_UNI(std::span<const float> Y, float X0, float DX, int MARK) {
    polyline(
        static_cast<int>(Y.size()), [&](int i) { return X0 + static_cast<float>(i) * DX; },
        [&](int i) { return Y[static_cast<std::size_t>(i)]; }, MARK);
}

void DRAW_ICURVE_UNI(std::span<const int> IY, float X0, float DX, int MARK) {
    polyline(
        static_cast<int>(IY.size()), [&](int i) { return X0 + static_cast<float>(i) * DX; },
        [&](int i) { return static_cast<float>(IY[static_cast<std::size_t>(i)]); }, MARK);
}

void VECTO2_LOGLOG(float X, float Y, int IV) {
    float lx = 0, ly = 0;
    if (logPoint(X, Y, lx, ly)) VECTO2(lx, ly, IV);
}

void DRWLOGLOGLINE(float X1, float Y1, float X2, float Y2) {
    float a = 0, b = 0, c = 0, d = 0;
    if (!logPoint(X1, Y1, a, b) || !logPoint(X2, Y2, c, d)) return;
    MOVTO2(a, b);
    LINTO2(c, d);
}

void DRWLOGLOGPLUS(float X, float Y) {
    float lx = 0, ly = 0;
    if (logPoint(X, Y, lx, ly)) PLUS(lx, ly);
}

void CREATE_LOG_LOG_POLY(float X, float Y) {
    float lx = 0, ly = 0;
    if (logPoint(X, Y, lx, ly)) CREATE_POLY(lx, ly);
}

void DRAW_RECTANGLE(float X1, float Y1, float X2, float Y2, int ICOL) {
    int ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    POSGSL(X1, Y1, ix1, iy1);
    POSGSL(X2, Y2, ix2, iy2);
    COLOUR(ICOL);
    platform::Surface* s = graphicsTarget.surface;
    if (!s) return;
    const int jy = COORD.JYPIX;
    const int c = lineColour();
    // Each device Y is flipped against JYPIX into the surface's rows.
    s->line(ix1, jy - iy1, ix2, jy - iy1, c);
    s->line(ix2, jy - iy1, ix2, jy - iy2, c);
    s->line(ix2, jy - iy2, ix1, jy - iy2, c);
    s->line(ix1, jy - iy2, ix1, jy - iy1, c);
}

float GET_TIC_DELTA(float XMIN, float XMAX) {
    const float range = std::abs(XMAX - XMIN);
    // A zero, NaN or infinite range gives a spacing of 1.
    if (!(range > 0.0f) || !std::isfinite(range)) return 1.0f;
    const float p = std::pow(10.0f, std::floor(std::log10(range)));
    // The smallest candidate giving at most 10 intervals wins. For range 37, p = 10; steps of 1
    // and 2 give 37 and 18.5 intervals, so 5 (7.4 intervals) is returned.
    for (float f : {0.1f, 0.2f, 0.5f, 1.0f, 2.0f})
        if (range / (f * p) <= 10.0f) return f * p;
    return 5.0f * p;
}

} // namespace strakel::graphics
