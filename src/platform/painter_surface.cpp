/*
 * Carries out each Surface primitive as QPainter calls in palette colours, with antialiasing off
 * so the painted pixels are exact. A painter must be attached before any drawing, since attach
 * fixes the render hints and the starting composition mode. The painter's pen, brush and
 * composition mode are shared by all calls: clear and fillPolygonRgb switch the composition mode
 * and put it back, and paintPolygon resets the brush afterwards. Line width and text attribute are
 * only stored, and take effect at the next line or text call.
 */
#include "platform/painter_surface.h"

#include <QPaintEngine>
#include <QPolygon>
#include <cmath>
#include <string>

namespace strakel::platform {

QColor paletteColour(int colour) {
    return QColor::fromRgb(paletteRgb(colour));
}

PainterSurface::PainterSurface(QPainter& painter, int width, int height)
    : width_(width), height_(height) {
    attach(painter);
}

void PainterSurface::attach(QPainter& painter) {
    painter_ = &painter;
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QPen PainterSurface::pen(int colour) const {
    // SquareCap makes an aliased line cover both of its end pixels.
    return QPen(paletteColour(colour), std::max(lineWidth_, 1), Qt::SolidLine, Qt::SquareCap,
                Qt::MiterJoin);
}

void PainterSurface::clear(int colour) {
    // The fill must replace the pixels even while exclusive-or is on, so Source is used for the
    // fill and the caller's mode, including a raster operation set by setWriteMode, is restored
    // after.
    const QPainter::CompositionMode m = painter_->compositionMode();
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->fillRect(QRect(0, 0, width_, height_), paletteColour(colour));
    painter_->setCompositionMode(m);
}

void PainterSurface::line(int x1, int y1, int x2, int y2, int colour) {
    painter_->setPen(pen(colour));
    // Equal end points are drawn as a point with the same pen, so they keep the pen's width and
    // square shape.
    if (x1 == x2 && y1 == y2)
        painter_->drawPoint(x1, y1);
    else
        painter_->drawLine(x1, y1, x2, y2);
}

void PainterSurface::pixel(int x, int y, int colour) {
    // A single pixel whatever the line width.
    painter_->fillRect(QRect(x, y, 1, 1), paletteColour(colour));
}

void PainterSurface::fillRect(int x1, int y1, int x2, int y2, int colour) {
    painter_->fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                             QPoint(std::max(x1, x2), std::max(y1, y2))),
                       paletteColour(colour));
}

void PainterSurface::fillPolygon(std::span<const PixelPoint> vertices, int colour) {
    paintPolygon(vertices, paletteColour(colour));
}

void PainterSurface::fillPolygonRgb(std::span<const PixelPoint> vertices, std::uint32_t rgb) {
    const QPainter::CompositionMode m = painter_->compositionMode();
    // RGB polygons always blend normally, whatever the write mode; the mode is restored at the
    // end.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QColor colour = QColor::fromRgb(rgb & 0xFFFFFFu);
    paintPolygon(vertices, colour);
    // Vector pages are drawn smoothed by their viewers, which leaves hairline seams between
    // neighbouring polygons; a hairline of the fill's own colour closes them. A raster keeps
    // its pixels exact.
    if (painter_->paintEngine() && painter_->paintEngine()->type() != QPaintEngine::Raster) {
        QPolygon poly;
        for (const PixelPoint& p : vertices)
            poly << QPoint(p.x, p.y);
        // A pen of width 0 is Qt's cosmetic hairline, one device pixel wide at any transform.
        painter_->setPen(QPen(colour, 0));
        painter_->drawPolygon(poly);
        // Leaves no pen set, as paintPolygon does.
        painter_->setPen(Qt::NoPen);
    }
    painter_->setCompositionMode(m);
}

void PainterSurface::paintPolygon(std::span<const PixelPoint> vertices, const QColor& colour) {
    QPolygon poly;
    poly.reserve(static_cast<qsizetype>(vertices.size()));
    for (const PixelPoint& p : vertices)
        poly << QPoint(p.x, p.y);
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(colour);
    // With odd-even filling, a region enclosed twice by the outline stays unfilled.
    painter_->drawPolygon(poly, Qt::OddEvenFill);
    // The brush must be cleared, or the hairline drawPolygon in fillPolygonRgb would fill the
    // shape a second time.
    painter_->setBrush(Qt::NoBrush);
}

void PainterSurface::text(int x, int y, std::string_view s, int colour) {
    QFont font = painter_->font();
    // The pixel size is 15 times the size attribute, rounded, and at least 1: a size of 0.8 gives
    // 12 pixels and a size of 0 gives 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(15.0 * textAttribute_.size))));
    // Saving and restoring keeps the font, pen and transform from reaching later calls.
    painter_->save();
    painter_->setFont(font);
    painter_->setPen(paletteColour(colour));
    painter_->translate(x, y);
    // In Qt a positive rotation turns clockwise when y grows downwards, so the angle is negated
    // and a positive rotation turns the text anticlockwise.
    painter_->rotate(-textAttribute_.rotation);
    // Each byte becomes one character.
    painter_->drawText(0, 0, QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())));
    painter_->restore();
}

void PainterSurface::setTextAttribute(const TextAttribute& a) {
    textAttribute_ = a;
}

void PainterSurface::setWriteMode(WriteMode m) {
    mode_ = m;
    painter_->setCompositionMode(m == WriteMode::ExclusiveOr
                                     ? QPainter::RasterOp_NotSourceXorDestination
                                     : QPainter::CompositionMode_SourceOver);
}

void PainterSurface::setLineWidth(int pixels) {
    // The width takes effect through pen() at the next line, where anything below 1 is drawn as 1.
    lineWidth_ = pixels;
}

} // namespace strakel::platform
