#include "ui/startup.h"

#include "analysis/driver.h"
#include "display/model_view.h"
#include "graphics/devices.h"
#include "graphics/host.h"
#include "graphics/paper.h"
#include "model/model_file.h"
#include "model/store.h"
#include "ui/actions.h"
#include "ui/commands.h"

#include <algorithm>

namespace strakel::ui {

RegionSize regionSizeForScreen(int screenWidth, int screenHeight) {
    RegionSize s;
    s.width = std::min(screenWidth, 1280) - 20;
    int hs = std::min(screenHeight, 1024);
    s.height = hs < 760 ? hs - 90 : hs - 75;
    s.width = std::max(s.width, 16);
    s.height = std::max(s.height, 16);
    s.paperHeight = 210.0f * static_cast<float>(s.height) / static_cast<float>(s.width);
    return s;
}

void resetAtStartup() {
    model::FILES.STORE_FILE.clear();
    model::CHANNL = model::Channels{};
    model::SET_INVALID();
    model::ANALYSIS.DEF_SCALE = 1.0;
    model::COMMAND_MODE_RESET = [] { REFRESH(); };
    model::DRAW_READ_MODEL = FIT_AND_DRAW;
    analysis::ANALYSIS_REDRAW = [] { display::IDRAW(); };
    model::NEW_SYSTEM();
    MARK_SAVED();
}

void setUpGraphics(platform::GraphicsHost& host, const RegionSize& size) {
    graphics::SET_GRAPHICS_HOST(&host);
    graphics::PREPARE_GRAPH_WINDOW(1);
    graphics::SET_WINDOWS_SIZE(size.width, size.height, 210.0f, size.paperHeight, 0);
    graphics::GSLINI(900000, 0);
    graphics::SETPAP(0.0f, 297.0f, 0.0f, 210.0f);
    graphics::SELECT_GRAPH_WINDOW(1);
}

} // namespace strakel::ui
