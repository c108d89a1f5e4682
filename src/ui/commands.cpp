#include "ui/commands.h"

#include "display/model_view.h"
#include "graphics/markers.h"
#include "model/store.h"
#include "ui/history.h"

namespace strakel::ui {

namespace {
WindowHost* windowHost = nullptr;
bool changed = false;
} // namespace

int REFRESH() {
    Commands keep = COMMANDS;
    COMMANDS = Commands{};
    COMMANDS.IZOOM = keep.IZOOM;
    COMMANDS.IPAN = keep.IPAN;
    COMMANDS.INCREASE_ORDER = keep.INCREASE_ORDER;
    COMMANDS.INCREASE_DENSITY = keep.INCREASE_DENSITY;
    refreshChecks();

    // Un-highlight the pending node selection of element creation.
    auto& sel = display::ELEMENT_DATA;
    graphics::SYMBOL_SCALE(2.0f);
    for (int i = 1; i <= sel.NSELECT; ++i) {
        int n = sel.ISELECT(i);
        if (n >= 1 && n <= model::DATA2.NCONT(model::TOTNOD)) display::DRAW_NODE(n, 15);
    }
    graphics::SYMBOL_SCALE(1.0f);
    // Erasing the large marker takes the number with it: draw the node again as usual.
    for (int i = 1; i <= sel.NSELECT; ++i) {
        int n = sel.ISELECT(i);
        if (n >= 1 && n <= model::DATA2.NCONT(model::TOTNOD)) display::DRAW_NODE(n, 4);
    }
    sel.NSELECT = 0;
    return 1;
}

int REFRESH1() {
    model::DATA1.IPLANE_STRESS = 0;
    model::DATA1.IPLANE_STRAIN = 0;
    model::DATA1.IAXISYMMETRIC = 0;
    refreshChecks();
    return 1;
}

void setWindowHost(WindowHost* host) {
    windowHost = host;
}
void refreshChecks() {
    if (windowHost) windowHost->refreshChecks();
}
void refreshStatus() {
    if (windowHost) windowHost->refreshStatus();
}

void closeWindow() {
    if (windowHost) windowHost->closeWindow();
}

void MARK_CHANGED() {
    changed = true;
}
void MARK_SAVED() {
    changed = false;
    noteModelSaved();
}
bool MODEL_CHANGED() {
    return changed;
}

} // namespace strakel::ui
