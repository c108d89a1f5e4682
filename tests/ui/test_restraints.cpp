// Restraints and loads through the mouse handler: create, modify, delete, the load threshold,
// the full load list and the rule that a freedom is either restrained or loaded.
#include "edit_fixture.h"

namespace strakel::ui::testing {
namespace {

// Selects the list that records() and addRecord() work on: true for restraints, false for loads.
constexpr bool kRest = true, kLoad = false;

class Restraints : public EditTest {
  protected:
    // Five nodes are placed in a row along y = 50, at x = 15, 30, 45, 60 and 75.
    void SetUp() override {
        EditTest::SetUp();
        for (int i = 1; i <= 5; ++i)
            addNode(15.0 * i, 50);
    }
    // Right click in the create-restraint mode: the settings dialog.
    void restraintSettings(int ix, double x, int iy, double y) {
        // The handler is queued before the right click, so it answers the dialog that the click
        // opens. Returning 1 accepts the values it typed.
        script.push([=](Dialog& d) {
            EXPECT_EQ(d.caption, "Restraint properties");
            *field(d, "X direction").integer = ix;
            *nth(d, FieldKind::Real, 1).real = x;
            *field(d, "Y direction").integer = iy;
            *nth(d, FieldKind::Real, 2).real = y;
            return 1;
        });
        rightClick(90, 90);
    }
    void loadSettings(double x, double y) {
        script.push([=](Dialog& d) {
            EXPECT_EQ(d.caption, "Load properties");
            setReal(d, "X-load", x);
            setReal(d, "Y-load", y);
            return 1;
        });
        rightClick(90, 90);
    }
    // Capture radius of the current view.
    double radius() {
        float x1, y1, x2, y2;
        graphics::SCREEN_EXTENT(x1, y1, x2, y2);
        // With a visible width of 100, the capture radius is 2.
        return (x2 - x1) / 50.0;
    }
};

// The first settings tick only X, so the Y value of 3.0 is never written, and a second click with
// the same settings adds no duplicate. The second settings tick both directions: node 5's X record
// is rewritten in place and its Y record is appended after it, node 2 gets both, and the click at
// (5, 5) hits no node and adds nothing.
TEST_F(Restraints, CreateRestraintSetsTickedDirectionsAndRewritesOnASecondClick) {
    menu("Create", "Restraints");
    restraintSettings(1, 0.0, 0, 3.0);
    surface().clearLog();
    clickNode(5);
    EXPECT_EQ(records(kRest), (std::vector<Record>{{5, 1, 0.0}}));
    EXPECT_TRUE(logged("polygon colour 2"));
    EXPECT_TRUE(modelChanged());
    clickNode(5);
    EXPECT_EQ(records(kRest), (std::vector<Record>{{5, 1, 0.0}}));

    restraintSettings(1, -0.5, 1, 0.25);
    clickNode(5);
    clickNode(2);
    click(5, 5); // no node
    EXPECT_EQ(records(kRest),
              (std::vector<Record>{{5, 1, -0.5}, {5, 2, 0.25}, {2, 1, -0.5}, {2, 2, 0.25}}));
    EXPECT_EQ(RESTS.IXDIR, 1);
    EXPECT_EQ(RESTS.YVAL, 0.25); // the dialog values stay for later
}

// The cases bound the threshold. A Y-load of 1e-7 or -1e-6 is dropped, while -2e-6 is kept, so a
// magnitude of 1e-6 or less never becomes a record. With both values at zero, no record is written
// at all.
TEST_F(Restraints, CreateLoadSetsOnlyValuesAboveTheThreshold) {
    struct Case {
        double x, y;
        std::vector<Record> expected;
    };
    const Case cases[] = {
        {10, 0, {{3, 1, 10}}},       {10, 1e-7, {{3, 1, 10}}},         {10, -1e-6, {{3, 1, 10}}},
        {0, -2e-6, {{3, 2, -2e-6}}}, {-1, 2, {{3, 1, -1}, {3, 2, 2}}}, {0, 0, {}},
    };
    menu("Create", "Loads");
    for (const Case& c : cases) {
        // Zeroing the load count empties the list, so each case sees only the records from its own
        // click.
        DATA2.NCONT(model::TOTLOD) = 0;
        loadSettings(c.x, c.y);
        clickNode(3);
        EXPECT_EQ(records(kLoad), c.expected) << c.x << ", " << c.y;
    }
}

// The dialog gathers node 2's X and Y values from two records that are not next to each other.
// Clearing X deletes that record, and the surviving Y record is rewritten at the end of the list.
TEST_F(Restraints, ModifyLoadClearingAValueDeletesItAndMovesTheRestLast) {
    addRecord(kLoad, 2, 1, 10);
    addRecord(kLoad, 1, 1, 4);
    addRecord(kLoad, 2, 2, -5);
    addRecord(kLoad, 4, 2, 7);
    menu("Modify", "Load");
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Modify Load");
        EXPECT_EQ(*field(d, "Node").integer, 2);
        EXPECT_EQ(*field(d, "X-load").real, 10);
        EXPECT_EQ(*field(d, "Y-load").real, -5);
        setReal(d, "X-load", 0);
        return 1;
    });
    clickNode(2);
    EXPECT_EQ(records(kLoad), (std::vector<Record>{{1, 1, 4}, {4, 2, 7}, {2, 2, -5}}));
    EXPECT_TRUE(modelChanged());
}

