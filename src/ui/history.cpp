#include "ui/history.h"

#include "analysis/error_estimate.h"
#include "display/element_data.h"
#include "display/model_view.h"
#include "model/store.h"
#include "ui/commands.h"
#include "ui/picking.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace strakel::ui {

using namespace model;

namespace {

using Bytes = std::vector<unsigned char>;

// The model as rows of bytes, one table of rows per part. A row holds one item of the table
// with all its columns, so rows compare and move as units.
enum Part {
    kNodes,
    kElements,
    kRestraints,
    kLoads,
    kMaterials,
    kProperties,
    kSettings,
    kPartCount
};

// Writer and Reader take the same fields in the same order, from rowFields.
struct Writer {
    Bytes& out;
    template <class T> void field(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        out.insert(out.end(), p, p + sizeof(T));
    }
    template <int N> void text(const FixedText<N>& t) {
        const std::string s = t.str();
        out.insert(out.end(), s.begin(), s.end());
    }
};

struct Reader {
    const unsigned char* p;
    template <class T> void field(T& v) {
        std::memcpy(&v, p, sizeof(T));
        p += sizeof(T);
    }
    template <int N> void text(FixedText<N>& t) {
        t.assign(std::string_view(reinterpret_cast<const char*>(p), N));
        p += N;
    }
};

// The counter slots that the settings row keeps; the others count the rows of a part.
// TOTSYS is the analysis store's length, which is not kept.
constexpr std::array<int, 4> kSettingSlots = {DOFNOD, NDIM, OFFSET, TOTDOF};

int liveRows(Part part) {
    auto live = [](int slot, int capacity) { return std::clamp(DATA2.NCONT(slot), 0, capacity); };
    switch (part) {
    case kNodes:
        return live(TOTNOD, kMaxNodes);
    case kElements:
        return live(TOTELS, kMaxElements);
    case kRestraints:
        return live(TOTCON, kMaxRestraints);
    case kLoads:
        return live(TOTLOD, kMaxLoads);
    case kMaterials:
        return live(TOTMAT, kMaxMaterials);
    case kProperties:
        return live(TOTSIZ, kMaxProperties);
    case kSettings:
    case kPartCount:
        break;
    }
    return 1;
}

void setLiveRows(Part part, int rows) {
    constexpr std::array<int, kSettings> slots = {TOTNOD, TOTELS, TOTCON, TOTLOD, TOTMAT, TOTSIZ};
    if (part < kSettings) DATA2.NCONT(slots[static_cast<std::size_t>(part)]) = rows;
}

// Every field of row i of a part, in its order, to io.field or (texts) io.text.
template <class Io> void rowFields(Part part, int i, Io& io) {
    switch (part) {
    case kNodes:
        for (int j = 1; j <= 3; ++j)
            io.field(DATA1.COORD(i, j));
        break;
    case kElements:
        for (int j = 1; j <= 12; ++j)
            io.field(DATA1.ELDAT(i, j));
        break;
    case kRestraints:
        for (int j = 1; j <= 3; ++j)
            io.field(DATA1.NDCN(i, j));
        io.field(DATA1.CNVL(i));
        break;
    case kLoads:
        for (int j = 1; j <= 3; ++j)
            io.field(DATA1.NDLD(i, j));
        io.field(DATA1.PTLD(i));
        break;
    case kMaterials:
        for (int j = 1; j <= 10; ++j)
            io.field(DATA1.MATE(i, j));
        io.text(DATA3.MAT_NAME(i));
        break;
    case kProperties:
        for (int j = 1; j <= 10; ++j)
            io.field(DATA1.SIZE(i, j));
        io.text(DATA3.PHY_NAME(i));
        break;
    case kSettings:
        // IPROB_TYPE is left out: it is derived from the flags before a save or an analysis.
        for (int slot : kSettingSlots)
            io.field(DATA2.NCONT(slot));
        io.field(DATA1.IPLANE_STRESS);
        io.field(DATA1.IPLANE_STRAIN);
        io.field(DATA1.IAXISYMMETRIC);
        io.field(DATA4.NCOORD);
        io.field(DATA4.ICURRENT_COORD);
        for (int k = 1; k <= kMaxSystems; ++k) {
            io.field(DATA4.ICOORD_TYPE(k));
            for (int j = 1; j <= 3; ++j)
                io.field(DATA4.XYZ_ORIGIN(j, k));
            io.field(DATA4.ROT_COORD(k));
            io.text(DATA3.COOR_NAME(k));
        }
        for (int k = 1; k <= 10; ++k)
            io.text(DATA2.TITLE(k));
        break;
    case kPartCount:
        break;
    }
}

void writeRow(Part part, int i, Writer w) {
    rowFields(part, i, w);
}

void readRow(Part part, int i, Reader r) {
    rowFields(part, i, r);
}

// One part of the model: its live rows, each ROW_BYTES long.
struct Rows {
    std::size_t rowBytes = 0;
    int count = 0;
    Bytes bytes;
    const unsigned char* row(int i) const { return bytes.data() + (i - 1) * rowBytes; }
    bool sameRow(int i, const Rows& o, int k) const {
        return std::memcmp(row(i), o.row(k), rowBytes) == 0;
    }
};
using State = std::array<Rows, kPartCount>;

State capture() {
    State s;
    for (int p = 0; p < kPartCount; ++p) {
        const Part part = static_cast<Part>(p);
        Rows& rows = s[static_cast<std::size_t>(p)];
        rows.count = liveRows(part);
        for (int i = 1; i <= rows.count; ++i) {
            const std::size_t before = rows.bytes.size();
            writeRow(part, i, Writer{rows.bytes});
            rows.rowBytes = rows.bytes.size() - before;
            if (i == 1) rows.bytes.reserve(rows.rowBytes * static_cast<std::size_t>(rows.count));
        }
    }
    return s;
}

// FNV-1a over the whole state: tells whether the model is one seen before.
std::uint64_t fingerprint(const State& s) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const unsigned char* p, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
            h ^= p[k];
            h *= 1099511628211ull;
        }
    };
    for (const Rows& r : s) {
        mix(reinterpret_cast<const unsigned char*>(&r.count), sizeof r.count);
        mix(r.bytes.data(), r.bytes.size());
    }
    return h;
}

