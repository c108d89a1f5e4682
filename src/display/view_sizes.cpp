/*
 * Derives label sizes from the visible world rectangle that SCREEN_EXTENT reports, and maps its
 * corners to paper millimetres; a view 400 units wide gives XWID 2, YHGT 3 and XYOFF 1.
 */
#include "display/view_sizes.h"

#include "graphics/transform.h"

namespace strakel::display {

ViewSizes viewSizes() {
    ViewSizes s;
    graphics::SCREEN_EXTENT(s.RX1, s.RY1, s.RX2, s.RY2);
    s.XWID = (s.RX2 - s.RX1) / 200.0f;
    s.YHGT = 1.5f * s.XWID;
    s.XYOFF = s.XWID / 2.0f;
    return s;
}

PaperSizes paperSizes() {
    const ViewSizes v = viewSizes();
    PaperSizes p;
    graphics::GIVE_PAPER(v.RX1, v.RY1, p.RXP1, p.RYP1);
    graphics::GIVE_PAPER(v.RX2, v.RY2, p.RXP2, p.RYP2);
    p.XWIDP = (p.RXP2 - p.RXP1) / 150.0f;
    p.YHGTP = 1.5f * p.XWIDP;
    return p;
}

} // namespace strakel::display
