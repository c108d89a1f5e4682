#pragma once
// Extended graphics commands (prefix ESC |) and colour commands (prefix ESC ]) of the
// byte-stream terminals. Parameters follow the command letter as single bytes, 64 + value;
// a value that may exceed 63 (a radius) goes as two bytes, 64 + value/64 and 64 + mod(value, 64).
#include <span>

namespace strakel::graphics {

// Defines fill pattern IPAT from its rows (each 0..63).
void DEFPAT(int IPAT, std::span<const int> IROWS);
// An arc about the current point: radius in device units, start and end in steps of
// 360/64 degrees (0..63).
void FIRARC(int IRAD, int ISTART, int IEND);
void MARKER(int ITYPE);
// Rubber band on (IFLAG = 1) or off.
void RUBAND(int IFLAG);
void SELPAT(int IPAT);
// Shaded fill with pattern IPAT of the area the next vectors enclose.
void SHAFIL(int IPAT);
void GRACUR(int IFLAG);
void INAGRA();

void LOADIS(int IOVER0, int IOVER1, int IOVER2, int IOVER3, int IFLASH);
void LOAWRP(int IOVER0, int IOVER1, int IOVER2, int IOVER3);
void LOACOL(int IRED, int IGREEN, int IBLUE, int IPALET);
void INICOL();
void SELLAY(int ILAYER, int IPRIOR);

} // namespace strakel::graphics
