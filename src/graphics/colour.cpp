/*
 * Selects the drawing colour in the way the current device class needs and switches the platform
 * surface between plain and exclusive-or writing. It also keeps the current and default line
 * widths in GRAPHIC_LINE_WIDTH.
 */
#include "graphics/colour.h"

#include <cstdlib>

#include "graphics/device_layer.h"
#include "graphics/device_table.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/stream_devices.h"

namespace strakel::graphics {

void COLOUR(int I) {
    SELCOM(I);
}

void SELCOM(int ICOLOR) {
    GslDat& g = GSLDAT;
    // The choice is recorded before any device output, even when no branch below matches.
    g.IQCSEL = ICOLOR;
    g.IQCMOD = 1;
    const int code = g.IQDEVC;
    const bool inPalette = ICOLOR >= 0 && ICOLOR <= 15;
    if (isPenPlotter(code)) {
        plotterPen(inPalette ? PENMAP.pen(ICOLOR) : 0);
    } else if (code == kDevCga) {
        PCPEN(ICOLOR > 0 ? 1 : 0);
    } else if (deviceClass(code) == DeviceClass::DeviceLayer) {
        // The pen map covers colours 0..15; other values pass unchanged.
        PCPEN(PENMAP1.IPENMAP == 0 && inPalette ? PENMAP.palette(ICOLOR) : ICOLOR);
    } else if (g.IQCOLO == 1 && inPalette) {
        // Terminal colour command: select line colour index ICOLOR.
        BUFGSL(27);
        BUFGSL('M');
        BUFGSL('L');
        BUFGSL(ICOLOR + 64);
    }
}

void SELECT_PENMAP(int I) {
    PENMAP1.IPENMAP = I;
}

void XORON() {
    graphicsTarget.exclusiveOr = true;
    if (platform::Surface* s = graphicsTarget.surface)
        s->setWriteMode(platform::WriteMode::ExclusiveOr);
}

void XOROFF() {
    graphicsTarget.exclusiveOr = false;
    if (platform::Surface* s = graphicsTarget.surface) s->setWriteMode(platform::WriteMode::Plain);
}

void SET_LINE_WIDTH(int IWID) {
    GraphicLineWidth& w = GRAPHIC_LINE_WIDTH;
    // A width of zero or less restores the default's magnitude, so a default stored as negative
    // still yields a positive width.
    w.LINE_CURRENT = IWID > 0 ? IWID : std::abs(w.LINE_DEFAULT);
    if (platform::Surface* s = graphicsTarget.surface) s->setLineWidth(w.LINE_CURRENT);
}

void SET_LINE_WIDTH_DEFAULT(int IWID) {
    GraphicLineWidth& w = GRAPHIC_LINE_WIDTH;
    // A negative default is replaced only by another value of zero or less; a positive value is
    // then ignored.
    if (w.LINE_DEFAULT >= 0 || IWID <= 0) w.LINE_DEFAULT = IWID;
}

void GET_LINE_WIDTH(int& IWID) {
    IWID = GRAPHIC_LINE_WIDTH.LINE_CURRENT;
}
void GET_LINE_WIDTH_DEFAULT(int& IWID) {
    IWID = GRAPHIC_LINE_WIDTH.LINE_DEFAULT;
}

} // namespace strakel::graphics
