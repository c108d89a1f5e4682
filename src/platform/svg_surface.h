#pragma once
// A surface that writes an SVG file through Qt's SVG generator: the lines and polygons the
// graphics library draws stay vectors and its stroke text stays strokes. Starts white.
#include <QPainter>
#include <QSvgGenerator>

#include "platform/painter_surface.h"

namespace strakel::platform {

class SvgSurface : public PainterSurface {
  public:
    SvgSurface(const QString& path, int width, int height, const QString& title);
    ~SvgSurface() override;
    SvgSurface(const SvgSurface&) = delete;
    SvgSurface& operator=(const SvgSurface&) = delete;

    // False when the file could not be opened; the surface then draws nowhere.
    bool isOpen() const { return open_; }
    // Ends the drawing and completes the file; false when it was never open.
    bool finish();
    // A line as an SVG path, so readers take the drawing's lines as paths.
    void line(int x1, int y1, int x2, int y2, int colour) override;

  private:
    QSvgGenerator generator_;
    QPainter painter_;
    bool open_ = false;
};

} // namespace strakel::platform
