#pragma once
// Paper, device rectangle and clip window.
namespace strakel::graphics {

// Paper to device, clamped to the device rectangle.
void CURGSL(float X, float Y, int& IX, int& IY);
// Device to paper, not clamped.
void CRUGSL(int IX, int IY, float& X, float& Y);
void SETPAP(float XMIN, float XMAX, float YMIN, float YMAX);
void GETPAP(float& XMIN, float& XMAX, float& YMIN, float& YMAX);
void WINDOW(int IFLAG);
void WINDO2(float XMN, float XMX, float YMN, float YMX);
void WINDOR(int IXN, int IXX, int IYN, int IYX);
void WINGSL();

} // namespace strakel::graphics
