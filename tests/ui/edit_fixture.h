#pragma once
// The main window without a window: the model store reset as at start-up, the model view on a
// recording surface showing world 0..100 x 0..100, mouse events fed to the mouse handler
// through the headless graphics host, and dialogs answered from a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/element_data.h"
#include "display/view_region.h"
#include "graphics/devices.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/transform.h"
#include "model/store.h"
#include "platform/headless_host.h"
#include "platform/recording_surface.h"
#include "ui/commands.h"
#include "ui/coordinate_systems.h"
#include "ui/dialog.h"
#include "ui/import_groups.h"
#include "ui/menu.h"
#include "ui/model_edit.h"
#include "ui/mouse_handler.h"
#include "ui/restraints.h"
#include "ui/scripted_dialogs.h"

namespace strakel::ui::testing {

using model::DATA1;
using model::DATA2;
using model::DATA3;
using model::DATA4;

inline void setReal(Dialog& d, const std::string& label, double v);

class EditTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 630, kHeight = 474;

    void SetUp() override {
        graphics::resetGraphicsRecords();
        setDialogHost(&script);
        // Rows the reset leaves alone keep nothing from an earlier test.
        DATA1.COORD.fill(0.0);
        DATA1.ELDAT.fill(0);
        DATA1.NDCN.fill(0);
        DATA1.NDLD.fill(0);
        display::ELEMENT_DATA = display::ElementData{};
        COMMANDS = Commands{};
        LAST_SELECTION = LastSelection{};
        XYS = Xys{};
        LAST_FOUND = LastFound{};
        RESTS = Rests{};
        LOADS = Loads{};
        model::FILES.STORE_FILE.clear();
        forgetChoices();
        model::SET_INVALID();
        model::commandModeReset = [] { REFRESH(); };
        model::NEW_SYSTEM();
        markSaved();
        display::setUpViewRegion(host, kWidth, kHeight);
        fit(0, 100, 0, 100);
    }
    void TearDown() override {
        setDialogHost(nullptr);
        graphics::setGraphicsHost(nullptr);
    }

    void fit(float x1, float x2, float y1, float y2) {
        int inew = 0;
        graphics::SETGRAPH(0.0f, 297.0f, 0.0f, 210.0f, x1, x2, y1, y2, 15, inew, 0, 0.9f, 0.9f, 1);
    }

    // One mouse event at a world point: the region's pixel under it, y growing downwards.
    void mouse(double x, double y, int flags) {
        int ix = 0, iy = 0;
        graphics::POSGSL(static_cast<float>(x), static_cast<float>(y), ix, iy);
        host.setMouse(graphics::graphicsTarget.handle, {ix, kHeight - 1 - iy, flags});
        WINDOW_CALLBACK1();
    }
    // Press and release.
    void click(double x, double y) {
        mouse(x, y, platform::kMouseLeft);
        mouse(x, y, 0);
    }
    void rightClick(double x, double y) {
        mouse(x, y, platform::kMouseRight);
        mouse(x, y, 0);
    }
    void clickNode(int n) { click(DATA1.COORD(n, 1), DATA1.COORD(n, 2)); }

    // Chooses a menu item as the user would, e.g. ("Create", "Elements").
    int menu(const std::string& title, const std::string& item) {
        const MenuItem* it = findItem(title, item);
        EXPECT_NE(it, nullptr) << title << " / " << item;
        return it ? choose(*it) : 0;
    }

    int addNode(double x, double y) {
        const int n = ++DATA2.NCONT(model::TOTNOD);
        DATA1.COORD(n, 1) = x;
        DATA1.COORD(n, 2) = y;
        DATA1.COORD(n, 3) = 0.0;
        DATA2.NCONT(model::TOTDOF) = 2 * n;
        return n;
    }
    int addElement(int type, std::initializer_list<int> nodes, int material = 1, int phys = 1) {
        const int e = ++DATA2.NCONT(model::TOTELS);
        DATA1.ELDAT(e, 1) = type;
        DATA1.ELDAT(e, 2) = material;
        DATA1.ELDAT(e, 3) = phys;
        int k = 4;
        for (int n : nodes)
            DATA1.ELDAT(e, k++) = n;
        return e;
    }
    // Create / Material and Create / Physical through their dialogs, the values typed in.
    void createMaterial(double elasticity, double poisson) {
        script.push([=](Dialog& d) {
            setReal(d, "Elasticity", elasticity);
            setReal(d, "Poissons ratio", poisson);
            return 1;
        });
        script.press(2);
        menu("Create", "Material");
    }
    void createPhysical(double thickness) {
        script.push([=](Dialog& d) {
            setReal(d, "Value 1", thickness);
            return 1;
        });
        script.press(2);
        menu("Create", "Physical");
    }
    void addRecord(bool restraint, int node, int dir, double v) {
        int& count = DATA2.NCONT(restraint ? model::TOTCON : model::TOTLOD);
        const int i = ++count;
        auto& rows = restraint ? DATA1.NDCN : DATA1.NDLD;
        rows(i, 1) = node;
        rows(i, 2) = dir;
        (restraint ? DATA1.CNVL(i) : DATA1.PTLD(i)) = v;
    }
    // Restraint or load records as (node, direction, value).
    struct Record {
        int node, dir;
        double value;
        bool operator==(const Record&) const = default;
    };
    std::vector<Record> records(bool restraint) {
        std::vector<Record> r;
        for (int i = 1; i <= DATA2.NCONT(restraint ? model::TOTCON : model::TOTLOD); ++i)
            r.push_back({restraint ? DATA1.NDCN(i, 1) : DATA1.NDLD(i, 1),
                         restraint ? DATA1.NDCN(i, 2) : DATA1.NDLD(i, 2),
                         restraint ? DATA1.CNVL(i) : DATA1.PTLD(i)});
        return r;
    }
    std::vector<int> elementNodes(int e) {
        std::vector<int> n;
        for (int c = 4; c <= 11; ++c)
            if (DATA1.ELDAT(e, c) != 0) n.push_back(DATA1.ELDAT(e, c));
        return n;
    }

    platform::RecordingSurface& surface() {
        return static_cast<platform::RecordingSurface&>(*graphics::graphicsTarget.surface);
    }
    bool logged(const std::string& what) {
        const auto& log = surface().log();
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(what) != l.npos; });
    }

    platform::HeadlessHost host{platform::SurfaceKind::Recording};
    ScriptedDialogs script;
};

// Dialog answers.
inline Field& field(Dialog& d, const std::string& label) {
    Field* f = ScriptedDialogs::find(d, label);
    if (!f) throw std::runtime_error("no field \"" + label + "\" in " + d.caption);
    return *f;
}
// The n-th field (from 1) of a kind, in reading order.
inline Field& nth(Dialog& d, FieldKind kind, int n) {
    for (auto& row : d.rows)
        for (auto& f : row)
            if (f.kind == kind && --n == 0) return f;
    throw std::runtime_error("too few fields of the kind in " + d.caption);
}
inline void setReal(Dialog& d, const std::string& label, double v) {
    *field(d, label).real = v;
}
// Chooses entry k of a list as a click on it would; returns the dialog's result when the list's
// action closes it (0), or -1 while it stays open.
inline int choose(Field& list, int k) {
    *list.integer = k;
    if (list.onChange && list.onChange() == 0) return 0;
    return -1;
}
// The system list of a node dialog.
inline int chooseSystem(Dialog& d, const std::string& label, int k) {
    return choose(field(d, label), k);
}

} // namespace strakel::ui::testing
