#include "ui/view_gestures.h"

#include "display/model_view.h"
#include "graphics/cursor.h"
#include "graphics/transform.h"
#include "ui/commands.h"

#include <algorithm>
#include <cmath>

namespace strakel::ui {

namespace {

struct PanDrag {
    bool on = false;
    float anchorX = 0, anchorY = 0; // model point taken at the press
};
PanDrag panDrag;

// The model point under the cursor, from the last mouse event.
void cursorPoint(float& rx, float& ry) {
    char ch = 0;
    int ix = 0, iy = 0;
    graphics::CURSI2(ch, ix, iy, rx, ry);
}

// A zoom rubber band drawn in exclusive-or would be left behind by a redraw.
bool rubberBandOn() {
    return XYS.IZOOM_INITIALISED == 1;
}

} // namespace

void wheelZoom(float steps) {
    if (!(std::abs(steps) > 0.0f) || !std::isfinite(steps) || rubberBandOn()) return;
    const float scale = std::pow(kWheelZoomFactor, steps);
    float x1, y1, x2, y2;
    graphics::SCREEN_EXTENT(x1, y1, x2, y2);
    // Keep the view within what single-precision coordinates can show.
    const float width = std::abs(x2 - x1) / scale;
    const float size = std::max({std::abs(x1), std::abs(x2), std::abs(y1), std::abs(y2), 1.0f});
    if (!(width > size * 1e-5f) || !(width < 1e15f)) return;
    float rx, ry, px, py;
    cursorPoint(rx, ry);
    graphics::GIVE_PAPER(rx, ry, px, py);
    // Scaling about the cursor's paper point keeps the model point there.
    graphics::SHIFT2(-px, -py);
    graphics::SCALE2(scale, scale);
    graphics::SHIFT2(px, py);
    display::IDRAW();
}

void panDragStart() {
    if (rubberBandOn()) return;
    cursorPoint(panDrag.anchorX, panDrag.anchorY);
    panDrag.on = true;
}

void panDragMove() {
    if (!panDrag.on) return;
    float rx, ry, ax, ay, cx, cy;
    cursorPoint(rx, ry);
    graphics::GIVE_PAPER(panDrag.anchorX, panDrag.anchorY, ax, ay);
    graphics::GIVE_PAPER(rx, ry, cx, cy);
    if (ax == cx && ay == cy) return;
    graphics::SHIFT2(cx - ax, cy - ay);
    display::IDRAW();
}

void panDragEnd() {
    panDrag.on = false;
}

} // namespace strakel::ui
