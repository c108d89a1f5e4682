#include "platform/svg_surface.h"

#include <QPainterPath>

namespace strakel::platform {

SvgSurface::SvgSurface(const QString& path, int width, int height, const QString& title)
    : PainterSurface(width, height) {
    generator_.setFileName(path);
    generator_.setSize(QSize(width, height));
    generator_.setViewBox(QRect(0, 0, width, height));
    generator_.setTitle(title);
    generator_.setDescription("Drawn by Strakel");
    open_ = painter_.begin(&generator_);
    attach(painter_);
    if (open_) clear(15);
}

SvgSurface::~SvgSurface() {
    if (painter_.isActive()) painter_.end();
}

void SvgSurface::line(int x1, int y1, int x2, int y2, int colour) {
    if (x1 == x2 && y1 == y2) {
        PainterSurface::line(x1, y1, x2, y2, colour);
        return;
    }
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    QPainter& p = painter();
    p.setPen(pen(colour));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

bool SvgSurface::finish() {
    if (!open_) return false;
    return painter_.end();
}

} // namespace strakel::platform
