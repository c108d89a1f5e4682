#pragma once
// A model view on a recording surface: the graphics library set up as the window does, the
// model store reset, and helpers to capture what a drawing call logs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/average.h"
#include "display/contours.h"
#include "display/element_data.h"
#include "display/model_view.h"
#include "display/view_region.h"
#include "graphics/devices.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "model/model_file.h"
#include "model/store.h"
#include "platform/headless_host.h"
#include "platform/recording_surface.h"

namespace strakel::display::testing {

class DisplayTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 630, kHeight = 474;

    void SetUp() override {
        graphics::resetGraphicsRecords();
        model::FILES.STORE_FILE.clear();
        model::SET_INVALID();
        model::NEW_SYSTEM();
        ELEMENT_DATA = ElementData{};
        analysis::AVERAGE = analysis::Average{};
        ALEVELS = initialLevels();
        model::EXTENT = model::Extent{};
        setUpViewRegion(host, kWidth, kHeight);
    }
    void TearDown() override { graphics::setGraphicsHost(nullptr); }

    platform::RecordingSurface& surface() {
        return static_cast<platform::RecordingSurface&>(*graphics::graphicsTarget.surface);
    }
    // What one drawing call logs.
    std::vector<std::string> record(const std::function<void()>& draw) {
        surface().clearLog();
        draw();
        std::vector<std::string> log = surface().log();
        surface().clearLog();
        return log;
    }
    // Reads a fixture of tests/data/display into the store and fits the view to it.
    void readModel(const std::string& name) {
        model::FILES.STORE_FILE = std::string(STRAKEL_TEST_DATA) + "/display/" + name;
        std::string message;
        ASSERT_EQ(model::READ_FILE(&message), 1) << message;
        fitAndDraw();
    }
    // Fits the view to a world rectangle with the window's margins.
    void fit(float x1, float x2, float y1, float y2) {
        int inew = 0;
        graphics::SETGRAPH(0.0f, 297.0f, 0.0f, 210.0f, x1, x2, y1, y2, 15, inew, 0, 0.9f, 0.9f, 1);
    }
    void addNode(double x, double y) {
        const int n = ++model::DATA2.NCONT(model::TOTNOD);
        model::DATA1.COORD(n, 1) = x;
        model::DATA1.COORD(n, 2) = y;
        model::DATA1.COORD(n, 3) = 0.0;
    }
    void addElement(int type, std::initializer_list<int> nodes, int material = 1) {
        const int e = ++model::DATA2.NCONT(model::TOTELS);
        model::DATA1.ELDAT(e, 1) = type;
        model::DATA1.ELDAT(e, 2) = material;
        model::DATA1.ELDAT(e, 3) = 1;
        int k = 4;
        for (int n : nodes)
            model::DATA1.ELDAT(e, k++) = n;
    }

    platform::HeadlessHost host{platform::SurfaceKind::Recording};
};

} // namespace strakel::display::testing
