/*
 * Implements the Dialog builders and the field-reading helpers, and sends every dialog request
 * through one counting host. Each builder appends a Field that points at the caller's variable, so
 * those variables must outlive the run. sameRow and span then adjust the field just added.
 * dialogs() aims the file-local CountingHost at the host given to setDialogHost, or at a
 * ScriptedDialogs fallback when there is none. Each request adds one to the count that
 * modalWindowsShown returns. readRealField and readIntegerField turn typed text into a value, or
 * into a message that names the field.
 */
#include "ui/dialog.h"

#include "ui/scripted_dialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace strakel::ui {

namespace {
// Common start of every field: its kind and label, everything else left at its default.
Field make(FieldKind kind, std::string label) {
    Field f;
    f.kind = kind;
    f.label = std::move(label);
    return f;
}
// Null until setDialogHost is called; dialogs() then uses the fallback.
DialogHost* currentHost = nullptr;

// Passes every request to the host in use and counts the modal windows shown, which take the
// mouse while they are open.
class CountingHost : public DialogHost {
  public:
    // dialogs() sets this on every call, so it follows any later setDialogHost.
    DialogHost* inner = nullptr;
    // Counts every request that opens a window: dialogs, file dialogs, messages and save prompts.
    long shown = 0;

    int run(Dialog& dialog) override {
        ++shown;
        return inner->run(dialog);
    }
    bool openFile(const std::string& filterName, const std::string& pattern, std::string& path,
                  const std::string& caption) override {
        ++shown;
        return inner->openFile(filterName, pattern, path, caption);
    }
    bool saveFile(const std::string& filterName, const std::string& pattern,
                  std::string& path) override {
        ++shown;
        return inner->saveFile(filterName, pattern, path);
    }
    void message(const std::string& caption, const std::string& text) override {
        ++shown;
        inner->message(caption, text);
    }
    SaveAnswer askSave(const std::string& text) override {
        ++shown;
        return inner->askSave(text);
    }
};
CountingHost counting;
} // namespace

Dialog& Dialog::label(std::string t) {
    // Each builder pushes a row of one field; sameRow merges rows afterwards.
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
    // Only the address is kept; the dialog writes to v directly while it runs.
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

Dialog& Dialog::name(std::string l, std::string& v) {
    text(std::move(l), v, false, kNameFieldLength);
    // rows.back().back() is the field that text() has just appended.
    rows.back().back().isName = true;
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

Dialog& Dialog::rowButton(std::string t, std::function<int()> action) {
    Field f = make(FieldKind::Button, std::move(t));
    f.onChange = std::move(action);
    rows.push_back({std::move(f)});
    return *this;
}

Dialog& Dialog::span(int columns) {
    // Does nothing on a dialog with no rows.
    if (!rows.empty() && !rows.back().empty()) rows.back().back().span = columns;
    return *this;
}

Dialog& Dialog::button(std::string t, std::function<int()> action, int width) {
    std::string plain;
    // Ampersands are dropped only for this comparison. "Ca&ncel" and "&Cancel" both mark a
    // cancelling button; the stored text keeps its ampersand.
    for (char c : t)
        if (c != '&') plain += c;
    buttons.push_back(Button{std::move(t), width, std::move(action), plain == "Cancel"});
    return *this;
}

Dialog& Dialog::sameRow() {
    // The fields of the last row move to the end of the row before it. For example, a label row
    // then an integer row become one row holding both. With fewer than two rows nothing changes.
    if (rows.size() >= 2) {
        auto last = std::move(rows.back());
        rows.pop_back();
        for (auto& f : last)
            rows.back().push_back(std::move(f));
    }
    return *this;
}

namespace {

std::string trimmedText(const std::string& s) {
    // Only spaces and tabs are trimmed; text made only of them gives an empty string.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Parses all of s as one number of type T; a leading plus sign is allowed.
template <typename T> bool parseWhole(const std::string& s, T& v) {
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    // One leading plus is skipped. A bare "+" or "++5" is refused.
    if (begin != end && *begin == '+') ++begin;
    if (begin == end || *begin == '+') return false;
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    // The whole text must be used: "3abc" fails because parsing stops at 'a'. A value out of T's
    // range fails with an error code.
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string readRealField(const std::string& fieldName, const std::string& text, double& v) {
    const std::string s = trimmedText(text);
    if (s.empty()) return fieldName + ": a number is needed";
    double r = 0.0;
    // from_chars can read "inf" or "nan"; isfinite refuses them, so v is left unchanged.
    if (parseWhole(s, r) && std::isfinite(r)) {
        v = r;
        return {};
    }
    std::string message = fieldName + ": '" + s + "' is not a number";
    std::string pointed = s;
    // Used only to word the message: "2,5" fails, "2.5" parses, so a hint about the decimal point
    // is added, but v is not set.
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    if (pointed != s && parseWhole(pointed, r)) message += ": use a point for decimals";
    return message;
}

std::string readIntegerField(const std::string& fieldName, const std::string& text, int& v) {
    const std::string s = trimmedText(text);
    if (s.empty()) return fieldName + ": a whole number is needed";
    int r = 0;
    // On failure v keeps its old value; text beyond the range of int fails as well.
    if (!parseWhole(s, r)) return fieldName + ": '" + s + "' is not a whole number";
    v = r;
    return {};
}

std::string nameFieldText(const std::string& typed) {
    std::string s;
    for (char c : typed)
        if (c != '\'') s += c;
    if (s.size() > static_cast<std::size_t>(kNameFieldLength))
        s.resize(static_cast<std::size_t>(kNameFieldLength));
    return s;
}

std::string realFieldText(double v) {
    // Fixed notation where people write numbers so, powers of ten beyond.
    const double a = std::fabs(v);
    // Zero and magnitudes from 1e-5 up to 1e10 use fixed notation, the rest scientific. to_chars
    // without a precision gives the shortest text that reads back exactly, e.g. 0.3 gives "0.3"
    // and 2.1e11 gives "2.1e+11".
    const bool fixed = a == 0.0 || (a >= 1e-5 && a < 1e10);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v,
                                 fixed ? std::chars_format::fixed : std::chars_format::scientific);
    return std::string(buf, r.ptr);
}

DialogHost& dialogs() {
    // Without a window every dialog is cancelled, so nothing changes unasked.
    static ScriptedDialogs fallback;
    // Reassigned on every call, so a host set or cleared later takes effect at once.
    counting.inner = currentHost ? currentHost : &fallback;
    return counting;
}

long modalWindowsShown() {
    return counting.shown;
}

void setDialogHost(DialogHost* host) {
    currentHost = host;
}

} // namespace strakel::ui
