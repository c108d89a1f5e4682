#include "ui/startup.h"

#include "analysis/driver.h"
#include "display/model_view.h"
#include "display/view_region.h"
#include "graphics/devices.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/paper.h"
#include "graphics/transform.h"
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
    model::commandModeReset = [] { REFRESH(); };
    model::drawReadModel = [] { display::fitAndDraw(); };
    analysis::analysisRedraw = [] {
        // The next hover over the same node shows the new results.
        LAST_FOUND.ILAST_NODE = 0;
        display::IDRAW();
    };
    model::NEW_SYSTEM();
    markSaved();
    clearHistory();
    // A new window's status bar is empty, whatever a window before it said.
    STATUS_LINE = StatusLine{};
}

void setUpGraphics(platform::GraphicsHost& host, const RegionSize& size) {
    display::setUpViewRegion(host, size.width, size.height);
}

void resizeView(platform::GraphicsHost& host, const RegionSize& size) {
    // World to paper does not depend on the region's pixels: the paper is always 297 x 210
    // millimetres. The frame and its clip window are set up again as for a fitted view; the
    // rectangle last fitted is fitted afresh, so the picture is the one a new window of this
    // size would show; any other transformation is kept as it is.
    graphics::Mat4 kept;
    graphics::TRSAVE(kept);
    const graphics::ViewFit fit = graphics::viewFit;
    const bool refit = fit.valid && fit.result.v == kept.v;
    setUpGraphics(host, size);
    int inew = 0;
    if (refit) {
        graphics::SETGRAPH(0.0f, 297.0f, 0.0f, 210.0f, fit.XMIN, fit.XMAX, fit.YMIN, fit.YMAX,
                           display::kBackgroundColour, inew, fit.IDIF, 1.0f, 1.0f, 1);
    } else {
        graphics::SETGRAPH(0.0f, 297.0f, 0.0f, 210.0f, 0.0f, 1.0f, 0.0f, 1.0f,
                           display::kBackgroundColour, inew, 0, 1.0f, 1.0f, 1);
        graphics::TRREST(kept);
        graphics::viewFit.valid = false;
    }
    display::IDRAW();
}

} // namespace strakel::ui
