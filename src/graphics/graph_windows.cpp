/*
 * Manages four graphics windows, each with a platform handle, a control flag, a device-table row
 * and a saved transformation in TR_ARRAY. Selecting a window saves RQMAT2 for the old window,
 * loads the new one's and retargets drawing. Destroying a window closes its region, falls back to
 * window 1 and reinitialises it through GSLINI. SET_WINDOWS_SIZE writes to the window last named
 * by PREPARE_GRAPH_WINDOW.
 */
#include "graphics/device_table.h"
#include "graphics/devices.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"

namespace strakel::graphics {

namespace {

// Any window number other than 1 to 3 yields handle 4.
int handleOf(int window) {
    const MsWindows& m = MS_WINDOWS;
    switch (window) {
    case 1:
        return m.IGRAPH_HANDLE1;
    case 2:
        return m.IGRAPH_HANDLE2;
    case 3:
        return m.IGRAPH_HANDLE3;
    default:
        return m.IGRAPH_HANDLE4;
    }
}

void destroyWindow(int& control, int& handle) {
    control = 1;
    if (graphicsTarget.host && handle != 0) graphicsTarget.host->closeRegion(handle);
    // Drops the surface when it belongs to the closed region, so no further drawing reaches it.
    if (graphicsTarget.handle == handle) {
        graphicsTarget.handle = 0;
        graphicsTarget.surface = nullptr;
    }
    handle = 0;
    SELECT_GRAPH_WINDOW(1);
    RESTORE_WINDOWS_SIZE();
}

} // namespace

void PREPARE_GRAPH_WINDOW(int ID) {
    MS_WINDOWS.IWHICH_WINDOW = ID;
}

void SET_WINDOWS_SIZE(int IXXX, int IYYY, float XXX, float YYY, int IWHERE) {
    const int window = MS_WINDOWS.IWHICH_WINDOW;
    const bool windowKnown = window >= 1 && window <= 4;
    if (IWHERE == 0 && windowKnown) {
        const int row = window + kWindowRowBase;
        PLODEV.IQMX(row) = IXXX;
        PLODEV.IQMY(row) = IYYY;
        if (XXX > 0.0f) PLODEV.RQMX(row) = XXX;
        if (YYY > 0.0f) PLODEV.RQMY(row) = YYY;
    } else if (IWHERE == 1) {
        PLODEV.IQMX(kPrinterRow) = IXXX;
        PLODEV.IQMY(kPrinterRow) = IYYY;
        GSLDAT.IQMAXX = IXXX;
        GSLDAT.IQMAXY = IYYY;
        // With a width given, a non-positive height keeps the old one; with none, the window's
        // width is copied and the height scaled, so IXXX 2400, IYYY 1800 and a width of 10 give
        // 7.5.
        if (XXX > 0.0f) {
            PLODEV.RQMX(kPrinterRow) = XXX;
            if (YYY > 0.0f) PLODEV.RQMY(kPrinterRow) = YYY;
        } else if (IXXX > 0) {
            // Square printer pixels: the window's paper width, the height in proportion.
            const int row = (windowKnown ? window : 1) + kWindowRowBase;
            PLODEV.RQMX(kPrinterRow) = PLODEV.RQMX(row);
            PLODEV.RQMY(kPrinterRow) =
                PLODEV.RQMX(row) * static_cast<float>(IYYY) / static_cast<float>(IXXX);
        }
    }
}

void SELECT_GRAPH_WINDOW(int ID) {
    if (ID < 1 || ID > 4) return;
    MsWindows& m = MS_WINDOWS;
    // The outgoing matrix is saved only when a valid window was current; the new window's matrix
    // is loaded even when no surface could be selected.
    if (m.IWHICH_WINDOW >= 1 && m.IWHICH_WINDOW <= 4)
        for (int k = 1; k <= 16; ++k)
            m.TR_ARRAY(k, m.IWHICH_WINDOW) = GSLDAT.RQMAT2.v[k - 1];
    const int handle = handleOf(ID);
    if (graphicsTarget.host && handle != 0) {
        graphicsTarget.handle = handle;
        graphicsTarget.surface = graphicsTarget.host->surface(handle);
    }
    m.IWHICH_WINDOW = ID;
    for (int k = 1; k <= 16; ++k)
        GSLDAT.RQMAT2.v[k - 1] = m.TR_ARRAY(k, ID);
}

void RESTORE_WINDOWS_SIZE() {
    WINDOWS_SIZE.ICREATE = 1;
    int window = MS_WINDOWS.IWHICH_WINDOW;
    if (window < 1 || window > 4) window = 1;
    // ICREATE is set first so GSLINI reuses the region; window 2 gives device code 900001.
    GSLINI(window + kDevWindow1 - 1, OPTIM.IOPT);
}

void SET_NEW_LINE_REQ(int I) {
    MS_WINDOWS.NL_REQ = I;
}

void DESTROY_GRAPH_WINDOW2() {
    destroyWindow(MS_WINDOWS.IWINDOW_CONTROL2, MS_WINDOWS.IGRAPH_HANDLE2);
}
void DESTROY_GRAPH_WINDOW3() {
    destroyWindow(MS_WINDOWS.IWINDOW_CONTROL3, MS_WINDOWS.IGRAPH_HANDLE3);
}
void DESTROY_GRAPH_WINDOW4() {
    destroyWindow(MS_WINDOWS.IWINDOW_CONTROL4, MS_WINDOWS.IGRAPH_HANDLE4);
}

int WINDOWS_PRINTER() {
    return WINDOWS_SIZE.ITEST == 1 ? 1 : 0;
}

} // namespace strakel::graphics
