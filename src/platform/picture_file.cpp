/*
 * Picks a picture format from a path's extension and opens the matching file writer. A PNG picture
 * keeps its pixels in memory and writes the file only in finish. An SVG picture's surface opens
 * its file when it is constructed. Callers draw on surface() and then call finish, and every
 * failure is reported as text in the message parameter. In a build without Qt, opening always
 * fails with a message.
 */
#include "platform/picture_file.h"

#include <algorithm>
#include <cctype>

#if STRAKEL_WITH_QT
#include "platform/raster_surface.h"
#include "platform/svg_surface.h"
#endif

namespace strakel::platform {

PictureFormat pictureFormat(std::string_view path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last separator belongs to a directory, so "dir.v2/plot" gives Unknown.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return PictureFormat::Unknown;
    std::string ext(path.substr(dot + 1));
    // Comparing in lower case lets "PLOT.PNG" match, and the cast to unsigned char keeps tolower
    // defined for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "png") return PictureFormat::Png;
    if (ext == "svg") return PictureFormat::Svg;
    return PictureFormat::Unknown;
}

#if STRAKEL_WITH_QT
namespace {

class PngPicture : public PictureFile {
  public:
    PngPicture(const std::string& path, int width, int height)
        : path_(path), surface_(width, height) {}
    Surface& surface() override { return surface_; }
    bool finish(std::string& message) override {
        // The image is only written here, so a path that cannot be written is found at this point,
        // not when the file is opened.
        if (surface_.savePng(QString::fromStdString(path_))) return true;
        message = "cannot write " + path_;
        return false;
    }

  private:
    std::string path_;
    RasterSurface surface_;
};

class SvgPicture : public PictureFile {
  public:
    SvgPicture(const std::string& path, int width, int height, const std::string& title)
        : path_(path),
          surface_(QString::fromStdString(path), width, height, QString::fromStdString(title)) {}
    bool isOpen() const { return surface_.isOpen(); }
    Surface& surface() override { return surface_; }
    bool finish(std::string& message) override {
        if (surface_.finish()) return true;
        message = "cannot write " + path_;
        return false;
    }

  private:
    std::string path_;
    SvgSurface surface_;
};

} // namespace
#endif

std::unique_ptr<PictureFile> openPictureFile(const std::string& path, PictureFormat format,
                                             int width, int height, const std::string& title,
                                             std::string& message) {
#if STRAKEL_WITH_QT
    // Zero or negative sizes become a one-pixel picture.
    width = std::max(width, 1);
    height = std::max(height, 1);
    switch (format) {
    case PictureFormat::Png:
        return std::make_unique<PngPicture>(path, width, height);
    case PictureFormat::Svg: {
        auto svg = std::make_unique<SvgPicture>(path, width, height, title);
        // An SVG whose file could not be opened is discarded here, so the caller never draws into
        // it.
        if (svg->isOpen()) return svg;
        message = "cannot write " + path;
        return nullptr;
    }
    case PictureFormat::Unknown:
        break;
    }
    // Unknown leaves the switch and ends up here.
    message = "a picture is written as PNG or SVG: give the file the extension .png or .svg";
    return nullptr;
#else
    (void)path, (void)format, (void)width, (void)height, (void)title;
    message = "pictures are drawn through Qt, and this program was built without it";
    return nullptr;
#endif
}

} // namespace strakel::platform
