/*
 * Draws marker symbols at a world point. SQUARE, POINT, PLUS and DIAMOND each move there with
 * MOVTO2 and switch on relative device vectors with RELTIV(1). They then trace pen-down strokes
 * whose lengths are constants times SYM_SCALE.SSCALE rounded by nint, finish back at the centre,
 * and switch relative mode off. POINT2 and POINTR draw a single dot as a zero-length line.
 */
#include "graphics/markers.h"

#include <cmath>

#include "graphics/gsl_state.h"
#include "graphics/primitives.h"

namespace strakel::graphics {

namespace {

// nint: rounds half away from zero.
int nint(float v) {
    // With SSCALE 0.5 the square's half-side is nint(1.5) = 2, not 1.
    return static_cast<int>(std::lround(v));
}

// A square outline of side s about the current device point, h = s/2 rounded as given.
void relativeSquare(int h, int s) {
    // The pen-up moves cancel each other and so do the sides, so the pen ends at the centre even
    // when h is not exactly s/2. With SSCALE 1.5, h is nint(4.5) = 5 and s is 9.
    VECTOR(h, h, 0);
    VECTOR(0, -s, 1);
    VECTOR(-s, 0, 1);
    VECTOR(0, s, 1);
    VECTOR(s, 0, 1);
    VECTOR(-h, -h, 0);
}

} // namespace

void SYMBOL_SCALE(float SCALE_NEW) {
    SYM_SCALE.SSCALE = SCALE_NEW;
}

void SQUARE(float X, float Y) {
    MOVTO2(X, Y);
    RELTIV(1);
    // With SSCALE 1, h is 3 and s is 6, giving a 6-pixel square centred on the point.
    relativeSquare(nint(3.0f * SYM_SCALE.SSCALE), nint(6.0f * SYM_SCALE.SSCALE));
    RELTIV(0);
}

void POINT(float X, float Y) {
    MOVTO2(X, Y);
    RELTIV(1);
    relativeSquare(nint(1.0f * SYM_SCALE.SSCALE), nint(2.0f * SYM_SCALE.SSCALE));
    RELTIV(0);
}

void PLUS(float X, float Y) {
    // Each arm is a pen-up move of a to the tip followed by a pen-down stroke of 2a. The moves sum
    // to zero, so the pen returns to the centre.
    const int a = nint(3.0f * SYM_SCALE.SSCALE);
    MOVTO2(X, Y);
    RELTIV(1);
    VECTOR(-a, 0, 0);
    VECTOR(2 * a, 0, 1);
    VECTOR(-a, -a, 0);
    VECTOR(0, 2 * a, 1);
    VECTOR(0, -a, 0);
    RELTIV(0);
}

void DIAMOND(float X, float Y) {
    const int d = nint(4.0f * SYM_SCALE.SSCALE);
    MOVTO2(X, Y);
    RELTIV(1);
    VECTOR(d, 0, 0);
    VECTOR(-d, -d, 1);
    VECTOR(-d, d, 1);
    VECTOR(d, d, 1);
    VECTOR(d, -d, 1);
    VECTOR(-d, 0, 0);
    RELTIV(0);
}

void POINT2(float X, float Y) {
    MOVTO2(X, Y);
    LINTO2(X, Y);
}

void POINTR(int IX, int IY) {
    const int absl = GSLDAT.IQABSL;
    // VECTOR adds to the current device point only while IQABSL is 0, so absolute mode is forced
    // for these two calls and the caller's mode is restored afterwards.
    GSLDAT.IQABSL = 1;
    // A move followed by a draw to the same point gives a one-pixel dot.
    VECTOR(IX, IY, 0);
    VECTOR(IX, IY, 1);
    GSLDAT.IQABSL = absl;
}

} // namespace strakel::graphics
