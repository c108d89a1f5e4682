#pragma once
// Answers for the groups dialog of File / Import mesh...: the texts typed into a group's row
// and its restraint, the row found by its first label ("Surface \"plate\"  E",
// "Curve \"hole\"  restraint").
#include "ui/dialog.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace strakel::ui::testing {

struct GroupAnswer {
    std::string row;                // the first label of the group's row
    std::vector<std::string> texts; // the row's text fields in order; fewer leave the rest
    int restraint = 0;              // 1 none, 2 x, 3 y, 4 x and y; 0 leaves it
};

inline std::vector<Field>& rowOf(Dialog& d, const std::string& first) {
    for (auto& r : d.rows)
        if (!r.empty() && r.front().label == first) return r;
    throw std::runtime_error("no row \"" + first + "\" in " + d.caption);
}

// Types the answers into the dialog and presses Import; PROBLEM 0 leaves the problem type.
inline int answerGroups(Dialog& d, const std::vector<GroupAnswer>& answers, int problem = 0) {
    if (problem != 0) *rowOf(d, "Problem").front().integer = problem;
    for (const GroupAnswer& a : answers) {
        std::vector<Field>& row = rowOf(d, a.row);
        if (a.restraint != 0) *row.front().integer = a.restraint;
        std::size_t k = 0;
        for (Field& f : row)
            if (f.kind == FieldKind::Text && k < a.texts.size()) *f.text = a.texts[k++];
        if (k != a.texts.size()) throw std::runtime_error("too many texts for " + a.row);
    }
    return 1;
}

} // namespace strakel::ui::testing
