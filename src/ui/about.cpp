/*
 * Builds and runs the About box: a modal dialog of centred text lines, with the version line taken
 * from programVersion() and an OK button. It returns 1 whatever the dialog gives back.
 */
#include "ui/actions.h"
#include "ui/dialog.h"
#include "common/version.h"

namespace strakel::ui {

int IABOUT() {
    Dialog d;
    d.caption = "About Strakel";
    d.background = 0xC0C0C0;
    d.centred("Strakel", 2.0, true, "Times new Roman");
    d.centred(std::string("Version ") + programVersion());
    d.centred("Linear elastic finite element analysis of plane solids");
    d.centred("by");
    d.centred("the Strakel developers");
    d.centred("Disclaimer - Whilst every care has been taken");
    d.centred("in the writing of this program, all liability is");
    d.centred("disclaimed  for  any  special,  consequential or");
    d.centred("incidental damages arising from the manufacture,");
    d.centred("sale or use of the program");
    d.button("OK", {}, 7);
    dialogs().run(d);
    return 1;
}

} // namespace strakel::ui
