/*
 * Chooses and opens the output device. GSLINI looks the requested code up in the PLODEV table and
 * asks PCINIT for the matching device-layer mode. When PCINIT answers with a different mode,
 * GSLINI retries with that mode's code, so unsupported screens and printers end up on a graphics
 * window region or the platform printer. It then copies the row's sizes into GSLDAT and resets the
 * clip limits and the transformation. PCINIT's window and printer branches bind graphicsTarget to
 * a surface, and GSLEND flushes or releases whatever the device holds.
 */
#include <algorithm>
#include <cmath>

#include "graphics/colour.h"
#include "graphics/device_layer.h"
#include "graphics/device_table.h"
#include "graphics/devices.h"
#include "graphics/enquiry.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/markers.h"
#include "graphics/primitives.h"
#include "graphics/stream_devices.h"
#include "graphics/transform.h"

namespace strakel::graphics {

namespace {

// Modes of the device layer.
constexpr int kModeCga = 6, kModeEga = 16, kModeVga = 18, kModeSvga = 100, kModeXga = 102;
constexpr int kModeRaster = 99, kModePcl150 = 95, kModePcl300 = 94;
constexpr int kModeWindow = 90, kModePrinter = 91;

// Gives the device-layer mode for a code; 0 means the device is not driven through PCINIT.
int deviceMode(int code) {
    switch (code) {
    case kDevVga:
        return kModeVga;
    case kDevSvga:
        return kModeSvga;
    case kDevXga:
        return kModeXga;
    case kDevCga:
        return kModeCga;
    case kDevRasterPrinter:
        return kModeRaster;
    case kDevPlatformPrinter:
        return kModePrinter;
    default:
        return isGraphicsWindow(code) ? kModeWindow : 0;
    }
}

// Prefers the window number set in MS_WINDOWS, then the one implied by a graphics window code,
// then window 1.
int currentWindow() {
    const int w = MS_WINDOWS.IWHICH_WINDOW;
    if (w >= 1 && w <= 4) return w;
    if (isGraphicsWindow(GSLDAT.IQDEVC)) return GSLDAT.IQDEVC - kDevWindow1 + 1;
    return 1;
}

// The device code that serves a mode another mode fell back to.
int codeOfMode(int mode) {
    switch (mode) {
    case kModeVga:
        return kDevVga;
    case kModeSvga:
        return kDevSvga;
    case kModePrinter:
        return kDevPlatformPrinter;
    default:
        return kDevWindow1 + currentWindow() - 1;
    }
}

// Returns a reference so initWindow can store a newly created handle in the window's slot.
int& handleOf(int window) {
    MsWindows& m = MS_WINDOWS;
    switch (window) {
    case 2:
        return m.IGRAPH_HANDLE2;
    case 3:
        return m.IGRAPH_HANDLE3;
    case 4:
        return m.IGRAPH_HANDLE4;
    default:
        return m.IGRAPH_HANDLE1;
    }
}

int& controlOf(int window) {
    MsWindows& m = MS_WINDOWS;
    switch (window) {
    case 2:
        return m.IWINDOW_CONTROL2;
    case 3:
        return m.IWINDOW_CONTROL3;
    case 4:
        return m.IWINDOW_CONTROL4;
    default:
        return m.IWINDOW_CONTROL1;
    }
}

void setTextAttribute(double size, double rotation) {
    if (platform::Surface* s = graphicsTarget.surface) s->setTextAttribute({101, size, rotation});
}

void initWindow() {
    const int w = currentWindow();
    const int row = w + kWindowRowBase;
    // The mouse sizes and JYPIX hold the largest coordinate, one less than the size.
    MOUSE_SIZE.IHSIZE = static_cast<std::int16_t>(IIXSIZ() - 1);
    MOUSE_SIZE.IVSIZE = static_cast<std::int16_t>(IIYSIZ() - 1);
    COORD.JYPIX = static_cast<std::int16_t>(PLODEV.IQMY(row) - 1);
    int& handle = handleOf(w);
    // A region is created only when ICREATE is 0, after this window's earlier handle is closed;
    // ICREATE is set back to 0 at the end.
    if (WINDOWS_SIZE.ICREATE == 0 && graphicsTarget.host) {
        // Setting the control variable to -1 closes a region left from an earlier creation.
        controlOf(w) = -1;
        if (handle != 0) graphicsTarget.host->closeRegion(handle);
        handle = graphicsTarget.host->createRegion(w, PLODEV.IQMX(row), PLODEV.IQMY(row));
    }
    graphicsTarget.handle = handle;
    // The surface stays null without a host or a handle, and the drawing routines check it before
    // use.
    graphicsTarget.surface =
        graphicsTarget.host && handle != 0 ? graphicsTarget.host->surface(handle) : nullptr;
    MOUSE_SIZE.ITY = 2;
    setTextAttribute(0.8, 0.0);
    SELECT_PENMAP(1);
    // Setting default 0 and then 1 works even after a negative default, which only a non-positive
    // value replaces. SET_LINE_WIDTH(-1) then takes the current width from that default, 1.
    SET_LINE_WIDTH_DEFAULT(0);
    SET_LINE_WIDTH_DEFAULT(1);
    SET_LINE_WIDTH(-1);
    COMPLEMENT.ICOMPLEMENT = 32768;
    WINDOWS_SIZE.ICREATE = 0;
}

void initPrinter() {
    platform::Printer* printer = graphicsTarget.host ? graphicsTarget.host->printer() : nullptr;
    const bool opened = printer != nullptr && printer->openDialog();
    WINDOWS_SIZE.ITEST = opened ? 1 : 0;
    graphicsTarget.handle = 0;
    graphicsTarget.surface = opened ? printer->page() : nullptr;
    // Without a printer or an accepted dialog, ITEST is 0 and the surface is null, so nothing else
    // changes.
    if (!opened) return;
    const int IXXX = printer->pageWidth();
    const int IYYY = printer->pageHeight();
    // Changes the window size to fit the page; GSLEND restores it after closing the printer.
    SET_WINDOWS_SIZE(IXXX, IYYY, 0.0f, 0.0f, 1);
    MOUSE_SIZE.IHSIZE = static_cast<std::int16_t>(IXXX - 1);
    MOUSE_SIZE.IVSIZE = static_cast<std::int16_t>(IYYY - 1);
    COORD.JYPIX = static_cast<std::int16_t>(IYYY - 1);
    setTextAttribute(4.0, 0.0);
    SELECT_PENMAP(1);
    const double smaller = std::min(IXXX, IYYY);
    // The default width grows with the page, capped at 5: a 2480-unit shorter side gives
    // lround(3.49) = 3.
    SET_LINE_WIDTH_DEFAULT(std::min(static_cast<int>(std::lround(smaller / 710.0)), 5));
}

// Looks a device code up in the table; 0 when absent.
int rowOfCode(int code) {
    for (int i = 1; i <= kDeviceRows; ++i)
        if (PLODEV.ID(i) == code) return i;
    return 0;
}

void takeRowSizes() {
    GslDat& g = GSLDAT;
    const int row = PLODEV.NDEVIC;
    g.IQMAXX = PLODEV.IQMX(row);
    g.IQMAXY = PLODEV.IQMY(row);
    g.RQMAXX = PLODEV.RQMX(row);
    g.RQMAXY = PLODEV.RQMY(row);
    g.RQX = static_cast<float>(g.IQMAXX - g.IQMINX) / g.RQMAXX;
    g.RQY = static_cast<float>(g.IQMAXY - g.IQMINY) / g.RQMAXY;
}

} // namespace

int PCINIT(int MODE) {
    // These are set on every call, including the calls that only report a fallback mode.
    COMPLEMENT.ICOMPLEMENT = 128;
    COORD.ICOL = 15;
    // The returned mode is the one actually serving, and GSLINI compares it with the mode it asked
    // for.
    switch (MODE) {
    case kModeWindow:
        initWindow();
        return MODE;
    case kModePrinter:
        initPrinter();
        return MODE;
    // This platform has no full-screen video modes: each falls back one step (102 to 100
    // to 18), and the last step is the graphics window, which is this platform's screen.
    case kModeXga:
        return kModeSvga;
    case kModeSvga:
        return kModeVga;
    case kModeVga:
    case kModeEga:
    case kModeCga:
        return kModeWindow;
    // Nor raster printers: they fall back to the platform printer.
    case kModeRaster:
    case kModePcl150:
    case kModePcl300:
        return kModePrinter;
    default:
        return MODE;
    }
}

void GSLINI(int ITTRY, int IOPTI) {
    GslDat& g = GSLDAT;
    OPTIM.IOPT = IOPTI;
    g.IPQSOH = 1;
    g.IPQSTX = 2;
    g.IPQETX = 3;
    g.IPQEOT = 4;
    g.IPQENQ = 5;
    g.IPQBEL = 7;
    g.IPQQFF = 12;
    g.IPQQCR = 13;
    g.IPQDLE = 16;
    g.IPQNAK = 21;
    g.IPQSYN = 22;
    g.IPQCAN = 24;
    g.IPQSUB = 26;
    g.IPQESC = 27;
    g.IPQQGS = 29;
    g.IPQQUS = 31;
    g.IPQQFS = 28;
    if (IOUNIT.LUNOUT == 0) IOUNIT.LUNOUT = 6;
    if (IOUNIT.LUNIN == 0) IOUNIT.LUNIN = 5;
    g.IQMINX = g.IQMINY = 0;
    g.RQMINX = g.RQMINY = 0.0f;
    POLYGONDEF.JCOUNT = 0;
    POLYGONDEF.START_DEFINITION = false;

    int code = ITTRY;
    // Each fallback moves to a mode nearer the graphics window, so a few rounds suffice.
    for (int round = 0; round < 8; ++round) {
        const int row = rowOfCode(code);
        if (row > 0) {
            g.IQDEVC = PLODEV.ID(row);
            const bool raster = code == kDevRasterPrinter;
            POLYGONDEF.IPAPER_DIR = raster ? 1 : 0;
            PRINTER_INIT.PRINTER_ENGAGED = raster;
            if (code == kDevPcl150 || code == kDevPcl300) {
                const int want = code == kDevPcl150 ? kModePcl150 : kModePcl300;
                const int got = PCINIT(want);
                if (got != want) {
                    code = codeOfMode(got);
                    continue;
                }
                PLODEV.IQMX(row) = PRINTER_INIT.NHORZ - 1;
                PLODEV.IQMY(row) = PRINTER_INIT.NVERT - 1;
                POLYGONDEF.IPAPER_DIR = 3;
                PRINTER_INIT.PRINTER_ENGAGED = true;
            }
            PLODEV.NDEVIC = row;
        } else {
            g.IQDEVC = PLODEV.ID(2);
            PLODEV.NDEVIC = 2;
        }
        takeRowSizes();

        const int dev = g.IQDEVC;
        g.IQABUF = dev == 2015 || dev == 2019 || dev == 2000 ? 1 : 0;
        g.IQXOFF = 1;
        g.IQABSL = 1;
        g.IQVRNO(1) = 49;
        g.IQVRNO(2) = 48;
        g.IQVDUM = 1;
        g.IQGRAF = g.IQBLOK = g.IQCOLO = g.IQERSE = g.IQVSBL = g.IQWIND = 0;
        g.IQLTYP = g.IQLINE = g.IQLIN2 = g.IQTHRO = g.IQGINM = g.IQUSER = 0;
        // These device codes, or a request above 1, force IOPT to 2.
        if (dev == 4663 || dev == 4662 || dev == 3 || OPTIM.IOPT > 1) OPTIM.IOPT = 2;
        g.IQNWRD = 0;
        g.IQUNIT = 0;

        // Trace for the VGA code: mode 18 returns 90 and codeOfMode(90) gives the current window's
        // code. The next round then initialises the window, gets 90 back and breaks.
        const int mode = deviceMode(dev);
        if (mode != 0) {
            const int got = PCINIT(mode);
            if (got != mode) {
                code = codeOfMode(got);
                continue;
            }
        }
        break;
    }
    takeRowSizes();

    for (int i = 1; i <= 4; ++i)
        g.IQLBYT(i) = 99999;
    g.RQTRAX = g.RQTRAY = g.RQCLPX = g.RQCLPY = 0.0f;
    // Clip limits start at the whole real range.
    g.RQLCLX = g.RQMINX;
    g.RQMCLX = g.RQMAXX;
    g.RQLCLY = g.RQMINY;
    g.RQMCLY = g.RQMAXY;
    g.IQPADS = g.IQBAUD / 100;
    // RQMAT2, which GSLTST uses between world and paper, starts as the identity.
    TMQIDN(g.RQMAT2);
    SYMBOL_SCALE(1.0f);
}

void GSLEND(int YESNO) {
    const int code = GSLDAT.IQDEVC;
    // With YESNO = 1 the page is ended before the final WRTGSL.
    if (code < 10000) {
        if (YESNO == 1) NEWPAG();
        WRTGSL();
    } else if (isScreen(code)) {
        if (YESNO == 1 && graphicsTarget.surface) graphicsTarget.surface->clear(15);
    } else if (code == kDevPlatformPrinter) {
        // The printer is closed only if its dialog was accepted, as ITEST records.
        if (WINDOWS_SIZE.ITEST == 1 && graphicsTarget.host && graphicsTarget.host->printer())
            graphicsTarget.host->printer()->close();
        WINDOWS_SIZE.ITEST = 0;
        RESTORE_WINDOWS_SIZE();
    } else if (isPenPlotter(code)) {
        plotterPen(0);
        GSLDAT.IQCURX = GSLDAT.IQMINX;
        GSLDAT.IQCURY = GSLDAT.IQMAXY;
        GSFGSL();
        BITGSL();
    }
}

} // namespace strakel::graphics
