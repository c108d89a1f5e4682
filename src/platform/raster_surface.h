#pragma once
// A surface that paints into its own QImage (RGB, one pixel per device pixel), for the
// batch tool, tests and the graphics region's backing store. Starts white.
#include <QImage>
#include <QPainter>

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

  private:
    QImage image_;
    QPainter painter_;
};

} // namespace strakel::platform