// What the analysis reads of the model: the nodes, the elements, the material and property
// rows the elements name, the restraints, the loads and the problem. Names, rows no element
// names, coordinate systems and the title are left out: changing them changes no result.
std::uint64_t analysisFingerprint() {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const auto& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (std::size_t k = 0; k < sizeof v; ++k) {
            h ^= p[k];
            h *= 1099511628211ull;
        }
    };
    const int nodes = liveRows(kNodes), elements = liveRows(kElements);
    const int materials = liveRows(kMaterials), properties = liveRows(kProperties);
    mix(nodes);
    for (int i = 1; i <= nodes; ++i)
        for (int j = 1; j <= 3; ++j)
            mix(DATA1.COORD(i, j));
    mix(elements);
    for (int e = 1; e <= elements; ++e) {
        for (int j = 1; j <= 12; ++j)
            mix(DATA1.ELDAT(e, j));
        // A row the element names but the table lacks reads as absent.
        const int m = DATA1.ELDAT(e, 2), p = DATA1.ELDAT(e, 3);
        const bool hasMaterial = m >= 1 && m <= materials, hasProperty = p >= 1 && p <= properties;
        mix(hasMaterial);
        mix(hasProperty);
        for (int j = 1; j <= 10; ++j) {
            if (hasMaterial) mix(DATA1.MATE(m, j));
            if (hasProperty) mix(DATA1.SIZE(p, j));
        }
    }
    for (Part part : {kRestraints, kLoads}) {
        const int rows = liveRows(part);
        mix(rows);
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= 3; ++j) {
                mix(part == kRestraints ? DATA1.NDCN(i, j) : DATA1.NDLD(i, j));
                if (j == 3) mix(part == kRestraints ? DATA1.CNVL(i) : DATA1.PTLD(i));
            }
    }
    mix(DATA1.IPLANE_STRESS);
    mix(DATA1.IPLANE_STRAIN);
    mix(DATA1.IAXISYMMETRIC);
    return h;
}

// How one part changed: rows FIRST+1 .. of the old table became as many rows as the new table
// needs; the rows before and the last KEPT rows of both tables are alike. ROWS holds the
// changed rows of the side that is not in the model: the old ones while the change is done,
// the new ones once it is undone. The other side is always in the tables, so it is not kept.
struct Change {
    Part part = kNodes;
    int first = 0;
    int kept = 0;
    int oldCount = 0, newCount = 0;
    Bytes rows;
};

std::optional<Change> compare(Part part, const Rows& before, const Rows& after) {
    const int common = std::min(before.count, after.count);
    int first = 0;
    while (first < common && before.sameRow(first + 1, after, first + 1))
        ++first;
    if (first == common && before.count == after.count) return std::nullopt;
    int kept = 0;
    while (kept < common - first && before.sameRow(before.count - kept, after, after.count - kept))
        ++kept;
    Change c;
    c.part = part;
    c.first = first;
    c.kept = kept;
    c.oldCount = before.count;
    c.newCount = after.count;
    const std::size_t rb = before.rowBytes;
    c.rows = Bytes(before.bytes.begin() + static_cast<std::ptrdiff_t>(first * rb),
                   before.bytes.begin() + static_cast<std::ptrdiff_t>((before.count - kept) * rb));
    return c;
}

