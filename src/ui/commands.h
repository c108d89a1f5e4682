#pragma once
// Command-mode flags, mouse-handler state and the status bar texts of the main window.
#include "common/fixed_text.h"

#include <string>
#include <vector>

namespace strakel::ui {

// One flag per command mode, 0 off and 1 on. Zoom and pan are one-shot toggles that the mode
// reset leaves alone; at most one editing mode is on at a time.
struct Commands {
    int IZOOM = 0, IPAN = 0, IELEM_CREATE = 0, INCREASE_ORDER = 0, INCREASE_DENSITY = 0,
        IREST_CREATE = 0, ILOAD_CREATE = 0, INODE_DELETE = 0, IELEM_DELETE = 0, IREST_DELETE = 0,
        ILOAD_DELETE = 0, IELEM_MAT_MOD = 0, IELEM_PHY_MOD = 0, IN_MOVE = 0, IN_COPY = 0,
        IN_POSN = 0, ILOAD_MOD = 0, IREST_MOD = 0;
    int edgePressure = 0; // pressure on an element edge
};

struct LastSelection {
    int IKEY = 0; // button code of the previous mouse event, 0 when no button was down
};

struct Xys {
    int IZOOM_INITIALISED = 0;
    float RXANCHOR = 0, RYANCHOR = 0, RXOLD = 0, RYOLD = 0;
};

struct StatusLine {
    FixedText<10> NODE_TEXT1, NODE_TEXT2, NODE_TEXT3;
    FixedText<80> MODE_TEXT;
    // After a valid analysis, the chosen stress component at the hovered node or point.
    FixedText<48> probeText;
    // What the last command reports (an analysis, a save, an export), whole, shown in place of
    // MODE_TEXT until a read-out replaces it; the details (every warning) go with it where the
    // field has room for them (a tooltip).
    std::string note;
    std::vector<std::string> noteDetails;
};
// The read-out field's text: the command's note or MODE_TEXT, and the probe's value after it.
std::string statusReadOut();
// The message field's text with the note's details, one a line, for a tooltip.
std::string statusDetail();
// Sets or clears the note of the message field and refreshes the status bar.
void setStatusNote(std::string text, std::vector<std::string> details = {});
void clearStatusNote();

struct LastFound {
    int ILAST_NODE = 0;
    int ILAST_ELEM = 0;
};

inline Commands COMMANDS;
inline LastSelection LAST_SELECTION;
inline Xys XYS;
inline StatusLine STATUS_LINE;
inline LastFound LAST_FOUND;

// Mouse button codes of an event.
inline constexpr char kNoButton = 0, kLeftButton = ' ', kRightButton = '!', kBothButtons = '"';

// Switches every editing mode off (zoom and pan stay), refreshes the check marks and clears the
// pending node selection of element creation. Returns 1.
int REFRESH();
// Clears the three problem-type flags and refreshes the check marks. Returns 1.
int REFRESH1();

// What the status bar's message field shows: while Zoom or Pan is armed, or a zoom rectangle is
// being dragged, the armed command and what a click does; otherwise MODE_TEXT.
std::string statusMessage();
// Whether the next click in the graphics region zooms or pans (the region then shows a cross).
bool viewCommandArmed();

// What the window logic asks of the window: bring the menu check marks and the status fields up
// to date after the program changed the flags or texts. The Qt window sets it; without a window
// nothing needs updating.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    virtual void refreshChecks() = 0;
    virtual void refreshStatus() = 0;
    // Closes the main window, which ends the program (after the save prompt).
    virtual void closeWindow() = 0;
};
void setWindowHost(WindowHost* host);
void refreshChecks();
void refreshStatus();
void closeWindow();

// Whether the model has changed since it was last read or saved. Every editing command marks it.
void markChanged();
void markSaved();
bool modelChanged();

} // namespace strakel::ui
