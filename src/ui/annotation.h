#pragma once
// The display options dialog ("Change Deflection scale") behind the Annotation menu item.
#include "ui/dialog.h"

namespace strakel::ui {

// Runs the dialog, applies the scale and the component (after either button) and redraws.
// Returns 1.
int ISCALE();

} // namespace strakel::ui
