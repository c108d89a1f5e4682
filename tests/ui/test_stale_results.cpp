// The window never shows results of another model: every edit after Calculate ends them (an
// undo back to the analysed model brings them back), the status bar forgets a read-out that
// belongs to another model, settings dialogs take typed values only through OK, and a
// pressure has no surface to act on inside the model.
#include "squares_fixture.h"

#include "analysis/error_estimate.h"
#include "ui/picking.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace strakel::ui::testing {
namespace {

namespace fs = std::filesystem;

class StaleResults : public SquaresTest {
  protected:
    void pressure(double p) {
        script.push([=](Dialog& d) {
            setReal(d, "Pressure (positive into the body)", p);
            return 1;
        });
        rightClick(98, 98);
    }
    // Modify / Material values or Physical values: row 1's first value becomes V.
    void modifyRow(const char* item, const char* label, double v) {
        script.press(1);
        script.push([=](Dialog& d) {
            setReal(d, label, v);
            return 1;
        });
        script.press(2);
        menu("Modify", item);
    }
    // What the window shows of results: the deformed shape is drawn, the message field
    // reports the analysis, the read-out over a node gives its displacements and the error
    // estimate is there for the error display.
    void expectNoResultsShown() {
        EXPECT_EQ(model::ANALYSIS.IVALID, 0);
        EXPECT_EQ(statusMessage().find("Analysis finished"), std::string::npos) << statusMessage();
        EXPECT_EQ(statusMessage().find("estimated error"), std::string::npos) << statusMessage();
        EXPECT_LT(analysis::lastErrorEstimate.largest, 0) << "the estimate outlived its results";
        mouse(50, 90, 0);
        mouse(90, 10, 0);
        EXPECT_EQ(readOut().find("dx="), std::string::npos) << readOut();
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
             const std::string other = folder->file("other.fei");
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
    EXPECT_EQ(script.messages[0],
              "Pressure: The edge 2-5 is shared by elements 1 and 2: it lies inside the "
              "model, where a pressure has no surface to act on. No load is "
              "added.");
    EXPECT_EQ(DATA2.NCONT(model::TOTLOD), loads);
    EXPECT_FALSE(modelChanged());
}

// Editing routines that end the results themselves (they mark them invalid before the history
// sees the change) end them on screen too: the view is drawn again, and the message field,
// the read-out and the error estimate forget them.
TEST_F(StaleResults, EveryEditingCommandEndsTheResultsOnScreen) {
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"material values", [this] { modifyRow("Material values", "Elasticity", 500.0); }},
        {"physical values", [this] { modifyRow("Physical values", "Value 1", 2.0); }},
        {"element material",
         [this] {
             createMaterial(500.0, 0.3);
             menu("Modify", "Element material");
             display::ELEMENT_DATA.IMAT = 2;
             click(30, 30);
         }},
        {"node position",
         [this] {
             menu("Modify", "Node position");
             script.push([](Dialog& d) {
                 setReal(d, "Y-position", 70.0);
                 return 1;
             });
             clickNode(6);
             // The read-out at the click keeps nothing of the node that moved away.
             EXPECT_EQ(STATUS_LINE.NODE_TEXT1.trimmed(), "");
             EXPECT_EQ(readOut(), "");
         }},
        {"problem", [this] { menu("Problem", "Plane strain"); }},
        {"move nodes",
         [this] {
             menu("Modify", "Move_nodes");
             clickNode(6);
             script.push([](Dialog& d) {
                 *nth(d, FieldKind::Real, 1).real = 5.0;
                 return 1;
             });
             rightClick(98, 98);
         }},
        {"modify load",
         [this] {
             menu("Modify", "Load");
             script.push([](Dialog& d) {
                 setReal(d, "Y-load", -2.0);
                 return 1;
             });
             clickNode(3);
         }},
        {"modify restraint",
         [this] {
             menu("Modify", "Restraint");
             script.push([](Dialog& d) {
                 *field(d, "X direction").integer = 0;
                 return 1;
             });
             clickNode(4);
         }},
        {"delete restraints",
         [this] {
             menu("Delete", "Restraints");
             clickNode(4);
         }},
        {"increase element order", [this] { menu("Modify", "Increase element order"); }},
        {"x sort", [this] { menu("Utilities", "X sort"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        calculate();
        ASSERT_EQ(statusMessage().rfind("Analysis finished", 0), 0u) << statusMessage();
        ASSERT_GE(analysis::lastErrorEstimate.largest, 0);
        mouse(90, 50, 0);
        ASSERT_NE(readOut().find("dx="), std::string::npos) << readOut();
        surface().clearLog();
        c.edit();
        EXPECT_TRUE(logged("clear")) << "the view is drawn again without the deformed shape";
        expectNoResultsShown();
        // An undo back to the analysed model brings the results and their estimate back.
        menu("Modify", "Undo");
        if (std::string(c.name) == "element material") menu("Modify", "Undo");
        EXPECT_EQ(model::ANALYSIS.IVALID, 1);
        EXPECT_GE(analysis::lastErrorEstimate.largest, 0);
    }
}

// Cancel, OK with the values as they were, or a change of what the analysis does not read
// keeps the results on show; only a real change of the model is a step to undo.
TEST_F(StaleResults, EditsThatChangeNothingTheAnalysisReadsKeepTheResults) {
    struct Case {
        const char* name;
        bool step; // the model changed (a row no element uses)
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"modify restraint, cancel", false,
         [this] {
             menu("Modify", "Restraint");
             script.push([](Dialog& d) {
                 *field(d, "X direction").integer = 0;
                 return 2;
             });
             clickNode(1);
         }},
        {"modify restraint, ok as it was", false,
         [this] {
             menu("Modify", "Restraint");
             script.press(1);
             clickNode(1);
         }},
        {"modify load, cancel", false,
         [this] {
             menu("Modify", "Load");
             script.press(2);
             clickNode(3);
         }},
        {"material values, ok as they were", false,
         [this] {
             script.press(1);
             script.press(1);
             script.press(2);
             menu("Modify", "Material values");
         }},
        {"element material, the same", false,
         [this] {
             menu("Modify", "Element material");
             display::ELEMENT_DATA.IMAT = 1;
             click(30, 30);
         }},
        {"a material no element uses", true, [this] { createMaterial(500.0, 0.3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        calculate();
        const auto restraints = records(true), loads = records(false);
        const int steps = undoSteps();
        c.edit();
        EXPECT_EQ(model::ANALYSIS.IVALID, 1);
        EXPECT_GE(analysis::lastErrorEstimate.largest, 0);
        EXPECT_EQ(undoSteps(), steps + (c.step ? 1 : 0));
        EXPECT_EQ(modelChanged(), c.step);
        EXPECT_EQ(records(true), restraints);
        EXPECT_EQ(records(false), loads);
        mouse(50, 90, 0);
        mouse(90, 50, 0);
        EXPECT_NE(readOut().find("dx="), std::string::npos) << readOut();
    }
}

} // namespace
} // namespace strakel::ui::testing
