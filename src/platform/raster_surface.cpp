#include "platform/raster_surface.h"

namespace strakel::platform {

RasterSurface::RasterSurface(int width, int height)
    : PainterSurface(width, height),
      image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
    image_.fill(Qt::white);
    painter_.begin(&image_);
    attach(painter_);
}

RasterSurface::~RasterSurface() {
    painter_.end();
}

int RasterSurface::colourAt(int x, int y) const {
    if (!image_.valid(x, y)) return -1;
    const std::uint32_t rgb = image_.pixel(x, y) & 0xFFFFFFu;
    for (int i = 0; i < PALETTE_SIZE; ++i)
        if (paletteRgb(i) == rgb) return i;
    return -1;
}

bool RasterSurface::savePng(const QString& path) const {
    return image_.save(path, "PNG");
}

} // namespace strakel::platform
