#pragma once
// A surface that paints into its own QImage (RGB, one pixel per device pixel), for the
// batch tool, tests and the graphics region's backing store. Starts white.
#include <QImage>
#include <QPainter>

#include "platform/line_patterns.h"
#include "platform/painter_surface.h"

namespace strakel::platform {

class RasterSurface : public PainterSurface {
  public:
    RasterSurface(int width, int height);
    ~RasterSurface() override;
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    // The picture as painted so far (shares the buffer the painter writes to).
    const QImage& image() const { return image_; }
    // Palette index of the colour at a pixel, or -1 for a colour outside the palette.
    int colourAt(int x, int y) const;
    bool savePng(const QString& path) const;

    // Plain one-pixel lines, pixels and rectangles are written straight into the image, with
    // the pixels the painter would set; everything else goes through the painter.
    void line(int x1, int y1, int x2, int y2, int colour) override;
    void pixel(int x, int y, int colour) override;
    void fillRect(int x1, int y1, int x2, int y2, int colour) override;

  private:
    bool writesDirectly() const { return writeMode() == WriteMode::Plain && lineWidth() <= 1; }
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

    QImage image_;
    QPainter painter_;
    // The buffer the painter draws into, written through without detaching the image.
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    LinePatterns patterns_;
};

} // namespace strakel::platform
