#include "graphics/stroke_font.h"

#include <cstdint>

namespace strakel::graphics {

int glyphNumber(int code, int set) {
    // The modulo keeps negative chars (bytes above 127) in 0..127 as well. Code 127 has no
    // glyph of its own (the next one belongs to the other set, or to none after set 2).
    int g = (code % 128 + 128) % 128 - 31;
    if (g < 1 || g > GLYPHS_PER_SET) g = 1;
    return set == 2 ? g + GLYPHS_PER_SET : g;
}

GlyphPoint decodeGlyphPoint(int word, int half) {
    const auto w = static_cast<std::uint32_t>(word) >> (half == 0 ? 0 : 16);
    const int xb = static_cast<int>(w & 0xFFu);
    const int yb = static_cast<int>((w >> 8) & 0xFFu);
    return GlyphPoint{xb & 0x7F, yb & 0x7F, (xb & 0x80) != 0, (yb & 0x80) != 0};
}

} // namespace strakel::graphics
