/*
 * Prepares a framed plotting area on the page. SETGRAPH clears XOR mode, the window and the
 * current transformation, queries the device, and may fill the paper rectangle SXMIN..SXMAX x
 * SYMIN..SYMAX. It then may draw a border in device units, clips to the rectangle and fits the
 * world range into it through CENTR2. CANCEL must come before CENTR2 so that CENTR2 starts from
 * the identity and records its fit. INEW is both the fill request and an output cleared to 0.
 */
#include <algorithm>

#include "graphics/colour.h"
#include "graphics/device_table.h"
#include "graphics/devices.h"
#include "graphics/enquiry.h"
#include "graphics/gsl_state.h"
#include "graphics/paper.h"
#include "graphics/polygon.h"
#include "graphics/primitives.h"
#include "graphics/transform.h"

namespace strakel::graphics {

void SETGRAPH(float SXMIN, float SXMAX, float SYMIN, float SYMAX, float XMIN1, float XMAX1,
              float YMIN1, float YMAX1, int IFILL, int& INEW, int IDIFF, float XSCAL, float YSCAL,
              int BORDER) {
    XOROFF();
    WINDOW(0);
    CANCEL();
    int IDEV = 0, ibaud = 0;
    GETTRM(IDEV, ibaud);
    // Printers that take colour 0 as paper white: 999009 and 999500 draw it as it stands.
    const bool whitePaper =
        PRINTER_INIT.PRINTER_ENGAGED && IDEV != kDevRasterPrinter && IDEV != kDevPcl300;

    // Pen plotters get no fill, whatever INEW is.
    if (INEW > 0 && !isPenPlotter(IDEV)) {
        int fill = IFILL;
        if (whitePaper) {
            // Colours 0 and 15 swap roles on white-paper printers, so that a request for the paper
            // colour is drawn as that printer needs.
            if (fill == 0) fill = 15;
        } else if (fill == 15) {
            fill = 0;
        }
        NEW_POLY();
        CREATE_POLY(SXMIN, SYMIN);
        CREATE_POLY(SXMAX, SYMIN);
        CREATE_POLY(SXMAX, SYMAX);
        CREATE_POLY(SXMIN, SYMAX);
        CREATE_POLY(SXMIN, SYMIN);
        FILL_POLY(fill);
    }

    float XOFFSET = 0.0f, YOFFSETL = 0.0f, YOFFSETR = 0.0f;
    if (isRasterPrinter(IDEV)) {
        // Raster printers lose these margins in paper units: 27 on the left, 8 at the bottom and
        // 15 at the top.
        XOFFSET = 27.0f;
        YOFFSETL = 15.0f;
        YOFFSETR = 8.0f;
    }

    int IX1 = 0, IY1 = 0, IX2 = 0, IY2 = 0;
    CURGSL(SXMIN + XOFFSET, SYMIN + YOFFSETR, IX1, IY1);
    CURGSL(SXMAX, SYMAX - YOFFSETL, IX2, IY2);
    // The minima are kept at 0 or above, and the maxima lie one unit inside, so IX1 = 100, IX2 =
    // 900 frame 100..899.
    const int IXMIN = std::max(std::min(IX1, IX2), 0);
    const int IYMIN = std::max(std::min(IY1, IY2), 0);
    const int IXMAX = std::max(IX1, IX2) - 1;
    const int IYMAX = std::max(IY1, IY2) - 1;

    if (BORDER != 0) {
        // Colour 0 on white paper, graphics windows and the platform printer; 15 elsewhere.
        const bool black = whitePaper || isGraphicsWindow(IDEV) || IDEV == kDevPlatformPrinter;
        COLOUR(black ? 0 : 15);
        VECTOR(IXMIN, IYMIN, 0);
        VECTOR(IXMIN, IYMAX, 1);
        VECTOR(IXMAX, IYMAX, 1);
        VECTOR(IXMAX, IYMIN, 1);
        VECTOR(IXMIN, IYMIN, 1);
    }

    WINDOW(1);
    WINDO2(SXMIN + XOFFSET, SXMAX, SYMIN + YOFFSETR, SYMAX - YOFFSETL);
    // Cleared so that a repeated call with the same variable fills nothing.
    INEW = 0;

    const float XX = (1.0f - XSCAL) / 2.0f;
    const float YY = (1.0f - YSCAL) / 2.0f;
    // XSCAL is the share of the area the data fills. XSCAL = 0.8 gives XX = 0.1, so the range
    // 0..100 widens by 10 on each side to -10..110, and the data covers the middle 80 percent.
    const float XR = (XMAX1 - XMIN1) * XX;
    const float YR = (YMAX1 - YMIN1) * YY;
    CENTR2(XMIN1 - XR, XMAX1 + XR, YMIN1 - YR, YMAX1 + YR, IDIFF);
}

} // namespace strakel::graphics
