#pragma once
// Coordinate systems: converting between the current system and global coordinates, the
// labels of the coordinate fields, the system list of the node dialogs and the creation of a
// system. The model always stores global Cartesian coordinates.
#include <functional>
#include <string>

#include "common/fixed_text.h"
#include "ui/dialog.h"

namespace strakel::ui {

// Labels of the two coordinate fields of the node and coordinate-system dialogs.
struct CoordText {
    FixedText<12> CTEXT1, CTEXT2;
};
inline CoordText COORD_TEXT;

// IAGAIN = 1 when a dialog closed because its system list was changed, so that it opens again
// with the labels of the new system.
struct Loop {
    int IAGAIN = 0;
};
inline Loop LOOP;

// Sine and cosine of an angle in degrees.
double DSIND(double X);
double DCOSD(double X);

// (XVAL, YVAL) in the current system ICURRENT_COORD -> global (XVALG, YVALG). In a
// cylindrical system XVAL is a radius and YVAL an angle in degrees.
void GET_NODE_GLOBAL(double XVAL, double YVAL, double& XVALG, double& YVALG);
// Global -> current system; a cylindrical angle lies in -180..180.
void GET_NODE_LOCAL(double XVALG, double YVALG, double& XVAL, double& YVAL);

// Sets CTEXT1 and CTEXT2 for the current system and IAGAIN := 1. Returns 0, which closes the
// dialog whose system list called it.
int ISET_COORD_TEXT();

// Create / Coordinate system. Returns 1.
int CREATE_COORD();

// Appends the system list to a dialog: the defined systems 1..NCOORD, selection
// ICURRENT_COORD; choosing one runs ISET_COORD_TEXT.
void addSystemList(Dialog& d, const std::string& label);
// Runs the dialog that build() describes, opening it again after each change of its system
// list. Returns the pressed button's number (0 when closed).
int runWithSystemList(const std::function<Dialog()>& build);

} // namespace strakel::ui