// Returning 2 cancels the dialog. The unticked X direction is then ignored, the record order is
// unchanged, and the model is not marked as changed.
TEST_F(Restraints, CancelledModifyLeavesTheRecordsWhereTheyWere) {
    addRecord(kRest, 3, 1, 0.5);
    addRecord(kRest, 3, 2, -0.25);
    addRecord(kRest, 1, 2, 0);
    addRecord(kLoad, 4, 1, 1e-7); // below the threshold, as a file may hold it
    addRecord(kLoad, 5, 2, 3);
    menu("Modify", "Restraint");
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Modify rest");
        EXPECT_EQ(*field(d, "X direction").integer, 1);
        EXPECT_EQ(*nth(d, FieldKind::Real, 2).real, -0.25);
        *field(d, "X direction").integer = 0;
        return 2;
    });
    clickNode(3);
    EXPECT_EQ(records(kRest), (std::vector<Record>{{3, 1, 0.5}, {3, 2, -0.25}, {1, 2, 0}}));
    EXPECT_EQ(RESTS.IXDIR, 1);
    EXPECT_FALSE(modelChanged());

    menu("Modify", "Load");
    script.push([](Dialog& d) {
        setReal(d, "X-load", 50);
        return 2;
    });
    clickNode(4);
    EXPECT_EQ(records(kLoad), (std::vector<Record>{{4, 1, 1e-7}, {5, 2, 3}}));
    // The dialog was filled from the record, so the below-threshold value sits in LOADS even after
    // the cancel.
    EXPECT_EQ(LOADS.XVAL, 1e-7);
    EXPECT_FALSE(modelChanged());
}

// Unticking X deletes node 3's X record, and ticking Y appends a new Y record.
TEST_F(Restraints, ModifyRestraintOkSetsTheTickedDirections) {
    addRecord(kRest, 3, 1, 0.5);
    menu("Modify", "Restraint");
    script.push([](Dialog& d) {
        *field(d, "X direction").integer = 0;
        *field(d, "Y direction").integer = 1;
        *nth(d, FieldKind::Real, 2).real = 0.75;
        return 1;
    });
    clickNode(3);
    EXPECT_EQ(records(kRest), (std::vector<Record>{{3, 2, 0.75}}));
    EXPECT_EQ(RESTS.IXDIR, 0);
}

// Nodes a and b lie 0.4r on either side of the click point, so both are inside the radius. Every
// restraint of both nodes is deleted, while node 1's restraint and the load are kept.
TEST_F(Restraints, DeleteRemovesEveryRecordInsideTheCaptureRadius) {
    const double r = radius();
    const int a = addNode(50 - 0.4 * r, 80);
    const int b = addNode(50 + 0.4 * r, 80);
    addRecord(kRest, a, 1, 0);
    addRecord(kRest, 1, 1, 0);
    addRecord(kRest, b, 2, 0);
    addRecord(kRest, a, 2, 0);
    addRecord(kLoad, a, 1, 5);
    menu("Delete", "Restraints");
    // In a delete mode, the right click opens nothing and deletes nothing.
    rightClick(50, 80);
    EXPECT_EQ(records(kRest).size(), 4u);
    surface().clearLog();
    click(50, 80);
    EXPECT_EQ(records(kRest), (std::vector<Record>{{1, 1, 0}}));
    EXPECT_EQ(records(kLoad).size(), 1u);
    EXPECT_TRUE(logged("polygon colour 15"));

    menu("Delete", "Loads");
    click(50, 80 + 1.1 * r); // outside the radius
    EXPECT_EQ(records(kLoad).size(), 1u);
    click(50, 80);
    EXPECT_TRUE(records(kLoad).empty());
}

// Node 2 is loaded in X, so restraining both of its directions writes only Y and reports node 2.
// Node 4 is restrained in Y, so loading it writes only X. Each refusal adds one message.
TEST_F(Restraints, AFreedomIsEitherRestrainedOrLoaded) {
    addRecord(kLoad, 2, 1, 10);
    addRecord(kRest, 4, 2, 0);
    menu("Create", "Restraints");
    restraintSettings(1, 0, 1, 0);
    clickNode(2);
    EXPECT_EQ(records(kRest), (std::vector<Record>{{4, 2, 0}, {2, 2, 0}}));
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("Node 2"), std::string::npos) << script.messages[0];

    menu("Create", "Loads");
    loadSettings(3, 3);
    clickNode(4);
    EXPECT_EQ(records(kLoad), (std::vector<Record>{{2, 1, 10}, {4, 1, 3}}));
    EXPECT_EQ(script.messages.size(), 2u);

    menu("Modify", "Load"); // a new direction is refused there too
    script.push([](Dialog& d) {
        setReal(d, "Y-load", 8);
        return 1;
    });
    clickNode(2);
    // Refused, the edit leaves the node's load where it was.
    EXPECT_EQ(records(kLoad), (std::vector<Record>{{2, 1, 10}, {4, 1, 3}}));
    EXPECT_EQ(script.messages.size(), 3u);
}

