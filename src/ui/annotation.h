#pragma once
// The display options dialog ("Change Deflection scale") behind the Annotation menu item.
#include "ui/dialog.h"

namespace strakel::ui {

// The component names of the dialog's radio group, in component order 1..9.
inline constexpr const char* COMPONENT_NAMES[9] = {"Sigma X", "Sigma Y",   "Sigma Z",
                                                   "Tau XY",  "Sigma 1",   "Sigma 2",
                                                   "Sigma 3", "Max Shear", "von Mises"};

// Runs the dialog, applies the scale and the component (after either button) and redraws.
// Returns 1.
int ISCALE();

} // namespace strakel::ui
