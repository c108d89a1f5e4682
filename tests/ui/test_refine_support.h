#pragma once
// A model read from tests/data/ui for the refinement and renumbering tests, with dialogs
// answered from a script.
#include "display/element_data.h"
#include "model/model_file.h"
#include "model/store.h"
#include "platform/headless_host.h"
#include "ui/dialog.h"
#include "ui/scripted_dialogs.h"
#include "ui/startup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace strakel::ui::testing {

using model::DATA1;
using model::DATA2;

// Node columns 4 to 11 of an element.
using NodeColumns = std::array<int, 8>;

inline NodeColumns nodeColumns(int e) {
    NodeColumns n{};
    for (int c = 4; c <= 11; ++c)
        n[static_cast<std::size_t>(c - 4)] = DATA1.ELDAT(e, c);
    return n;
}

inline int count(int slot) {
    return DATA2.NCONT(slot);
}

// The commands redraw the model: they draw on a recording region, set up once.
inline void setUpRecordingGraphics() {
    static platform::HeadlessHost host;
    static const bool ready = [] {
        setUpGraphics(host, regionSizeForScreen(1280, 1024));
        return true;
    }();
    (void)ready;
}

class ModelTest : public ::testing::Test {
  protected:
    ScriptedDialogs script;

    void SetUp() override {
        setUpRecordingGraphics();
        setDialogHost(&script);
        // Tables the reader leaves alone keep nothing from an earlier test.
        DATA1.COORD.fill(0.0);
        DATA1.ELDAT.fill(0);
        DATA1.NDCN.fill(0);
        DATA1.NDLD.fill(0);
        display::ELEMENT_DATA = display::ElementData{};
        // In the program's own working folder.
        model::logFileName = "pmain.log";
        model::NEW_SYSTEM();
    }
    void TearDown() override { setDialogHost(nullptr); }

    void load(const std::string& name) {
        model::FILES.STORE_FILE = std::string(STRAKEL_TEST_DATA) + "/ui/" + name;
        std::string message;
        ASSERT_EQ(model::READ_FILE(&message), 1) << name << ": " << message;
    }
};

} // namespace strakel::ui::testing
