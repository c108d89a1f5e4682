#include "ui/restraints.h"

#include "display/model_view.h"
#include "display/redraw_around.h"
#include "model/store.h"
#include "ui/commands.h"
#include "ui/dialog.h"
#include "ui/picking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace strakel::ui {

using namespace model;

namespace {

// Restraint and load records work alike; Kind says which list a step works on.
enum class Kind { Restraint, Load };

// A load is set in a direction only when its magnitude exceeds this.
constexpr double kLoadThreshold = 1.0e-6;

Kind other(Kind k) {
    return k == Kind::Restraint ? Kind::Load : Kind::Restraint;
}
int& counter(Kind k) {
    return DATA2.NCONT(k == Kind::Restraint ? TOTCON : TOTLOD);
}
int capacity(Kind k) {
    return k == Kind::Restraint ? kMaxRestraints : kMaxLoads;
}
int live(Kind k) {
    return std::clamp(counter(k), 0, capacity(k));
}
Table<int, kMaxRestraints, 3>& rows(Kind k) {
    return k == Kind::Restraint ? DATA1.NDCN : DATA1.NDLD;
}
double& value(Kind k, int i) {
    return k == Kind::Restraint ? DATA1.CNVL(i) : DATA1.PTLD(i);
}

void draw(Kind k, int i, int colour) {
    if (k == Kind::Restraint)
        display::DRAW_REST(i, colour);
    else
        display::DRAW_LOAD(i, colour);
}
// Erases record i's arrow; returns the box of what it covered, to be drawn again.
display::WorldBox erase(Kind k, int i) {
    const display::WorldBox box =
        k == Kind::Restraint ? display::restraintBox(i) : display::loadBox(i);
    draw(k, i, display::kBackgroundColour);
    return box;
}

int normalColour(Kind k) {
    return k == Kind::Restraint ? display::kRestColour : display::kLoadColour;
}

int find(Kind k, int node, int dir) {
    for (int i = 1; i <= live(k); ++i)
        if (rows(k)(i, 1) == node && rows(k)(i, 2) == dir) return i;
    return 0;
}

void removeRecord(Kind k, int ipos) {
    int& count = counter(k);
    if (ipos < 1 || ipos > live(k)) return;
    count = std::max(live(k) - 1, 0);
    for (int i = ipos; i <= count; ++i) {
        rows(k)(i, 1) = rows(k)(i + 1, 1);
        rows(k)(i, 2) = rows(k)(i + 1, 2);
        value(k, i) = value(k, i + 1);
    }
}

const char* directionName(int dir) {
    return dir == 1 ? "X" : "Y";
}

// Messages of one command, shown together once it has acted.
struct Notes {
    std::vector<std::string> lines;
    void add(const std::string& s) {
        if (std::find(lines.begin(), lines.end(), s) == lines.end()) lines.push_back(s);
    }
    void show(const char* caption) const {
        if (lines.empty()) return;
        std::string text;
        for (const auto& s : lines)
            text += (text.empty() ? "" : "\n") + s;
        dialogs().message(caption, text);
    }
};

// Sets direction dir of node n to value v: an existing record of the same kind is rewritten,
// otherwise one is appended. A freedom that carries a record of the other kind is refused,
// unless it is restoring a record the node had (mayShare), so a cancelled edit loses nothing.
bool setFreedom(Kind k, int n, int dir, double v, bool mayShare, Notes& notes) {
    int same = find(k, n, dir);
    if (same > 0) {
        // Drawn again with the new value among what its old arrow crossed.
        const display::WorldBox box = erase(k, same);
        value(k, same) = v;
        display::redrawAround(box);
        return true;
    }
    if (!mayShare && find(other(k), n, dir) > 0) {
        notes.add("Node " + std::to_string(n) +
                  (k == Kind::Restraint ? " carries a load in " : " is restrained in ") +
                  directionName(dir) + ": a freedom is either restrained or loaded, so no " +
                  (k == Kind::Restraint ? "restraint" : "load") + " is set there.");
        return false;
    }
    if (live(k) >= capacity(k)) {
        notes.add(k == Kind::Restraint
                      ? "The restraint list is full (" + std::to_string(kMaxRestraints) +
                            " restraints): no restraint is added."
                      : "The load list is full (" + std::to_string(kMaxLoads) +
                            " loads): no load is added.");
        return false;
    }
    int i = counter(k) = live(k) + 1;
    rows(k)(i, 1) = n;
    rows(k)(i, 2) = dir;
    rows(k)(i, 3) = 0;
    value(k, i) = v;
    draw(k, i, normalColour(k));
    return true;
}

// Takes the node's records of one kind off the list (x record i1, y record i2).
void takeOff(Kind k, int i1, int i2) {
    display::WorldBox box;
    for (int i : {std::max(i1, i2), std::min(i1, i2)}) {
        if (i <= 0) continue;
        box.add(erase(k, i));
        removeRecord(k, i);
    }
    display::redrawAround(box);
}

// A kind's whole list, to put back when an edit of one node ends with the node's records as
// they were: the list then keeps its order, and the model is unchanged.
struct SavedList {
    Kind kind;
    std::vector<std::array<int, 3>> rows;
    std::vector<double> values;
};

SavedList saveList(Kind k) {
    SavedList saved{k, {}, {}};
    for (int i = 1; i <= live(k); ++i) {
        saved.rows.push_back({rows(k)(i, 1), rows(k)(i, 2), rows(k)(i, 3)});
        saved.values.push_back(value(k, i));
    }
    return saved;
}

// The node's records of the kind as (present, value) for x and y.
struct NodeRecords {
    bool x = false, y = false;
    double vx = 0.0, vy = 0.0;
    bool operator==(const NodeRecords&) const = default;
};

NodeRecords nodeRecords(Kind k, int n) {
    int i1 = 0, i2 = 0;
    double v1 = 0.0, v2 = 0.0;
    if (k == Kind::Restraint)
        GET_REST(n, i1, i2, v1, v2);
    else
        GET_LOAD(n, i1, i2, v1, v2);
    return {i1 > 0, i2 > 0, i1 > 0 ? v1 : 0.0, i2 > 0 ? v2 : 0.0};
}

// Puts the list back as saved when the node's records are what they were; returns whether the
// model changed.
bool keepUnchanged(const SavedList& saved, int n, const NodeRecords& before) {
    const Kind k = saved.kind;
    if (nodeRecords(k, n) != before) return true;
    counter(k) = static_cast<int>(saved.rows.size());
    for (std::size_t r = 0; r < saved.rows.size(); ++r) {
        const int i = static_cast<int>(r) + 1;
        for (int j = 1; j <= 3; ++j)
            rows(k)(i, j) = saved.rows[r][static_cast<std::size_t>(j - 1)];
        value(k, i) = saved.values[r];
        if (rows(k)(i, 1) == n) draw(k, i, normalColour(k));
    }
    return false;
}

// Left click of a delete mode: every record of the kind within the capture radius, nearest
// first.
void deleteAt(Kind k, float rx, float ry) {
    auto nearest = [&] { return k == Kind::Restraint ? IFIND_REST(rx, ry) : IFIND_LOAD(rx, ry); };
    bool any = false;
    display::WorldBox box;
    for (int i = nearest(); i > 0; i = nearest()) {
        box.add(erase(k, i));
        removeRecord(k, i);
        any = true;
    }
    display::redrawAround(box);
    if (any) markChanged();
}

void restraintRows(Dialog& d, Rests& r) {
    d.check("X direction", r.IXDIR).real("", r.XVAL).sameRow();
    d.check("Y direction", r.IYDIR).real("", r.YVAL).sameRow();
}

void loadRows(Dialog& d, Loads& l) {
    d.real("X-load", l.XVAL);
    d.real("Y-load", l.YVAL);
}

const char* settingsCaption(Kind k) {
    return k == Kind::Restraint ? "Restraint properties" : "Load properties";
}

// The settings dialog of a creation mode edits a copy: what is typed reaches the settings
// only through OK, all fields at once, never from a dismissed dialog.
template <class Settings>
void editSettings(Kind k, Settings& settings, void (*rows)(Dialog&, Settings&)) {
    Settings typed = settings;
    Dialog d;
    d.caption = settingsCaption(k);
    rows(d, typed);
    d.button("&OK");
    if (dialogs().run(d) == 1) settings = typed;
}

// The value the creation mode sets in direction dir, if it sets one: a ticked restraint
// direction, or a load above the threshold.
bool settingOf(Kind k, int dir, double& v) {
    if (k == Kind::Restraint) {
        v = dir == 1 ? RESTS.XVAL : RESTS.YVAL;
        return (dir == 1 ? RESTS.IXDIR : RESTS.IYDIR) == 1;
    }
    v = dir == 1 ? LOADS.XVAL : LOADS.YVAL;
    return std::abs(v) > kLoadThreshold;
}

// A click of a creation mode: the right button opens the settings, the left one sets them at
// the node under the cursor.
void createAt(Kind k, char CH, float RX, float RY) {
    if (CH == kRightButton) {
        if (k == Kind::Restraint)
            editSettings(k, RESTS, restraintRows);
        else
            editSettings(k, LOADS, loadRows);
        return;
    }
    if (CH != kLeftButton) return;
    const int n = IFIND_NODE(RX, RY);
    if (n == 0) return;
    Notes notes;
    bool set = false;
    for (int dir : {1, 2})
        if (double v = 0.0; settingOf(k, dir, v)) set |= setFreedom(k, n, dir, v, false, notes);
    if (set) markChanged();
    notes.show(settingsCaption(k));
}

} // namespace

