/*
 * Turns mouse events of graphics window 1 into status read-out updates, zoom and pan, a
 * rubber-band zoom rectangle, and clicks passed to the editing mode that is on. WINDOW_CALLBACK1
 * reads the cursor and refreshes the read-out on every event. A press when LAST_SELECTION.IKEY is
 * 0 goes to zoomOrPan if a zoom or pan is pending, and otherwise to dispatch. IKEY keeps the
 * previous event's button, so a held button does not act again. XYS keeps the band's anchor and
 * its last drawn corner between events.
 */
#include "ui/mouse_handler.h"

#include "display/model_view.h"
#include "graphics/colour.h"
#include "graphics/cursor.h"
#include "graphics/devices.h"
#include "graphics/primitives.h"
#include "graphics/transform.h"
#include "ui/commands.h"
#include "ui/dialog.h"
#include "ui/history.h"
#include "ui/picking.h"

#include <algorithm>
#include <utility>

namespace strakel::ui {

namespace {

// The rectangle is drawn in XOR mode, so drawing the same rectangle a second time erases it.
void rubberRectangle(float x1, float y1, float x2, float y2) {
    graphics::XORON();
    graphics::COLOUR(3);
    graphics::MOVTO2(x1, y1);
    graphics::LINTO2(x2, y1);
    graphics::LINTO2(x2, y2);
    graphics::LINTO2(x1, y2);
    graphics::LINTO2(x1, y1);
    graphics::XOROFF();
}

void centreOn(float xc, float yc, float halfW, float halfH) {
    graphics::CANCEL();
    graphics::CENTR2(xc - halfW, xc + halfW, yc - halfH, yc + halfH, 0);
    display::IDRAW();
}

void zoomOrPan(char ch, float rx, float ry) {
    float x1, y1, x2, y2;
    // A left click with zoom pending starts the band at the point. A left click with pan pending
    // recentres on the point at the same size. Another button with pan pending fits the whole
    // model. Another button with zoom pending widens each half-extent by 1.414, so a view 100 wide
    // becomes about 141 wide.
    if (ch == kLeftButton && COMMANDS.IZOOM == 1) {
        XYS.IZOOM_INITIALISED = 1;
        XYS.RXANCHOR = XYS.RXOLD = rx;
        XYS.RYANCHOR = XYS.RYOLD = ry;
    } else if (ch == kLeftButton) {
        graphics::SCREEN_EXTENT(x1, y1, x2, y2);
        centreOn(rx, ry, (x2 - x1) / 2.0f, (y2 - y1) / 2.0f);
    } else if (COMMANDS.IPAN == 1) {
        display::fitAndDraw(); // show the whole model
    } else {
        graphics::SCREEN_EXTENT(x1, y1, x2, y2);
        centreOn((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, (x2 - x1) / 2.0f * 1.414f,
                 (y2 - y1) / 2.0f * 1.414f);
    }
    // Both pending commands are cleared after any one of these actions. A started band carries on
    // through IZOOM_INITIALISED alone.
    COMMANDS.IZOOM = 0;
    COMMANDS.IPAN = 0;
    refreshChecks();
}

void dispatch(char ch, float rx, float ry) {
    const Commands& c = COMMANDS;
    const ModeHandlers& h = modeHandlers;
    // The first flag equal to 1 in this list wins, so the list order decides between modes when
    // several flags are set.
    const std::pair<int, ModeHandler> order[] = {
        {c.IELEM_CREATE, h.CREATE_ELEMENT},
        {c.IREST_CREATE, h.CREATE_RESTRAINT},
        {c.ILOAD_CREATE, h.CREATE_LOAD},
        {c.IELEM_DELETE, h.DELETE_ELEMENT},
        {c.IREST_DELETE, h.DELETE_RESTRAINT},
        {c.ILOAD_DELETE, h.DELETE_LOAD},
        {c.INODE_DELETE, h.DELETE_NODE},
        {c.IELEM_MAT_MOD, h.MODIFY_EL_MAT},
        {c.IELEM_PHY_MOD, h.MODIFY_EL_PHY},
        {c.IN_MOVE, h.MOVE_NODE},
        {c.IN_POSN, h.POSN_NODE},
        {c.IN_COPY, h.COPY_NODE},
        {c.IREST_MOD, h.MODIFY_REST},
        {c.ILOAD_MOD, h.MODIFY_LOAD},
        {c.edgePressure, h.createPressure},
    };
    for (const auto& [flag, handler] : order) {
        if (flag == 1) {
            // The mode's name is read before its handler runs, and the step is recorded after it.
            const std::string command = modeCommandName();
            if (handler) handler(ch, rx, ry);
            recordStep(command);
            return;
        }
    }
}

} // namespace

int WINDOW_CALLBACK1() {
    char ch = 0;
    int irx = 0, iry = 0;
    float rx = 0, ry = 0;
    graphics::CURSI2(ch, irx, iry, rx, ry);
    CURS_COORDS(rx, ry);

    int& ikey = LAST_SELECTION.IKEY;
    const long modalBefore = modalWindowsShown();
    if (ch != kNoButton && ikey == 0) {
        if (COMMANDS.IZOOM == 1 || COMMANDS.IPAN == 1)
            zoomOrPan(ch, rx, ry);
        else {
            // A change in the recorded-step count shows that the click edited the model.
            const long steps = recordedSteps();
            dispatch(ch, rx, ry);
            // The command may have changed what the read-out shows for the point; after an
            // edit nothing read before it stays (a node moved away from the point).
            if (recordedSteps() != steps) clearProbeReadOut();
            LAST_FOUND.ILAST_NODE = 0;
            CURS_COORDS(rx, ry);
            refreshStatus();
        }
    } else if (ch != kNoButton && XYS.IZOOM_INITIALISED == 1) {
        // While the button is held after a band has started, the old band is erased and the band
        // to the new corner is drawn.
        rubberRectangle(XYS.RXANCHOR, XYS.RYANCHOR, XYS.RXOLD, XYS.RYOLD);
        XYS.RXOLD = rx;
        XYS.RYOLD = ry;
        rubberRectangle(XYS.RXANCHOR, XYS.RYANCHOR, XYS.RXOLD, XYS.RYOLD);
    } else if (ch == kNoButton && ikey == kLeftButton && XYS.IZOOM_INITIALISED == 1) {
        // Erase the band as last drawn, then zoom to the released rectangle.
        float oldx = XYS.RXOLD, oldy = XYS.RYOLD;
        XYS.RXOLD = rx;
        XYS.RYOLD = ry;
        // The corners are put in order, so the rectangle can be dragged in any direction.
        float x1 = std::min(XYS.RXANCHOR, rx), x2 = std::max(XYS.RXANCHOR, rx);
        float y1 = std::min(XYS.RYANCHOR, ry), y2 = std::max(XYS.RYANCHOR, ry);
        rubberRectangle(XYS.RXANCHOR, XYS.RYANCHOR, oldx, oldy);
        // A release with no drag gives a zero-size rectangle, so no zoom is made.
        if (x2 - x1 > 1.0e-6f && y2 - y1 > 1.0e-6f) {
            graphics::CANCEL();
            graphics::CENTR2(x1, x2, y1, y2, 0);
            display::IDRAW();
        }
        XYS.IZOOM_INITIALISED = 0;
        refreshChecks(); // the status bar no longer offers the rectangle
    }
    // A modal window opened by the click took the button's release, so the next press is a
    // new press even where the mouse has not moved.
    ikey = modalWindowsShown() == modalBefore ? ch : kNoButton;
    // Every event returns 2.
    return 2;
}

// Window 2 shares window 1's handling. Windows 3 and 4 only return 2.
int WINDOW_CALLBACK2() {
    return WINDOW_CALLBACK1();
}
int WINDOW_CALLBACK3() {
    return 2;
}
int WINDOW_CALLBACK4() {
    return 2;
}

WindowCallback windowCallback(int window) {
    switch (window) {
    case 1:
        return WINDOW_CALLBACK1;
    case 2:
        return WINDOW_CALLBACK2;
    case 3:
        return WINDOW_CALLBACK3;
    case 4:
        return WINDOW_CALLBACK4;
    default:
        // Window numbers outside 1 to 4 get no callback.
        return nullptr;
    }
}

} // namespace strakel::ui
