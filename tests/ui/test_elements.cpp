// Element commands through the mouse handler: building elements by clicks, the settings
// dialog, deleting elements and reassigning their material or property.
#include "edit_fixture.h"

#include <algorithm>

#include "display/element_data.h"
#include "ui/elements.h"

namespace strakel::ui::testing {
namespace {

using display::ELEMENT_DATA;

// The nodes are numbered row by row from the bottom left. Node 1 is at (20, 20), node 3 at (60,
// 20), node 5 at the centre (40, 40) and node 9 at (60, 60).
class Elements : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        // Nine nodes on a 3 x 3 grid, 20 apart.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                addNode(20.0 + 20 * i, 20.0 + 20 * j);
    }
    // Right click: the settings dialog, choosing the kind in its first list.
    void chooseKind(int ity) {
        // The right click at (90, 90) falls away from every node, so it only opens the settings
        // dialog. choose selects the 1-based item ity in the kinds list.
        script.push([ity](Dialog& d) {
            EXPECT_EQ(d.caption, "Element properties");
            choose(nth(d, FieldKind::List, 1), ity);
            return 1;
        });
        rightClick(90, 90);
    }
};

TEST_F(Elements, ClicksBuildEveryKindInClickOrder) {
    struct Case {
        int ity, type;
        std::vector<int> nodes;
    };
    // The stored node order must equal the click order. The six-node triangle takes corners 1, 3,
    // 9 with mid-sides 2, 6, 5 in between, and the eight-node quadrilateral walks the whole grid
    // border.
    const Case cases[] = {
        {1, model::kTri3Type, {1, 2, 5}},
        {2, model::kQuad4Type, {1, 2, 5, 4}},
        {3, model::kTri6Type, {1, 2, 3, 6, 9, 5}},
        {4, model::kQuad8Type, {1, 2, 3, 6, 9, 8, 7, 4}},
        {5, model::kRodType, {4, 7}},
    };
    // These numbers must reach columns 2 and 3 of ELDAT for every element built, whatever its
    // kind.
    ELEMENT_DATA.IMAT = 2;
    ELEMENT_DATA.IPHY = 3;
    menu("Create", "Elements");
    int e = 0;
    for (const Case& c : cases) {
        chooseKind(c.ity);
        // IVALID is raised before each element, so finding 0 afterwards shows that completing an
        // element invalidates the results.
        model::ANALYSIS.IVALID = 1;
        for (std::size_t i = 0; i < c.nodes.size(); ++i) {
            // The count must not move until the click that supplies the last node.
            EXPECT_EQ(DATA2.NCONT(model::TOTELS), e) << "element complete too early";
            clickNode(c.nodes[i]);
        }
        ++e;
        ASSERT_EQ(DATA2.NCONT(model::TOTELS), e) << "kind " << c.ity;
        EXPECT_EQ(DATA1.ELDAT(e, 1), c.type);
        EXPECT_EQ(DATA1.ELDAT(e, 2), 2);
        EXPECT_EQ(DATA1.ELDAT(e, 3), 3);
        EXPECT_EQ(elementNodes(e), c.nodes);
        EXPECT_EQ(ELEMENT_DATA.NSELECT, 0);
        EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    }
    EXPECT_TRUE(modelChanged());
    EXPECT_TRUE(logged("line")); // the last element was drawn
}

// Nodes 1 and 2 are selected, and the click at (90, 10) hits nothing and keeps both. A cancelled
// right click still drops them and draws their highlights off in colour 15. Clicking node 1 and
// then switching to Delete must clear both the selection and IELEM_CREATE.
TEST_F(Elements, ARightClickOrAModeChangeDropsThePendingSelection) {
    menu("Create", "Elements");
    chooseKind(2);
    clickNode(1);
    clickNode(2);
    click(90, 10); // nothing near: ignored
    EXPECT_EQ(ELEMENT_DATA.NSELECT, 2);
    surface().clearLog();
    script.press(2);
    rightClick(90, 90);
    EXPECT_EQ(ELEMENT_DATA.NSELECT, 0);
    EXPECT_TRUE(logged("colour 15")); // highlights taken off
    for (int n : {4, 5, 8, 7})
        clickNode(n);
    ASSERT_EQ(DATA2.NCONT(model::TOTELS), 1);
    EXPECT_EQ(elementNodes(1), (std::vector<int>{4, 5, 8, 7}));

    clickNode(1);
    menu("Delete", "Elements");
    EXPECT_EQ(ELEMENT_DATA.NSELECT, 0);
    EXPECT_EQ(COMMANDS.IELEM_CREATE, 0);
}

