#include "platform/raster_surface.h"

#include <algorithm>
#include <cstdlib>

namespace strakel::platform {

RasterSurface::RasterSurface(int width, int height)
    : PainterSurface(width, height),
      image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
    image_.fill(Qt::white);
    bits_ = image_.bits();
    imageWidth_ = image_.width();
    imageHeight_ = image_.height();
    stride_ = image_.bytesPerLine();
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

void RasterSurface::line(int x1, int y1, int x2, int y2, int colour) {
    const int dx = x2 - x1, dy = y2 - y1;
    if (!writesDirectly() || std::abs(dx) > LinePatterns::kMaxSpan ||
        std::abs(dy) > LinePatterns::kMaxSpan) {
        PainterSurface::line(x1, y1, x2, y2, colour);
        return;
    }
    const LinePatterns::Pattern& p = patterns_.pattern(dx, dy);
    // Near the edges the painter clips; the patterns hold only whole lines.
    if (x1 + p.minX < 0 || x1 + p.maxX >= imageWidth_ || y1 + p.minY < 0 ||
        y1 + p.maxY >= imageHeight_) {
        PainterSurface::line(x1, y1, x2, y2, colour);
        return;
    }
    const QRgb rgb = 0xFF000000u | paletteRgb(colour);
    for (const PixelPoint& o : p.pixels)
        row(y1 + o.y)[x1 + o.x] = rgb;
}

void RasterSurface::pixel(int x, int y, int colour) {
    if (!writesDirectly()) {
        PainterSurface::pixel(x, y, colour);
        return;
    }
    if (x >= 0 && x < imageWidth_ && y >= 0 && y < imageHeight_) row(y)[x] = 0xFF000000u | paletteRgb(colour);
}

void RasterSurface::fillRect(int x1, int y1, int x2, int y2, int colour) {
    if (!writesDirectly()) {
        PainterSurface::fillRect(x1, y1, x2, y2, colour);
        return;
    }
    const int xa = std::max(std::min(x1, x2), 0),
              xb = std::min(std::max(x1, x2), imageWidth_ - 1);
    const int ya = std::max(std::min(y1, y2), 0),
              yb = std::min(std::max(y1, y2), imageHeight_ - 1);
    if (xa > xb) return;
    const QRgb rgb = 0xFF000000u | paletteRgb(colour);
    for (int y = ya; y <= yb; ++y)
        std::fill(row(y) + xa, row(y) + xb + 1, rgb);
}

bool RasterSurface::savePng(const QString& path) const {
    return image_.save(path, "PNG");
}

} // namespace strakel::platform
