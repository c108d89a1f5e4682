/*
 * Writes an SVG file while it is being drawn. The constructor opens the file, writes the header
 * and paints a white background. Lines, pixels, rectangles and polygons are collected as path data
 * in path_ under one current style (kind, colour and stroke width). style() writes that data out
 * as one <path> element whenever the style changes or the data grows past kLongestPath. clear()
 * and text() write out the pending path, then write their own element and reset the kind to None.
 * finish() must be called to close the group and the svg element; the destructor only closes the
 * file.
 */
#include "platform/svg_surface.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace strakel::platform {

namespace {

// A path longer than this is written out and a new one begun, so no path grows without end.
constexpr std::size_t kLongestPath = 60000;

// Formats the low 24 bits as a lowercase "#rrggbb" colour; for example 0x1234AB becomes "#1234ab".
std::string hex(std::uint32_t rgb) {
    char b[8];
    std::snprintf(b, sizeof b, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return b;
}

// Replaces &, <, > and " with XML entities and turns each byte from 0x80 to 0xFF into two UTF-8
// bytes. Bytes below 0x20 are dropped. For example, byte 0xE9 becomes 0xC3 (0xC0 | 3) followed by
// 0xA9 (0x80 | 0x29).
std::string escaped(std::string_view s) {
    std::string r;
    for (char c : s) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        default:
            // The Latin-1 text of the graphics library, written as UTF-8.
            if (static_cast<unsigned char>(c) >= 0x80) {
                const auto u = static_cast<unsigned char>(c);
                r += static_cast<char>(0xC0 | (u >> 6));
                r += static_cast<char>(0x80 | (u & 0x3F));
            } else if (static_cast<unsigned char>(c) >= 0x20) {
                r += c;
            }
        }
    }
    return r;
}

// Appends the decimal text of v without a temporary string; 16 bytes hold any int, sign included.
void number(std::string& out, int v) {
    char b[16];
    const auto r = std::to_chars(b, b + sizeof b, v);
    out.append(b, r.ptr);
}

} // namespace

SvgSurface::SvgSurface(const QString& path, int width, int height, const QString& title)
    : width_(width), height_(height) {
    file_ = std::fopen(path.toLocal8Bit().constData(), "wb");
    // When the file cannot be opened nothing is written: write() does nothing while file_ is null,
    // and finish() returns false.
    if (!file_) return;
    std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    number(head, width);
    head += "\" height=\"";
    number(head, height);
    head += "\" viewBox=\"0 0 ";
    number(head, width);
    head += ' ';
    number(head, height);
    head += "\">\n<title>" + escaped(title.toLatin1().toStdString()) +
            "</title>\n<desc>Drawn by Strakel</desc>\n"
            "<g stroke-linecap=\"square\" stroke-linejoin=\"miter\">\n";
    write(head);
    // Palette 15 is the white background, so every drawing starts on a full-size white rectangle.
    clear(15);
}

SvgSurface::~SvgSurface() {
    if (file_) std::fclose(file_);
}

void SvgSurface::write(const std::string& s) {
    // failed_ stays set once a short write occurs, and finish() reports it.
    if (file_ && std::fwrite(s.data(), 1, s.size(), file_) != s.size()) failed_ = true;
}

// Writes the gathered data as one element in the current style; with kind None or an empty path it
// writes nothing. Clearing atEnd_ makes the next line start with a fresh M instead of continuing a
// polyline that has been written out. kind_ is kept, so a flush caused by length continues in the
// same style.
void SvgSurface::flush() {
    if (kind_ == Kind::None || path_.empty()) {
        path_.clear();
        atEnd_ = false;
        return;
    }
    std::string element = "<path ";
    const std::string colour = hex(rgb_);
    if (kind_ == Kind::Stroke) {
        element += "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"";
        number(element, strokeWidth_);
        element += '"';
    } else if (kind_ == Kind::SeamedFill) {
        element += "fill=\"" + colour + "\" stroke=\"" + colour + "\" stroke-width=\"0.5\"";
    } else {
        element += "fill=\"" + colour + "\" stroke=\"none\"";
    }
    element += " d=\"";
    write(element);
    write(path_);
    write("\"/>\n");
    path_.clear();
    atEnd_ = false;
}

void SvgSurface::style(Kind kind, std::uint32_t rgb, int width) {
    // Masked here so that it compares equal to the masked rgb_ stored earlier.
    rgb &= 0xFFFFFFu;
    // Width matters only for strokes. For example, two lines of one colour at widths 1 and 2
    // become two paths, while fills of one colour share a path until it reaches kLongestPath.
    if (kind == kind_ && rgb == rgb_ && (kind != Kind::Stroke || width == strokeWidth_) &&
        path_.size() < kLongestPath)
        return;
    flush();
    kind_ = kind;
    rgb_ = rgb;
    strokeWidth_ = width;
}

