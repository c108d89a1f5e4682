#pragma once
// Two squares side by side, clamped on the left and loaded at the far corner, saved in a
// folder of the test's own: a model the window analyses at once. Edge 2-5 lies between them.
#include "edit_fixture.h"

#include "model/model_file.h"
#include "support/test_support.h"
#include "ui/history.h"

#include <memory>
#include <string>

namespace strakel::ui::testing {

class SquaresTest : public EditTest {
  protected:
    std::unique_ptr<testsupport::TestFolder> folder;

    void SetUp() override {
        EditTest::SetUp();
        folder = std::make_unique<testsupport::TestFolder>("squares");
        model::logFileName = folder->file("pmain.log");
        for (double y : {10.0, 50.0})
            for (double x : {10.0, 50.0, 90.0})
                addNode(x, y);
        addElement(model::kQuad4Type, {1, 2, 5, 4});
        addElement(model::kQuad4Type, {2, 3, 6, 5});
        createMaterial(1000.0, 0.3);
        createPhysical(1.0);
        DATA1.IPLANE_STRESS = 1;
        for (int n : {1, 4}) {
            addRecord(true, n, 1, 0.0);
            addRecord(true, n, 2, 0.0);
        }
        addRecord(false, 3, 2, -1.0);
        model::FILES.STORE_FILE = folder->file("squares.fei");
        markSaved();
        clearHistory();
    }
    void TearDown() override {
        EditTest::TearDown();
        model::logFileName = "pmain.log";
        folder.reset();
    }
    void calculate() {
        menu("Calculate", "Calculate");
        ASSERT_EQ(model::ANALYSIS.IVALID, 1) << (script.messages.empty() ? "" : script.messages[0]);
    }
    std::string readOut() const { return statusReadOut(); }
};

} // namespace strakel::ui::testing
