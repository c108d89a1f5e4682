#include "ui/dialog.h"

#include "ui/scripted_dialogs.h"

#include <utility>

namespace strakel::ui {

namespace {
Field make(FieldKind kind, std::string label) {
    Field f;
    f.kind = kind;
    f.label = std::move(label);
    return f;
}
DialogHost* currentHost = nullptr;
} // namespace

Dialog& Dialog::label(std::string t) {
    rows.push_back({make(FieldKind::Label, std::move(t))});
    return *this;
}

Dialog& Dialog::centred(std::string t, double size, bool bold, std::string family) {
    Field f = make(FieldKind::Label, std::move(t));
    f.centred = true;
    f.size = size;
    f.bold = bold;
    f.family = std::move(family);
    rows.push_back({std::move(f)});
    return *this;
}

Dialog& Dialog::real(std::string l, double& v, bool readOnly) {
    Field f = make(FieldKind::Real, std::move(l));
    f.real = &v;
    f.readOnly = readOnly;
    rows.push_back({std::move(f)});
    return *this;
}

Dialog& Dialog::integer(std::string l, int& v, bool readOnly, int width) {
    Field f = make(FieldKind::Integer, std::move(l));
    f.integer = &v;
    f.readOnly = readOnly;
    f.width = width;
    rows.push_back({std::move(f)});
    return *this;
}

Dialog& Dialog::text(std::string l, std::string& v, bool readOnly, int width) {
    Field f = make(FieldKind::Text, std::move(l));
    f.text = &v;
    f.readOnly = readOnly;
    f.width = width;
    rows.push_back({std::move(f)});
    return *this;
}

Dialog& Dialog::check(std::string l, int& v) {
    Field f = make(FieldKind::Check, std::move(l));
    f.integer = &v;
    rows.push_back({std::move(f)});
    return *this;
}

Dialog& Dialog::list(std::string l, std::vector<std::string> items, int& selection,
                     std::function<int()> onChange, int visibleRows) {
    Field f = make(FieldKind::List, std::move(l));
    f.items = std::move(items);
    f.integer = &selection;
    f.onChange = std::move(onChange);
    f.visibleRows = visibleRows;
    rows.push_back({std::move(f)});
    return *this;
}

Dialog& Dialog::radio(std::string l, std::vector<std::string> items, int& selection,
                      std::vector<int> rowLengths) {
    Field f = make(FieldKind::Radio, std::move(l));
    f.items = std::move(items);
    f.rowLengths = std::move(rowLengths);
    f.integer = &selection;
    rows.push_back({std::move(f)});
    return *this;
}

Dialog& Dialog::spin(std::string l, int& v, int minimum, int maximum) {
    Field f = make(FieldKind::Spin, std::move(l));
    f.integer = &v;
    f.minimum = minimum;
    f.maximum = maximum;
    rows.push_back({std::move(f)});
    return *this;
}

Dialog& Dialog::button(std::string t, std::function<int()> action, int width) {
    buttons.push_back(Button{std::move(t), width, std::move(action)});
    return *this;
}

Dialog& Dialog::sameRow() {
    if (rows.size() >= 2) {
        auto last = std::move(rows.back());
        rows.pop_back();
        for (auto& f : last)
            rows.back().push_back(std::move(f));
    }
    return *this;
}

DialogHost& dialogs() {
    // Without a window every dialog is cancelled, so nothing changes unasked.
    static ScriptedDialogs fallback;
    return currentHost ? *currentHost : fallback;
}

void setDialogHost(DialogHost* host) {
    currentHost = host;
}

} // namespace strakel::ui
