// Undo and redo: a session of edits through the menus, clicks and dialogs, taken back to the
// empty model and done again, compared through the saved file; the save prompt and the
// validity of results after an undo; the memory a step takes on a large model, the cap on the
// number of steps and the memory budget that drops the oldest.
#include "edit_fixture.h"
#include "support/test_support.h"

#include "analysis/driver.h"
#include "model/model_file.h"
#include "ui/history.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace strakel::ui::testing {
namespace {

class History : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        clearHistory();
        model::logFileName = (dir / "pmain.log").string();
    }

    // The model as File / Save as writes it.
    std::string savedText(const std::string& name) {
        const std::string path = (dir / name).string();
        script.pushPath(path);
        menu("File", "Save as");
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    void createNodes(std::initializer_list<std::pair<double, double>> points) {
        for (auto [x, y] : points)
            script.push([x, y](Dialog& d) {
                *nth(d, FieldKind::Real, 1).real = x;
                *nth(d, FieldKind::Real, 2).real = y;
                return 1;
            });
        script.press(2);
        menu("Create", "Nodes");
    }

    // Thirty edits of every kind, each one step; NAMES gets the name of each.
    void thirtyEdits(std::vector<std::string>& names);

    const testsupport::TestFolder folder{"history"};
    const std::filesystem::path dir = folder.dir;
};

// Thirty edits of every kind, each one step.
void History::thirtyEdits(std::vector<std::string>& names) {
    auto step = [&](const std::string& what) {
        names.push_back(what);
        ASSERT_EQ(undoSteps(), static_cast<int>(names.size())) << "after " << what;
    };
    createNodes({{10, 10}, {50, 10}, {90, 10}, {10, 50}, {50, 50}, {90, 50}});
    step("Create nodes");
    createMaterial(1000, 0.3);
    step("Create material");
    createPhysical(2.0);
    step("Create physical");

    menu("Create", "Elements");
    script.push([](Dialog& d) {
        choose(nth(d, FieldKind::List, 1), 2); // "Quadrilateral 4"
        return 1;
    });
    rightClick(95, 95);
    for (int n : {1, 2, 5, 4})
        clickNode(n);
    step("Create element");
    for (int n : {2, 3, 6, 5})
        clickNode(n);
    step("Create element");

    menu("Create", "Restraints");
    script.push([](Dialog& d) {
        *field(d, "X direction").integer = 1;
        *field(d, "Y direction").integer = 1;
        return 1;
    });
    rightClick(95, 95);
    clickNode(1);
    step("Create restraint");
    clickNode(4);
    step("Create restraint");

    menu("Create", "Loads");
    script.push([](Dialog& d) {
        setReal(d, "X-load", 5);
        return 1;
    });
    rightClick(95, 95);
    clickNode(3);
    step("Create load");
    clickNode(6);
    step("Create load");

    menu("Modify", "Move_nodes");
    clickNode(6);
    script.push([](Dialog& d) {
        *nth(d, FieldKind::Real, 1).real = 2.0;
        return 1;
    });
    rightClick(95, 95);
    step("Move node");

    menu("Modify", "Node position");
    script.push([](Dialog& d) {
        setReal(d, "X-position", 52.5);
        return 1;
    });
    clickNode(5);
    step("Node position");

    createNodes({{30, 80}});
    step("Create nodes");
    menu("Delete", "Nodes");
    clickNode(7);
    step("Delete node");

    menu("Problem", "Plane strain");
    step("Plane strain");
    menu("Problem", "Axisymmetric");
    step("Axisymmetric");
    menu("Problem", "Plane stress");
    step("Plane stress");

    script.push([](Dialog& d) {
        setReal(d, "Elasticity", 7);
        return 1;
    });
    script.press(2);
    menu("Create", "Material");
    step("Create material");
    menu("Delete", "Unused Materials");
    step("Delete unused materials");

    menu("Modify", "Load");
    script.push([](Dialog& d) {
        setReal(d, "X-load", 7);
        return 1;
    });
    clickNode(3);
    step("Modify load");
    menu("Modify", "Restraint");
    script.push([](Dialog& d) {
        *field(d, "Y direction").integer = 0;
        return 1;
    });
    clickNode(4);
    step("Modify restraint");

    menu("Delete", "Loads");
    clickNode(6);
    step("Delete load");
    menu("Delete", "Restraints");
    clickNode(1);
    step("Delete restraint");

    menu("Create", "Copy nodes");
    clickNode(1);
    clickNode(2);
    script.push([](Dialog& d) {
        *nth(d, FieldKind::Real, 2).real = 70.0;
        return 1;
    });
    rightClick(95, 95);
    step("Copy nodes");
    menu("Utilities", "Delete unattached nodes");
    step("Delete unattached nodes");

    menu("Modify", "Increase element order");
    step("Increase element order");
    menu("Utilities", "Y sort");
    step("Y sort");

    script.push([](Dialog& d) {
        *nth(d, FieldKind::Real, 1).real = 5.0;
        *nth(d, FieldKind::Real, 3).real = 10.0;
        *nth(d, FieldKind::Real, 4).real = 5.0;
        return 1;
    });
    menu("Create", "Coordinate system");
    step("Create coordinate system");

    script.press(1); // choose physical 1
    script.push([](Dialog& d) {
        setReal(d, "Value 1", 3.0);
        return 1;
    });
    script.press(2);
    menu("Modify", "Physical values");
    step("Physical values");

    menu("Delete", "Elements");
    click(71, 30);
    step("Delete element");

    menu("Utilities", "X sort");
    step("X sort");
}

