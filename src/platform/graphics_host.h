#pragma once
// The window-system services behind the graphics library's devices: graphics regions that
// are created, selected by handle, closed and asked for their last mouse event, and the
// printer.
#include <array>
#include <functional>

#include "platform/mouse.h"
#include "platform/printer.h"
#include "platform/surface.h"

namespace strakel::platform {

class GraphicsHost {
  public:
    virtual ~GraphicsHost() = default;
    // The callback to which every mouse event of window w's region (1-4) reports, whichever
    // region is selected for drawing; events of a window without one go nowhere.
    void setMouseCallback(int window, std::function<void()> callback) {
        if (window >= 1 && window <= 4)
            callbacks_[static_cast<std::size_t>(window - 1)] = std::move(callback);
    }
    void reportMouse(int window) const {
        if (window >= 1 && window <= 4)
            if (const auto& c = callbacks_[static_cast<std::size_t>(window - 1)]) c();
    }
    // Creates the graphics region of window 1-4, width x height pixels, and returns its
    // handle (non-zero), or 0 when the platform cannot create it.
    virtual int createRegion(int window, int width, int height) = 0;
    // Closes a region; unknown handles are ignored.
    virtual void closeRegion(int handle) = 0;
    // The region's drawing surface, or nullptr for an unknown handle.
    virtual Surface* surface(int handle) = 0;
    // The region's last mouse event; a default state for an unknown handle.
    virtual MouseState mouse(int handle) const = 0;
    // The last mouse event of any region: what a mouse callback reads, whichever region is
    // selected for drawing.
    virtual MouseState lastMouse() const = 0;
    // The platform printer, or nullptr when there is none.
    virtual Printer* printer() = 0;
    // Waits for the next mouse event of any region and gives it, recorded as that region's
    // last event but reported to no callback: the cursor routines of the full-screen modes
    // follow the mouse themselves. False when no event can come.
    virtual bool waitMouse(MouseState& m) {
        (void)m;
        return false;
    }

  private:
    std::array<std::function<void()>, 4> callbacks_;
};

} // namespace strakel::platform