// Only material 2 has a name, so material 1 is listed under its default name. The physical list is
// empty because no property is defined. The New material button creates over the open dialog, and
// the dialog is shown only once in all.
TEST_F(Elements, SettingsListOnlyDefinedRowsWithDefaultNamesAndCreateNewOnes) {
    DATA2.NCONT(model::TOTMAT) = 2;
    DATA3.MAT_NAME(2) = "Steel";
    std::vector<std::vector<std::string>> materialLists;
    menu("Create", "Elements");
    script.push([&](Dialog& d) {
        // Three columns: the kinds, then each number over its list and its New button, which
        // stand among the fields; OK and Cancel are the dialog's only buttons.
        EXPECT_EQ(d.rows.at(0).at(0).label, "Types");
        EXPECT_EQ(d.rows.at(0).at(1).label, "Material - Id");
        EXPECT_EQ(d.rows.at(0).at(2).label, "Physical - Id");
        EXPECT_EQ(d.rows.at(1).size(), 3u);
        for (const Field& list : d.rows.at(1)) {
            EXPECT_EQ(list.kind, FieldKind::List);
            EXPECT_EQ(list.visibleRows, 5);
        }
        EXPECT_EQ(d.rows.at(2).at(1).label, "New material");
        EXPECT_EQ(d.rows.at(2).at(2).label, "New physical");
        // The New button shares the span of the list above it, so it stands in that list's column.
        EXPECT_EQ(d.rows.at(2).at(1).span, d.rows.at(1).at(1).span);
        EXPECT_EQ(d.buttons.size(), 2u);
        materialLists.push_back(nth(d, FieldKind::List, 2).items);
        EXPECT_EQ(nth(d, FieldKind::List, 3).items.size(), 0u);
        choose(nth(d, FieldKind::List, 2), 2);
        EXPECT_EQ(*field(d, "Material - Id").integer, 2);
        // New material creates over the open dialog, which then lists the new name.
        Field& create = field(d, "New material");
        EXPECT_EQ(create.kind, FieldKind::Button);
        EXPECT_NE(create.onChange(), 0);
        materialLists.push_back(nth(d, FieldKind::List, 2).items);
        return 2;
    });
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Create Material Definition");
        *field(d, "Material name").text = "Concrete";
        return 1;
    });
    script.press(2); // no further material
    rightClick(90, 90);
    const std::vector<std::vector<std::string>> expected = {{"Matl prop   1", "Steel"},
                                                            {"Matl prop   1", "Steel", "Concrete"}};
    EXPECT_EQ(materialLists, expected);
    EXPECT_EQ(std::count(script.captions.begin(), script.captions.end(), "Element properties"), 1);
    EXPECT_EQ(ELEMENT_DATA.IMAT, 2); // lists take effect however the dialog closes
    EXPECT_EQ(DATA2.NCONT(model::TOTMAT), 3);
    EXPECT_EQ(script.pending(), 0u);
}

// The out-of-range values are clamped: kind 9 becomes 5, a rod, so two clicks finish it. Material
// 0 is raised to 1, and property 500 is lowered to kMaxProperties.
TEST_F(Elements, SettingsOutOfRangeAreClamped) {
    ELEMENT_DATA.ITY = 9;
    ELEMENT_DATA.IMAT = 0;
    ELEMENT_DATA.IPHY = 500;
    menu("Create", "Elements");
    clickNode(1);
    clickNode(2);
    ASSERT_EQ(DATA2.NCONT(model::TOTELS), 1); // kind 5, a rod
    EXPECT_EQ(DATA1.ELDAT(1, 1), model::kRodType);
    EXPECT_EQ(DATA1.ELDAT(1, 2), 1);
    EXPECT_EQ(DATA1.ELDAT(1, 3), model::kMaxProperties);
}

// With the table at kMaxElements, the clicks must drop the selection and give one message. The
// last stored element must stay a quadrilateral, and the model must not be marked changed.
TEST_F(Elements, TheElementTableRefusesThe10001stWithAMessage) {
    DATA2.NCONT(model::TOTELS) = model::kMaxElements;
    DATA1.ELDAT(model::kMaxElements, 1) = model::kQuad4Type;
    menu("Create", "Elements");
    for (int n : {1, 2, 5})
        clickNode(n);
    EXPECT_EQ(DATA2.NCONT(model::TOTELS), model::kMaxElements);
    EXPECT_EQ(DATA1.ELDAT(model::kMaxElements, 1), model::kQuad4Type);
    EXPECT_EQ(ELEMENT_DATA.NSELECT, 0);
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_FALSE(modelChanged());
}

