#pragma once
// Arcs, coloured lines, curves through arrays of points, logarithmic axes, rectangles and
// axis ticks, all built on the vector routines.
#include <span>

namespace strakel::graphics {

// Arc of radius R about (XC, YC) from ANG1 to ANG2 degrees (anticlockwise when ANG2 > ANG1),
// in straight segments of at most 5 degrees; starts with a move.
void ARC(float XC, float YC, float R, float ANG1, float ANG2);
// Arc from the current point about (XC, YC) to the direction of (XEND, YEND); IDIR = 1
// anticlockwise, otherwise clockwise; IV = 0 only moves to the arc's end.
void SECTO2(float XC, float YC, float XEND, float YEND, int IDIR, int IV);
void DRWLIN(float X1, float Y1, float X2, float Y2, int ICOL);
// Polyline through the points; MARK = 1 puts a SQUARE, 2 a PLUS on every point.
void DRAW_CURVE(std::span<const float> X, std::span<const float> Y, int MARK);
// Polyline through (X0 + (i-1) DX, Y(i)).
void DRAW_CURVE_UNI(std::span<const float> Y, float X0, float DX, int MARK);
void DRAW_ICURVE_UNI(std::span<const int> IY, float X0, float DX, int MARK);
// The same on base-10 logarithmic axes; points with a coordinate <= 0 are skipped.
void VECTO2_LOGLOG(float X, float Y, int IV);
void DRWLOGLOGLINE(float X1, float Y1, float X2, float Y2);
void DRWLOGLOGPLUS(float X, float Y);
void CREATE_LOG_LOG_POLY(float X, float Y);
// Outline of the platform rectangle between two world points, in colour ICOL.
void DRAW_RECTANGLE(float X1, float Y1, float X2, float Y2, int ICOL);
// A tick spacing of 1, 2 or 5 times a power of ten giving 4 to 10 ticks over the range.
float GET_TIC_DELTA(float XMIN, float XMAX);

} // namespace strakel::graphics
