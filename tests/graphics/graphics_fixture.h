#pragma once
// A graphics library started on a headless graphics window, as the main window starts it.
#include <gtest/gtest.h>

#include "graphics/gsl.h"
#include "platform/headless_host.h"

namespace strakel::graphics {

class GraphicsWindowTest : public ::testing::Test {
  protected:
    explicit GraphicsWindowTest(platform::SurfaceKind kind = platform::SurfaceKind::Recording)
        : host(kind) {}
    void SetUp() override {
        resetGraphicsRecords();
        setGraphicsHost(&host);
    }
    void TearDown() override {
        setGraphicsHost(nullptr);
        resetGraphicsRecords();
    }
    // The start-up sequence on a region of w x h pixels: A4 landscape paper over the region.
    void startWindow(int w, int h) {
        PREPARE_GRAPH_WINDOW(1);
        SET_WINDOWS_SIZE(w, h, 210.0f, 210.0f * static_cast<float>(h) / static_cast<float>(w), 0);
        GSLINI(kDevWindow1, 0);
        SETPAP(0.0f, 297.0f, 0.0f, 210.0f);
        SELECT_GRAPH_WINDOW(1);
        if (auto* r = recording()) r->clearLog();
    }
    platform::RecordingSurface* recording() {
        return dynamic_cast<platform::RecordingSurface*>(graphicsTarget.surface);
    }
    const std::vector<std::string>& log() { return recording()->log(); }

    platform::HeadlessHost host;
};

} // namespace strakel::graphics
