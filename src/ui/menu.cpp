/*
 * Builds the menu bar once and carries out a chosen item by its kind. A command calls its
 * function, a mode sets its flag, a problem item sets its problem flag, and a toggle flips its
 * flag. After any choice, choose records an undo step named by stepName and refreshes the check
 * marks. Items are found by their text with every '&' removed. itemExtras adds shortcuts, plus
 * live text and enabling for undo and redo, matched by the item's action.
 */
#include "ui/menu.h"

#include "display/model_view.h"
#include "model/store.h"
#include "ui/actions.h"
#include "ui/annotation.h"
#include "ui/commands.h"
#include "ui/coordinate_systems.h"
#include "ui/elements.h"
#include "ui/export_picture.h"
#include "ui/history.h"
#include "ui/nodes.h"
#include "ui/picking.h"
#include "ui/refine.h"
#include "ui/renumber.h"

#include <cctype>

namespace strakel::ui {

namespace {

using model::DATA1;
// Short aliases for the item kinds written in every row of the table below.
constexpr ItemKind C = ItemKind::Command, M = ItemKind::Mode, P = ItemKind::Problem,
                   T = ItemKind::Toggle;
// Mode and toggle items point at flags in this shared command state.
Commands& F = COMMANDS;

// Command items carry an action and a null flag; mode, problem and toggle items carry a flag and a
// null action.
std::vector<Menu> buildMenuBar() {
    return {
        {"&File",
         false,
         {{"&New", C, nullptr, fileNew, false},
          {"&Open", C, nullptr, fileOpen, false},
          {"&Import mesh...", C, nullptr, fileImportMesh, false},
          {"&Save", C, nullptr, fileSave, false},
          {"Save &as", C, nullptr, fileSaveAs, true},
          {"Plot", C, nullptr, PRINTER_PLOT, false},
          {"&Export picture...", C, nullptr, fileExportPicture, true},
          {"E&xit", C, nullptr, fileExit, false}}},
        {"C&reate",
         false,
         {{"&Nodes", C, nullptr, CREATE_NODES, false},
          {"&Copy nodes", M, &F.IN_COPY, nullptr, false},
          {"C&oordinate system", C, nullptr, CREATE_COORD, false},
          {"&Elements", M, &F.IELEM_CREATE, nullptr, true},
          {"&Restraints", M, &F.IREST_CREATE, nullptr, false},
          {"&Loads", M, &F.ILOAD_CREATE, nullptr, false},
          {"Pre&ssure", M, &F.edgePressure, nullptr, true},
          {"&Material", C, nullptr, CREATE_MAT, false},
          {"&Physical", C, nullptr, CREATE_PHY, false}}},
        {"&Delete",
         false,
         {{"&Nodes", M, &F.INODE_DELETE, nullptr, false},
          {"&Elements", M, &F.IELEM_DELETE, nullptr, true},
          {"&Restraints", M, &F.IREST_DELETE, nullptr, false},
          {"&Loads", M, &F.ILOAD_DELETE, nullptr, true},
          {"Unused &Materials", C, nullptr, DELETE_MAT, false},
          {"Unused &Physical", C, nullptr, DELETE_PHY, false}}},
        {"&Modify",
         false,
         {{"Node position", M, &F.IN_POSN, nullptr, false},
          {"Move_nodes", M, &F.IN_MOVE, nullptr, true},
          {"Increase element &order", C, nullptr, ELEM_ORDER, false},
          {"Increase element &density", C, nullptr, ELEM_DENS, true},
          {"Element &material", M, &F.IELEM_MAT_MOD, nullptr, false},
          {"Element &physical", M, &F.IELEM_PHY_MOD, nullptr, true},
          {"Material values", C, nullptr, MODIFY_MAT, false},
          {"Physical values", C, nullptr, MODIFY_PHY, true},
          {"Restraint", M, &F.IREST_MOD, nullptr, false},
          {"Load", M, &F.ILOAD_MOD, nullptr, true},
          {"&Undo", C, nullptr, editUndo, false},
          {"&Redo", C, nullptr, editRedo, false}}},
        {"&Problem",
         false,
         {{"Plane stress", P, &DATA1.IPLANE_STRESS, nullptr, false},
          {"Plane strain", P, &DATA1.IPLANE_STRAIN, nullptr, false},
          {"Axisymmetric", P, &DATA1.IAXISYMMETRIC, nullptr, false}}},
        {"&Calculate", true, {{"&Calculate", C, nullptr, commandCalculate, false}}},
        {"&Annotation", true, {{"&Annotation", C, nullptr, ISCALE, false}}},
        {"&Bandwidth", true, {{"&Bandwidth", C, nullptr, DISPLAY_BAND, false}}},
        {"&Utilities",
         false,
         {{"&Delete unattached nodes", C, nullptr, REMOVE_UNUSED, false},
          {"&X sort", C, nullptr, XSORT, false},
          {"&Y sort", C, nullptr, YSORT, false}}},
        {"&Zoom", true, {{"&Zoom", T, &F.IZOOM, nullptr, false}}},
        {"&Pan", true, {{"&Pan", T, &F.IPAN, nullptr, false}}},
        {"D&raw", true, {{"D&raw", C, nullptr, commandIdraw, false}}},
        {"&Help", true, {{"&Help", C, nullptr, IABOUT, false}}},
        {"F&it", true, {{"F&it", C, nullptr, commandFit, false}}},
    };
}

} // namespace

const std::vector<Menu>& menuBar() {
    // Built on the first call and kept; stepName compares item addresses, so items must stay where
    // they are.
    static const std::vector<Menu> bar = buildMenuBar();
    return bar;
}

int choose(const MenuItem& item) {
    int result = 1;
    switch (item.kind) {
    case ItemKind::Command:
        // A command with no action does nothing and still returns 1.
        if (item.action) result = item.action();
        break;
    case ItemKind::Mode:
        REFRESH();
        *item.flag = 1;
        break;
    case ItemKind::Problem: {
        // Read before REFRESH1 and before the flag is set, so it tells whether this problem was
        // already on.
        const bool changed = *item.flag != 1;
        REFRESH1();
        *item.flag = 1;
        // Choosing the problem already on still marks the model changed but keeps the results.
        markChanged();
        // The results belong to the problem they were computed for; shown under another they
        // would be another problem's answers.
        if (changed) {
            model::SET_INVALID();
            clearReadOut();
            display::IDRAW();
        }
        break;
    }
    case ItemKind::Toggle:
        *item.flag = 1 - *item.flag;
        break;
    }
    // Called for every kind; according to the history, no step is added when the model did not
    // change.
    recordStep(stepName(item));
    refreshChecks();
    return result;
}

std::string stepName(const MenuItem& item) {
    for (const auto& m : menuBar())
        for (const auto& it : m.items) {
            // Matched by address, so only items taken from menuBar() get a menu-based name; other
            // items fall back to their own text below.
            if (&it != &item) continue;
            const std::string menu = plainText(m.title);
            std::string text = plainText(it.text);
            if (menu != "Create" && menu != "Delete") return text;
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Example: "Unused &Materials" under "&Delete" becomes "Delete unused materials",
            // while "Node position" under Modify stays as it is.
            return menu + " " + text;
        }
    return plainText(item.text);
}

const ItemExtras* itemExtras(const MenuItem& item) {
    static const ItemExtras undo{{"Ctrl+Z"}, undoItemText, canUndo};
    static const ItemExtras redo{{"Ctrl+Y", "Ctrl+Shift+Z"}, redoItemText, canRedo};
    // Matched by action, so any item that calls editUndo or editRedo gets these shortcuts and live
    // text.
    if (item.action == editUndo) return &undo;
    if (item.action == editRedo) return &redo;
    // Fit only gains a shortcut; its text and enabling stay fixed.
    static const ItemExtras fit{{"Home"}, nullptr, nullptr};
    if (item.action == commandFit) return &fit;
    return nullptr;
}

std::string plainText(const char* text) {
    std::string s;
    // Every '&' is dropped, so "Save &as" gives "Save as"; TEXT must not be null.
    for (const char* p = text; *p; ++p)
        if (*p != '&') s += *p;
    return s;
}

const MenuItem* findItem(const std::string& menu, const std::string& item) {
    for (const auto& m : menuBar())
        if (plainText(m.title) == menu)
            for (const auto& it : m.items)
                if (plainText(it.text) == item) return &it;
    // Returns null when no menu or item has that plain text.
    return nullptr;
}

} // namespace strakel::ui
