#include "analysis/driver.h"
#include "analysis/error_estimate.h"
#include "common/errors.h"
#include "display/bands.h"
#include "display/model_view.h"
#include "exchange/gmsh_mesh.h"
#include "exchange/mesh_import.h"
#include "graphics/devices.h"
#include "graphics/transform.h"
#include "model/model_file.h"
#include "model/store.h"
#include "ui/actions.h"
#include "ui/commands.h"
#include "ui/dialog.h"
#include "ui/history.h"
#include "ui/import_groups.h"
#include "ui/nodes.h"
#include "ui/picking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>

namespace strakel::ui {

namespace {

const char* const kFilterName = "FE files";
const char* const kFilter = "*.fei";

// The model in the store was read from a file with lines the reader skipped or read in part:
// it is not the model the file describes, so it is not analysed until it is saved as it is.
bool readWithProblems = false;

// An imported mesh of more nodes than this starts with node and element numbers off.
constexpr int kNumberedImportNodes = 500;
// The stress component von Mises, as the display numbers the components.
constexpr int kVonMisesComponent = 9;

// The batch tool's option names mean nothing in the window: each becomes what the dialog
// calls the value.
std::string inWindowWords(std::string message) {
    static const std::pair<const char*, const char*> kWords[] = {
        {"--material", "E and nu"}, {"--thickness", "thickness"}, {"--fix", "restraint"},
        {"--force", "force"},       {"--pressure", "pressure"},   {"--rods", "rods"},
        {"--problem", "problem"},
    };
    for (const auto& [option, word] : kWords)
        for (std::size_t at = message.find(option); at != std::string::npos;
             at = message.find(option, at))
            message.replace(at, std::strlen(option), word);
    // Any other option keeps its name without the dashes.
    for (std::size_t at = message.find("--"); at != std::string::npos; at = message.find("--", at))
        message.erase(at, 2);
    return message;
}

// Asks whether to save a changed model first. False when the user cancels the command.
bool saveChangesFirst() {
    if (!modelChanged()) return true;
    switch (dialogs().askSave("The model has changed. Save it first?")) {
    case SaveAnswer::Save:
        return fileSave() == 1 && !modelChanged();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        return false;
    }
    return false;
}

int saveTo(const std::string& path) {
    model::FileName kept = model::FILES.STORE_FILE;
    model::FILES.STORE_FILE = path;
    model::deriveProblemType();
    std::string message;
    if (model::SAVE_FILE(&message) != 1) {
        model::FILES.STORE_FILE = kept;
        dialogs().message("Save", message.empty() ? "The model could not be saved." : message);
        return 1;
    }
    markSaved();
    readWithProblems = false;
    // The listing of the results on show follows the model to its new name.
    const std::string oldListing = model::FILES.LIST_FILE.trimmed();
    const std::string listing = analysis::listingFileName(model::FILES.STORE_FILE.trimmed());
    std::error_code ec;
    if (model::ANALYSIS.IVALID == 1 && !oldListing.empty() && oldListing != listing &&
        std::filesystem::is_regular_file(oldListing, ec) &&
        std::filesystem::copy_file(oldListing, listing,
                                   std::filesystem::copy_options::overwrite_existing, ec))
        model::FILES.LIST_FILE = listing;
    setStatusNote("Saved the model to " + model::FILES.STORE_FILE.trimmed());
    return 1;
}

// The problems of the file just read, as the batch tool lists them.
std::string readProblemsText() {
    constexpr std::size_t kShown = 20;
    const auto& problems = model::readProblems;
    std::string text = "The model file has problems; the model is not all the file describes:";
    for (std::size_t k = 0; k < problems.size() && k < kShown; ++k)
        text += "\n" + problems[k];
    if (problems.size() > kShown)
        text += "\n" + std::to_string(problems.size() - kShown) + " more problems (see " +
                model::logFileName + ")";
    text += "\nCalculate refuses the model until the file is corrected and opened again, or "
            "the model is saved as it stands.";
    return text;
}

} // namespace

int fileNew() {
    if (!saveChangesFirst()) return 1;
    model::NEW_SYSTEM();
    model::SET_INVALID();
    LAST_FOUND.ILAST_NODE = 0;
    readWithProblems = false;
    markSaved();
    clearHistory();
    clearReadOut();
    refreshChecks();
    display::IDRAW();
    return 1;
}

int fileOpen() {
    if (!saveChangesFirst()) return 1;
    std::string path = model::FILES.STORE_FILE.trimmed();
    if (!dialogs().openFile(kFilterName, kFilter, path, "Open")) return 1;
    if (path.size() > static_cast<std::size_t>(model::FileName::length)) {
        dialogs().message("Open", "The file name is too long: " + path);
        return 1;
    }
    model::FileName kept = model::FILES.STORE_FILE;
    model::FILES.STORE_FILE = path;
    bool opened = true;
    std::string message;
    int ok = 0;
    try {
        model::ReadStatus status = model::ReadStatus::Read;
        ok = model::READ_FILE(&message, &status);
        // The reader leaves the store alone when it cannot open the file.
        opened = status != model::ReadStatus::NotOpened;
    } catch (const CommandStop& stop) {
        message = stop.what();
    }
    if (!opened) {
        model::FILES.STORE_FILE = kept;
        dialogs().message("Open", message);
        return 1;
    }
    markSaved();
    clearHistory();
    clearReadOut();
    refreshChecks();
    // A model with nodes was fitted and drawn by the reader; an empty one clears the view.
    if (model::DATA2.NCONT(model::TOTNOD) == 0) display::IDRAW();
    readWithProblems = !model::readProblems.empty();
    if (ok != 1)
        dialogs().message("Open", message.empty() ? "The model could not be read." : message);
    else if (readWithProblems)
        dialogs().message("Open", readProblemsText());
    return 1;
}

namespace {

// Reads the mesh and finds its groups, the model untouched; false after telling the user why.
bool readMesh(const std::string& path, exchange::GmshMesh& mesh, exchange::ImportReport& found) {
    std::string message;
    bool read = false;
    try {
        exchange::MeshModel preview;
        read = exchange::readGmshMeshFile(path, mesh, message) &&
               exchange::buildMeshModel(mesh, exchange::ImportOptions{}, preview, found, message,
                                        true);
    } catch (const std::bad_alloc&) {
        message = "the mesh does not fit in memory";
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (!read)
        dialogs().message("Import mesh", "The mesh was not imported: " + inWindowWords(message));
    return read;
}

std::string listed(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names)
        s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? std::string("none") : s;
}

} // namespace

int fileImportMesh() {
    if (!saveChangesFirst()) return 1;
    std::string path;
    if (!dialogs().openFile("Gmsh meshes", "*.msh", path, "Import mesh")) return 1;
    exchange::GmshMesh mesh;
    exchange::ImportReport report;
    if (!readMesh(path, mesh, report)) return 1;

    // The groups' values, asked again with the choices kept until they import or the user
    // cancels; the model stays as it was until then.
    ImportChoices choices = choicesFor(report);
    for (;;) {
        Dialog d = importGroupsDialog(choices);
        const int pressed = dialogs().run(d);
        rememberChoices(choices);
        if (pressed != 1) return 1;
        exchange::ImportOptions options;
        std::string message = importOptionsOf(choices, options);
        bool imported = false;
        if (message.empty()) {
            try {
                imported = exchange::importMesh(mesh, options, report, message);
            } catch (const std::bad_alloc&) {
                message = "the mesh does not fit in memory";
            } catch (const std::exception& e) {
                message = e.what();
            }
        }
        if (imported) break;
        dialogs().message("Import mesh", "The mesh was not imported: " + inWindowWords(message));
    }
    // A new model without a file: saving asks for a name.
    readWithProblems = false;
    // Numbers on every node and element of a fine mesh bury it: such a mesh starts without
    // them (Annotation brings them back).
    if (report.nodes > kNumberedImportNodes) {
        model::ANALYSIS.IDRAW_NN = 0;
        model::ANALYSIS.IDRAW_EN = 0;
    }
    // A mesh comes in to be checked for strength: its results show as von Mises bands.
    model::CONTOUR_PLOT.ICOMP = kVonMisesComponent;
    model::CONTOUR_PLOT.filledBands = 1;
    markChanged();
    clearHistory();
    clearReadOut();
    refreshChecks();
    display::fitAndDraw();
    std::string text = std::to_string(report.nodes) + " nodes, " + std::to_string(report.elements) +
                       " elements, " + std::to_string(report.restraints) + " restraints and " +
                       std::to_string(report.loads) + " loads imported (bandwidth " +
                       std::to_string(report.bandwidthBefore) + " before renumbering, " +
                       std::to_string(report.bandwidthAfter) + " after).\n" +
                       "One material and one physical property per surface group: " +
                       listed(report.surfaceGroups) +
                       ".\nCurve groups found: " + listed(report.curveGroups) +
                       ".\nPoint groups found: " + listed(report.pointGroups) + ".";
    for (const std::string& note : report.notes)
        text += "\nNote: " + inWindowWords(note) + ".";
    if (report.valuesLeft)
        text += "\nValues left empty are set with Modify / Material values (E, nu) and "
                "Modify / Physical values (Value 1 is the thickness) before Calculate.";
    // With nothing to act on, the report is the message field's (its details in the tooltip);
    // notes and values still to set are shown where they must be read.
    std::vector<std::string> lines;
    for (std::size_t at = 0, end = 0; at <= text.size(); at = end + 1) {
        end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
    }
    const std::string first = lines.front();
    lines.erase(lines.begin());
    setStatusNote(first, lines);
    if (!report.notes.empty() || report.valuesLeft) dialogs().message("Import mesh", text);
    return 1;
}

int fileSave() {
    std::string name = model::FILES.STORE_FILE.trimmed();
    if (name.empty()) return fileSaveAs();
    return saveTo(name);
}

int fileSaveAs() {
    std::string path = model::FILES.STORE_FILE.trimmed();
    if (!dialogs().saveFile(kFilterName, kFilter, path)) return 1;
    return saveTo(path);
}

int fileExit() {
    closeWindow();
    return 1;
}

int commandIdraw() {
    return display::IDRAW();
}

int commandFit() {
    display::fitAndDraw();
    return 1;
}

namespace {

// Why the model is not analysed in the window, or empty. A model beyond the analysis table
// is named with the batch command that analyses its saved file as it stands.
std::string calculateRefusal() {
    if (readWithProblems)
        return "The model file had problems when it was read, so the model is not the one the "
               "file describes (see " +
               model::logFileName +
               "). Correct the file and open it again, or save the model as it stands, before "
               "Calculate.";
    const int nodes = model::DATA2.NCONT(model::TOTNOD);
    if (nodes <= analysis::kMaxAnalysisNodes) return {};
    const std::string file = model::FILES.STORE_FILE.trimmed();
    std::string text = "The model has " + std::to_string(nodes) +
                       " nodes; Calculate takes at most " +
                       std::to_string(analysis::kMaxAnalysisNodes) + ". ";
    if (file.empty()) {
        text += "Save the model, then analyse the saved file with: strakel-cli solve MODEL.fei "
                "OUT.vtu";
    } else {
        std::filesystem::path out(file);
        out.replace_extension(".vtu");
        text += std::string(modelChanged() ? "Save the model, then analyse" : "Analyse") +
                " the saved file with: strakel-cli solve " + file + " " + out.string();
    }
    return text + " (solve takes the saved model as it stands).";
}

// The message field after an analysis: how it ended, how many warnings the listing holds and
// the first of them, and where the listing is.
void reportAnalysis(const analysis::AnalysisOutcome& r) {
    const std::string listing =
        std::filesystem::path(model::FILES.LIST_FILE.trimmed()).filename().string();
    const bool valid = r.status != analysis::AnalysisStatus::FAILED;
    std::string text = valid ? "Analysis finished" : "Analysis stopped";
    const std::size_t n = r.warnings.size();
    if (valid && n > 0)
        text += " with " + std::to_string(n) + (n == 1 ? " warning: " : " warnings, the first: ") +
                r.warnings.front() + ";";
    else if (!valid)
        text += "; see";
    else
        text += ";";
    text += valid ? " the listing is in " + listing : " the listing in " + listing;
    std::vector<std::string> details;
    for (std::size_t k = 0; k < n; ++k)
        details.push_back("Warning " + std::to_string(k + 1) + ": " + r.warnings[k]);
    for (const std::string& note : r.notes)
        details.push_back("Note: " + note);
    STATUS_LINE.MODE_TEXT.clear();
    setStatusNote(text, details);
    if (const auto& e = analysis::lastErrorEstimate;
        model::ANALYSIS.IVALID == 1 && e.largest >= 0) {
        char estimate[64];
        std::snprintf(estimate, sizeof estimate, "estimated error %.2g %%; worst element %d",
                      e.percent, e.largest + 1);
        STATUS_LINE.probeText = estimate;
        refreshStatus();
    }
}

} // namespace

int commandCalculate() {
    if (const std::string refusal = calculateRefusal(); !refusal.empty()) {
        dialogs().message("Calculate", refusal);
        return 1;
    }
    // The listing goes beside the model under its name: a model without one is saved first.
    if (model::FILES.STORE_FILE.trimmed().empty()) {
        setStatusNote("Calculate: name the model; it is saved, and its listing goes beside it");
        fileSaveAs();
        if (model::FILES.STORE_FILE.trimmed().empty()) {
            setStatusNote("Not analysed: save the model first; its listing goes beside it");
            return 1;
        }
    }
    model::deriveProblemType();
    const bool bandsBefore = display::bandsShown();
    try {
        analysis::AnalysisOutcome r = analysis::CALCULATE();
        // Bands that the results bring need the colour bar's strip: the view is fitted anew.
        if (display::bandsShown() != bandsBefore) display::fitAndDraw();
        if (r.status != analysis::AnalysisStatus::VALID)
            dialogs().message("Calculate", r.message.empty()
                                               ? "The analysis did not complete; see the listing."
                                               : r.message);
        // The nodes the message names are marked on the redrawn view, where to look.
        for (const int n : r.nodes)
            highlightNode(n, true);
        noteModelAnalysed();
        LAST_FOUND.ILAST_NODE = 0;
        reportAnalysis(r);
    } catch (const CommandStop& stop) {
        model::SET_INVALID();
        noteModelAnalysed();
        dialogs().message("Calculate", stop.what());
        display::IDRAW();
    }
    return 1;
}

} // namespace strakel::ui
