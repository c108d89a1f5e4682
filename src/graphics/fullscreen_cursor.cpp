#include "graphics/fullscreen_cursor.h"

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>

#include "graphics/colour.h"
#include "graphics/cursor.h"
#include "graphics/device_layer.h"
#include "graphics/enquiry.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/paper.h"
#include "graphics/transform.h"

namespace strakel::graphics {

namespace {

// The cursors' colour. The surfaces write exclusive-or as "not source xor destination", under
// which black inverts what it crosses, as white does under a plain exclusive-or: the cursor
// shows on the background and on lines alike.
constexpr int kCursorColour = 0;

using Point = std::pair<int, int>;

// Draws the polyline through device points in colour I + ICOMPLEMENT, in exclusive-or unless
// xorMode is false, leaving the pen, the write mode and the complement state as they were.
void devicePolyline(std::initializer_list<Point> points, int I, bool xorMode = true) {
    const std::int16_t pen = COORD.ICOL;
    const int complement = PCSTATE.ISTATE_WRTHRO;
    const bool wasXor = graphicsTarget.exclusiveOr;
    if (xorMode && !wasXor) XORON();
    PCPEN(I);
    PCCOMPL(xorMode ? 1 : complement);
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            PCMOVABS(x, y);
        else
            PCDRWABS(x, y);
        first = false;
    }
    PCCOMPL(complement);
    PCPEN(pen);
    if (xorMode && !wasXor) XOROFF();
}

struct Event {
    int x = 0, y = 0; // device point
    int buttons = 0;  // the button bits
    int flags = 0;
};

// The next mouse event of the graphics region, as a device point; false when none can come.
bool nextEvent(Event& e) {
    platform::MouseState m;
    if (!graphicsTarget.host || !graphicsTarget.host->waitMouse(m)) return false;
    e.x = m.x;
    e.y = MOUSE_SIZE.IVSIZE - m.y;
    e.flags = m.flags % 32;
    e.buttons = e.flags & 3;
    return true;
}

// Follows the mouse: show(x, y) is called with every new point (and with the old one again to
// take it away). First the buttons held now are let go, then a press is awaited and then its
// release. Gives the press; false when the events ran out (what was drawn is taken away).
bool followPress(int startX, int startY, int buttonsNow, const std::function<void(int, int)>& show,
                 Event& press) {
    Event e{startX, startY, buttonsNow, 0};
    bool shown = false;
    Point at{startX, startY};
    auto moveTo = [&](int x, int y) {
        if (!show) return;
        if (shown && at == Point{x, y}) return;
        if (shown) show(at.first, at.second);
        show(x, y);
        at = {x, y};
        shown = true;
    };
    auto hide = [&] {
        if (show && shown) show(at.first, at.second);
        shown = false;
    };
    bool ok = true;
    while (ok && e.buttons != 0) {
        ok = nextEvent(e);
        if (ok) moveTo(e.x, e.y);
    }
    while (ok) {
        ok = nextEvent(e);
        if (!ok) break;
        moveTo(e.x, e.y);
        if (e.buttons != 0) break;
    }
    if (ok) press = e;
    while (ok && e.buttons != 0) {
        ok = nextEvent(e);
        if (ok) moveTo(e.x, e.y);
    }
    hide();
    return ok;
}

int keyOf(const Event& e) {
    KEY_STAT.ISHIFT_KEY = e.flags & 4;
    KEY_STAT.ICTRL_KEY = e.flags & 8;
    return 31 + e.buttons;
}

void worldOfDevice(int irx, int iry, float& rx, float& ry) {
    CRUGSL(irx, iry, rx, ry);
    TMQWRL(GSLDAT.RQMAT2, rx, ry, rx, ry);
}

// The buttons held at the last event the library read.
int buttonsNow() {
    std::int16_t x = 0, y = 0, b = 0;
    GET_MOUSE_POS(x, y, b);
    return b & 3;
}

void secondPoint(bool rectangle, int& ICH, int IRX1, int IRY1, int& IRX2, int& IRY2, float& RX2,
                 float& RY2) {
    if (rectangle)
        PCCOORD_RECT(IRX1, IRY1, IRX2, IRY2, ICH);
    else
        PCCOORD_RUBBER(IRX1, IRY1, IRX2, IRY2, ICH);
    worldOfDevice(IRX2, IRY2, RX2, RY2);
}

void followWith(bool rectangle, int IX1, int IY1, int& IRX, int& IRY, int& IKEY) {
    IRX = IX1;
    IRY = IY1;
    IKEY = 0;
    Event press;
    const auto show = [&](int x, int y) {
        if (rectangle)
            DRAW_CURS_RECT(IX1, IY1, x, y, kCursorColour);
        else
            DRAW_CURS_RUBBER(IX1, IY1, x, y, kCursorColour);
    };
    if (!followPress(IX1, IY1, buttonsNow(), show, press)) return;
    IRX = press.x;
    IRY = press.y;
    IKEY = keyOf(press);
}

} // namespace

