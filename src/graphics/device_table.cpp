/*
 * Builds the device table from a constant list of initial rows and sorts device codes into back
 * ends. PloDev copies the list row by row into its 1-based tables, so the list order fixes the row
 * numbers. Graphics windows 1 to 4 land on rows 24 to 27 and the platform printer on row 28, as
 * kWindowRowBase and kPrinterRow require.
 */
#include "graphics/device_table.h"

namespace strakel::graphics {

namespace {

struct Row {
    int id, iqmx, iqmy, ixoff, iyoff;
    float rqmx, rqmy;
};

constexpr Row kInitialRows[kDeviceRows] = {
    {3, 65536, 49151, 0, 0, 257.75f, 194.25f},
    {1015, 1023, 783, 0, 0, 265.0f, 203.0f},
    {2000, 1023, 783, 0, 0, 265.0f, 203.0f},
    {2014, 1023, 783, 0, 0, 265.0f, 203.0f},
    {2015, 1023, 783, 0, 0, 265.0f, 203.0f},
    {2019, 1023, 783, 0, 0, 365.0f, 279.0f},
    {4662, 65536, 49151, 0, 0, 381.0f, 245.0f},
    {4663, 65536, 45669, 0, 0, 574.0f, 400.0f},
    {10000, 3357, 2430, 0, 0, 284.226f, 205.74f},
    {10455, 32767, 32767, 0, 0, 1189.0f, 841.0f},
    {74754, 11039, 7720, 0, 0, 274.6f, 192.1f},
    {74753, 16158, 11039, 0, 0, 401.9f, 274.6f},
    {74752, 22080, 15860, 11039, 7920, 552.6f, 396.5f},
    {74751, 32316, 22080, 16116, 11039, 807.5f, 552.6f},
    {12500, 1023, 783, 0, 0, 257.75f, 194.25f},
    {31000, 1023, 783, 0, 0, 345.0f, 272.0f},
    {640480, 639, 479, 0, 0, 265.0f, 205.0f},
    {800600, 799, 599, 0, 0, 265.0f, 205.0f},
    {640200, 639, 200, 0, 0, 265.0f, 205.0f},
    {999009, 575, 959, 0, 0, 243.0f, 203.0f},
    {102768, 1023, 767, 0, 0, 265.0f, 205.0f},
    {999550, 0, 0, 0, 0, 268.5f, 203.5f},
    {999500, 0, 0, 0, 0, 268.5f, 268.5f},
    {900000, 0, 0, 0, 0, 10.0f, 10.0f},
    {900001, 0, 0, 0, 0, 10.0f, 10.0f},
    {900002, 0, 0, 0, 0, 10.0f, 10.0f},
    {900003, 0, 0, 0, 0, 10.0f, 10.0f},
    {910000, 0, 0, 0, 0, 10.0f, 10.0f},
};

} // namespace

PloDev::PloDev() {
    // Table element i takes list entry i - 1, because the tables are indexed from 1.
    for (int i = 1; i <= kDeviceRows; ++i) {
        const Row& r = kInitialRows[i - 1];
        ID(i) = r.id;
        IQMX(i) = r.iqmx;
        IQMY(i) = r.iqmy;
        IXOFF(i) = r.ixoff;
        IYOFF(i) = r.iyoff;
        RQMX(i) = r.rqmx;
        RQMY(i) = r.rqmy;
    }
}

bool isScreen(int code) {
    return code == kDevVga || code == kDevSvga || code == kDevXga || code == kDevCga ||
           isGraphicsWindow(code);
}

DeviceClass deviceClass(int code) {
    // Order matters: any code below 10000 is a terminal before the other tests run, and codes
    // 74750 to 74759 all count as pen plotters, since for example 74752 / 10 = 7475.
    if (code < 10000) return DeviceClass::Terminal;
    if (isPenPlotter(code)) return DeviceClass::HpglPlotter;
    if (code == 10000) return DeviceClass::PlotterCm;
    if (code == 10455) return DeviceClass::PlotterInt;
    if (isScreen(code) || code == kDevPlatformPrinter || isRasterPrinter(code))
        return DeviceClass::DeviceLayer;
    // Codes that match no test, such as 12500 and 31000, fall through to Discard.
    return DeviceClass::Discard;
}

} // namespace strakel::graphics
