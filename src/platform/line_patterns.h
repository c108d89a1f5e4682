#pragma once
// The pixels a painter surface sets for a line, kept per direction. An aliased one-pixel line
// between integer points covers the same pixels wherever it starts, so each offset (dx, dy)
// is drawn once through the painter on a scratch image and its pixels are replayed after.
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/painter_surface.h"

namespace strakel::platform {

class LinePatterns {
  public:
    // Longest offset along either axis that is kept; longer lines go through the painter.
    static constexpr int kMaxSpan = 48;

    struct Pattern {
        std::span<const PixelPoint> pixels; // offsets from the line's first point
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
    };

    LinePatterns();
    ~LinePatterns();
    LinePatterns(const LinePatterns&) = delete;
    LinePatterns& operator=(const LinePatterns&) = delete;

    // The pattern of the line from (0, 0) to (dx, dy); both within kMaxSpan.
    const Pattern& pattern(int dx, int dy);

  private:
    struct Entry {
        std::uint32_t first = 0, count = 0;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool ready = false;
    };
    static constexpr int kSide = 2 * kMaxSpan + 1;
    // The scratch surface is white with room for square caps around every kept line.
    static constexpr int kScratchSide = kSide + 8;
    static constexpr int kCentre = kMaxSpan + 4;

    void make(int dx, int dy, Entry& e);

    std::vector<Entry> entries_;
    std::vector<PixelPoint> pixels_;
    Pattern current_;
    QImage scratch_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterSurface> surface_;
};

} // namespace strakel::platform