void MOUINI() {
    SET_CROSS();
    MOUSE_SIZE.IHSIZE = static_cast<std::int16_t>(IIXSIZ() - 1);
    MOUSE_SIZE.IVSIZE = static_cast<std::int16_t>(IIYSIZ() - 1);
    mouseStart.xPos = MOUSE_SIZE.IHSIZE / 2;
    mouseStart.yPos = MOUSE_SIZE.IVSIZE / 2;
}

void DRAW_CURS(int IH, int IV, int I) {
    const int h = MOUSE_SIZE.IHSIZE, v = MOUSE_SIZE.IVSIZE;
    if (CURSTYLE.ICSTYLE == 0) {
        devicePolyline({{0, IV}, {h, IV}}, I);
        devicePolyline({{IH, 0}, {IH, v}}, I);
        return;
    }
    const int hx = static_cast<int>(static_cast<float>(h) * cursorDefaults.DEFDAT(1) / 200.0f);
    const int hy = static_cast<int>(static_cast<float>(v) * cursorDefaults.DEFDAT(1) / 200.0f);
    DRAW_CURS_RECT(IH - hx, IV - hy, IH + hx, IV + hy, I);
}

void DRAW_CURS_RUBBER(int IX1, int IY1, int IX2, int IY2, int I) {
    devicePolyline({{IX1, IY1}, {IX2, IY2}}, I);
}

void DRAW_CURS_RECT(int IX1, int IY1, int IX2, int IY2, int I) {
    devicePolyline({{IX1, IY1}, {IX2, IY1}, {IX2, IY2}, {IX1, IY2}, {IX1, IY1}}, I);
}

void DRAW_BORDER(int I) {
    const int h = MOUSE_SIZE.IHSIZE, v = MOUSE_SIZE.IVSIZE;
    devicePolyline({{0, 0}, {h, 0}, {h, v}, {0, v}, {0, 0}}, I, false);
}

void PCCOORD_RUBBER(int IX1, int IY1, int& IRX, int& IRY, int& IKEY) {
    followWith(false, IX1, IY1, IRX, IRY, IKEY);
}

void PCCOORD_RECT(int IX1, int IY1, int& IRX, int& IRY, int& IKEY) {
    followWith(true, IX1, IY1, IRX, IRY, IKEY);
}

void RUBBER_CURSIN(int& ICH, int& IRX1, int& IRY1, float& RX1, float& RY1, int& IRX2, int& IRY2,
                   float& RX2, float& RY2) {
    CURSIN(ICH, IRX1, IRY1, RX1, RY1);
    secondPoint(false, ICH, IRX1, IRY1, IRX2, IRY2, RX2, RY2);
}

void RECTANGLE_CURSIN(int& ICH, int& IRX1, int& IRY1, float& RX1, float& RY1, int& IRX2, int& IRY2,
                      float& RX2, float& RY2) {
    CURSIN(ICH, IRX1, IRY1, RX1, RY1);
    secondPoint(true, ICH, IRX1, IRY1, IRX2, IRY2, RX2, RY2);
}

void CURSI2A(char& CH, int& IRX, int& IRY, float& RX, float& RY) {
    CURSI2(CH, IRX, IRY, RX, RY);
}

bool followToClick(int& IRX, int& IRY, int& IKEY) {
    IRX = mouseStart.xPos;
    IRY = mouseStart.yPos;
    IKEY = 0;
    std::function<void(int, int)> show;
    if (MOUSE_SIZE.ITY == 1) show = [](int x, int y) { DRAW_CURS(x, y, kCursorColour); };
    Event press;
    if (!followPress(IRX, IRY, 0, show, press)) return false;
    IRX = press.x;
    IRY = press.y;
    IKEY = keyOf(press);
    return true;
}

} // namespace strakel::graphics
