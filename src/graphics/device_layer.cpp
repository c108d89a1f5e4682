/*
 * Routes each output point to the back end its device code selects, and draws device-layer output
 * on the platform surface. BITGSL uses HPANDCIL.IDRAW to choose between move, fill and draw, and
 * GSFGSL resets IDRAW through BUFGSL, so the first point after a GS only moves. The drawing
 * routines take pen, erase and complement state from COORD and PCSTATE, map coordinates by paper
 * direction, and store each end point as the new current point.
 */
#include "graphics/device_layer.h"

#include <algorithm>
#include <string>

#include "graphics/device_table.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/paper.h"
#include "graphics/stream_devices.h"
#include "graphics/transform.h"

namespace strakel::graphics {

namespace {

constexpr int GS = 29, ESC = 27, STX = 2, DLE = 16;

// Colours travel as 2-byte patterns: colour + 32768 arrives with its top bit set.
int asDeviceColour(int c) {
    // Keeps the low 16 bits, so 15 + 128 stays 143 while a negative colour such as -1 becomes
    // 65535.
    return c & 0xFFFF;
}

void moveTo(int ix, int iy) {
    COORD.IXCUR = static_cast<std::int16_t>(ix);
    COORD.IYCUR = static_cast<std::int16_t>(iy);
}

} // namespace

int lineColour() {
    int c = COORD.ICOL;
    if (PCSTATE.ISTATE_ERASE == 1) c = 0;
    // The complement is added even after erasing, so with ICOMPLEMENT 128 an erased line in
    // complement mode gets colour 128, not 0.
    if (PCSTATE.ISTATE_WRTHRO == 1) c += COMPLEMENT.ICOMPLEMENT;
    return asDeviceColour(c);
}

int fillColour(int colour) {
    // Unlike lineColour, erasing wins here: the fill is 0 whatever ISTATE_WRTHRO holds.
    if (PCSTATE.ISTATE_ERASE == 1) return 0;
    if (PCSTATE.ISTATE_WRTHRO == 1) colour += COMPLEMENT.ICOMPLEMENT;
    return asDeviceColour(colour);
}

void BITGSL() {
    GslDat& g = GSLDAT;
    switch (deviceClass(g.IQDEVC)) {
    case DeviceClass::Terminal:
        terminalPoint();
        break;
    case DeviceClass::HpglPlotter:
    case DeviceClass::PlotterCm:
    case DeviceClass::PlotterInt:
        plotterPoint();
        break;
    case DeviceClass::DeviceLayer:
        // With IDRAW 0 the point only moves and sets IDRAW, so each later point draws or fills
        // from the current point.
        if (HPANDCIL.IDRAW == 0) {
            PCMOVABS(g.IQCURX, g.IQCURY);
            HPANDCIL.IDRAW = 1;
        } else if (g.IQBLOK == 1) {
            if (isRasterPrinter(g.IQDEVC))
                PCPFILLRECT(g.IQCURX, g.IQCURY);
            else
                PCFILLRECT(g.IQCURX, g.IQCURY);
        } else {
            PCDRWABS(g.IQCURX, g.IQCURY);
        }
        break;
    case DeviceClass::Discard:
        break;
    }
    for (int i = 1; i <= 4; ++i)
        g.IQLBYT(i) = g.IQCBYT(i);
    // A point that did not come from world coordinates carries the world point along.
    if (g.IQUSER != 1) {
        CRUGSL(g.IQCURX, g.IQCURY, g.RQTRAX, g.RQTRAY);
        g.RQCLPX = g.RQTRAX;
        g.RQCLPY = g.RQTRAY;
        TMQWRL(g.RQMAT2, g.RQTRAX, g.RQTRAY, g.RQCURX, g.RQCURY);
    }
    // Cleared after every point, so a caller must set IQUSER to 1 again for each point it has
    // already placed in world coordinates.
    g.IQUSER = 0;
}

void GSFGSL() {
    BUFGSL(GS);
    GSLDAT.IQVSBL = 0;
    if (GSLDAT.IQBLOK == 1) {
        BUFGSL(ESC);
        BUFGSL(STX);
    }
    if (GSLDAT.IQERSE == 1) {
        BUFGSL(ESC);
        BUFGSL(DLE);
    }
}

void BUFGSL(int IBYTE) {
    GslDat& g = GSLDAT;
    if (deviceClass(g.IQDEVC) != DeviceClass::Terminal) {
        // Nothing is queued here; a GS only clears IDRAW, so the next BITGSL moves instead of
        // drawing.
        if (IBYTE == GS) HPANDCIL.IDRAW = 0;
        return;
    }
    // Flushing both before and after keeps IQNWRD within 1..80, the bounds of IQBUFF, and the 80th
    // byte goes out at once in its record.
    if (g.IQNWRD >= 80) WRTGSL();
    g.IQNWRD += 1;
    g.IQBUFF(g.IQNWRD) = IBYTE;
    if (g.IQNWRD >= 80) WRTGSL();
}

void WRTGSL() {
    GslDat& g = GSLDAT;
    if (deviceClass(g.IQDEVC) != DeviceClass::Terminal || g.IQNWRD == 0) return;
    std::string record;
    for (int i = 1; i <= g.IQNWRD; ++i)
        record += static_cast<char>(g.IQBUFF(i));
    writeRecord(IOUNIT.LUNOUT, record);
    g.IQNWRD = 0;
}

void PCPEN(int JCOL) {
    COORD.ICOL = static_cast<std::int16_t>(JCOL);
}

void PCMOVABS(int IX, int IY) {
    moveTo(IX, IY);
}

void PCDRWABS(int IX, int IY) {
    const int c = lineColour();
    const int jx = COORD.JXPIX, jy = COORD.JYPIX;
    const int xc = COORD.IXCUR, yc = COORD.IYCUR;
    if (platform::Surface* s = graphicsTarget.surface) {
        // The surface's line already covers its end pixel; setting it again would flip it
        // back in exclusive-or and leave the line without its end.
        const bool endAgain = !graphicsTarget.exclusiveOr;
        // Paper direction 1 swaps x and y, 2 passes them through, 3 mirrors x about JXPIX, and any
        // other value mirrors y about JYPIX; with JYPIX 479, device y 0 lands on row 479.
        switch (POLYGONDEF.IPAPER_DIR) {
        case 1:
            s->line(yc, xc, IY, IX, c);
            if (endAgain) s->pixel(IY, IX, c);
            break;
        case 2:
            s->line(xc, yc, IX, IY, c);
            if (endAgain) s->pixel(IX, IY, c);
            break;
        case 3:
            s->line(jx - xc, yc, jx - IX, IY, c);
            if (endAgain) s->pixel(jx - IX, IY, c);
            break;
        default:
            s->line(xc, jy - yc, IX, jy - IY, c);
            if (endAgain) s->pixel(IX, jy - IY, c);
            break;
        }
    }
    moveTo(IX, IY);
}

void PCPDRWABS(int IX, int IY) {
    const int c = lineColour();
    if (platform::Surface* s = graphicsTarget.surface) {
        s->line(COORD.IYCUR, COORD.IXCUR, IY, IX, c);
        if (!graphicsTarget.exclusiveOr) s->pixel(IY, IX, c);
    }
    moveTo(IX, IY);
}

void PCFILLRECT(int IX, int IY) {
    const int jy = COORD.JYPIX;
    if (platform::Surface* s = graphicsTarget.surface)
        s->fillRect(COORD.IXCUR, jy - COORD.IYCUR, IX, jy - IY, fillColour(COORD.ICOL));
    moveTo(IX, IY);
}

void PCPFILLRECT(int IX, int IY) {
    // Swaps x and y without mirroring and uses the pen colour as it stands, ignoring the erase and
    // complement state.
    if (platform::Surface* s = graphicsTarget.surface)
        s->fillRect(COORD.IYCUR, COORD.IXCUR, IY, IX, asDeviceColour(COORD.ICOL));
    moveTo(IX, IY);
}

void PCTEXT(std::string_view IADE, int I) {
    const auto n = static_cast<std::size_t>(std::max(I, 0));
    // The text starts at the current point with y mirrored about JYPIX, and the current point does
    // not move.
    if (platform::Surface* s = graphicsTarget.surface)
        s->text(COORD.IXCUR, COORD.JYPIX - COORD.IYCUR, IADE.substr(0, n),
                asDeviceColour(COORD.ICOL));
}

void PCERASE(int I) {
    PCSTATE.ISTATE_ERASE = I;
}
void PCCOMPL(int I) {
    PCSTATE.ISTATE_WRTHRO = I;
}

int ICOLOUR_COUNT() {
    return COMPLEMENT.ICOMPLEMENT == 128 ? 16 : 256;
}

} // namespace strakel::graphics
