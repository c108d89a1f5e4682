#pragma once
// The wheel and the middle button of the graphics region: zoom about the cursor and drag pan.
// Both change only the view, as the Zoom and Pan commands do, and leave every mode as it is.
// They act at the pixel of the region's last mouse event, which the window records first.

namespace strakel::ui {

// The view grows by this factor for each notch of the wheel turned away from the user.
inline constexpr float kWheelZoomFactor = 1.25f;

// A turn of the wheel by steps notches (positive away from the user: zoom in), about the
// cursor: the model point under it stays where it is. Redraws.
void wheelZoom(float steps);

// Middle button pressed, moved and released: the model point under the cursor at the press
// follows the cursor. Each move redraws.
void panDragStart();
void panDragMove();
void panDragEnd();

} // namespace strakel::ui
