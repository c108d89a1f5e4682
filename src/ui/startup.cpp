#include "ui/startup.h"

#include "analysis/driver.h"
#include "display/model_view.h"
#include "display/view_region.h"
#include "graphics/devices.h"
#include "graphics/host.h"
#include "graphics/paper.h"
#include "model/model_file.h"
#include "model/store.h"
#include "ui/actions.h"
#include "ui/commands.h"
#include "ui/history.h"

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
    model::DRAW_READ_MODEL = [] { display::FIT_AND_DRAW(); };
    analysis::ANALYSIS_REDRAW = [] {
        // The next hover over the same node shows the new results.
        LAST_FOUND.ILAST_NODE = 0;
        display::IDRAW();
    };
    model::NEW_SYSTEM();
    MARK_SAVED();
    clearHistory();
}

void setUpGraphics(platform::GraphicsHost& host, const RegionSize& size) {
    display::SET_UP_VIEW_REGION(host, size.width, size.height);
}

} // namespace strakel::ui
