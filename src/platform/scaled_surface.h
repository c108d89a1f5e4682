#pragma once
// A surface of logical pixels drawn onto a finer target surface: every logical pixel covers a
// block of device pixels, so the picture keeps its size on a screen with a display scale
// above 1 while lines and text are drawn at the screen's own resolution. At scale 1 every
// call passes straight to the target.
#include <vector>

#include "platform/surface.h"

namespace strakel::platform {

class ScaledSurface : public Surface {
  public:
    // The target holds the device pixels: at least width * scale by height * scale.
    ScaledSurface(Surface& target, int width, int height, double scale);

    int width() const override { return width_; }
    int height() const override { return height_; }
    double scale() const { return scale_; }

    void clear(int colour) override;
    void line(int x1, int y1, int x2, int y2, int colour) override;
    void pixel(int x, int y, int colour) override;
    void fillRect(int x1, int y1, int x2, int y2, int colour) override;
    void fillPolygon(std::span<const PixelPoint> vertices, int colour) override;
    void fillPolygonRgb(std::span<const PixelPoint> vertices, std::uint32_t rgb) override;
    void text(int x, int y, std::string_view s, int colour) override;
    void setTextAttribute(const TextAttribute& a) override;
    void setWriteMode(WriteMode m) override;
    void setLineWidth(int pixels) override;

    // First device pixel of a logical coordinate.
    int device(int logical) const;

  private:
    bool identity() const { return scale_ == 1.0; }
    // The device pixels of a pen of the current width centred on a logical point's block.
    int penSize() const;
    // Polygon vertices (pixel corners) at the corners of their blocks.
    std::vector<PixelPoint> deviceCorners(std::span<const PixelPoint> vertices) const;
    void stamp(int dx, int dy, int colour);

    Surface& target_;
    int width_;
    int height_;
    double scale_;
    int lineWidth_ = 1;
    WriteMode mode_ = WriteMode::Plain;
    std::vector<PixelPoint> xorPixels_;
};

} // namespace strakel::platform
