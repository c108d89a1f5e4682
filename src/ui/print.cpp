/*
 * Prints the current view on a 297 by 210 page and then redraws it on screen. The world rectangle
 * and the transformation are saved first. A print pass maps that rectangle onto the paper at line
 * width 2. A second pass sets the paper again and redraws the same rectangle at line width 1.
 */
#include "display/model_view.h"
#include "graphics/colour.h"
#include "graphics/devices.h"
#include "graphics/host.h"
#include "graphics/paper.h"
#include "graphics/transform.h"
#include "platform/printer.h"
#include "ui/actions.h"

namespace strakel::ui {

// Prints the current view on one page, then gives the window back the same view.
int PRINTER_PLOT() {
    float rx1, ry1, rx2, ry2;
    graphics::SCREEN_EXTENT(rx1, ry1, rx2, ry2);
    graphics::Mat4 kept;
    graphics::TRSAVE(kept);
    if (graphics::graphicsTarget.host)
        if (auto* p = graphics::graphicsTarget.host->printer()) p->setJobName("Strakel");

    graphics::GSLINI(910000, 9600);
    // When WINDOWS_PRINTER gives 0, nothing is drawn: the window size, the paper and the saved
    // transformation are put back, and the result is still 1.
    if (graphics::WINDOWS_PRINTER() == 0) {
        graphics::RESTORE_WINDOWS_SIZE();
        graphics::SETPAP(0.0f, 297.0f, 0.0f, 210.0f);
        graphics::TRREST(kept);
        return 1;
    }
    int inew = 0;
    graphics::CANCEL();
    // Passing the extent read before printing keeps the printed page the same view as the window.
    graphics::SETGRAPH(0.0f, 297.0f, 0.0f, 210.0f, rx1, rx2, ry1, ry2, 15, inew, 0, 1.0f, 1.0f, 1);
    graphics::SET_LINE_WIDTH(2);
    display::IDRAW();
    graphics::GSLEND(0);

    // The redraw on screen needs the same paper and extent again, since the print pass changed the
    // graphics set-up.
    graphics::CANCEL();
    graphics::SETPAP(0.0f, 297.0f, 0.0f, 210.0f);
    inew = 0;
    graphics::SETGRAPH(0.0f, 297.0f, 0.0f, 210.0f, rx1, rx2, ry1, ry2, 15, inew, 0, 1.0f, 1.0f, 1);
    graphics::SET_LINE_WIDTH(1);
    display::IDRAW();
    return 1;
}

} // namespace strakel::ui
