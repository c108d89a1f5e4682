#pragma once
// The window system the devices draw on: set once at start-up (or by a test) before GSLINI.
// Without a host, drawing on the device layer goes nowhere and the printer cannot open.
#include "platform/graphics_host.h"

namespace strakel::graphics {

struct GraphicsTarget {
    platform::GraphicsHost* host = nullptr;
    platform::Surface* surface = nullptr; // the selected region or the printer page
    int handle = 0;                       // handle of the selected region
    bool exclusiveOr = false;             // the surface writes in exclusive-or
};
inline GraphicsTarget graphicsTarget;

inline void setGraphicsHost(platform::GraphicsHost* host) {
    graphicsTarget = GraphicsTarget{};
    graphicsTarget.host = host;
}

} // namespace strakel::graphics
