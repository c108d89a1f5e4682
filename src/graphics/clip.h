#pragma once
// Cohen-Sutherland clipping in paper coordinates with a fixed edge priority (left and right
// before bottom and top). Outputs are written only when something is visible.
namespace strakel::graphics {

// Outcode: 0 inside, 1 left, 2 right, plus 4 below, plus 8 above; edges count as inside.
int CODGSL(float X, float Y, float CLIPXL, float CLIPXR, float CLIPYB, float CLIPYT);
int CLPGSL(float X1, float Y1, float X2, float Y2, float& XNEW1, float& YNEW1, float& XNEW2,
           float& YNEW2, float CLIPXL, float CLIPXR, float CLIPYB, float CLIPYT);
// As CLPGSL; the flags say whether the first or second end point was moved.
int CLPGSL1(float X1, float Y1, float X2, float Y2, float& XNEW1, float& YNEW1, float& XNEW2,
            float& YNEW2, int& START_CLIPPED, int& END_CLIPPED, float CLIPXL, float CLIPXR,
            float CLIPYB, float CLIPYT);
// A world segment clipped to the current clip limits, the result back in world coordinates.
int GSLTST(float X1, float Y1, float X2, float Y2, float& XC1, float& YC1, float& XC2, float& YC2);

} // namespace strakel::graphics