void CHECK_RESTRAINT(int INODE, int IDIR, int& IALREADY) {
    IALREADY = find(Kind::Restraint, INODE, IDIR);
}
void CHECK_LOAD(int INODE, int IDIR, int& JALREADY) {
    JALREADY = find(Kind::Load, INODE, IDIR);
}
void REMOVE_REST(int IPOS) {
    removeRecord(Kind::Restraint, IPOS);
}
void REMOVE_LOAD(int IPOS) {
    removeRecord(Kind::Load, IPOS);
}

void CREATE_RESTRAINT(char CH, float RX, float RY) {
    createAt(Kind::Restraint, CH, RX, RY);
}

void CREATE_LOAD(char CH, float RX, float RY) {
    createAt(Kind::Load, CH, RX, RY);
}

void DELETE_RESTRAINT(char CH, float RX, float RY) {
    if (CH == kLeftButton) deleteAt(Kind::Restraint, RX, RY);
}

void DELETE_LOAD(char CH, float RX, float RY) {
    if (CH == kLeftButton) deleteAt(Kind::Load, RX, RY);
}

void MODIFY_REST(char CH, float RX, float RY) {
    if (CH != kLeftButton) return;
    int n = IFIND_NODE(RX, RY);
    if (n == 0) return;
    int i1, i2;
    double v1, v2;
    GET_REST(n, i1, i2, v1, v2);
    RESTS.XVAL = v1;
    RESTS.YVAL = v2;
    RESTS.IXDIR = i1 > 0 ? 1 : 0;
    RESTS.IYDIR = i2 > 0 ? 1 : 0;
    const Rests old = RESTS;
    const SavedList saved = saveList(Kind::Restraint);
    const NodeRecords before = nodeRecords(Kind::Restraint, n);
    takeOff(Kind::Restraint, i1, i2);

    int node = n;
    Dialog d;
    d.caption = "Modify rest";
    d.integer("Node", node, true);
    restraintRows(d, RESTS);
    d.button("&OK").button("Ca&ncel");
    bool ok = dialogs().run(d) == 1;
    if (!ok) RESTS = old;

    Notes notes;
    if (RESTS.IXDIR == 1) setFreedom(Kind::Restraint, n, 1, RESTS.XVAL, i1 > 0, notes);
    if (RESTS.IYDIR == 1) setFreedom(Kind::Restraint, n, 2, RESTS.YVAL, i2 > 0, notes);
    // Cancel, or OK with the values as they were, leaves the model as it was.
    if (keepUnchanged(saved, n, before)) markChanged();
    notes.show("Modify rest");
}