TEST_F(History, ThirtyEditsUndoneGiveTheEmptyModelAndRedoneTheFinalOneByteForByte) {
    const std::string empty = savedText("empty.fei");
    std::vector<std::string> names;
    thirtyEdits(names);
    ASSERT_EQ(names.size(), 30u);
    const std::string final = savedText("final.fei");
    ASSERT_NE(final, empty);

    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        EXPECT_EQ(plainText(undoItemText().c_str()), "Undo " + *name);
        menu("Modify", "Undo");
    }
    EXPECT_FALSE(canUndo());
    EXPECT_EQ(undoItemText(), "&Undo");
    EXPECT_EQ(redoSteps(), 30);
    EXPECT_EQ(savedText("undone.fei"), empty);

    for (const std::string& name : names) {
        EXPECT_EQ(plainText(redoItemText().c_str()), "Redo " + name);
        menu("Modify", "Redo");
    }
    EXPECT_FALSE(canRedo());
    EXPECT_EQ(savedText("redone.fei"), final);

    // Half way back and forth again: the same states.
    for (int k = 0; k < 15; ++k)
        editUndo();
    const std::string half = savedText("half.fei");
    editUndo();
    editRedo();
    EXPECT_EQ(savedText("half2.fei"), half);

    // A new edit after an undo drops what could be redone.
    createNodes({{5, 95}});
    EXPECT_FALSE(canRedo());
    EXPECT_EQ(plainText(undoItemText().c_str()), "Undo Create nodes");
}