// Undoes (or does again) a change: the changed rows in the tables and those kept swap places,
// and the kept last rows move when the row count changes.
void apply(Change& c, bool undo) {
    const int fromCount = undo ? c.newCount : c.oldCount;
    const int toCount = undo ? c.oldCount : c.newCount;
    // Take the rows being replaced and the last rows aside first: they may overlap the rows
    // written before them.
    Bytes replaced, tail;
    for (int i = c.first + 1; i <= fromCount - c.kept; ++i)
        writeRow(c.part, i, Writer{replaced});
    for (int i = fromCount - c.kept + 1; i <= fromCount; ++i)
        writeRow(c.part, i, Writer{tail});
    const int middleRows = toCount - c.kept - c.first;
    const std::size_t rb =
        middleRows > 0 ? c.rows.size() / static_cast<std::size_t>(middleRows) : 0;
    for (int k = 0; k < middleRows; ++k)
        readRow(c.part, c.first + 1 + k, Reader{c.rows.data() + k * rb});
    const std::size_t tb = c.kept > 0 ? tail.size() / static_cast<std::size_t>(c.kept) : 0;
    for (int k = 0; k < c.kept; ++k)
        readRow(c.part, toCount - c.kept + 1 + k, Reader{tail.data() + k * tb});
    setLiveRows(c.part, toCount);
    c.rows = std::move(replaced);
}

struct Step {
    std::string command;
    std::vector<Change> changes;
    std::size_t bytes() const {
        std::size_t n = sizeof(Step) + command.size();
        for (const Change& c : changes)
            n += sizeof(Change) + c.rows.capacity();
        return n;
    }
};

struct History {
    State last; // the model as the last step (or the start) left it
    bool started = false;
    std::deque<Step> undo;
    std::vector<Step> redo;
    std::optional<std::uint64_t> saved;
    // The analysis inputs of the model the results were computed for.
    std::optional<std::uint64_t> analysed;
    // Whether results are on show: a command that ends them must redraw the view.
    bool resultsShown = false;
    long recorded = 0;
    // The error estimate of those results while they are not on show, for an undo that
    // brings them back.
    analysis::ErrorEstimate keptEstimate;
};
History history;

std::size_t stateBytes(const State& s) {
    std::size_t n = sizeof(State);
    for (const Rows& r : s)
        n += r.bytes.capacity();
    return n;
}

void trim() {
    auto total = [] {
        std::size_t n = 0;
        for (const Step& s : history.undo)
            n += s.bytes();
        for (const Step& s : history.redo)
            n += s.bytes();
        return n;
    };
    while (history.undo.size() > static_cast<std::size_t>(kMaxUndoSteps) ||
           (history.undo.size() > static_cast<std::size_t>(kMinUndoSteps) &&
            total() > kUndoMemoryBudget))
        history.undo.pop_front();
}

void start() {
    history.last = capture();
    history.started = true;
}

// Takes the results off the screen: the view, the read-out, the message of the analysis and
// its error estimate no longer speak of them.
void endResults() {
    SET_INVALID();
    if (history.resultsShown) history.keptEstimate = std::move(analysis::lastErrorEstimate);
    analysis::lastErrorEstimate = {};
    history.resultsShown = false;
    clearReadOut();
    clearStatusNote();
    display::IDRAW();
}

// After an undo or redo: the copy follows the model, the model is changed unless it is what
// the file holds, the results count only for the model they were computed for, and the view
// shows the restored model.
void restored() {
    history.last = capture();
    const std::uint64_t now = fingerprint(history.last);
    // Selections of the modes may name rows that are gone.
    display::ELEMENT_DATA.NSELECT = 0;
    if (history.saved && *history.saved == now)
        markSaved();
    else
        markChanged();
    if (history.analysed && *history.analysed == analysisFingerprint()) {
        ANALYSIS.IVALID = 1;
        if (!history.resultsShown) analysis::lastErrorEstimate = std::move(history.keptEstimate);
        history.resultsShown = true;
    } else {
        if (history.resultsShown) history.keptEstimate = std::move(analysis::lastErrorEstimate);
        SET_INVALID();
        analysis::lastErrorEstimate = {};
        history.resultsShown = false;
    }
    clearReadOut();
    clearStatusNote();
    refreshChecks();
    display::IDRAW();
}

