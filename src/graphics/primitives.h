#pragma once
// Vectors in world and device coordinates.
namespace strakel::graphics {

// To (X, Y), or by (X, Y) in relative mode; IV = 0 moves, otherwise draws.
void VECTO2(float X, float Y, int IV);
void MOVTO2(float X, float Y);
void LINTO2(float X, float Y);
// Device vector; an end point outside the device rectangle is dropped.
void VECTOR(int IX, int IY, int IV);
// I = 1 relative mode on, anything else off.
void RELTIV(int I);
// Transforms, clips and outputs the current vector.
void RASGSL();

} // namespace strakel::graphics
