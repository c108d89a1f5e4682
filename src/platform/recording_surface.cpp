/*
 * Turns each drawing call into one text line appended to the log, with coordinates, colours and
 * vertices exactly as they were passed: nothing is clipped, scaled or drawn. str joins the entries
 * in call order, so a test can compare a whole drawing sequence with an expected text. clearLog
 * drops the entries gathered so far.
 */
#include "platform/recording_surface.h"

#include <cstdio>

namespace strakel::platform {

namespace {

std::string number(double v) {
    char b[32];
    // %g gives six significant digits in the shorter of fixed or exponential form: 0.8 gives
    // "0.8", 0 gives "0" and 0.0000001 gives "1e-07".
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

std::string colourText(int colour) {
    // The leading space lets this be appended straight after the coordinates.
    return " colour " + std::to_string(colour);
}

} // namespace

void RecordingSurface::clear(int colour) {
    log_.push_back("clear " + std::to_string(colour));
}

void RecordingSurface::line(int x1, int y1, int x2, int y2, int colour) {
    log_.push_back("line " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                   std::to_string(x2) + " " + std::to_string(y2) + colourText(colour));
}

void RecordingSurface::pixel(int x, int y, int colour) {
    log_.push_back("pixel " + std::to_string(x) + " " + std::to_string(y) + colourText(colour));
}

void RecordingSurface::fillRect(int x1, int y1, int x2, int y2, int colour) {
    log_.push_back("fillrect " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                   std::to_string(x2) + " " + std::to_string(y2) + colourText(colour));
}

void RecordingSurface::fillPolygon(std::span<const PixelPoint> vertices, int colour) {
    // An empty vertex list still logs the header, for example "polygon colour 15:".
    std::string s = "polygon" + colourText(colour) + ":";
    for (const PixelPoint& p : vertices)
        s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    log_.push_back(s);
}

void RecordingSurface::fillPolygonRgb(std::span<const PixelPoint> vertices, std::uint32_t rgb) {
    char hex[8];
    // The mask keeps at most six hex digits, which with the terminator fill the 8-byte buffer:
    // 0xFF3B528B logs as "3b528b".
    std::snprintf(hex, sizeof hex, "%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    std::string s = std::string("polygon rgb ") + hex + ":";
    for (const PixelPoint& p : vertices)
        s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    log_.push_back(s);
}

void RecordingSurface::text(int x, int y, std::string_view s, int colour) {
    log_.push_back("text " + std::to_string(x) + " " + std::to_string(y) + colourText(colour) +
                   " \"" + std::string(s) + "\"");
}

void RecordingSurface::setTextAttribute(const TextAttribute& a) {
    log_.push_back("textattr " + std::to_string(a.font) + " " + number(a.size) + " " +
                   number(a.rotation));
}

void RecordingSurface::setWriteMode(WriteMode m) {
    // Any mode other than ExclusiveOr logs as plain.
    log_.push_back(m == WriteMode::ExclusiveOr ? "mode xor" : "mode plain");
}

void RecordingSurface::setLineWidth(int pixels) {
    log_.push_back("width " + std::to_string(pixels));
}

std::string RecordingSurface::str() const {
    std::string s;
    for (const std::string& l : log_)
        s += l + "\n";
    return s;
}

} // namespace strakel::platform