TEST_F(Elements, DeletingAnElementRenumbersTheLaterOnes) {
    // Each element's material is its original number (the third argument, i + 1). After element 2
    // goes, ELDAT(e, 2) == e + 1 shows that each later element moved down one place.
    const std::vector<std::vector<int>> quads = {
        {1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}, {1, 3, 9, 7}};
    for (std::size_t i = 0; i < quads.size(); ++i)
        addElement(model::kQuad4Type, {quads[i][0], quads[i][1], quads[i][2], quads[i][3]},
                   static_cast<int>(i) + 1);
    model::ANALYSIS.IVALID = 1;
    menu("Delete", "Elements");
    // The click at (70, 70) hits nothing, and a right click over element 2 deletes nothing. Only
    // the left click at (50, 30), the centre of nodes 2, 3, 6, 5, removes it.
    click(70, 70); // nothing there
    rightClick(50, 30);
    EXPECT_EQ(DATA2.NCONT(model::TOTELS), 5);
    click(50, 30); // the middle of element 2
    ASSERT_EQ(DATA2.NCONT(model::TOTELS), 4);
    for (int e = 2; e <= 4; ++e) {
        EXPECT_EQ(elementNodes(e), quads[static_cast<std::size_t>(e)]);
        EXPECT_EQ(DATA1.ELDAT(e, 2), e + 1);
    }
    // The results belonged to the model with the element.
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    EXPECT_TRUE(modelChanged());
    EXPECT_EQ(DATA2.NCONT(model::TOTNOD), 9); // nodes stay
}

// Two quadrilaterals start on material 1 and property 1, with three materials and two properties
// defined. The dialog lists materials under their default names, and the choice of 3 holds for the
// clicks that follow. The click at (50, 50) is the centre of element 2, nodes 5, 6, 9, 8, and
// colour 5 marks it. In the physical dialog, New Physical grows the open list to 3. The chosen
// property 2 is kept although the dialog returns 2, and the click at (30, 30), the centre of
// element 1, receives it.
TEST_F(Elements, ReassigningMaterialAndPropertyMarksTheElementAndInvalidates) {
    addElement(model::kQuad4Type, {1, 2, 5, 4}, 1, 1);
    addElement(model::kQuad4Type, {5, 6, 9, 8}, 1, 1);
    DATA2.NCONT(model::TOTMAT) = 3;
    DATA2.NCONT(model::TOTSIZ) = 2;

    menu("Modify", "Element material");
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Modify Element Material");
        EXPECT_EQ(nth(d, FieldKind::List, 1).items.size(), 3u);
        EXPECT_EQ(nth(d, FieldKind::List, 1).items[2], "Matl prop   3");
        choose(nth(d, FieldKind::List, 1), 3);
        return 1;
    });
    rightClick(90, 90);
    EXPECT_EQ(ELEMENT_DATA.IMAT, 3);
    model::ANALYSIS.IVALID = 1;
    surface().clearLog();
    click(50, 50); // the middle of element 2
    EXPECT_EQ(DATA1.ELDAT(2, 2), 3);
    EXPECT_EQ(DATA1.ELDAT(1, 2), 1);
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    EXPECT_TRUE(logged("colour 5"));

    menu("Modify", "Element physical");
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Modify Element Physical");
        EXPECT_EQ(d.buttons.size(), 2u);
        EXPECT_EQ(d.rows.at(2).at(0).kind, FieldKind::Button);
        EXPECT_EQ(d.rows.at(2).at(0).label, "New Physical");
        choose(nth(d, FieldKind::List, 1), 2);
        // New Physical adds a property and the list, still open, shows it.
        EXPECT_NE(d.rows.at(2).at(0).onChange(), 0);
        EXPECT_EQ(nth(d, FieldKind::List, 1).items.size(), 3u);
        return 2;
    });
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Create Physical Property");
        return 1;
    });
    script.press(2);
    rightClick(90, 90);
    EXPECT_EQ(DATA2.NCONT(model::TOTSIZ), 3);
    click(30, 30);
    EXPECT_EQ(DATA1.ELDAT(1, 3), 2);
    EXPECT_EQ(DATA1.ELDAT(2, 3), 1);
    EXPECT_EQ(DATA3.PHY_NAME(1).trimmed(), "Phys prop   1");
}

} // namespace
} // namespace strakel::ui::testing
