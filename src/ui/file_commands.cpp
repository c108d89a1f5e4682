#include "analysis/driver.h"
#include "analysis/error_estimate.h"
#include "common/errors.h"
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

#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <string>

namespace strakel::ui {

namespace {

const char* const kFilterName = "FE files";
const char* const kFilter = "*.fei";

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
    return 1;
}

} // namespace

int fileNew() {
    if (!saveChangesFirst()) return 1;
    model::NEW_SYSTEM();
    model::SET_INVALID();
    LAST_FOUND.ILAST_NODE = 0;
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
    if (ok != 1)
        dialogs().message("Open", message.empty() ? "The model could not be read." : message);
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
    if (!read) dialogs().message("Import mesh", "The mesh was not imported: " + message);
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
        if (dialogs().run(d) != 1) return 1;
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
        dialogs().message("Import mesh", "The mesh was not imported: " + message);
    }
    // A new model without a file: saving asks for a name.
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
        text += "\nNote: " + note + ".";
    if (report.valuesLeft)
        text += "\nValues left empty are set with Modify / Material values (E, nu) and "
                "Modify / Physical values (Value 1 is the thickness) before Calculate.";
    dialogs().message("Import mesh", text);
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

int commandCalculate() {
    model::deriveProblemType();
    try {
        analysis::AnalysisOutcome r = analysis::CALCULATE();
        if (r.status != analysis::AnalysisStatus::VALID)
            dialogs().message("Calculate", r.message.empty()
                                               ? "The analysis did not complete; see the listing."
                                               : r.message);
        // The nodes the message names are marked on the redrawn view, where to look.
        for (const int n : r.nodes)
            highlightNode(n, true);
        noteModelAnalysed();
        // The message field says how it ended and where the listing went, and after it how
        // good the mesh is.
        const std::string listing =
            std::filesystem::path(model::FILES.LIST_FILE.trimmed()).filename().string();
        STATUS_LINE.MODE_TEXT = (r.status == analysis::AnalysisStatus::VALID
                                     ? "Analysis finished; the listing is in "
                                     : "Analysis stopped; see the listing in ") +
                                listing;
        STATUS_LINE.probeText.clear();
        if (const auto& e = analysis::lastErrorEstimate;
            model::ANALYSIS.IVALID == 1 && e.largest >= 0) {
            char text[64];
            std::snprintf(text, sizeof text, "estimated error %.2g %%; worst element %d",
                          e.percent, e.largest + 1);
            STATUS_LINE.probeText = text;
        }
        LAST_FOUND.ILAST_NODE = 0;
        refreshStatus();
    } catch (const CommandStop& stop) {
        model::SET_INVALID();
        noteModelAnalysed();
        dialogs().message("Calculate", stop.what());
        display::IDRAW();
    }
    return 1;
}

} // namespace strakel::ui
