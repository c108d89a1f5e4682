#pragma once
// A surface that draws nothing and logs every primitive as one line of text, the fixture of
// drawing tests: "line 1 2 3 4 colour 0", "pixel 3 4 colour 0", "fillrect ...",
// "polygon colour 15: 0,0 10,0 10,10", "polygon rgb 3b528b: 0,0 10,0 10,10",
// "text 5 6 colour 0 \"abc\"", "clear 15", "mode xor", "mode plain", "width 2",
// "textattr 101 0.8 0".
#include <string>
#include <vector>

#include "platform/surface.h"

namespace strakel::platform {

class RecordingSurface : public Surface {
  public:
    RecordingSurface(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void clear(int colour) override;
    void line(int x1, int y1, int x2, int y2, int colour) override;
    void pixel(int x, int y, int colour) override;
    void fillRect(int x1, int y1, int x2, int y2, int colour) override;
    void fillPolygon(std::span<const PixelPoint> vertices, int colour) override;
    void fillPolygonRgb(std::span<const PixelPoint> vertices, std::uint32_t rgb) override;
    void text(int x, int y, std::string_view s, int colour) override;
    void setTextAttribute(const TextAttribute& a) override;
    void setWriteMode(WriteMode m) override;
    void setLineWidth(int pixels) override;

    const std::vector<std::string>& log() const { return log_; }
    // The log as one text, a line end after every entry.
    std::string str() const;
    void clearLog() { log_.clear(); }

  private:
    int width_;
    int height_;
    std::vector<std::string> log_;
};

} // namespace strakel::platform