// Appends a command and a point with no separator before the letter, for example "L5 0"; SVG path
// data accepts command letters as separators.
void SvgSurface::point(char command, int x, int y) {
    path_ += command;
    number(path_, x);
    path_ += ' ';
    number(path_, y);
}

// Paints over everything drawn so far with a full-size rectangle rather than removing it. Setting
// kind None makes the next primitive begin a new path.
void SvgSurface::clear(int colour) {
    flush();
    kind_ = Kind::None;
    std::string rect = "<rect x=\"0\" y=\"0\" width=\"";
    number(rect, width_);
    rect += "\" height=\"";
    number(rect, height_);
    rect += "\" fill=\"" + hex(paletteRgb(colour)) + "\"/>\n";
    write(rect);
}

void SvgSurface::line(int x1, int y1, int x2, int y2, int colour) {
    style(Kind::Stroke, paletteRgb(colour), std::max(lineWidth_, 1));
    // A line that starts where the last one ended continues its polyline; a line of no length
    // is a dot, which the square cap draws.
    if (!atEnd_ || x1 != endX_ || y1 != endY_ || (x1 == x2 && y1 == y2)) point('M', x1, y1);
    point('L', x2, y2);
    atEnd_ = true;
    endX_ = x2;
    endY_ = y2;
}

void SvgSurface::pixel(int x, int y, int colour) {
    // The end pixel set again after a line is already covered by the line.
    if (atEnd_ && kind_ == Kind::Stroke && x == endX_ && y == endY_ &&
        rgb_ == (paletteRgb(colour) & 0xFFFFFFu))
        return;
    // Otherwise the pixel is a 1×1 filled square, for example "M4 7h1v1h-1z".
    style(Kind::Fill, paletteRgb(colour), 1);
    point('M', x, y);
    path_ += "h1v1h-1z";
}

void SvgSurface::fillRect(int x1, int y1, int x2, int y2, int colour) {
    style(Kind::Fill, paletteRgb(colour), 1);
    // Corners are inclusive, so (5,2)-(2,4) becomes "M2 2h4v3h-4z".
    point('M', std::min(x1, x2), std::min(y1, y2));
    path_ += 'h';
    number(path_, std::abs(x2 - x1) + 1);
    path_ += 'v';
    number(path_, std::abs(y2 - y1) + 1);
    path_ += 'h';
    number(path_, -(std::abs(x2 - x1) + 1));
    path_ += 'z';
    atEnd_ = false;
}

void SvgSurface::polygon(std::span<const PixelPoint> vertices) {
    // With fewer than three vertices nothing is appended, though style() may already have written
    // out the previous path.
    if (vertices.size() < 3) return;
    point('M', vertices[0].x, vertices[0].y);
    for (std::size_t k = 1; k < vertices.size(); ++k)
        point('L', vertices[k].x, vertices[k].y);
    path_ += 'z';
    atEnd_ = false;
}

void SvgSurface::fillPolygon(std::span<const PixelPoint> vertices, int colour) {
    style(Kind::Fill, paletteRgb(colour), 1);
    polygon(vertices);
}

void SvgSurface::fillPolygonRgb(std::span<const PixelPoint> vertices, std::uint32_t rgb) {
    // Viewers smooth vector pages, which leaves hairline seams between neighbouring polygons;
    // a hairline of the fill's own colour closes them.
    style(Kind::SeamedFill, rgb, 1);
    polygon(vertices);
}

void SvgSurface::text(int x, int y, std::string_view s, int colour) {
    flush();
    kind_ = Kind::None;
    std::string t = "<text x=\"0\" y=\"0\" font-family=\"sans-serif\" font-size=\"";
    // The font size is 15 times the attribute size, rounded, with 1 as the minimum; size 1.5 gives
    // 23. The font number is not used.
    number(t, std::max(1, static_cast<int>(std::lround(15.0 * textAttribute_.size))));
    t += "\" fill=\"" + hex(paletteRgb(colour)) + "\" transform=\"translate(";
    number(t, x);
    t += ' ';
    number(t, y);
    t += ")";
    if (textAttribute_.rotation != 0.0) {
        char b[32];
        // The attribute is anticlockwise, while SVG rotate turns clockwise with y pointing down,
        // so 90 degrees becomes rotate(-90.0). The rotation pivots on the baseline start because
        // the translate comes first.
        std::snprintf(b, sizeof b, " rotate(%.1f)", -textAttribute_.rotation);
        t += b;
    }
    t += "\">" + escaped(s) + "</text>\n";
    write(t);
}

bool SvgSurface::finish() {
    // A second call also returns false, because file_ is cleared below, and the destructor then
    // has nothing left to close.
    if (!file_) return false;
    flush();
    write("</g>\n</svg>\n");
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed && !failed_;
}

} // namespace strakel::platform
