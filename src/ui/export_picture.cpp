#include "ui/export_picture.h"

#include <filesystem>
#include <memory>

#include "common/part_file.h"
#include "display/model_view.h"
#include "graphics/host.h"
#include "model/store.h"
#include "platform/picture_file.h"
#include "ui/commands.h"
#include "ui/dialog.h"

namespace strakel::ui {

namespace {

// Draws the view on the picture's surface in place of the window's.
bool drawInto(platform::PictureFile& picture, std::string& message) {
    platform::Surface* window = graphics::graphicsTarget.surface;
    graphics::graphicsTarget.surface = &picture.surface();
    display::IDRAW();
    graphics::graphicsTarget.surface = window;
    // The redraw cleared the window's region; it gets its picture back.
    display::IDRAW();
    return picture.finish(message);
}

} // namespace

bool exportPicture(const std::string& path, std::string& message) {
    const platform::Surface* window = graphics::graphicsTarget.surface;
    if (!window) {
        message = "there is no view to export";
        return false;
    }
    const platform::PictureFormat format = platform::pictureFormat(path);
    return writeThroughPartFile(
        path,
        [&](const std::string& part, std::string& why) {
            std::unique_ptr<platform::PictureFile> picture = platform::openPictureFile(
                part, format, window->width(), window->height(), display::viewTitle(), why);
            return picture && drawInto(*picture, why);
        },
        message);
}

int fileExportPicture() {
    // The model's name with the extension .png is offered; a name without an extension gets it.
    std::filesystem::path offered(model::FILES.STORE_FILE.trimmed());
    if (offered.empty()) offered = "picture";
    offered.replace_extension(".png");
    std::string path = offered.string();
    if (!dialogs().saveFile("Pictures", "*.png *.svg", path)) return 1;
    if (std::filesystem::path(path).extension().empty()) path += ".png";
    std::string message;
    if (!exportPicture(path, message))
        dialogs().message("Export picture", "The picture could not be saved: " + message + ".");
    else
        setStatusNote("Picture written to " + path);
    return 1;
}

} // namespace strakel::ui
