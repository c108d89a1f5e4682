#pragma once
// The cursor routines of the full-screen modes, working on the graphics region: the mouse is
// followed event by event (the platform waits for each), and a cross-hair, box, rubber line or
// rubber rectangle is drawn in exclusive-or, so drawing it again removes it.
#include "common/table.h"

namespace strakel::graphics {

// Cursor defaults: DEFDAT(1) sets the drawn box's half-size, IHSIZE * DEFDAT(1) / 200 by
// IVSIZE * DEFDAT(1) / 200 device units.
struct CursorDefaults {
    Table<float, 1> DEFDAT{{10.0f}};
};
inline CursorDefaults cursorDefaults;

// Where the mouse starts in the full-screen modes (device coordinates), set by MOUINI.
struct MouseStart {
    int xPos = 0, yPos = 0;
};
inline MouseStart mouseStart;

// Cross-hair style, movement bounds from the device size (IHSIZE, IVSIZE) and the pointer
// starting in the middle.
void MOUINI();
// The cross-hair through (IH, IV) (ICSTYLE 0) or the box around it (ICSTYLE 1), in colour
// I + ICOMPLEMENT in exclusive-or.
void DRAW_CURS(int IH, int IV, int I);
// The rubber line and the rubber rectangle from (IX1, IY1) to (IX2, IY2), likewise.
void DRAW_CURS_RUBBER(int IX1, int IY1, int IX2, int IY2, int I);
void DRAW_CURS_RECT(int IX1, int IY1, int IX2, int IY2, int I);
// The outline of the device rectangle 0..IHSIZE x 0..IVSIZE in colour I.
void DRAW_BORDER(int I);

// Follows the mouse from the fixed point (IX1, IY1) with a rubber line (or rectangle) until a
// button is pressed and released; the press gives the device point and the key code (32
// left, 33 right, 34 both; 0 when no further event can come).
void PCCOORD_RUBBER(int IX1, int IY1, int& IRX, int& IRY, int& IKEY);
void PCCOORD_RECT(int IX1, int IY1, int& IRX, int& IRY, int& IKEY);
// A first point as CURSIN reads it, then the second point with the rubber line (rectangle)
// from the first; ICH is the key that gave the second point. Device and world points.
void RUBBER_CURSIN(int& ICH, int& IRX1, int& IRY1, float& RX1, float& RY1, int& IRX2, int& IRY2,
                   float& RX2, float& RY2);
void RECTANGLE_CURSIN(int& ICH, int& IRX1, int& IRY1, float& RX1, float& RY1, int& IRX2, int& IRY2,
                      float& RX2, float& RY2);
// As CURSI2.
void CURSI2A(char& CH, int& IRX, int& IRY, float& RX, float& RY);

// The full-screen reading of PCCOORD (ITY 0 and 1): waits for a press and its release, with
// the drawn cursor following the mouse while ITY = 1. Returns false when no event can come.
bool followToClick(int& IRX, int& IRY, int& IKEY);

} // namespace strakel::graphics
