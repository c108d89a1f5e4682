#pragma once
// The device table: one row per device the library can drive, selected by code in GSLINI.
#include "common/table.h"

namespace strakel::graphics {

inline constexpr int NDEVICE_ROWS = 28;
inline constexpr int WINDOW_ROW_BASE = 23; // graphics window w is row w + 23
inline constexpr int PRINTER_ROW = 28;

// Device codes the library itself refers to.
inline constexpr int DEV_FALLBACK = 1015;
inline constexpr int DEV_VGA = 640480, DEV_SVGA = 800600, DEV_XGA = 102768, DEV_CGA = 640200;
inline constexpr int DEV_RASTER_PRINTER = 999009, DEV_PCL_150 = 999550, DEV_PCL_300 = 999500;
inline constexpr int DEV_WINDOW1 = 900000, DEV_WINDOW4 = 900003;
inline constexpr int DEV_PLATFORM_PRINTER = 910000;

struct PloDev {
    int NDEVIC = 0; // row of the current device
    Table<int, NDEVICE_ROWS> ID;
    Table<int, NDEVICE_ROWS> IQMX, IQMY;   // largest device x and y
    Table<int, NDEVICE_ROWS> IXOFF, IYOFF; // pen-plotter origin offsets
    Table<float, NDEVICE_ROWS> RQMX, RQMY; // paper width and height, millimetres
    PloDev();                              // the initial table
};
inline PloDev PLODEV;

// Back end of a device code.
enum class DeviceClass {
    Terminal,    // byte stream, code below 10000
    HpglPlotter, // code/10 = 7475
    PlotterCm,   // 10000, centimetre records
    PlotterInt,  // 10455, integer records
    DeviceLayer, // screens, graphics windows, platform printer, raster printers
    Discard,     // 12500 and 31000
};
DeviceClass deviceClass(int code);

inline bool isGraphicsWindow(int code) {
    return code >= DEV_WINDOW1 && code <= DEV_WINDOW4;
}
inline bool isRasterPrinter(int code) {
    return code / 1000 == 999;
}
inline bool isPenPlotter(int code) {
    return code / 10 == 7475;
}
// The screens and graphics windows whose cursor is the mouse.
bool isScreen(int code);

} // namespace strakel::graphics