TEST_F(History, ACommandThatChangesTheModelUnmarkedIsStillAStep) {
    addNode(10, 10);
    addNode(30, 10);
    addRecord(true, 1, 1, 0.0);
    addRecord(true, 2, 1, 0.0);
    clearHistory();
    // A command that moves the node's restraint to the end of the list without saying so.
    const ModeHandlers kept = modeHandlers;
    modeHandlers.MODIFY_REST = [](char, float, float) {
        std::swap(DATA1.NDCN(1, 1), DATA1.NDCN(2, 1));
    };
    menu("Modify", "Restraint");
    clickNode(1);
    modeHandlers = kept;
    ASSERT_EQ(records(true), (std::vector<Record>{{2, 1, 0.0}, {1, 1, 0.0}}));
    EXPECT_EQ(plainText(undoItemText().c_str()), "Undo Modify restraint");
    editUndo();
    EXPECT_EQ(records(true), (std::vector<Record>{{1, 1, 0.0}, {2, 1, 0.0}}));
    // A command that changes nothing is no step.
    menu("Problem", "Plane stress");
    script.press(1);
    clickNode(2); // OK on the last restraint as it stands
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(History, NewOpenAndImportStartAFreshHistory) {
    createNodes({{10, 10}});
    ASSERT_TRUE(canUndo());
    script.pushSaveAnswer(SaveAnswer::Discard);
    menu("File", "New");
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(canRedo());
    // Nothing to take back: undo leaves the new model alone.
    editUndo();
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), 0);

    createNodes({{10, 10}, {20, 20}});
    savedText("two.fei");
    editUndo();
    ASSERT_TRUE(canRedo());
    script.pushSaveAnswer(SaveAnswer::Discard);
    script.pushPath((dir / "two.fei").string());
    menu("File", "Open");
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), 2);
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(canRedo());

    createNodes({{30, 30}});
    script.pushSaveAnswer(SaveAnswer::Discard);
    script.pushPath(std::string(STRAKEL_SOURCE_DIR) + "/examples/plate_hole_mesh.msh");
    script.press(1); // the groups' values, left empty
    menu("File", "Import mesh...");
    const int imported = DATA2.NCONT(model::TOTNOD);
    ASSERT_GT(imported, 3);
    EXPECT_FALSE(canUndo());
    editUndo();
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), imported);
    // An imported model has no file yet: it stays changed.
    EXPECT_TRUE(modelChanged());
}

TEST_F(History, TheSavePromptFollowsTheFileNotTheUndo) {
    createNodes({{10, 10}});
    savedText("one.fei");
    EXPECT_FALSE(modelChanged());
    createNodes({{20, 20}});
    EXPECT_TRUE(modelChanged());
    // Back to what the file holds: nothing to save.
    editUndo();
    EXPECT_FALSE(modelChanged());
    // Before the save: the model differs from the file.
    editUndo();
    EXPECT_TRUE(modelChanged());
    editRedo();
    EXPECT_FALSE(modelChanged());
    editRedo();
    EXPECT_TRUE(modelChanged());
}

TEST_F(History, ResultsStayValidOnlyForTheAnalysedModel) {
    createNodes({{10, 10}, {90, 10}, {90, 90}, {10, 90}});
    createMaterial(1000, 0.25);
    createPhysical(1.0);
    addElement(model::kQuad4Type, {1, 2, 3, 4});
    addRecord(true, 1, 1, 0);
    addRecord(true, 1, 2, 0);
    addRecord(true, 4, 1, 0);
    addRecord(false, 2, 1, 5);
    addRecord(false, 3, 1, 5);
    markChanged();
    recordStep("Set up");
    savedText("plate.fei");
    menu("Calculate", "Calculate");
    ASSERT_EQ(model::ANALYSIS.IVALID, 1) << (script.messages.empty() ? "" : script.messages[0]);

    menu("Modify", "Node position");
    script.push([](Dialog& d) {
        setReal(d, "X-position", 95);
        return 1;
    });
    clickNode(3);
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    menu("Modify", "Undo");
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);
    EXPECT_EQ(DATA1.COORD(3, 1), 90.0);
    menu("Modify", "Redo");
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    EXPECT_EQ(DATA1.COORD(3, 1), 95.0);
    // Two steps back is a model that was never analysed.
    menu("Modify", "Undo");
    menu("Modify", "Undo");
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    EXPECT_EQ(DATA2.NCONT(model::TOTELS), 0);
}

