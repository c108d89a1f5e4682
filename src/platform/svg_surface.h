#pragma once
// A surface that writes an SVG file as it is drawn: the lines and polygons the graphics
// library draws stay vectors and its stroke text stays strokes. Lines drawn one after another
// in one style make one path (a run joined end to start continues its polyline), filled
// polygons of one colour one path, so that a large model's picture stays small and is written
// in little memory. The end pixel that the library sets again after each line for exact
// screens is left out: the line's square cap covers it. Starts white.
#include <QString>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/surface.h"

namespace strakel::platform {

class SvgSurface : public Surface {
  public:
    SvgSurface(const QString& path, int width, int height, const QString& title);
    ~SvgSurface() override;
    SvgSurface(const SvgSurface&) = delete;
    SvgSurface& operator=(const SvgSurface&) = delete;

    // False when the file could not be opened; the surface then draws nowhere.
    bool isOpen() const { return file_ != nullptr; }
    // Ends the drawing and completes the file; false when it was never open or could not be
    // written.
    bool finish();

    int width() const override { return width_; }
    int height() const override { return height_; }
    void clear(int colour) override;
    void line(int x1, int y1, int x2, int y2, int colour) override;
    void pixel(int x, int y, int colour) override;
    void fillRect(int x1, int y1, int x2, int y2, int colour) override;
    void fillPolygon(std::span<const PixelPoint> vertices, int colour) override;
    void fillPolygonRgb(std::span<const PixelPoint> vertices, std::uint32_t rgb) override;
    void text(int x, int y, std::string_view s, int colour) override;
    void setTextAttribute(const TextAttribute& a) override { textAttribute_ = a; }
    void setWriteMode(WriteMode) override {}
    void setLineWidth(int pixels) override { lineWidth_ = pixels; }

  private:
    // The style of the path being gathered: lines of a colour and width, or fills of a colour
    // with or without the hairline that closes seams between neighbouring band polygons.
    enum class Kind { None, Stroke, Fill, SeamedFill };
    void style(Kind kind, std::uint32_t rgb, int width);
    void flush();
    void point(char command, int x, int y);
    void polygon(std::span<const PixelPoint> vertices);
    void write(const std::string& s);

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int width_, height_;
    int lineWidth_ = 1;
    TextAttribute textAttribute_;
    Kind kind_ = Kind::None;
    std::uint32_t rgb_ = 0;
    int strokeWidth_ = 1;
    std::string path_;   // the d of the path being gathered
    bool atEnd_ = false; // the last line of the path ends at (endX_, endY_)
    int endX_ = 0, endY_ = 0;
};

} // namespace strakel::platform
