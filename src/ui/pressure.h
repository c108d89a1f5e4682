#pragma once
// The pressure mode: a normal pressure on one element edge, picked by its two corner nodes,
// becomes consistent nodal forces added to the point loads.

namespace strakel::ui {

// The pressure of the mode, kept between commands (positive pushing into the body).
struct PressureSettings {
    double pressure = 0.0;
};
inline PressureSettings pressureSettings;

// Click handler of Create / Pressure. A left click on a node picks the first corner of an edge
// (it is highlighted; a second click on it drops it); a left click on the other corner asks for
// the pressure and loads the edge of the first element that has it. A right click sets the
// pressure.
void createPressure(char CH, float RX, float RY);

} // namespace strakel::ui