TEST_F(History, KeepsAtLeastFiftyStepsAndLittleMemoryOnALargeModel) {
    // A 100 x 100 grid of nodes with 99 x 99 quadrilaterals.
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 100; ++i)
            addNode(i, j);
    for (int j = 0; j < 99; ++j)
        for (int i = 0; i < 99; ++i) {
            const int n = j * 100 + i + 1;
            addElement(model::kQuad4Type, {n, n + 1, n + 101, n + 100});
        }
    clearHistory();
    const std::size_t base = historyBytes();
    // The copy of the model: 10000 nodes and 9801 elements.
    EXPECT_LT(base, 10000u * 24 + 9801u * 48 + 65536);

    // Sixty moves of single nodes: each step keeps one row before and after.
    for (int k = 1; k <= 60; ++k) {
        DATA1.COORD(k * 100, 1) += 0.5;
        markChanged();
        recordStep("Node position");
    }
    EXPECT_GE(undoSteps(), kMinUndoSteps);
    EXPECT_EQ(undoSteps(), 60);
    EXPECT_LT(historyBytes() - base, 60u * 1024);
    for (int k = 0; k < 3; ++k)
        editUndo();
    for (int k = 58; k <= 60; ++k)
        EXPECT_EQ(DATA1.COORD(k * 100, 1), 99.0);
    EXPECT_EQ(DATA1.COORD(5700, 1), 99.5);
}

// Past the cap the oldest steps go: undo reaches back to the state after the first steps
// dropped, not to the start.
TEST_F(History, KeepsNoMoreThanTheCapOfSteps) {
    addNode(0, 0);
    clearHistory();
    const int steps = kMaxUndoSteps + 50;
    for (int k = 1; k <= steps; ++k) {
        DATA1.COORD(1, 1) = k;
        recordStep("Node position");
    }
    EXPECT_EQ(undoSteps(), kMaxUndoSteps);
    for (int k = 0; k < kMaxUndoSteps; ++k)
        editUndo();
    EXPECT_FALSE(canUndo());
    EXPECT_EQ(DATA1.COORD(1, 1), steps - kMaxUndoSteps);
    EXPECT_EQ(redoSteps(), kMaxUndoSteps);
}

// Steps that each change every node and element fill the memory budget long before the cap:
// the oldest go, the steps kept stay within the budget, and never fewer than the minimum.
TEST_F(History, LargeStepsAreKeptWithinTheMemoryBudget) {
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 100; ++i)
            addNode(i, j);
    for (int j = 0; j < 99; ++j)
        for (int i = 0; i < 99; ++i) {
            const int n = j * 100 + i + 1;
            addElement(model::kQuad4Type, {n, n + 1, n + 101, n + 100});
        }
    clearHistory();
    const int nodes = DATA2.NCONT(model::TOTNOD), elements = DATA2.NCONT(model::TOTELS);
    auto moveAll = [&] {
        for (int n = 1; n <= nodes; ++n)
            DATA1.COORD(n, 1) += 1.0;
        for (int e = 1; e <= elements; ++e)
            DATA1.ELDAT(e, 2) = 3 - DATA1.ELDAT(e, 2); // material 1 and 2 in turn
        recordStep("Move all");
    };
    const std::size_t base = historyBytes();
    moveAll();
    const std::size_t step = historyBytes() - base;
    // The budget holds more than the minimum of these steps and fewer than the cap.
    const std::size_t fitting = kUndoMemoryBudget / step;
    ASSERT_GT(fitting, static_cast<std::size_t>(kMinUndoSteps));
    ASSERT_LT(fitting + 20, static_cast<std::size_t>(kMaxUndoSteps));
    const int steps = static_cast<int>(fitting) + 20;
    for (int k = 2; k <= steps; ++k)
        moveAll();
    EXPECT_LT(undoSteps(), steps);
    EXPECT_GE(undoSteps(), kMinUndoSteps);
    EXPECT_LE(historyBytes() - base, kUndoMemoryBudget);
    EXPECT_GT(historyBytes() - base + step, kUndoMemoryBudget) << "only what overflows goes";
    // The newest steps are the ones kept.
    editUndo();
    EXPECT_EQ(DATA1.COORD(1, 1), steps - 1.0);
}

} // namespace
} // namespace strakel::ui::testing
