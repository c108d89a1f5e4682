#pragma once
// The graphics region of the model view, set up through the graphics library as the window
// does at start-up: graphics window 1 of width x height pixels, 210 millimetres of paper wide,
// with the 297 x 210 millimetre paper stretched over it.
namespace strakel::platform {
class GraphicsHost;
}

namespace strakel::display {

void setUpViewRegion(platform::GraphicsHost& host, int width, int height);

} // namespace strakel::display
