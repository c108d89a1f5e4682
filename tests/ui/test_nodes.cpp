// Node commands driven as the user drives them: menu items, clicks through the mouse handler
// and dialogs answered from a script.
#include "edit_fixture.h"

#include "display/element_data.h"
#include "ui/history.h"
#include "ui/nodes.h"

#include <cmath>

namespace strakel::ui::testing {
namespace {

using display::ELEMENT_DATA;
using Nodes = EditTest;

struct Point {
    double x, y;
};
// Nodes lie in a plane, so the third co-ordinate must stay exactly zero. X and y get a small
// tolerance because cylindrical input passes through sines and cosines.
void expectNode(int n, Point p) {
    EXPECT_NEAR(DATA1.COORD(n, 1), p.x, 1e-9) << "node " << n;
    EXPECT_NEAR(DATA1.COORD(n, 2), p.y, 1e-9) << "node " << n;
    EXPECT_EQ(DATA1.COORD(n, 3), 0.0) << "node " << n;
}

TEST_F(Nodes, CreateInGlobalRThetaAfterChoosingTheSystem) {
    std::vector<std::string> labels;
    // After system 2 is chosen the dialog is shown again. Its second real field is recorded both
    // times to show that the label changes from Y to Theta.
    script.push([&](Dialog& d) {
        EXPECT_EQ(d.caption, "Create Node");
        EXPECT_EQ(*field(d, "Number:").integer, 1);
        labels.push_back(nth(d, FieldKind::Real, 2).label);
        return chooseSystem(d, "Co-ordinate System", 2);
    });
    script.push([&](Dialog& d) {
        labels.push_back(nth(d, FieldKind::Real, 2).label);
        // R 10 at Theta 90 degrees places node 1 at (0, 10), and the next node, at Theta 180,
        // lands at (-10, 0).
        setReal(d, "Global R", 10);
        setReal(d, "Global Theta", 90);
        return 1;
    });
    script.push([&](Dialog& d) {
        EXPECT_EQ(*field(d, "Number:").integer, 2);
        EXPECT_EQ(*field(d, "Global R").real, 10); // the typed values stay for the next node
        setReal(d, "Global Theta", 180);
        return 1;
    });
    script.press(2); // Cancel
    EXPECT_EQ(menu("Create", "Nodes"), 1);

    EXPECT_EQ(labels, (std::vector<std::string>{"Global Y", "Global Theta"}));
    ASSERT_EQ(DATA2.NCONT(model::TOTNOD), 2);
    expectNode(1, {0, 10});
    expectNode(2, {-10, 0});
    EXPECT_EQ(DATA4.ICURRENT_COORD, 2);
    EXPECT_TRUE(modelChanged());
    EXPECT_TRUE(logged("colour 4")); // node 1 lies in view and is drawn
}

TEST_F(Nodes, CreatingANodeKeepsValidResultsWithTheNewNodeAtRest) {
    addNode(10, 10);
    model::ANALYSIS.IVALID = 1;
    DATA1.DISP(3) = 7.0; // left over from a larger model
    script.push([](Dialog& d) {
        setReal(d, "Global X", 20);
        return 1;
    });
    CREATE_NODES();
    // Adding a node keeps the results valid but clears the stale displacement at DISP(3), so the
    // new node shows no movement.
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);
    EXPECT_EQ(DATA1.DISP(3), 0.0);
}

TEST_F(Nodes, AFullNodeTableOpensNoDialogAndSaysSo) {
    DATA2.NCONT(model::TOTNOD) = model::kMaxNodes;
    // With the table full, the command stops before any dialog and reports this once.
    CREATE_NODES();
    EXPECT_TRUE(script.captions.empty());
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), model::kMaxNodes);
}

TEST_F(Nodes, MovingTwoNodesAQuarterTurnInACylindricalSystem) {
    addNode(40, 10);
    addNode(20, 30);
    addNode(60, 60);
    model::ANALYSIS.IVALID = 1;
    menu("Modify", "Move_nodes");
    // Selection ignores a repeated node and a click away from any node, which leaves two nodes
    // selected.
    clickNode(1);
    clickNode(2);
    clickNode(1);  // already selected: no repeat
    click(90, 90); // no node there
    ASSERT_EQ(ELEMENT_DATA.NSELECT, 2);
    EXPECT_TRUE(logged("colour 2")); // highlighted
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Move Node");
        EXPECT_EQ(*nth(d, FieldKind::Integer, 1).integer, 2); // nodes selected
        return chooseSystem(d, "Co-ordinate System", 2);
    });
    script.push([](Dialog& d) {
        // This is a quarter turn about the origin: (40, 10) goes to (-10, 40) and (20, 30) to
        // (-30, 20), while unselected node 3 stays where it is.
        setReal(d, "Global Theta", 90);
        return 1;
    });
    rightClick(80, 80);
    expectNode(1, {-10, 40});
    expectNode(2, {-30, 20});
    expectNode(3, {60, 60});
    // Finishing the move ends the selection and invalidates the results.
    EXPECT_EQ(ELEMENT_DATA.NSELECT, 0);
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    EXPECT_TRUE(modelChanged());
}

