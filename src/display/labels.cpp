#include "display/labels.h"

#include "graphics/text.h"

namespace strakel::display {

void DRAW_NUMBER(float X, float Y, int N, float XWID, float YHGT, bool centred) {
    const int width = N > 9999 ? 5 : 4;
    graphics::NUMBER_XY(X, Y, static_cast<float>(N), width, -1, XWID, YHGT, centred ? 1 : 0, 0);
}

} // namespace strakel::display
