/*
 * Makes graphics window 1 the drawing target for HOST, sized in pixels and in millimetres with the
 * pixel aspect kept (800 × 600 pixels give 210 × 157.5 mm), then maps the paper onto it; the host
 * is set first and the window selected last.
 */
#include "display/view_region.h"

#include "graphics/device_table.h"
#include "graphics/devices.h"
#include "graphics/host.h"
#include "graphics/paper.h"

namespace strakel::display {

void setUpViewRegion(platform::GraphicsHost& host, int width, int height) {
    graphics::setGraphicsHost(&host);
    graphics::PREPARE_GRAPH_WINDOW(1);
    graphics::SET_WINDOWS_SIZE(width, height, 210.0f,
                               210.0f * static_cast<float>(height) / static_cast<float>(width), 0);
    graphics::GSLINI(graphics::kDevWindow1, 0);
    graphics::SETPAP(0.0f, 297.0f, 0.0f, 210.0f);
    graphics::SELECT_GRAPH_WINDOW(1);
}

} // namespace strakel::display
