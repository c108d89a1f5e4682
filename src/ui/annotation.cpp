#include "ui/annotation.h"

#include <algorithm>
#include <cmath>

#include "display/bands.h"
#include "display/contours.h"
#include "display/model_view.h"
#include "model/store.h"
#include "ui/commands.h"

namespace strakel::ui {

int ISCALE() {
    auto& a = model::ANALYSIS;
    auto& cp = model::CONTOUR_PLOT;
    double scale = a.DEF_SCALE;
    int component = std::clamp(cp.ICOMP, 1, display::kErrorComponent);
    const bool shownBefore = display::bandsShown();

    Dialog d;
    d.caption = "Change Deflection scale";
    d.real("Scale", scale)
        .check("Node numbers", a.IDRAW_NN)
        .check("Node markers", a.IDRAW_NM)
        .check("Element numbers", a.IDRAW_EN)
        .check("Element shrink", a.IDRAW_SH)
        .check("Distorted geometry", a.IDRAW_DG)
        .check("Stress Contours", cp.ICONTOUR)
        .spin("Number of levels", cp.NLEVELS, 2, 25)
        .spin("Contour ID freq.", model::TEXT_FREQ.IFREQ, 1, 25)
        .radio("", display::componentChoices(), component, {4, 3, 2, 1})
        .check("Filled bands", cp.filledBands)
        .button("&OK")
        .button("&Cancel");
    dialogs().run(d);

    // Both buttons apply the scale and the component; a scale that is not a number would
    // carry the whole deformed shape off the paper, so it leaves the old one.
    if (std::isfinite(scale)) a.DEF_SCALE = scale;
    // A value read out for another component no longer describes what is shown: the next
    // hover reads afresh.
    if (std::clamp(component, 1, display::kErrorComponent) != cp.ICOMP) {
        STATUS_LINE.probeText.clear();
        LAST_FOUND.ILAST_NODE = 0;
        refreshStatus();
    }
    cp.ICOMP = std::clamp(component, 1, display::kErrorComponent);
    // The colour bar's strip changes the room the model has, so switching bands refits.
    if (display::bandsShown() != shownBefore)
        display::fitAndDraw();
    else
        display::IDRAW();
    return 1;
}

} // namespace strakel::ui
