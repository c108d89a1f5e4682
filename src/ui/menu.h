#pragma once
// The menu bar as one table. The Qt window renders it; its items call the window logic.
#include <string>
#include <vector>

namespace strakel::ui {

enum class ItemKind {
    Command, // runs its action
    Mode,    // mode reset, then its flag on
    Problem, // problem reset, then its flag on
    Toggle,  // flag := 1 - flag
};

struct MenuItem {
    const char* text; // "&" marks the accelerator letter
    ItemKind kind;
    int* flag;       // check mark of Mode, Problem and Toggle items
    int (*action)(); // Command items; nullptr while the command is not available
    bool separatorAfter;
};

struct Menu {
    const char* title; // "&File"; a menu with one item and no submenu is a top-level command
    bool topLevel;     // the title itself is the item
    std::vector<MenuItem> items;
};

const std::vector<Menu>& menuBar();

// Runs an item as a click on it would, then refreshes the check marks. Returns the action's
// result (1 for items without an action).
int choose(const MenuItem& item);

// Finds an item by menu title and item text without the "&" marks, e.g. ("Create", "Elements").
const MenuItem* findItem(const std::string& menu, const std::string& item);

// The name of the command an item runs, as the undo and redo items show it ("Create nodes",
// "X sort").
std::string stepName(const MenuItem& item);

// What a few items have beyond the table: keyboard shortcuts, and a text and an enabled state
// that follow the program (the undo and redo items). Null for the other items.
struct ItemExtras {
    std::vector<std::string> shortcuts; // "Ctrl+Z"; the first is shown in the menu
    std::string (*text)();              // null: the table's text stands
    bool (*enabled)();                  // null: always enabled
};
const ItemExtras* itemExtras(const MenuItem& item);

// The text without its "&" marks.
std::string plainText(const char* text);

} // namespace strakel::ui
