#pragma once
// A surface that paints through a QPainter on any paint device (QtGui only): aliased
// drawing so the device layer defines pixels exactly, exclusive-or through a raster
// operation that shows a colour as itself on the white background and restores the
// picture when drawn twice.
#include <QPainter>

#include "platform/surface.h"

namespace strakel::platform {

class PainterSurface : public Surface {
  public:
    // The painter must be active on a device of width x height pixels and outlive this.
    PainterSurface(QPainter& painter, int width, int height);
    int width() const override { return width_; }
    int height() const override { return height_; }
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

    WriteMode writeMode() const { return mode_; }
    int lineWidth() const { return lineWidth_; }

  protected:
    // For a subclass that starts the painter after constructing its device.
    PainterSurface(int width, int height) : width_(width), height_(height) {}
    void attach(QPainter& painter);
    QPen pen(int colour) const;
    QPainter& painter() { return *painter_; }

  private:
    void paintPolygon(std::span<const PixelPoint> vertices, const QColor& colour);
    QPainter* painter_ = nullptr;
    int width_;
    int height_;
    WriteMode mode_ = WriteMode::Plain;
    int lineWidth_ = 1;
    TextAttribute textAttribute_;
};

QColor paletteColour(int colour);

} // namespace strakel::platform
