#pragma once
// Sizes of labels and of the title, which follow the visible rectangle so that text keeps
// its size on the screen after a zoom.
namespace strakel::display {

// The visible world rectangle and the label sizes in world units: characters W/200 wide and
// 1.5 times that high, node numbers offset by half a character width.
struct ViewSizes {
    float RX1 = 0, RY1 = 0, RX2 = 0, RY2 = 0;
    float XWID = 0, YHGT = 0, XYOFF = 0;
};
ViewSizes viewSizes();

// The visible rectangle on the paper, in millimetres, and the title and legend character
// sizes: 1/150 of its width, 1.5 times that high.
struct PaperSizes {
    float RXP1 = 0, RYP1 = 0, RXP2 = 0, RYP2 = 0;
    float XWIDP = 0, YHGTP = 0;
};
PaperSizes paperSizes();

} // namespace strakel::display
