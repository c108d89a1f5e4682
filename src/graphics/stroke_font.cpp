/*
 * Turns character codes into glyph numbers and unpacks stroke glyphs from the packed words of
 * CHARS. Each 32-bit word holds two points, one per 16-bit half, and each point is an x byte and a
 * y byte whose top bits are flags. On its first call, glyphPoints decodes every glyph into one
 * shared vector; each call then returns a view of the requested glyph's slice.
 */
#include "graphics/stroke_font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace strakel::graphics {

int glyphNumber(int code, int set) {
    // The modulo keeps negative chars (bytes above 127) in 0..127 as well. Code 127 has no
    // glyph of its own (the next one belongs to the other set, or to none after set 2).
    int g = (code % 128 + 128) % 128 - 31;
    // Code 65 gives 65 − 31 = 34. Any code whose number falls outside the set, such as a control
    // code, becomes glyph 1, and set 2 is shifted by kGlyphsPerSet.
    if (g < 1 || g > kGlyphsPerSet) g = 1;
    return set == 2 ? g + kGlyphsPerSet : g;
}

GlyphPoint decodeGlyphPoint(int word, int half) {
    // Half 0 takes the low 16 bits and half 1 the high 16. In each, the low byte is x and the next
    // byte is y, each a 7-bit value with bit 7 as a flag. For example, 0x8305 gives x 5, y 3, with
    // the y flag set.
    const auto w = static_cast<std::uint32_t>(word) >> (half == 0 ? 0 : 16);
    const int xb = static_cast<int>(w & 0xFFu);
    const int yb = static_cast<int>((w >> 8) & 0xFFu);
    return GlyphPoint{xb & 0x7F, yb & 0x7F, (xb & 0x80) != 0, (yb & 0x80) != 0};
}

std::span<const GlyphPoint> glyphPoints(int g) {
    struct Decoded {
        std::vector<GlyphPoint> points;
        std::array<std::size_t, kGlyphCount + 2> start{};
        Decoded() {
            for (int glyph = 1; glyph <= kGlyphCount; ++glyph) {
                start[static_cast<std::size_t>(glyph)] = points.size();
                // LCHRS gives the glyph's first word. Decoding stops at the first point with last
                // set, or after kMaxGlyphWords words, or at the end of LCHSET, whichever comes
                // first.
                const int first = CHARS.LCHRS(glyph);
                const int stop = std::min(first + kMaxGlyphWords - 1, kCharacterSetWords);
                bool done = false;
                for (int w = first; w <= stop && !done; ++w)
                    for (int half = 0; half < 2 && !done; ++half) {
                        points.push_back(decodeGlyphPoint(CHARS.LCHSET(w), half));
                        done = points.back().last;
                    }
            }
            // The extra start entry after the last glyph lets every glyph's length be computed as
            // start[k + 1] − start[k].
            start[kGlyphCount + 1] = points.size();
        }
    };
    // A function-local static is initialised once, on the first call, and the language makes that
    // initialisation thread-safe.
    static const Decoded d;
    // A glyph number out of range gives an empty span.
    if (g < 1 || g > kGlyphCount) return {};
    const auto k = static_cast<std::size_t>(g);
    return std::span<const GlyphPoint>(d.points.data() + d.start[k], d.start[k + 1] - d.start[k]);
}

} // namespace strakel::graphics
