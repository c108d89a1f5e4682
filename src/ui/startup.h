#pragma once
// Start-up of the window program, without the toolkit: the store reset, the graphics region's
// size from the screen and the graphics library's set-up on it.

namespace strakel::platform {
class GraphicsHost;
}

namespace strakel::ui {

struct RegionSize {
    int width = 0;         // pixels
    int height = 0;        // pixels
    float paperHeight = 0; // millimetres, for a paper width of 210
};

// W = min(screen width, 1280) - 20; H = Hs - 90 when Hs < 760, else Hs - 75, with
// Hs = min(screen height, 1024).
RegionSize regionSizeForScreen(int screenWidth, int screenHeight);

// Resets the model store and the window state.
void resetAtStartup();

// Sets up the graphics library on graphics window 1 of the host, with the given size.
void setUpGraphics(platform::GraphicsHost& host, const RegionSize& size);

// Sets the graphics library up again on a region of a new size and redraws the same world
// rectangle, fitted into the frame as the view that showed it was.
void resizeView(platform::GraphicsHost& host, const RegionSize& size);

} // namespace strakel::ui
