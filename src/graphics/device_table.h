#pragma once
// The device table: one row per device the library can drive, selected by code in GSLINI.
#include "common/table.h"

namespace strakel::graphics {

inline constexpr int kDeviceRows = 28;
inline constexpr int kWindowRowBase = 23; // graphics window w is row w + 23
inline constexpr int kPrinterRow = 28;

// Device codes the library itself refers to.
inline constexpr int kDevFallback = 1015;
inline constexpr int kDevVga = 640480, kDevSvga = 800600, kDevXga = 102768, kDevCga = 640200;
inline constexpr int kDevRasterPrinter = 999009, kDevPcl150 = 999550, kDevPcl300 = 999500;
inline constexpr int kDevWindow1 = 900000, kDevWindow4 = 900003;
inline constexpr int kDevPlatformPrinter = 910000;

struct PloDev {
    int NDEVIC = 0; // row of the current device
    Table<int, kDeviceRows> ID;
    Table<int, kDeviceRows> IQMX, IQMY;    // largest device x and y
    Table<int, kDeviceRows> IXOFF, IYOFF;  // pen-plotter origin offsets
    Table<float, kDeviceRows> RQMX, RQMY;  // paper width and height, millimetres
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
    return code >= kDevWindow1 && code <= kDevWindow4;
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
