#include "platform/scaled_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace strakel::platform {

ScaledSurface::ScaledSurface(Surface& target, int width, int height, double scale)
    : target_(target), width_(width), height_(height), scale_(scale > 0.0 ? scale : 1.0) {}

int ScaledSurface::device(int logical) const {
    return static_cast<int>(std::floor(logical * scale_));
}

int ScaledSurface::penSize() const {
    return std::max(1, static_cast<int>(std::lround(std::max(lineWidth_, 1) * scale_)));
}

void ScaledSurface::clear(int colour) {
    target_.clear(colour);
}

void ScaledSurface::stamp(int dx, int dy, int colour) {
    const int p = penSize();
    if (mode_ == WriteMode::Plain) {
        target_.fillRect(dx, dy, dx + p - 1, dy + p - 1, colour);
        return;
    }
    for (int y = dy; y < dy + p; ++y)
        for (int x = dx; x < dx + p; ++x)
            xorPixels_.push_back({x, y});
}

void ScaledSurface::line(int x1, int y1, int x2, int y2, int colour) {
    if (identity()) {
        target_.line(x1, y1, x2, y2, colour);
        return;
    }
    // A square pen along the device line between the two points' blocks: both end pixels
    // included, as on a logical surface.
    int ax = device(x1), ay = device(y1);
    const int bx = device(x2), by = device(y2);
    const int p = penSize(), block = device(1) > 0 ? device(1) : 1;
    // Centre the pen on the block so a thicker pen grows on both sides.
    const int shift = (block - p) / 2;
    ax += shift;
    ay += shift;
    const int ex = bx + shift, ey = by + shift;
    const int dx = std::abs(ex - ax), dy = -std::abs(ey - ay);
    const int sx = ax < ex ? 1 : -1, sy = ay < ey ? 1 : -1;
    int err = dx + dy;
    xorPixels_.clear();
    for (;;) {
        stamp(ax, ay, colour);
        if (ax == ex && ay == ey) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ax += sx;
        }
        if (e2 <= dx) {
            err += dx;
            ay += sy;
        }
    }
    if (mode_ == WriteMode::ExclusiveOr) {
        // Each device pixel flips once, however many pen positions cover it.
        std::sort(xorPixels_.begin(), xorPixels_.end(),
                  [](PixelPoint a, PixelPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        xorPixels_.erase(std::unique(xorPixels_.begin(), xorPixels_.end()), xorPixels_.end());
        for (const PixelPoint& q : xorPixels_)
            target_.pixel(q.x, q.y, colour);
        xorPixels_.clear();
    }
}

void ScaledSurface::pixel(int x, int y, int colour) {
    if (identity()) {
        target_.pixel(x, y, colour);
        return;
    }
    // The pixel's block, flipped once in exclusive-or as a rectangle's pixels are.
    fillRect(x, y, x, y, colour);
}

void ScaledSurface::fillRect(int x1, int y1, int x2, int y2, int colour) {
    if (identity()) {
        target_.fillRect(x1, y1, x2, y2, colour);
        return;
    }
    const int xa = device(std::min(x1, x2)), xb = device(std::max(x1, x2) + 1) - 1;
    const int ya = device(std::min(y1, y2)), yb = device(std::max(y1, y2) + 1) - 1;
    target_.fillRect(xa, ya, std::max(xa, xb), std::max(ya, yb), colour);
}

std::vector<PixelPoint> ScaledSurface::deviceCorners(std::span<const PixelPoint> vertices) const {
    // A vertex is a pixel corner: the corner of the pixel's block.
    std::vector<PixelPoint> scaled;
    scaled.reserve(vertices.size());
    for (const PixelPoint& v : vertices)
        scaled.push_back({device(v.x), device(v.y)});
    return scaled;
}

void ScaledSurface::fillPolygon(std::span<const PixelPoint> vertices, int colour) {
    if (identity()) {
        target_.fillPolygon(vertices, colour);
        return;
    }
    target_.fillPolygon(deviceCorners(vertices), colour);
}

void ScaledSurface::fillPolygonRgb(std::span<const PixelPoint> vertices, std::uint32_t rgb) {
    if (identity()) {
        target_.fillPolygonRgb(vertices, rgb);
        return;
    }
    target_.fillPolygonRgb(deviceCorners(vertices), rgb);
}

void ScaledSurface::text(int x, int y, std::string_view s, int colour) {
    if (identity()) {
        target_.text(x, y, s, colour);
        return;
    }
    target_.text(device(x), device(y), s, colour);
}

void ScaledSurface::setTextAttribute(const TextAttribute& a) {
    TextAttribute scaled = a;
    scaled.size = a.size * scale_;
    target_.setTextAttribute(scaled);
}

void ScaledSurface::setWriteMode(WriteMode m) {
    mode_ = m;
    target_.setWriteMode(m);
}

void ScaledSurface::setLineWidth(int pixels) {
    lineWidth_ = pixels;
    // The target draws the scaled line through pen stamps of one-pixel width; at scale 1 it
    // draws the line itself.
    target_.setLineWidth(identity() ? pixels : 1);
}

} // namespace strakel::platform
