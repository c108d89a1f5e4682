#pragma once
// Node, element and contour level numbers: integers in a field of 4, left-aligned at (X, Y) or
// centred on X. Numbers above 9999 (node and element 10000) get a field of 5 rather than
// asterisks.
namespace strakel::display {

void drawNumber(float X, float Y, int N, float XWID, float YHGT, bool centred);

} // namespace strakel::display
