/*
 * Turns the groups found in an imported mesh into editable choices, shows them in a dialog, and
 * reads them back into import options. choicesFor fills each group with what was typed before for
 * the same name and kind. importGroupsDialog edits those choices in place. importOptionsOf then
 * checks the typed texts and turns them into options through the batch tool's own parser.
 * rememberChoices stores the result in a file-level record that lasts while the program runs, so
 * the next call to choicesFor offers it again.
 */
#include "ui/import_groups.h"

#include "model/store.h"

#include <array>
#include <map>
#include <utility>

namespace strakel::ui {

namespace {

constexpr int kNumberWidth = 10;

// Group names are shown in double quotes, both in dialog labels and at the start of error
// messages.
std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// Reads the texts as the batch tool reads "GROUP=A[,B]"; an empty text is 0 where another
// text of the same option is given.
bool readValues(const std::string& group, const std::string& a, const std::string& b, int count,
                exchange::GroupValues& v) {
    // Example: group "wall", a "" and b "0.3" with count 2 build "wall=0,0.3".
    std::string text = group + "=" + (a.empty() ? "0" : a);
    if (count == 2) text += "," + (b.empty() ? std::string("0") : b);
    return exchange::parseGroupValues(text, count, v);
}

bool blank(const std::string& s) {
    // An empty string also counts as blank, because find_first_not_of then finds nothing.
    return s.find_first_not_of(" \t") == std::string::npos;
}

// What was typed for each group (by dimension and name) and the problem chosen, while the
// program runs: importing the same mesh again, or another with the same groups, offers them.
struct Remembered {
    // A value of 0 means no problem has been remembered yet, so choicesFor keeps the default.
    int problem = 0;
    // Keyed by dimension as well as name, so a curve and a surface with the same name keep their
    // own values.
    std::map<std::pair<int, std::string>, GroupChoice> groups;
};
Remembered remembered;

} // namespace

void rememberChoices(const ImportChoices& choices) {
    remembered.problem = choices.problem;
    for (const GroupChoice& g : choices.groups)
        remembered.groups[{g.dimension, g.group}] = g;
}

void forgetChoices() {
    remembered = Remembered{};
}

ImportChoices choicesFor(const exchange::ImportReport& found) {
    ImportChoices c;
    // Surfaces come first, then curves, then points; the dialog rows follow this order.
    const std::array<std::pair<const std::vector<std::string>*, int>, 3> kinds{
        {{&found.surfaceGroups, 2}, {&found.curveGroups, 1}, {&found.pointGroups, 0}}};
    for (const auto& [names, dimension] : kinds)
        for (const std::string& name : *names) {
            GroupChoice g;
            g.group = name;
            g.dimension = dimension;
            if (auto it = remembered.groups.find({dimension, name}); it != remembered.groups.end())
                g = it->second;
            c.groups.push_back(g);
        }
    if (remembered.problem != 0) c.problem = remembered.problem;
    return c;
}

Dialog importGroupsDialog(ImportChoices& choices) {
    Dialog d;
    d.caption = "Import mesh";
    // The choices span the value columns, so they widen no column of their own.
    constexpr int kValueColumns = 5;
    d.radio("Problem", {"Plane stress", "Plane strain", "Axisymmetric"}, choices.problem, {3})
        .span(kValueColumns);
    d.label("Values for the physical groups; a field left empty is set later in the Modify "
            "menu.");
    // What the loads mean, beside their fields; rows short enough for a small screen at
    // twice the text size.
    d.label("Force FX, FY: the total over the group, spread along a curve.");
    d.label("Pressure: normal to the curve, positive pushing into the body.");
    for (GroupChoice& g : choices.groups) {
        if (g.dimension == 2) {
            // Each surface group gets one row holding E, nu and thickness.
            d.text("Surface " + quoted(g.group) + "  E", g.E, false, kNumberWidth);
            d.text("nu", g.nu, false, kNumberWidth).sameRow();
            d.text("Thickness", g.t, false, kNumberWidth).sameRow();
            continue;
        }
        d.radio((g.dimension == 1 ? "Curve " : "Point ") + quoted(g.group) + "  restraint",
                {"none", "x", "y", "x and y"}, g.restraint, {4})
            .span(kValueColumns);
        d.text("  total force FX", g.fx, false, kNumberWidth);
        d.text("FY", g.fy, false, kNumberWidth).sameRow();
        // Only curves get a pressure field; point groups stop after FY.
        if (g.dimension == 1) d.text("Pressure", g.p, false, kNumberWidth).sameRow();
    }
    d.button("&Import").button("Ca&ncel");
    return d;
}

std::string importOptionsOf(const ImportChoices& choices, exchange::ImportOptions& options) {
    // Reset first so that nothing from an earlier call carries over.
    options = exchange::ImportOptions{};
    // Any value other than 2 or 3 falls back to plane stress.
    options.problemType = choices.problem == 2   ? model::kPlaneStrain
                          : choices.problem == 3 ? model::kAxisymmetric
                                                 : model::kPlaneStress;
    for (const GroupChoice& g : choices.groups) {
        const std::string where = quoted(g.group) + ": ";
        exchange::GroupValues v;
        if (g.dimension == 2) {
            if (blank(g.E) != blank(g.nu))
                return where + "give both E and nu for the material, or neither";
            if (!blank(g.E)) {
                if (!readValues(g.group, g.E, g.nu, 2, v))
                    return where + "E and nu must be numbers";
                options.materials.push_back(v);
            }
            if (!blank(g.t)) {
                // Thickness may be given without a material.
                if (!readValues(g.group, g.t, {}, 1, v))
                    return where + "the thickness must be a number";
                options.thickness.push_back(v);
            }
            continue;
        }
        // Restraint 2 sets only x, 3 sets only y, 4 sets both; 1 adds no fix.
        if (g.restraint > 1)
            options.fixes.push_back({g.group, g.restraint == 2 || g.restraint == 4,
                                     g.restraint == 3 || g.restraint == 4});
        if (!blank(g.fx) || !blank(g.fy)) {
            // Either force alone is enough; the blank one is read as 0, so "100" and "" give
            // "g=100,0".
            if (!readValues(g.group, g.fx, g.fy, 2, v)) return where + "FX and FY must be numbers";
            options.forces.push_back(v);
        }
        if (g.dimension == 1 && !blank(g.p)) {
            if (!readValues(g.group, g.p, {}, 1, v)) return where + "the pressure must be a number";
            options.pressures.push_back(v);
        }
    }
    // An empty message means success. On error, the first failing group's message is returned and
    // OPTIONS holds only the groups before it.
    return {};
}

} // namespace strakel::ui