void MODIFY_LOAD(char CH, float RX, float RY) {
    if (CH != kLeftButton) return;
    int n = IFIND_NODE(RX, RY);
    if (n == 0) return;
    int i1, i2;
    double v1, v2;
    GET_LOAD(n, i1, i2, v1, v2);
    LOADS.XVAL = v1;
    LOADS.YVAL = v2;
    const Loads old = LOADS;
    const SavedList saved = saveList(Kind::Load);
    const NodeRecords before = nodeRecords(Kind::Load, n);
    takeOff(Kind::Load, i1, i2);

    int node = n;
    Dialog d;
    d.caption = "Modify Load";
    d.integer("Node", node, true);
    loadRows(d, LOADS);
    d.button("&OK").button("Ca&ncel");
    bool ok = dialogs().run(d) == 1;

    Notes notes;
    if (ok) {
        if (std::abs(LOADS.XVAL) > kLoadThreshold)
            setFreedom(Kind::Load, n, 1, LOADS.XVAL, i1 > 0, notes);
        if (std::abs(LOADS.YVAL) > kLoadThreshold)
            setFreedom(Kind::Load, n, 2, LOADS.YVAL, i2 > 0, notes);
    } else {
        // Cancel puts back exactly the records the node had, small ones included.
        LOADS = old;
        if (i1 > 0) setFreedom(Kind::Load, n, 1, old.XVAL, true, notes);
        if (i2 > 0) setFreedom(Kind::Load, n, 2, old.YVAL, true, notes);
    }
    if (keepUnchanged(saved, n, before)) markChanged();
    notes.show("Modify Load");
}

} // namespace strakel::ui
