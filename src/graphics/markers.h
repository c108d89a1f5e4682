#pragma once
// Markers drawn as relative device vectors of a size scaled by SSCALE, and dots.
namespace strakel::graphics {

void SYMBOL_SCALE(float SCALE_NEW);
void SQUARE(float X, float Y);  // square of side nint(6 SSCALE) pixels
void PLUS(float X, float Y);    // plus sign of arm nint(3 SSCALE)
void DIAMOND(float X, float Y); // diamond of half-diagonal nint(4 SSCALE)
void POINT(float X, float Y);   // small square of side nint(2 SSCALE)
void POINT2(float X, float Y);  // one dot at a world point
void POINTR(int IX, int IY);    // one dot at a device point

} // namespace strakel::graphics
