/*
 * Caches, for each offset (dx, dy), the pixels set by drawing a line from the origin to that
 * offset. The line is drawn once on a white scratch image through a painter surface, and its
 * non-white pixels are read back relative to the centre and whitened again. All patterns share one
 * pixel vector, and each entry keeps its start, count and bounding box. pattern() fills current_
 * from an entry, so each call overwrites the result of the previous one.
 */
#include "platform/line_patterns.h"

#include <algorithm>
#include <cstdlib>

namespace strakel::platform {

LinePatterns::LinePatterns()
    : entries_(static_cast<std::size_t>(kSide) * kSide),
      scratch_(kScratchSide, kScratchSide, QImage::Format_RGB32) {
    scratch_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&scratch_);
    surface_ = std::make_unique<PainterSurface>(*painter_, kScratchSide, kScratchSide);
}

LinePatterns::~LinePatterns() {
    // The surface draws through the painter, so it goes first; the painter is then ended on
    // scratch_.
    surface_.reset();
    painter_->end();
}

const LinePatterns::Pattern& LinePatterns::pattern(int dx, int dy) {
    // dx and dy index a grid kSide cells wide, each shifted by kMaxSpan.
    Entry& e = entries_[static_cast<std::size_t>((dy + kMaxSpan) * kSide + dx + kMaxSpan)];
    if (!e.ready) make(dx, dy, e);
    current_.pixels = std::span<const PixelPoint>(pixels_.data() + e.first, e.count);
    current_.minX = e.minX;
    current_.maxX = e.maxX;
    current_.minY = e.minY;
    current_.maxY = e.maxY;
    return current_;
}

void LinePatterns::make(int dx, int dy, Entry& e) {
    surface_->line(kCentre, kCentre, kCentre + dx, kCentre + dy, 0);
    // Only the line's box and a margin can have been touched.
    const int x0 = std::max(kCentre + std::min(dx, 0) - 4, 0);
    const int x1 = std::min(kCentre + std::max(dx, 0) + 4, kScratchSide - 1);
    const int y0 = std::max(kCentre + std::min(dy, 0) - 4, 0);
    const int y1 = std::min(kCentre + std::max(dy, 0) + 4, kScratchSide - 1);
    e.first = static_cast<std::uint32_t>(pixels_.size());
    // The box starts at the origin, so it always includes (0, 0), even for a pattern with no
    // pixels.
    e.minX = e.minY = 0;
    e.maxX = e.maxY = 0;
    const QRgb white = 0xFFFFFFFFu;
    for (int y = y0; y <= y1; ++y) {
        auto* row = reinterpret_cast<QRgb*>(scratch_.scanLine(y));
        for (int x = x0; x <= x1; ++x)
            if (row[x] != white) {
                const PixelPoint p{x - kCentre, y - kCentre};
                e.minX = std::min(e.minX, p.x);
                e.maxX = std::max(e.maxX, p.x);
                e.minY = std::min(e.minY, p.y);
                e.maxY = std::max(e.maxY, p.y);
                pixels_.push_back(p);
                // Whitening each pixel leaves the scratch image blank for the next line.
                row[x] = white;
            }
    }
    e.count = static_cast<std::uint32_t>(pixels_.size()) - e.first;
    e.ready = true;
}

} // namespace strakel::platform
