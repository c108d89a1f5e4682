#pragma once
// File / Export picture...: the current view written as a PNG or SVG file, drawn by the same
// redraw as the window on a picture surface of the graphics region's size, so that what is
// exported is what is seen.
#include <string>

namespace strakel::ui {

// Draws the view into PATH (format by its extension) through PATH.part, renamed into place
// when complete, then redraws the window. False with the reason in message.
bool exportPicture(const std::string& path, std::string& message);

// The menu command: save-file dialog, then exportPicture; a failure is shown in a message.
int fileExportPicture();

} // namespace strakel::ui
