#pragma once
// Restraints and point loads: the create, delete and modify modes, the record look-ups and
// removal, and the dialog values kept between commands. One record holds one direction
// (1 = x, 2 = y) at one node; a freedom is either restrained or loaded, never both.

namespace strakel::ui {

// Values of the restraint dialogs: IXDIR, IYDIR = 1 where the direction is restrained.
struct Rests {
    int IXDIR = 0, IYDIR = 0;
    double XVAL = 0.0, YVAL = 0.0;
};
inline Rests RESTS;

// Forces of the load dialogs.
struct Loads {
    double XVAL = 0.0, YVAL = 0.0;
};
inline Loads LOADS;

// Click handlers (button code, world point). Only the create modes answer a right click, with
// their settings dialog.
void CREATE_RESTRAINT(char CH, float RX, float RY);
void CREATE_LOAD(char CH, float RX, float RY);
void DELETE_RESTRAINT(char CH, float RX, float RY);
void DELETE_LOAD(char CH, float RX, float RY);
void MODIFY_REST(char CH, float RX, float RY);
void MODIFY_LOAD(char CH, float RX, float RY);

// Index of the first restraint (load) record of the node and direction, or 0.
void CHECK_RESTRAINT(int INODE, int IDIR, int& IALREADY);
void CHECK_LOAD(int INODE, int IDIR, int& JALREADY);
// Removes record IPOS; the later records move down one place.
void REMOVE_REST(int IPOS);
void REMOVE_LOAD(int IPOS);

} // namespace strakel::ui
