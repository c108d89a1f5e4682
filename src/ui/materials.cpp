// The material and physical-property tables: creating, editing and purging rows, and their
// default names. Both tables work alike, so one description of each drives the same code.
#include "common/format.h"
#include "display/element_data.h"
#include "model/store.h"
#include "ui/commands.h"
#include "ui/dialog.h"
#include "ui/elements.h"

#include <algorithm>
#include <string>
#include <vector>

namespace strakel::ui {

using namespace model;
using display::ELEMENT_DATA;

namespace {

struct RowTable {
    bool material;
    int slot;     // NCONT slot of the row count
    int capacity; // rows
    int column;   // ELDAT column that names a row
    const char* prefix;
    const char* createCaption;
    const char* modifyCaption;
    const char* nameLabel;
    const char* idLabel;
    std::string fullText;
    const char* noneText;
    std::vector<std::string> valueLabels;

    Name& name(int k) const { return material ? DATA3.MAT_NAME(k) : DATA3.PHY_NAME(k); }
    double& value(int k, int j) const { return material ? DATA1.MATE(k, j) : DATA1.SIZE(k, j); }
    int& count() const { return DATA2.NCONT(slot); }
    // The current setting of element creation that names a row of this table.
    int& current() const { return material ? ELEMENT_DATA.IMAT : ELEMENT_DATA.IPHY; }
    int defined() const { return std::clamp(count(), 0, capacity); }
    void storeName(int k, const std::string& typed) const {
        Name n(typed);
        name(k) = n.blank() ? std::string(prefix) + fmt::I(k, 3) : n.str();
    }
};

const RowTable kMaterials{true,
                          TOTMAT,
                          kMaxMaterials,
                          2,
                          "Matl prop ",
                          "Create Material Definition",
                          "Modify Material Values",
                          "Material name",
                          "Material - Id",
                          "The material table is full (" + std::to_string(kMaxMaterials) +
                              " materials).",
                          "There are no materials to modify.",
                          {"Elasticity", "Poissons ratio"}};

const RowTable kPhysicals{false,
                          TOTSIZ,
                          kMaxProperties,
                          3,
                          "Phys prop ",
                          "Create Physical Property",
                          "Modify Physical Values",
                          "Name",
                          "Physical - Id",
                          "The physical property table is full (" + std::to_string(kMaxProperties) +
                              " properties).",
                          "There are no physical properties to modify.",
                          {"Value 1", "Value 2", "Value 3", "Value 4", "Value 5", "Value 6"}};

void defaultNames(const RowTable& t) {
    for (int k = 1; k <= t.defined(); ++k)
        if (t.name(k).blank()) t.storeName(k, "");
}

std::vector<std::string> names(const RowTable& t) {
    std::vector<std::string> list;
    for (int k = 1; k <= t.defined(); ++k)
        list.push_back(t.name(k).trimmed());
    return list;
}

// The row fields of the create and modify dialogs: number, name and values.
Dialog rowDialog(const RowTable& t, const char* caption, int& number, std::string& name,
                 std::vector<double>& values) {
    Dialog d;
    d.caption = caption;
    d.integer("Number:", number, true, 3);
    d.name(t.nameLabel, name);
    for (std::size_t j = 0; j < values.size(); ++j)
        d.real(t.valueLabels[j], values[j]);
    return d;
}

// Rows are appended one per dialog until Cancel or a full table; the typed values carry over
// to the next row.
int createRows(const RowTable& t) {
    std::vector<double> values(t.valueLabels.size(), 0.0);
    for (;;) {
        if (t.count() >= t.capacity) {
            dialogs().message(t.createCaption, t.fullText);
            return 1;
        }
        int number = t.count() + 1;
        std::string name;
        Dialog d = rowDialog(t, t.createCaption, number, name, values);
        d.button("&Create").button("Ca&ncel");
        if (dialogs().run(d) != 1) return 1;
        t.count() = number;
        for (std::size_t j = 0; j < values.size(); ++j)
            t.value(number, static_cast<int>(j) + 1) = values[j];
        t.storeName(number, name);
        markChanged();
    }
}

// A row is chosen from the list of defined rows and edited in a second dialog, until Done.
int modifyRows(const RowTable& t) {
    defaultNames(t);
    if (t.defined() == 0) {
        dialogs().message(t.modifyCaption, t.noneText);
        return 1;
    }
    int chosen = 1;
    for (;;) {
        Dialog pick;
        pick.caption = t.modifyCaption;
        pick.integer(t.idLabel, chosen, true, 4);
        pick.list("", names(t), chosen, IDUMMY1, 5);
        pick.button("&Select").button("&Done");
        if (dialogs().run(pick) != 1) return 1;
        chosen = std::clamp(chosen, 1, t.defined());

        int number = chosen;
        std::string name = t.name(chosen).trimmed();
        std::vector<double> values;
        for (std::size_t j = 1; j <= t.valueLabels.size(); ++j)
            values.push_back(t.value(chosen, static_cast<int>(j)));
        Dialog edit = rowDialog(t, t.modifyCaption, number, name, values);
        edit.button("&OK").button("Ca&ncel");
        if (dialogs().run(edit) != 1) continue;
        bool changes = false;
        for (std::size_t j = 0; j < values.size(); ++j) {
            double& v = t.value(chosen, static_cast<int>(j) + 1);
            changes |= v != values[j];
            v = values[j];
        }
        const Name before = t.name(chosen);
        t.storeName(chosen, name);
        changes |= t.name(chosen) != before;
        // OK with the row as it was changes nothing; a changed row no element uses leaves the
        // results as they are (the history puts them back).
        if (changes) {
            SET_INVALID();
            markChanged();
        }
    }
}

// Keeps the rows some element names, in their order, and renumbers the elements to match.
int purgeRows(const RowTable& t) {
    const int rows = t.defined();
    const int elements = std::min(DATA2.NCONT(TOTELS), kMaxElements);
    std::vector<int> newNumber(static_cast<std::size_t>(rows) + 1, 0);
    int iout = 0;
    for (int i = 1; i <= rows; ++i) {
        bool used = false;
        for (int e = 1; e <= elements && !used; ++e)
            used = DATA1.ELDAT(e, t.column) == i;
        if (!used) continue;
        ++iout;
        newNumber[static_cast<std::size_t>(i)] = iout;
        for (int j = 1; j <= 10; ++j)
            t.value(iout, j) = t.value(i, j);
        t.name(iout) = t.name(i);
        for (int e = 1; e <= elements; ++e)
            if (DATA1.ELDAT(e, t.column) == i) DATA1.ELDAT(e, t.column) = iout;
    }
    for (int k = iout + 1; k <= t.capacity; ++k)
        t.name(k).clear();
    if (iout == rows) return 1;
    t.count() = iout;
    // New elements keep the row the user chose, under its new number.
    int& cur = t.current();
    if (cur >= 1 && cur <= rows && newNumber[static_cast<std::size_t>(cur)] > 0)
        cur = newNumber[static_cast<std::size_t>(cur)];
    markChanged();
    return 1;
}

} // namespace

void defaultMaterialNames() {
    defaultNames(kMaterials);
}
void defaultPhysicalNames() {
    defaultNames(kPhysicals);
}
std::vector<std::string> materialList() {
    return names(kMaterials);
}
std::vector<std::string> physicalList() {
    return names(kPhysicals);
}

int CREATE_MAT() {
    return createRows(kMaterials);
}
int CREATE_PHY() {
    return createRows(kPhysicals);
}
int MODIFY_MAT() {
    return modifyRows(kMaterials);
}
int MODIFY_PHY() {
    return modifyRows(kPhysicals);
}
int DELETE_MAT() {
    return purgeRows(kMaterials);
}
int DELETE_PHY() {
    return purgeRows(kPhysicals);
}

} // namespace strakel::ui
