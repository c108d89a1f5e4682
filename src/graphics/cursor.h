#pragma once
// The last mouse event of the graphics window as a key code and a position.
#include <cstdint>

namespace strakel::graphics {

// Key codes: 0 no button, 32 left, 33 right, 34 both.
void CURSI2(char& CH, int& IRX, int& IRY, float& RX, float& RY);
void CURSIN(int& ICH, int& IRX, int& IRY, float& RX, float& RY);
void PCCOORD(int& IRX, int& IRY, int& IKEY);
void GET_MOUSE_POS(std::int16_t& IX, std::int16_t& IY, std::int16_t& IBUT);
void GET_KEY_STATUS(int& ISHIFT, int& ICTRL);
void SET_CROSS();
void SET_BOX();

} // namespace strakel::graphics
