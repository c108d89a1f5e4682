#pragma once
// A picture written to a file through a surface, in the format its extension names: PNG
// (pixels, as the window shows them) or SVG (vectors).
#include <memory>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace strakel::platform {

enum class PictureFormat { Unknown, Png, Svg };
// By the extension, in any case: ".png" or ".svg".
PictureFormat pictureFormat(std::string_view path);

class PictureFile {
  public:
    virtual ~PictureFile() = default;
    virtual Surface& surface() = 0;
    // Completes the file; false with the reason in message.
    virtual bool finish(std::string& message) = 0;
};

// A picture of width x height pixels to be written to path, or nullptr with the reason in
// message: an unknown extension, a file that cannot be opened, or a build without Qt.
std::unique_ptr<PictureFile> openPictureFile(const std::string& path, PictureFormat format,
                                             int width, int height, const std::string& title,
                                             std::string& message);

} // namespace strakel::platform
