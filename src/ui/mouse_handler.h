#pragma once
// The mouse handler of the graphics region: status read-out for every event, zoom and pan,
// and clicks handed to the editing command of the mode that is on.
#include "ui/elements.h"
#include "ui/nodes.h"
#include "ui/pressure.h"
#include "ui/restraints.h"

namespace strakel::ui {

// An editing command's click handler: button code and world point.
using ModeHandler = void (*)(char CH, float RX, float RY);

// The click handlers of the editing modes; a mode whose handler is missing ignores clicks.
struct ModeHandlers {
    ModeHandler CREATE_ELEMENT = ui::CREATE_ELEMENT, CREATE_RESTRAINT = ui::CREATE_RESTRAINT,
                CREATE_LOAD = ui::CREATE_LOAD, DELETE_ELEMENT = ui::DELETE_ELEMENT,
                DELETE_RESTRAINT = ui::DELETE_RESTRAINT, DELETE_LOAD = ui::DELETE_LOAD,
                DELETE_NODE = ui::DELETE_NODE, MODIFY_EL_MAT = ui::MODIFY_EL_MAT,
                MODIFY_EL_PHY = ui::MODIFY_EL_PHY, MOVE_NODE = ui::MOVE_NODE,
                POSN_NODE = ui::POSN_NODE, COPY_NODE = ui::COPY_NODE, MODIFY_REST = ui::MODIFY_REST,
                MODIFY_LOAD = ui::MODIFY_LOAD, createPressure = ui::createPressure;
};
inline ModeHandlers modeHandlers;

// Called by the platform for every mouse event of graphics window 1. Returns 2.
int WINDOW_CALLBACK1();
int WINDOW_CALLBACK2();
int WINDOW_CALLBACK3();
int WINDOW_CALLBACK4();
// The mouse callback of graphics window 1-4 (nullptr for another number).
using WindowCallback = int (*)();
WindowCallback windowCallback(int window);

} // namespace strakel::ui
