#pragma once
// The mouse handler of the graphics region: status read-out for every event, zoom and pan,
// and clicks handed to the editing command of the mode that is on.

namespace strakel::ui {

// An editing command's click handler: button code and world point.
using ModeHandler = void (*)(char CH, float RX, float RY);

// The click handlers of the editing modes; a mode whose handler is missing ignores clicks.
struct ModeHandlers {
    ModeHandler CREATE_ELEMENT = nullptr, CREATE_RESTRAINT = nullptr, CREATE_LOAD = nullptr,
                DELETE_ELEMENT = nullptr, DELETE_RESTRAINT = nullptr, DELETE_LOAD = nullptr,
                DELETE_NODE = nullptr, MODIFY_EL_MAT = nullptr, MODIFY_EL_PHY = nullptr,
                MOVE_NODE = nullptr, POSN_NODE = nullptr, COPY_NODE = nullptr,
                MODIFY_REST = nullptr, MODIFY_LOAD = nullptr;
};
inline ModeHandlers MODE_HANDLERS;

// Called by the platform for every mouse event of graphics window 1. Returns 2.
int WINDOW_CALLBACK1();
int WINDOW_CALLBACK2();
int WINDOW_CALLBACK3();
int WINDOW_CALLBACK4();

} // namespace strakel::ui