// The restraint and the load on the same freedom are both kept. Editing the value of a direction
// that already exists is not refused, and no message is shown.
TEST_F(Restraints, AConflictReadFromAFileSurvivesAnEditOfTheRecord) {
    addRecord(kRest, 1, 1, 0);
    addRecord(kLoad, 1, 1, 5);
    menu("Modify", "Restraint");
    script.push([](Dialog& d) {
        *nth(d, FieldKind::Real, 1).real = 0.1;
        return 1;
    });
    clickNode(1);
    EXPECT_EQ(records(kRest), (std::vector<Record>{{1, 1, 0.1}}));
    EXPECT_TRUE(script.messages.empty());
}

// The loop fills all but one slot. Because i % 4 cycles through 1, 2, 3 and 0, the records go to
// nodes 3, 4, 5 and 2, all in X.
TEST_F(Restraints, The101stLoadIsRefusedWithAMessage) {
    for (int i = 1; i < model::kMaxLoads; ++i)
        addRecord(kLoad, 2 + i % 4, 1, 0.5); // nodes 2 to 5 in x
    menu("Create", "Loads");
    loadSettings(2, 2);
    clickNode(1); // the 100th: x fits, y does not
    ASSERT_EQ(DATA2.NCONT(model::TOTLOD), model::kMaxLoads);
    // The last slot holds node 1 in direction 1 (X).
    EXPECT_EQ(DATA1.NDLD(model::kMaxLoads, 1), 1);
    EXPECT_EQ(DATA1.NDLD(model::kMaxLoads, 2), 1);
    EXPECT_EQ(DATA1.NDLD(model::kMaxLoads + 1, 1), 0);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("full"), std::string::npos);
    // Rewriting an existing record needs no free slot, so the count is unchanged, but the new Y
    // record still finds the list full.
    clickNode(3); // rewrites the existing x record of node 3 in place; y is refused
    EXPECT_EQ(DATA2.NCONT(model::TOTLOD), model::kMaxLoads);
    EXPECT_EQ(script.messages.size(), 2u);
}

// In modify or delete modes, a right click on node 2 opens no dialog and leaves both lists as they
// were.
TEST_F(Restraints, ARightClickInADeleteOrModifyModeDoesNothing) {
    addRecord(kRest, 2, 1, 0);
    addRecord(kLoad, 2, 2, 4);
    const std::pair<const char*, const char*> modes[] = {
        {"Modify", "Restraint"}, {"Modify", "Load"}, {"Delete", "Restraints"}, {"Delete", "Loads"}};
    for (auto [title, item] : modes) {
        menu(title, item);
        rightClick(DATA1.COORD(2, 1), DATA1.COORD(2, 2));
        EXPECT_TRUE(script.captions.empty()) << item;
        EXPECT_EQ(records(kRest), (std::vector<Record>{{2, 1, 0}})) << item;
        EXPECT_EQ(records(kLoad), (std::vector<Record>{{2, 2, 4}})) << item;
    }
    EXPECT_FALSE(modelChanged());
}

// The records are numbered from 1: (3,2) is 1, (3,1,2) is 2 and (3,1,3) is 3. A look-up returns
// the first match, or 0 when there is none.
TEST_F(Restraints, RecordLookUpAndRemoval) {
    addRecord(kRest, 3, 2, 1);
    addRecord(kRest, 3, 1, 2);
    addRecord(kRest, 3, 1, 3);
    int i = -1;
    CHECK_RESTRAINT(3, 1, i);
    EXPECT_EQ(i, 2); // the first of two
    CHECK_RESTRAINT(3, 3, i);
    EXPECT_EQ(i, 0);
    // The load list is empty, so the look-up gives 0.
    CHECK_LOAD(3, 1, i);
    EXPECT_EQ(i, 0);
    // Removing record 1 shifts the other two up, keeping their order.
    REMOVE_REST(1);
    EXPECT_EQ(records(kRest), (std::vector<Record>{{3, 1, 2}, {3, 1, 3}}));
    // Removing a record past the end of the list, or from an empty list, leaves both counts as
    // they were.
    REMOVE_REST(7); // outside the list
    REMOVE_LOAD(1); // empty list
    EXPECT_EQ(DATA2.NCONT(model::TOTCON), 2);
    EXPECT_EQ(DATA2.NCONT(model::TOTLOD), 0);
}

} // namespace
} // namespace strakel::ui::testing
