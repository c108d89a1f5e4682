// The window never shows results of another model: every edit after Calculate ends them (an
// undo back to the analysed model brings them back), the status bar forgets a read-out that
// belongs to another model, settings dialogs take typed values only through OK, and a
// pressure has no surface to act on inside the model.
#include "edit_fixture.h"

#include "model/model_file.h"
#include "ui/history.h"
#include "ui/picking.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace strakel::ui::testing {
namespace {

namespace fs = std::filesystem;

class StaleResults : public EditTest {
  protected:
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("strakel_stale_results_" + std::to_string(::getpid()));

    void SetUp() override {
        EditTest::SetUp();
        fs::create_directories(dir);
        model::logFileName = (dir / "pmain.log").string();
        // Two squares side by side, clamped on the left and loaded at the far corner; edge
        // 2-5 lies between them.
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
        model::FILES.STORE_FILE = (dir / "squares.fei").string();
        markSaved();
        clearHistory();
    }
    void TearDown() override {
        EditTest::TearDown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void calculate() {
        menu("Calculate", "Calculate");
        ASSERT_EQ(model::ANALYSIS.IVALID, 1) << (script.messages.empty() ? "" : script.messages[0]);
    }
    std::string readOut() const { return statusReadOut(); }
    void pressure(double p) {
        script.push([=](Dialog& d) {
            setReal(d, "Pressure (positive into the body)", p);
            return 1;
        });
        rightClick(98, 98);
    }
};

TEST_F(StaleResults, AnyEditAfterCalculateEndsTheResultsAndAnUndoBringsThemBack) {
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"create load",
         [this] {
             menu("Create", "Loads");
             script.push([](Dialog& d) {
                 setReal(d, "Y-load", -2.0);
                 return 1;
             });
             rightClick(98, 98);
             clickNode(6);
         }},
        {"delete element",
         [this] {
             menu("Delete", "Elements");
             click(70, 30);
         }},
        {"pressure",
         [this] {
             menu("Create", "Pressure");
             pressure(1.0);
             clickNode(3);
             script.press(1);
             clickNode(6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        calculate();
        mouse(90, 10, 0);
        ASSERT_EQ(readOut().rfind("dx=", 0), 0u) << readOut();
        const int steps = undoSteps();
        surface().clearLog();
        c.edit();
        ASSERT_EQ(undoSteps(), steps + 1) << "the edit changed the model";
        EXPECT_EQ(model::ANALYSIS.IVALID, 0);
        EXPECT_TRUE(logged("clear")) << "the view is drawn again without the deformed shape";
        EXPECT_EQ(readOut().find("dx="), std::string::npos) << readOut();
        mouse(50, 90, 0);
        mouse(90, 10, 0);
        EXPECT_EQ(readOut().find("dx="), std::string::npos) << readOut();

        menu("Modify", "Undo");
        EXPECT_EQ(model::ANALYSIS.IVALID, 1);
        menu("Modify", "Redo");
        EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    }
}

TEST_F(StaleResults, TheStatusBarForgetsTheReadOutOfAnotherModel) {
    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"new",
         [this] {
             script.pushSaveAnswer(SaveAnswer::Discard);
             menu("File", "New");
         }},
        {"open",
         [this] {
             const std::string other = (dir / "other.fei").string();
             std::ofstream(other) << "CONTROL\nother\n2 2 1\nNODES\n1 30 70 0\n2 70 70 0\n";
             script.pushSaveAnswer(SaveAnswer::Discard);
             script.pushPath(other);
             menu("File", "Open");
         }},
        {"undo", [this] { menu("Modify", "Undo"); }},
        {"redo",
         [this] {
             menu("Modify", "Undo");
             mouse(90, 10, 0);
             menu("Modify", "Redo");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        calculate();
        // An edit to take back: a load at node 6.
        addRecord(false, 6, 1, 1.0);
        markChanged();
        menu("Draw", "Draw");
        mouse(90, 10, 0);
        ASSERT_EQ(STATUS_LINE.NODE_TEXT1.trimmed(), "Node  3");
        c.command();
        EXPECT_EQ(STATUS_LINE.NODE_TEXT1.trimmed(), "");
        EXPECT_EQ(STATUS_LINE.NODE_TEXT2.trimmed(), "");
        EXPECT_EQ(readOut(), "");
    }
}

TEST_F(StaleResults, SettingsDialogsTakeTypedValuesOnlyThroughOk) {
    struct Case {
        const char* mode;
        const char* caption;
        int node;
    };
    for (const Case& c :
         {Case{"Loads", "Load properties", 6}, Case{"Restraints", "Restraint properties", 5}}) {
        SCOPED_TRACE(c.mode);
        LOADS = {};
        RESTS = {};
        menu("Create", c.mode);
        // Typed and dismissed: nothing reaches the mode.
        script.push([&](Dialog& d) {
            EXPECT_EQ(d.caption, c.caption);
            for (int k = 1; k <= 2; ++k)
                *nth(d, FieldKind::Real, k).real = 4.0;
            if (Field* x = ScriptedDialogs::find(d, "X direction")) *x->integer = 1;
            return 0;
        });
        rightClick(98, 98);
        EXPECT_EQ(LOADS.XVAL, 0.0);
        EXPECT_EQ(RESTS.XVAL, 0.0);
        EXPECT_EQ(RESTS.IXDIR, 0);
        const auto before = records(std::string(c.mode) == "Restraints");
        clickNode(c.node);
        EXPECT_EQ(records(std::string(c.mode) == "Restraints"), before);
        // Through OK, every field at once.
        script.push([&](Dialog& d) {
            *nth(d, FieldKind::Real, 1).real = 4.5;
            *nth(d, FieldKind::Real, 2).real = 7.0;
            if (Field* x = ScriptedDialogs::find(d, "X direction")) *x->integer = 1;
            if (Field* y = ScriptedDialogs::find(d, "Y direction")) *y->integer = 1;
            return 1;
        });
        rightClick(98, 98);
        clickNode(c.node);
        auto after = before;
        after.push_back({c.node, 1, 4.5});
        after.push_back({c.node, 2, 7.0});
        EXPECT_EQ(records(std::string(c.mode) == "Restraints"), after);
    }
}

TEST_F(StaleResults, PressureOnAnEdgeInsideTheModelIsRefused) {
    menu("Create", "Pressure");
    pressure(1.0);
    const int loads = DATA2.NCONT(model::TOTLOD);
    clickNode(2);
    clickNode(5);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], "Pressure: The edge 2-5 is shared by elements 1 and 2: it lies inside the "
                                  "model, where a pressure has no surface to act on. No load is "
                                  "added.");
    EXPECT_EQ(DATA2.NCONT(model::TOTLOD), loads);
    EXPECT_FALSE(modelChanged());
}

} // namespace
} // namespace strakel::ui::testing
