#pragma once
// The choices for a mesh's physical groups when it comes in through File / Import mesh...:
// per surface group the material and thickness, per curve or point group a restraint, a total
// force and (curves) a normal pressure. They fill the same options as the batch tool's import,
// so both make the same model of the same choices.
#include "exchange/mesh_import.h"
#include "ui/dialog.h"

#include <string>
#include <vector>

namespace strakel::ui {

// What the user typed for one group; an empty text leaves the value for later.
struct GroupChoice {
    std::string group;
    int dimension = 2;     // 2 surface, 1 curve, 0 point
    std::string E, nu, t;  // surface groups
    int restraint = 1;     // 1 none, 2 x, 3 y, 4 x and y
    std::string fx, fy, p; // curve and point groups (no pressure on a point)
};

struct ImportChoices {
    int problem = 1; // 1 plane stress, 2 plane strain, 3 axisymmetric
    std::vector<GroupChoice> groups;
};

// One choice per group the import found: what was typed for a group of that name and kind
// before, while the program runs, or empty.
ImportChoices choicesFor(const exchange::ImportReport& found);
// Keeps the choices for the next import; forgetChoices drops all (a fresh start, for tests).
void rememberChoices(const ImportChoices& choices);
void forgetChoices();

// The dialog over CHOICES, which must not grow while the dialog lives.
Dialog importGroupsDialog(ImportChoices& choices);

// The options the choices stand for, read as the batch tool reads its own; the message for the
// user when a text is not a number or a material lacks E or nu (OPTIONS is then unusable).
std::string importOptionsOf(const ImportChoices& choices, exchange::ImportOptions& options);

} // namespace strakel::ui
