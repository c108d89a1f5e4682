#include "platform/raster_surface.h"

#include <QImageWriter>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace strakel::platform {

// Qt maps a PNG quality q to zlib level (100 - q) * 9 / 91: 70 gives level 2.
constexpr int kPngQuality = 70;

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
    for (int i = 0; i < kPaletteSize; ++i)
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
    if (x >= 0 && x < imageWidth_ && y >= 0 && y < imageHeight_)
        row(y)[x] = 0xFF000000u | paletteRgb(colour);
}

void RasterSurface::fillRect(int x1, int y1, int x2, int y2, int colour) {
    if (!writesDirectly()) {
        PainterSurface::fillRect(x1, y1, x2, y2, colour);
        return;
    }
    const int xa = std::max(std::min(x1, x2), 0), xb = std::min(std::max(x1, x2), imageWidth_ - 1);
    const int ya = std::max(std::min(y1, y2), 0), yb = std::min(std::max(y1, y2), imageHeight_ - 1);
    if (xa > xb) return;
    const QRgb rgb = 0xFF000000u | paletteRgb(colour);
    for (int y = ya; y <= yb; ++y)
        std::fill(row(y) + xa, row(y) + xb + 1, rgb);
}

namespace {

// The picture with one byte a pixel and its exact colour table, or a null image when it holds
// more than 256 colours.
QImage indexedCopy(const QImage& rgb) {
    QImage out(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    std::unordered_map<QRgb, int> index;
    QRgb last = 0;
    int lastIndex = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* o = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = in[x] | 0xFF000000u;
            if (lastIndex < 0 || c != last) {
                auto [it, added] = index.try_emplace(c, static_cast<int>(table.size()));
                if (added) {
                    if (table.size() == 256) return QImage();
                    table.push_back(c);
                }
                last = c;
                lastIndex = it->second;
            }
            o[x] = static_cast<uchar>(lastIndex);
        }
    }
    out.setColorTable(table);
    return out;
}

} // namespace

bool RasterSurface::savePng(const QString& path) const {
    // A picture holds a few dozen colours: one byte a pixel with its exact colour table is a
    // quarter of the data to compress, and zlib's faster levels lose nothing.
    const QImage indexed = indexedCopy(image_);
    QImageWriter writer(path, "png");
    writer.setQuality(kPngQuality);
    return writer.write(indexed.isNull() ? image_ : indexed);
}

} // namespace strakel::platform
