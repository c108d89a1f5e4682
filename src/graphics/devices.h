#pragma once
// Device start and end, device initialisation and the graphics windows.
namespace strakel::graphics {

void GSLINI(int ITTRY, int IOPTI);
void GSLEND(int YESNO);
// Initialises a device-layer mode; returns the mode actually set up (another one when the
// platform cannot serve the mode asked for and it falls back).
int PCINIT(int MODE);

void PREPARE_GRAPH_WINDOW(int ID);
void SET_WINDOWS_SIZE(int IXXX, int IYYY, float XXX, float YYY, int IWHERE);
void SELECT_GRAPH_WINDOW(int ID);
void RESTORE_WINDOWS_SIZE();
void SET_NEW_LINE_REQ(int I);
void DESTROY_GRAPH_WINDOW2();
void DESTROY_GRAPH_WINDOW3();
void DESTROY_GRAPH_WINDOW4();
int WINDOWS_PRINTER();

// The standard view set-up before a redraw: background, frame, clip window and fit.
void SETGRAPH(float SXMIN, float SXMAX, float SYMIN, float SYMAX, float XMIN1, float XMAX1,
              float YMIN1, float YMAX1, int IFILL, int& INEW, int IDIFF, float XSCAL, float YSCAL,
              int BORDER);

} // namespace strakel::graphics