TEST_F(Nodes, CancelledMoveLeavesTheNodesAndEndsTheSelection) {
    addNode(40, 10);
    menu("Modify", "Move_nodes");
    rightClick(40, 10); // nothing selected: no dialog
    EXPECT_TRUE(script.captions.empty());
    clickNode(1);
    script.push([](Dialog& d) {
        setReal(d, "Global X", 5);
        return 2;
    });
    // The log is cleared here so that the clear entry checked below comes from the redraw after
    // the cancel.
    surface().clearLog();
    rightClick(80, 80);
    expectNode(1, {40, 10});
    EXPECT_EQ(ELEMENT_DATA.NSELECT, 0);
    EXPECT_FALSE(modelChanged());
    EXPECT_TRUE(logged("clear")); // redrawn
}

TEST_F(Nodes, CopyWithThreeIterationsAppendsByIterationInSelectionOrder) {
    addNode(10, 10);
    addNode(20, 10);
    menu("Create", "Copy nodes");
    clickNode(2);
    clickNode(1);
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Copy Nodes");
        EXPECT_EQ(*field(d, "Iterations").integer, 1);
        // A shift of 10 in Y three times over gives six nodes, listed by iteration and, within
        // each iteration, in selection order: node 2 first, then node 1.
        setReal(d, "Global Y", 10);
        *field(d, "Iterations").integer = 3;
        return 1;
    });
    rightClick(80, 80);
    ASSERT_EQ(DATA2.NCONT(model::TOTNOD), 8);
    const Point expected[] = {{20, 20}, {10, 20}, {20, 30}, {10, 30}, {20, 40}, {10, 40}};
    for (int i = 0; i < 6; ++i)
        expectNode(3 + i, expected[i]);
    EXPECT_EQ(ELEMENT_DATA.NSELECT, 0);
    EXPECT_TRUE(modelChanged());
}

TEST_F(Nodes, CopyInACylindricalSystemRotatesEachCopyFurther) {
    addNode(30, 0);
    menu("Create", "Copy nodes");
    clickNode(1);
    script.push([](Dialog& d) { return chooseSystem(d, "Co-ordinate System", 2); });
    script.push([](Dialog& d) {
        setReal(d, "Global Theta", 45);
        *field(d, "Iterations").integer = 0; // taken as one
        return 1;
    });
    rightClick(80, 80);
    ASSERT_EQ(DATA2.NCONT(model::TOTNOD), 2);
    // Turning (30, 0) by 45 degrees gives 30 times the square root of one half on both axes.
    expectNode(2, {30 * std::sqrt(0.5), 30 * std::sqrt(0.5)});
}

TEST_F(Nodes, CopyStopsAtTheFullTableAndSaysHowManyWereNotMade) {
    // The filler nodes lie out of view, so the redraws stay quick.
    for (int n = 1; n <= model::kMaxNodes - 3; ++n)
        DATA1.COORD(n, 1) = DATA1.COORD(n, 2) = -1000.0;
    for (int iterations : {3, 1000000000}) {
        // The count is reset in each pass, so both passes rebuild the same two nodes one short of
        // the full table, which leaves room for a single copy.
        DATA2.NCONT(model::TOTNOD) = model::kMaxNodes - 3;
        addNode(10, 10);
        addNode(20, 10); // nodes 9998 and 9999
        menu("Create", "Copy nodes");
        clickNode(model::kMaxNodes - 2);
        clickNode(model::kMaxNodes - 1);
        script.push([iterations](Dialog& d) {
            setReal(d, "Global Y", 5);
            *field(d, "Iterations").integer = iterations;
            return 1;
        });
        script.messages.clear();
        rightClick(80, 80);
        EXPECT_EQ(DATA2.NCONT(model::TOTNOD), model::kMaxNodes);
        // Only the first copy fits: the first selected node, (10, 10), shifted 5 in Y.
        expectNode(model::kMaxNodes, {10, 15});
        ASSERT_EQ(script.messages.size(), 1u);
        // The message counts the copies not made: two per iteration less the one made. That is 5
        // for three iterations, and 2e9 - 1 needs 64-bit arithmetic.
        EXPECT_NE(script.messages[0].find(std::to_string(2LL * iterations - 1) + " copies"),
                  std::string::npos)
            << script.messages[0];
    }
}

