#pragma once
// What the graphics library asks of a drawing target: a raster of pixels with y growing
// downwards, 16 palette colours, plain or exclusive-or writing and a line width.
#include <cstdint>
#include <span>
#include <string_view>

namespace strakel::platform {

// Colour values reach a surface as the device layer computes them: a palette index 0..15,
// possibly with a complement bit added above it (128 or 32768). The palette index is the
// value's low four bits; 0 is black and 15 the white background.
inline constexpr int kPaletteSize = 16;
inline int paletteIndex(int colour) {
    return colour & 15;
}
// 0xRRGGBB of palette entry 0..15; the fourteen between black and white are distinct and
// visible on white.
std::uint32_t paletteRgb(int index);

enum class WriteMode { Plain, ExclusiveOr };

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// Font, size and rotation of surface text: the font number chooses a family, the size
// scales its height and the rotation is in degrees anticlockwise.
struct TextAttribute {
    int font = 101;
    double size = 1.0;
    double rotation = 0.0;
    bool operator==(const TextAttribute&) const = default;
};

class Surface {
  public:
    virtual ~Surface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Fills the whole surface with a colour.
    virtual void clear(int colour) = 0;
    // A line including both end pixels.
    virtual void line(int x1, int y1, int x2, int y2, int colour) = 0;
    virtual void pixel(int x, int y, int colour) = 0;
    // The rectangle with corners (x1, y1) and (x2, y2), both included, in any order.
    virtual void fillRect(int x1, int y1, int x2, int y2, int colour) = 0;
    virtual void fillPolygon(std::span<const PixelPoint> vertices, int colour) = 0;
    // The same polygon in a true colour 0xRRGGBB outside the palette, always written plainly;
    // only the filled result bands use it.
    virtual void fillPolygonRgb(std::span<const PixelPoint> vertices, std::uint32_t rgb) = 0;
    // Text with its baseline starting at (x, y).
    virtual void text(int x, int y, std::string_view s, int colour) = 0;
    virtual void setTextAttribute(const TextAttribute& a) = 0;
    virtual void setWriteMode(WriteMode m) = 0;
    virtual void setLineWidth(int pixels) = 0;
};

} // namespace strakel::platform
