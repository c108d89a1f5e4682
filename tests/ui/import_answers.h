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

// The fields of a group: its row and the rows after it up to the next group's (a curve's
// forces stand on a row of their own).
inline std::vector<Field*> groupFields(Dialog& d, const std::string& first) {
    std::vector<Field*> fields;
    bool in = false;
    for (auto& r : d.rows) {
        if (r.empty()) continue;
        const std::string& label = r.front().label;
        const bool starts = label.rfind("Surface ", 0) == 0 || label.rfind("Curve ", 0) == 0 ||
                            label.rfind("Point ", 0) == 0;
        if (starts) in = label == first;
        if (in)
            for (Field& f : r)
                fields.push_back(&f);
    }
    if (fields.empty()) throw std::runtime_error("no group \"" + first + "\" in " + d.caption);
    return fields;
}

// The text fields of a group, in order.
inline std::vector<Field*> groupTexts(Dialog& d, const std::string& first) {
    std::vector<Field*> texts;
    for (Field* f : groupFields(d, first))
        if (f->kind == FieldKind::Text) texts.push_back(f);
    return texts;
}

// Types the answers into the dialog and presses Import; PROBLEM 0 leaves the problem type.
inline int answerGroups(Dialog& d, const std::vector<GroupAnswer>& answers, int problem = 0) {
    if (problem != 0) *rowOf(d, "Problem").front().integer = problem;
    for (const GroupAnswer& a : answers) {
        if (a.restraint != 0) *rowOf(d, a.row).front().integer = a.restraint;
        const std::vector<Field*> texts = groupTexts(d, a.row);
        if (a.texts.size() > texts.size()) throw std::runtime_error("too many texts for " + a.row);
        for (std::size_t k = 0; k < a.texts.size(); ++k)
            *texts[k]->text = a.texts[k];
    }
    return 1;
}

} // namespace strakel::ui::testing