// The command of each editing mode, as the undo and redo items name it.
struct ModeName {
    int Commands::*flag;
    const char* name;
};
constexpr ModeName kModeNames[] = {
    {&Commands::IELEM_CREATE, "Create element"},    {&Commands::IREST_CREATE, "Create restraint"},
    {&Commands::ILOAD_CREATE, "Create load"},       {&Commands::IELEM_DELETE, "Delete element"},
    {&Commands::IREST_DELETE, "Delete restraint"},  {&Commands::ILOAD_DELETE, "Delete load"},
    {&Commands::INODE_DELETE, "Delete node"},       {&Commands::IELEM_MAT_MOD, "Element material"},
    {&Commands::IELEM_PHY_MOD, "Element physical"}, {&Commands::IN_MOVE, "Move node"},
    {&Commands::IN_POSN, "Node position"},          {&Commands::IN_COPY, "Copy nodes"},
    {&Commands::IREST_MOD, "Modify restraint"},     {&Commands::ILOAD_MOD, "Modify load"},
    {&Commands::edgePressure, "Pressure"},
};

} // namespace

void recordStep(const std::string& command) {
    if (!history.started) {
        start();
        return;
    }
    State now = capture();
    Step step;
    step.command = command.empty() ? std::string("Edit") : command;
    for (int p = 0; p < kPartCount; ++p) {
        const auto k = static_cast<std::size_t>(p);
        if (auto c = compare(static_cast<Part>(p), history.last[k], now[k]))
            step.changes.push_back(std::move(*c));
    }
    history.last = std::move(now);
    const bool changed = !step.changes.empty();
    if (changed) {
        ++history.recorded;
        history.undo.push_back(std::move(step));
        history.redo.clear();
        trim();
    }
    // Results belong to the model they were computed for: a change of what the analysis reads
    // ends them at once, whichever way the command took (an undo back to that model brings
    // them back); a command that changed nothing the analysis reads keeps them on show.
    if (history.resultsShown) {
        if (history.analysed && *history.analysed == analysisFingerprint())
            ANALYSIS.IVALID = 1;
        else
            endResults();
    } else if (ANALYSIS.IVALID == 1 && changed) {
        // Results the history did not see made: any change ends them.
        endResults();
    }
}

long recordedSteps() {
    return history.recorded;
}

void clearHistory() {
    history.undo.clear();
    history.redo.clear();
    history.analysed.reset();
    history.resultsShown = false;
    history.keptEstimate = {};
    // The store's results, if any, belong to the model that was there before.
    analysis::lastErrorEstimate = {};
    start();
    // A model read from a file is what the file holds; an imported one has no file yet.
    if (modelChanged())
        history.saved.reset();
    else
        history.saved = fingerprint(history.last);
}

void noteModelSaved() {
    history.saved = fingerprint(capture());
}

void noteModelAnalysed() {
    // The analysis sets the freedom and dimension counts: that is no edit to take back.
    if (history.started) history.last = capture();
    history.keptEstimate = {};
    history.resultsShown = ANALYSIS.IVALID == 1;
    if (ANALYSIS.IVALID == 1)
        history.analysed = analysisFingerprint();
    else
        history.analysed.reset();
}

bool canUndo() {
    return !history.undo.empty();
}
bool canRedo() {
    return !history.redo.empty();
}

std::string undoItemText() {
    return canUndo() ? "&Undo " + history.undo.back().command : std::string("&Undo");
}
std::string redoItemText() {
    return canRedo() ? "&Redo " + history.redo.back().command : std::string("&Redo");
}

int editUndo() {
    // A change that no command recorded yet is taken back first.
    recordStep(std::string());
    if (history.undo.empty()) return 1;
    Step step = std::move(history.undo.back());
    history.undo.pop_back();
    for (auto c = step.changes.rbegin(); c != step.changes.rend(); ++c)
        apply(*c, true);
    history.redo.push_back(std::move(step));
    restored();
    return 1;
}

int editRedo() {
    recordStep(std::string());
    if (history.redo.empty()) return 1;
    Step step = std::move(history.redo.back());
    history.redo.pop_back();
    for (Change& c : step.changes)
        apply(c, false);
    history.undo.push_back(std::move(step));
    restored();
    return 1;
}

int undoSteps() {
    return static_cast<int>(history.undo.size());
}
int redoSteps() {
    return static_cast<int>(history.redo.size());
}

std::size_t historyBytes() {
    std::size_t n = stateBytes(history.last);
    for (const Step& s : history.undo)
        n += s.bytes();
    for (const Step& s : history.redo)
        n += s.bytes();
    return n;
}

std::string modeCommandName() {
    for (const ModeName& m : kModeNames)
        if (COMMANDS.*m.flag == 1) return m.name;
    return {};
}

} // namespace strakel::ui
