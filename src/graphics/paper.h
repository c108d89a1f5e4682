#pragma once
// Paper, device rectangle and clip window.
#include <cmath>

#include "graphics/gsl_state.h"

namespace strakel::graphics {

// One axis of CURGSL: trunc(t + 0.5) + lo, clamped to lo..hi. Points far outside the paper
// are clamped before the conversion to an integer. Inline: every drawn point passes here.
inline int paperToDevice(float v, float rmin, float rmax, int lo, int hi) {
    if (rmax == rmin || std::isnan(v)) return lo;
    float t = (v - rmin) / (rmax - rmin) * static_cast<float>(hi - lo) + 0.5f;
    const float limit = 1.0e9f;
    if (!(t < limit)) t = limit;
    if (!(t > -limit)) t = -limit;
    const long i = static_cast<long>(t) + lo; // the cast truncates toward zero
    if (i < lo) return lo;
    if (i > hi) return hi;
    return static_cast<int>(i);
}

// Paper to device, clamped to the device rectangle.
inline void CURGSL(float X, float Y, int& IX, int& IY) {
    const GslDat& g = GSLDAT;
    IX = paperToDevice(X, g.RQMINX, g.RQMAXX, g.IQMINX, g.IQMAXX);
    IY = paperToDevice(Y, g.RQMINY, g.RQMAXY, g.IQMINY, g.IQMAXY);
}
// Device to paper, not clamped.
void CRUGSL(int IX, int IY, float& X, float& Y);
void SETPAP(float XMIN, float XMAX, float YMIN, float YMAX);
void GETPAP(float& XMIN, float& XMAX, float& YMIN, float& YMAX);
void WINDOW(int IFLAG);
void WINDO2(float XMN, float XMX, float YMN, float YMX);
void WINDOR(int IXN, int IXX, int IYN, int IYX);
void WINGSL();

} // namespace strakel::graphics
