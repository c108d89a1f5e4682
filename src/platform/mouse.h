#pragma once
// The graphics region's record of its last mouse event.
namespace strakel::platform {

// Button and key bits of a mouse event.
inline constexpr int kMouseLeft = 1, kMouseRight = 2, kMouseShift = 4, kMouseCtrl = 8;

// Pixel position (y grows downwards) and the button/key flags of the last event.
struct MouseState {
    int x = 0;
    int y = 0;
    int flags = 0;
    bool operator==(const MouseState&) const = default;
};

} // namespace strakel::platform
