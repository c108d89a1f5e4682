#include "graphics/cursor.h"

#include <string>

#include "graphics/device_layer.h"
#include "graphics/device_table.h"
#include "graphics/fullscreen_cursor.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/paper.h"
#include "graphics/stream_devices.h"
#include "graphics/transform.h"

namespace strakel::graphics {

namespace {

// Paper and then world point of a device point; with a singular transformation the world
// point keeps the paper values.
void worldOfDevice(int irx, int iry, float& rx, float& ry) {
    CRUGSL(irx, iry, rx, ry);
    TMQWRL(GSLDAT.RQMAT2, rx, ry, rx, ry);
}

} // namespace

// The general mouse of the full-screen modes is the graphics regions' record of their last
// event too: this platform has no other.
void GET_MOUSE_POS(std::int16_t& IX, std::int16_t& IY, std::int16_t& IBUT) {
    platform::MouseState m;
    if (graphicsTarget.host) m = graphicsTarget.host->lastMouse();
    IBUT = static_cast<std::int16_t>(m.flags % 32);
    IX = static_cast<std::int16_t>(m.x);
    IY = static_cast<std::int16_t>(m.y);
}

void PCCOORD(int& IRX, int& IRY, int& IKEY) {
    if (MOUSE_SIZE.ITY != 2) {
        // The full-screen modes wait for a click, following the mouse with the drawn cursor.
        followToClick(IRX, IRY, IKEY);
        return;
    }
    std::int16_t x = 0, y = 0, but = 0;
    GET_MOUSE_POS(x, y, but);
    IRX = x;
    IRY = MOUSE_SIZE.IVSIZE - y;
    if ((but & 3) == 0) {
        IKEY = 0;
        return;
    }
    GET_MOUSE_POS(x, y, but);
    IRX = x;
    IRY = MOUSE_SIZE.IVSIZE - y;
    KEY_STAT.ISHIFT_KEY = but & 4;
    KEY_STAT.ICTRL_KEY = but & 8;
    IKEY = 31 + (but & 3);
}

void CURSIN(int& ICH, int& IRX, int& IRY, float& RX, float& RY) {
    const int code = GSLDAT.IQDEVC;
    if (isScreen(code)) {
        PCCOORD(IRX, IRY, ICH);
        worldOfDevice(IRX, IRY, RX, RY);
    } else if (deviceClass(code) == DeviceClass::Terminal) {
        WRTGSL();
        std::string report;
        CINGSL(report, 6);
        const auto c = [&](int i) { return static_cast<unsigned char>(report[i]); };
        ICH = c(0);
        IRX = (c(1) % 32) * 32 + c(2) % 32;
        IRY = (c(3) % 32) * 32 + c(4) % 32;
        worldOfDevice(IRX, IRY, RX, RY);
        GSFGSL();
        GSLDAT.IQGINM = 0;
    }
}

void CURSI2(char& CH, int& IRX, int& IRY, float& RX, float& RY) {
    int ich = static_cast<unsigned char>(CH);
    CURSIN(ich, IRX, IRY, RX, RY);
    CH = static_cast<char>(ich);
}

void GET_KEY_STATUS(int& ISHIFT, int& ICTRL) {
    ISHIFT = KEY_STAT.ISHIFT_KEY;
    ICTRL = KEY_STAT.ICTRL_KEY;
}

void SET_CROSS() {
    CURSTYLE.ICSTYLE = 0;
}
void SET_BOX() {
    CURSTYLE.ICSTYLE = 1;
}

} // namespace strakel::graphics
