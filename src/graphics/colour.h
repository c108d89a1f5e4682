#pragma once
// Colour selection, exclusive-or mode and line width.
namespace strakel::graphics {

void COLOUR(int I);
void SELCOM(int ICOLOR);
// 0 = map colours through the pen map IPMPC, 1 = pass them unchanged.
void SELECT_PENMAP(int I);
void XORON();
void XOROFF();
void SET_LINE_WIDTH(int IWID);
void SET_LINE_WIDTH_DEFAULT(int IWID);
void GET_LINE_WIDTH(int& IWID);
void GET_LINE_WIDTH_DEFAULT(int& IWID);

} // namespace strakel::graphics