TEST_F(Nodes, PositionANodeByTypingItsGlobalCoordinates) {
    addNode(40, 10);
    model::ANALYSIS.IVALID = 1;
    menu("Modify", "Node position");
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Position Node");
        EXPECT_EQ(*field(d, "Number:").integer, 1);
        EXPECT_EQ(*field(d, "X-position").real, 40);
        EXPECT_EQ(*field(d, "Y-position").real, 10);
        setReal(d, "X-position", 45.5);
        return 1;
    });
    clickNode(1);
    expectNode(1, {45.5, 10});
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);

    script.push([](Dialog& d) {
        setReal(d, "Y-position", 99);
        return 2;
    });
    clickNode(1);
    expectNode(1, {45.5, 10});
    // The cancelled dialog still counts as opened, making two, and the node keeps its place.
    EXPECT_EQ(script.captions.size(), 2u);

    surface().clearLog();
    click(90, 90); // no node: only a redraw
    rightClick(45.5, 10);
    // Neither the click away from any node nor the right click opens another dialog; only a redraw
    // follows.
    EXPECT_EQ(script.captions.size(), 2u);
    EXPECT_TRUE(logged("clear"));
}

TEST_F(Nodes, DeletingAnUnusedNodeRenumbersElementsRestraintsAndLoads) {
    for (int i = 1; i <= 5; ++i)
        addNode(10.0 * i, 50);
    addElement(model::kTri3Type, {1, 2, 4});
    addElement(model::kRodType, {4, 5});
    // A restraint on node 4 and a load on node 5, both of which must be renumbered when node 3
    // goes.
    addRecord(true, 4, 1, 0.0);
    addRecord(false, 5, 2, -3.0);
    model::ANALYSIS.IVALID = 1;
    clearHistory(); // the model as built is the one analysed
    menu("Delete", "Nodes");

    // Node 2 belongs to element 1, so its deletion is refused with one message and nothing
    // changes, valid results included.
    clickNode(2); // used by element 1
    rightClick(30, 50);
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), 5);
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);
    EXPECT_FALSE(modelChanged());

    surface().clearLog();
    clickNode(3);
    // Only node 3 goes: nodes 1 and 2 keep their places, and old nodes 4 and 5 become 3 and 4, at
    // x = 40 and 50.
    ASSERT_EQ(DATA2.NCONT(model::TOTNOD), 4);
    for (int n = 1; n <= 4; ++n)
        expectNode(n, {10.0 * (n < 3 ? n : n + 1), 50});
    EXPECT_EQ(elementNodes(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(elementNodes(2), (std::vector<int>{3, 4}));
    EXPECT_EQ(records(true), (std::vector<Record>{{3, 1, 0.0}}));
    EXPECT_EQ(records(false), (std::vector<Record>{{4, 2, -3.0}}));
    // The renumber list maps each new number to its old one: 1, 2, 4, 5.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(RENUMBER.IRENUMBER_LIST(k), k < 3 ? k : k + 1);
    EXPECT_EQ(model::ANALYSIS.IVALID, 0); // the results were kept by the old numbers
    EXPECT_TRUE(modelChanged());
    // Nodes 4 and 5 are shown as 3 and 4 now: the whole view is drawn again.
    EXPECT_TRUE(logged("clear 15"));
}

TEST_F(Nodes, NodeUseCountsOnlyTheColumnsOfEachType) {
    addNode(0, 0);
    addNode(1, 0);
    const int rod = addElement(model::kRodType, {1, 2});
    DATA1.ELDAT(rod, 6) = 1; // beyond a rod's two columns
    addElement(model::kQuad8Type, {1, 2, 1, 2, 1, 2, 1, 2});
    addElement(model::kGrillType, {2, 1});
    addElement(7, {1, 1});  // no element type, yet counted as two nodes
    addElement(14, {1, 1}); // outside 1..13: nothing
    addRecord(true, 1, 1, 0);
    addRecord(true, 1, 2, 0);
    addRecord(false, 1, 2, 5);
    int use = 0;
    GET_NODE_USE(1, use);
    // Node 1 is counted once in the rod, four times in the eight-node quadrilateral, once in the
    // grill and twice in type 7, plus two restraints and one load.
    EXPECT_EQ(use, 1 + 4 + 1 + 2 + 3);
    GET_NODE_USE(3, use);
    EXPECT_EQ(use, 0);
}

TEST_F(Nodes, FindNodePosGivesTheFirstPlaceOrZero) {
    Table<int, 6> list{{7, 3, 9, 3, 0, 5}};
    // In the list 7, 3, 9, 3, 0, 5, the first 3 is at place 2 and the stored zero is found at
    // place 5. 5 gives 0 because only five places are searched for it.
    const std::pair<int, int> cases[] = {{7, 1}, {3, 2}, {5, 0}, {0, 5}, {8, 0}};
    for (auto [node, pos] : cases) {
        int ipos = -1;
        FIND_NODE_POS(node, ipos, list, node == 5 ? 5 : 6);
        EXPECT_EQ(ipos, pos) << node;
    }
}

} // namespace
} // namespace strakel::ui::testing
