#include "display/labels.h"

#include <cstdint>

#include "display/bands.h"
#include "graphics/text.h"

namespace strakel::display {

namespace {
// The stroke font's advance from one character to the next, in character widths.
constexpr float kAdvance = 1.5f;
constexpr std::uint32_t kGround = 0xFFFFFF;
} // namespace

void drawNumber(float X, float Y, int N, float XWID, float YHGT, bool centred) {
    const int width = N > 9999 ? 5 : 4;
    if (bandsShown()) {
        // Over filled bands a number stands on a light ground, so it reads on the darkest band.
        const float length =
            kAdvance * XWID *
            static_cast<float>(graphics::numberText(static_cast<float>(N), width, -1).size());
        const float left = centred ? X - 0.5f * length : X;
        fillWorldRectangle(left - 0.2f * XWID, Y - 0.3f * YHGT, left + length, Y + 1.3f * YHGT,
                           kGround);
    }
    graphics::NUMBER_XY(X, Y, static_cast<float>(N), width, -1, XWID, YHGT, centred ? 1 : 0, 0);
}

} // namespace strakel::display
