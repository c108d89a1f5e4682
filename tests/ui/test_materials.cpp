// The material and physical-property commands of the Create, Modify and Delete menus.
#include "edit_fixture.h"

#include "display/element_data.h"
#include "ui/elements.h"
#include "ui/history.h"

namespace strakel::ui::testing {
namespace {

using display::ELEMENT_DATA;
using Materials = EditTest;

// Answers a create dialog: name and values, then Create.
ScriptedDialogs::Answer createRow(std::string name, std::vector<std::pair<std::string, double>> v) {
    // The answer runs only when the dialog opens, after createRow has returned, so the name and
    // values are captured by copy; returning 1 presses Create.
    return [name, v](Dialog& d) {
        *nth(d, FieldKind::Text, 1).text = name;
        for (const auto& [label, value] : v)
            setReal(d, label, value);
        return 1;
    };
}

TEST_F(Materials, CreateRepeatsWithTheLastValuesUntilCancel) {
    // The first dialog offers row 1 with zero values. The second shows row 2 and still holds the
    // 210e9 just created, so the dialog repeats with the last values entered.
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Create Material Definition");
        EXPECT_EQ(*field(d, "Number:").integer, 1);
        EXPECT_EQ(*field(d, "Elasticity").real, 0.0);
        return createRow("", {{"Elasticity", 210e9}, {"Poissons ratio", 0.3}})(d);
    });
    script.push([](Dialog& d) {
        EXPECT_EQ(*field(d, "Number:").integer, 2);
        EXPECT_EQ(*field(d, "Elasticity").real, 210e9);
        EXPECT_EQ(*field(d, "Material name").text, "");
        setReal(d, "Elasticity", 70e9);
        return 2; // Cancel: the second material is not made
    });
    EXPECT_EQ(menu("Create", "Material"), 1);
    ASSERT_EQ(DATA2.NCONT(model::TOTMAT), 1);
    EXPECT_EQ(DATA1.MATE(1, 1), 210e9);
    EXPECT_EQ(DATA1.MATE(1, 2), 0.3);
    // The empty name was replaced by a default built from the row number. The stored name is a
    // fixed-width field with trailing blanks, so it is compared whole with str() rather than
    // trimmed.
    EXPECT_EQ(DATA3.MAT_NAME(1).str(), "Matl prop   1   ");
    EXPECT_TRUE(modelChanged());
}

TEST_F(Materials, PhysicalPropertiesTakeSixValuesAndTheirOwnDefaultName) {
    script.push(createRow("Plate", {{"Value 1", 0.01}, {"Value 6", 6}}));
    // A name of only blanks also gets the default name. Row 2 sets only Value 2, and Value 1 and
    // Value 6 carry over from row 1, as the expected table below shows.
    script.push(createRow("   ", {{"Value 2", 2}}));
    // Closing the third dialog ends the loop without making a third row.
    script.press(0); // closed
    EXPECT_EQ(menu("Create", "Physical"), 1);
    ASSERT_EQ(DATA2.NCONT(model::TOTSIZ), 2);
    EXPECT_EQ(DATA3.PHY_NAME(1).trimmed(), "Plate");
    EXPECT_EQ(DATA3.PHY_NAME(2).trimmed(), "Phys prop   2");
    const double expected[2][6] = {{0.01, 0, 0, 0, 0, 6}, {0.01, 2, 0, 0, 0, 6}};
    for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(DATA1.SIZE(k, j), expected[k - 1][j - 1]) << k << "," << j;
}

TEST_F(Materials, FullTablesEndCreationWithAMessage) {
    struct Case {
        const char* item;
        int slot, capacity;
    };
    // Each table is filled to one short of its capacity, so exactly one more row can be made.
    for (const Case c : {Case{"Material", model::TOTMAT, model::kMaxMaterials},
                         Case{"Physical", model::TOTSIZ, model::kMaxProperties}}) {
        DATA2.NCONT(c.slot) = c.capacity - 1;
        // Cleared in each pass so that the message count belongs to this table alone.
        script.messages.clear();
        script.push(createRow("last", {}));
        menu("Create", c.item); // the last row, then the table is full
        EXPECT_EQ(DATA2.NCONT(c.slot), c.capacity);
        // Only one answer is queued and none is left over: once the last row fills the table, the
        // command stops with a message and asks for no further row.
        EXPECT_EQ(script.pending(), 0u);
        EXPECT_EQ(script.messages.size(), 1u) << c.item;
    }
}

