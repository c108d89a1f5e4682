#include "platform/surface.h"

namespace strakel::platform {

std::uint32_t paletteRgb(int index) {
    // Darker than the classic bright set so that every colour shows on the white background.
    static constexpr std::uint32_t rgb[kPaletteSize] = {
        0x000000, 0x0000AA, 0x00A000, 0x00A0A0, 0xC00000, 0xA000A0, 0xA05000, 0x808080,
        0x404040, 0x4060FF, 0x30C030, 0x00B0E0, 0xFF4040, 0xE040E0, 0xD0A000, 0xFFFFFF,
    };
    return rgb[paletteIndex(index)];
}

} // namespace strakel::platform
