#pragma once
// Filled polygons built vertex by vertex in a buffer of at most 100 device vertices.
#include <cstdint>

namespace strakel::graphics {

void NEW_POLY();
void CREATE_POLY(float X1, float Y1);
void FILL_POLY(int ICOL);
// Fills the polygon built so far in a true colour 0xRRGGBB, on the surface devices only.
void fillPolyRgb(std::uint32_t rgb);

} // namespace strakel::graphics