TEST_F(Materials, ModifyEditsTheChosenRowAndInvalidatesResults) {
    DATA2.NCONT(model::TOTMAT) = 2;
    DATA1.MATE(2, 1) = 1000;
    DATA1.MATE(2, 2) = 0.25;
    // Results marked valid beforehand must be invalidated by any accepted edit.
    model::ANALYSIS.IVALID = 1;
    script.push([](Dialog& d) {
        EXPECT_EQ(d.caption, "Modify Material Values");
        EXPECT_EQ(nth(d, FieldKind::List, 1).items,
                  (std::vector<std::string>{"Matl prop   1", "Matl prop   2"}));
        choose(nth(d, FieldKind::List, 1), 2);
        EXPECT_EQ(*field(d, "Material - Id").integer, 2);
        return 1; // Select
    });
    script.push([](Dialog& d) {
        EXPECT_EQ(*field(d, "Number:").integer, 2);
        EXPECT_EQ(*field(d, "Elasticity").real, 1000);
        EXPECT_EQ(*field(d, "Poissons ratio").real, 0.25);
        *field(d, "Material name").text = "Brass";
        setReal(d, "Elasticity", 1100);
        return 1; // OK
    });
    script.push([](Dialog&) { return 1; }); // Select row 2 again
    // The cancelled edit must leave in place the 1100 stored by the first edit.
    script.push([](Dialog& d) {
        setReal(d, "Elasticity", -5);
        return 2; // Cancel
    });
    script.press(2); // Done
    EXPECT_EQ(menu("Modify", "Material values"), 1);
    EXPECT_EQ(DATA1.MATE(2, 1), 1100);
    EXPECT_EQ(DATA1.MATE(2, 2), 0.25);
    EXPECT_EQ(DATA3.MAT_NAME(2).trimmed(), "Brass");
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    // All five queued answers were used, so the command returned to the selection dialog after
    // each edit.
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(Materials, ModifyWithNothingDefinedSaysSo) {
    // No physical property exists, so the command must show one message and open no dialog.
    menu("Modify", "Physical values");
    EXPECT_TRUE(script.captions.empty());
    EXPECT_EQ(script.messages.size(), 1u);
}

TEST_F(Materials, PurgingKeepsUsedRowsInOrderAndRenumbersElements) {
    struct Case {
        const char* item;
        int slot, column;
    };
    for (const Case c :
         {Case{"Unused Materials", model::TOTMAT, 2}, Case{"Unused Physical", model::TOTSIZ, 3}}) {
        // Each case starts from a fresh model, zeroed element columns and default element
        // settings, and markSaved makes modelChanged report only the purge.
        model::NEW_SYSTEM();
        DATA1.ELDAT.fill(0);
        ELEMENT_DATA = display::ElementData{};
        markSaved();
        const bool mat = c.column == 2;
        auto name = [mat](int k) -> model::Name& {
            return mat ? DATA3.MAT_NAME(k) : DATA3.PHY_NAME(k);
        };
        auto value = [mat](int k) -> double& { return mat ? DATA1.MATE(k, 1) : DATA1.SIZE(k, 1); };
        DATA2.NCONT(c.slot) = 4;
        for (int k = 1; k <= 4; ++k) {
            name(k) = "row " + std::to_string(k);
            value(k) = 10.0 * k;
        }
        // Rows 1 and 2 are unused and go, while rows 3 and 4 become 1 and 2. The uses 3, 4, 3
        // therefore turn into 1, 2, 1, and 7, which names no row, stays as it is.
        const int uses[] = {3, 4, 3, 7}; // row 7 does not exist
        for (int u : uses)
            DATA1.ELDAT(addElement(model::kRodType, {1, 2}), c.column) = u;
        (mat ? ELEMENT_DATA.IMAT : ELEMENT_DATA.IPHY) = 4;
        // The model as it stands is where the undo history starts, as after Open.
        clearHistory();
        model::ANALYSIS.IVALID = 1;
        menu("Delete", c.item);
        EXPECT_EQ(DATA2.NCONT(c.slot), 2) << c.item;
        EXPECT_EQ(name(1).trimmed(), "row 3");
        EXPECT_EQ(name(2).trimmed(), "row 4");
        // The slot after the kept rows is blanked, not left holding old data.
        EXPECT_TRUE(name(3).blank());
        EXPECT_EQ(value(1), 30);
        EXPECT_EQ(value(2), 40);
        const int expected[] = {1, 2, 1, 7};
        for (int e = 1; e <= 4; ++e)
            EXPECT_EQ(DATA1.ELDAT(e, c.column), expected[e - 1]) << c.item << " element " << e;
        EXPECT_EQ(mat ? ELEMENT_DATA.IMAT : ELEMENT_DATA.IPHY, 2);
        // The rows were renumbered: any change of the model ends its results.
        EXPECT_EQ(model::ANALYSIS.IVALID, 0);
        EXPECT_TRUE(modelChanged());
    }
}

TEST_F(Materials, PurgingWithEveryRowUsedChangesNothing) {
    // With its single row in use, the purge has nothing to remove and must leave the model
    // unchanged.
    DATA2.NCONT(model::TOTMAT) = 1;
    addElement(model::kRodType, {1, 2}, 1);
    DELETE_MAT();
    EXPECT_EQ(DATA2.NCONT(model::TOTMAT), 1);
    EXPECT_FALSE(modelChanged());
}

} // namespace
} // namespace strakel::ui::testing
