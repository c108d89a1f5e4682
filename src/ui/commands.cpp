/*
 * Keeps the command-mode flags and the status-bar texts in step with the window. The mode resets
 * clear flags and ask the registered WindowHost to redraw its check marks. The status functions
 * build the message and read-out texts from COMMANDS, XYS and STATUS_LINE. A file-local flag
 * records whether the model changed since the last save. Every call that reaches the window goes
 * through the pointer given to setWindowHost, so while it is null the refresh and close calls do
 * nothing.
 */
#include "ui/commands.h"

#include "display/model_view.h"
#include "graphics/markers.h"
#include "model/store.h"
#include "ui/history.h"
#include "ui/nodes.h"

namespace strakel::ui {

namespace {
// Null until setWindowHost is called; every forwarding function below checks it first.
WindowHost* windowHost = nullptr;
// Set by markChanged and cleared only by markSaved; modelChanged reports it.
bool changed = false;
} // namespace

int REFRESH() {
    // The whole set is copied, reset to its defaults, then four flags are put back. Zoom, pan,
    // increase order and increase density survive; every other mode, edgePressure included,
    // becomes 0.
    Commands keep = COMMANDS;
    COMMANDS = Commands{};
    COMMANDS.IZOOM = keep.IZOOM;
    COMMANDS.IPAN = keep.IPAN;
    COMMANDS.INCREASE_ORDER = keep.INCREASE_ORDER;
    COMMANDS.INCREASE_DENSITY = keep.INCREASE_DENSITY;
    refreshChecks();

    // Un-highlight the pending node selection of element creation.
    clearSelection();
    return 1;
}

int REFRESH1() {
    model::DATA1.IPLANE_STRESS = 0;
    model::DATA1.IPLANE_STRAIN = 0;
    model::DATA1.IAXISYMMETRIC = 0;
    refreshChecks();
    return 1;
}

std::string statusMessage() {
    const Commands& c = COMMANDS;
    // The checks run in priority order: a zoom rectangle being dragged comes before the armed
    // flags, and zoom with pan comes before either one alone.
    if (XYS.IZOOM_INITIALISED == 1) return "Zoom: release the left button to zoom to the rectangle";
    if (c.IZOOM == 1 && c.IPAN == 1)
        return "Zoom and Pan: drag with the left button to zoom to a rectangle; right click shows "
               "the whole model";
    if (c.IZOOM == 1)
        return "Zoom: drag with the left button to zoom to a rectangle; right click zooms out";
    if (c.IPAN == 1)
        return "Pan: left click centres the view there; right click shows the whole model";
    // The pressure mode says what its clicks do, as Zoom and Pan do; what was picked or read
    // follows.
    if (c.edgePressure == 1) {
        std::string hint = "Pressure: left click the two corner nodes of an element edge; right "
                           "click sets the pressure";
        // The read-out is added after two spaces, and only when it has text.
        if (const std::string readOut = statusReadOut(); !readOut.empty()) hint += "  " + readOut;
        return hint;
    }
    return statusReadOut();
}

bool viewCommandArmed() {
    return COMMANDS.IZOOM == 1 || COMMANDS.IPAN == 1 || XYS.IZOOM_INITIALISED == 1;
}

void setWindowHost(WindowHost* host) {
    windowHost = host;
}
void refreshChecks() {
    if (windowHost) windowHost->refreshChecks();
}
std::string statusReadOut() {
    // A set note takes the place of MODE_TEXT. The trimmed probe value is then added, after two
    // spaces unless the text so far is empty.
    std::string text =
        STATUS_LINE.note.empty() ? STATUS_LINE.MODE_TEXT.trimmed() : STATUS_LINE.note;
    const std::string probe = STATUS_LINE.probeText.trimmed();
    if (!probe.empty()) text += text.empty() ? probe : "  " + probe;
    return text;
}

std::string statusDetail() {
    std::string text = statusMessage();
    for (const std::string& d : STATUS_LINE.noteDetails)
        text += "\n" + d;
    return text;
}

void setStatusNote(std::string text, std::vector<std::string> details) {
    // The note takes the place of what was read out.
    STATUS_LINE.probeText.clear();
    STATUS_LINE.note = std::move(text);
    STATUS_LINE.noteDetails = std::move(details);
    refreshStatus();
}

void clearStatusNote() {
    // Returns early when there is nothing to clear, so the status bar is not refreshed for no
    // change.
    if (STATUS_LINE.note.empty() && STATUS_LINE.noteDetails.empty()) return;
    STATUS_LINE.note.clear();
    STATUS_LINE.noteDetails.clear();
    refreshStatus();
}

void refreshStatus() {
    if (windowHost) windowHost->refreshStatus();
}

void closeWindow() {
    if (windowHost) windowHost->closeWindow();
}

void markChanged() {
    changed = true;
}
// Besides clearing the flag, this calls noteModelSaved.
void markSaved() {
    changed = false;
    noteModelSaved();
}
bool modelChanged() {
    return changed;
}

} // namespace strakel::ui
