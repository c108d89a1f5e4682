#include "ui/elements.h"

#include "display/model_view.h"
#include "display/redraw_around.h"
#include "model/store.h"
#include "ui/commands.h"
#include "ui/dialog.h"
#include "ui/model_edit.h"
#include "ui/nodes.h"
#include "ui/picking.h"

#include <algorithm>

namespace strakel::ui {

using namespace model;
using display::ELEMENT_DATA;

namespace {

// Element kinds of the creation list, in list order (ITY 1..5).
const std::vector<std::string> kKindTexts = {"Triangle 3 node ", "Quadrilateral 4 ",
                                             "Triangle 6 node ", "Quadrilateral 8 ",
                                             "Rod             "};

// Columns of a list under its label and read-only number in the settings dialogs.
constexpr int kListColumns = 2;

// The action of a "New material" or "New physical" button inside a settings dialog: the
// command runs over the dialog, then the list shows the names as they now are.
std::function<int()> createAndRelist(Dialog& d, std::size_t row, std::size_t column,
                                     int (*create)(), std::vector<std::string> (*names)()) {
    return [&d, row, column, create, names] {
        create();
        clampElementSettings();
        d.rows[row][column].items = names();
        return 1;
    };
}

int nodesOfKind(int ity) {
    return nodpelOf(MAPPING_TYPES(ity));
}

// Right click of the create-element mode: kind, material and property of new elements.
void elementSettings() {
    defaultMaterialNames();
    defaultPhysicalNames();
    clearSelection();
    auto& s = ELEMENT_DATA;
    // Three columns: the kinds; the material number over its list and its New button; the
    // property likewise.
    Dialog d;
    d.caption = "Element properties";
    d.label("Types");
    d.integer("Material - Id", s.IMAT, true, 4).sameRow();
    d.integer("Physical - Id", s.IPHY, true, 4).sameRow();
    d.list("", kKindTexts, s.ITY, {}, 5);
    d.list("", materialList(), s.IMAT, IDUMMY1, 5).span(kListColumns).sameRow();
    d.list("", physicalList(), s.IPHY, IDUMMY1, 5).span(kListColumns).sameRow();
    d.label("");
    d.rowButton("New material", createAndRelist(d, 1, 1, CREATE_MAT, materialList))
        .span(kListColumns)
        .sameRow();
    d.rowButton("New physical", createAndRelist(d, 1, 2, CREATE_PHY, physicalList))
        .span(kListColumns)
        .sameRow();
    d.button("&OK").button("Ca&ncel");
    dialogs().run(d);
    clampElementSettings();
}

// Right click of the element-material and element-physical modes: the current material or
// property, with a button to create a new one.
void chooseSetting(const char* caption, const char* idLabel, int& id,
                   std::vector<std::string> (*names)(), const char* newText, int (*create)()) {
    Dialog d;
    d.caption = caption;
    d.integer(idLabel, id, true, 4);
    d.list("", names(), id, IDUMMY1, 5).span(kListColumns);
    d.rowButton(newText, createAndRelist(d, 1, 0, create, names)).span(kListColumns);
    d.button("&OK").button("Ca&ncel");
    dialogs().run(d);
    clampElementSettings();
}

// Left click of the element-material and element-physical modes: element k takes the current
// material (column 2) or property (column 3) and is drawn in the colour that marks the change.
void reassign(float rx, float ry, int column, int value, int colour) {
    int k = IFIND_ELEM(rx, ry);
    if (k == 0) return;
    // The element already has the row: it is marked as chosen, and nothing changes.
    const bool changes = DATA1.ELDAT(k, column) != value;
    const display::WorldBox around = display::elementBox(k);
    display::DRAW_SINGLE_ELEMENT(k, display::kBackgroundColour, display::kBackgroundColour);
    if (changes) SET_INVALID();
    DATA1.ELDAT(k, column) = value;
    display::redrawAround(around);
    display::DRAW_SINGLE_ELEMENT(k, colour, display::kBackgroundColour);
    if (changes) markChanged();
}

} // namespace

void clampElementSettings() {
    auto& s = ELEMENT_DATA;
    s.ITY = std::clamp(s.ITY, 1, 5);
    s.IMAT = std::clamp(s.IMAT, 1, kMaxMaterials);
    s.IPHY = std::clamp(s.IPHY, 1, kMaxProperties);
}

int IDUMMY1() {
    return 1;
}

void CREATE_ELEMENT(char CH, float RX, float RY) {
    clampElementSettings();
    if (CH == kRightButton) {
        elementSettings();
        return;
    }
    if (CH != kLeftButton) return;
    int n = IFIND_NODE(RX, RY);
    if (n == 0) return;
    auto& s = ELEMENT_DATA;
    if (s.NSELECT >= display::kMaxSelect) return;
    highlightNode(n, true);
    s.ISELECT(++s.NSELECT) = n;
    if (s.NSELECT < nodesOfKind(s.ITY)) return;

    int added = 0;
    ADD_ELEMENT(added, MAPPING_TYPES);
    if (added == 0) {
        clearSelection();
        dialogs().message("Element properties", "The element table is full (" +
                                                    std::to_string(kMaxElements) +
                                                    " elements): the element is not stored.");
        return;
    }
    // Invalid first, so the new element is not drawn with a deformed shape it does not have.
    SET_INVALID();
    clearSelection();
    display::DRAW_SINGLE_ELEMENT(added, display::kElementColour, display::kDeformedColour);
    markChanged();
}

void DELETE_ELEMENT(char CH, float RX, float RY) {
    if (CH != kLeftButton) return;
    int k = IFIND_ELEM(RX, RY);
    if (k == 0) return;
    // The numbers of the elements after k go down by one: where they are shown the whole
    // picture changes. Otherwise only k goes, and what its erasure crossed is drawn again.
    const bool renumbered = ANALYSIS.IDRAW_EN != 0 && k < DATA2.NCONT(TOTELS);
    const display::WorldBox around = display::elementBox(k);
    if (!renumbered)
        display::DRAW_SINGLE_ELEMENT(k, display::kBackgroundColour, display::kBackgroundColour);
    REMOVE_ELEMENT(k);
    if (renumbered)
        display::IDRAW();
    else
        display::redrawAround(around);
    markChanged();
}

void MODIFY_EL_MAT(char CH, float RX, float RY) {
    clampElementSettings();
    if (CH == kLeftButton) {
        reassign(RX, RY, 2, ELEMENT_DATA.IMAT, 5);
    } else if (CH == kRightButton) {
        defaultMaterialNames();
        chooseSetting("Modify Element Material", "Material - Id", ELEMENT_DATA.IMAT, materialList,
                      "New material", CREATE_MAT);
    }
}

void MODIFY_EL_PHY(char CH, float RX, float RY) {
    clampElementSettings();
    if (CH == kLeftButton) {
        reassign(RX, RY, 3, ELEMENT_DATA.IPHY, 2);
    } else if (CH == kRightButton) {
        defaultPhysicalNames();
        chooseSetting("Modify Element Physical", "Physical - Id", ELEMENT_DATA.IPHY, physicalList,
                      "New Physical", CREATE_PHY);
    }
}

} // namespace strakel::ui
