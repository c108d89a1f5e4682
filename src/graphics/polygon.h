#pragma once
// Filled polygons built vertex by vertex in a buffer of at most 100 device vertices.
namespace strakel::graphics {

void NEW_POLY();
void CREATE_POLY(float X1, float Y1);
void FILL_POLY(int ICOL);

} // namespace strakel::graphics
