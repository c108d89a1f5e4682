#pragma once
// The menu commands of the main window. Each returns 1 (keep the window open).

namespace strakel::ui {

int FILE_NEW();          // ask to save a changed model, then reset to an empty model and redraw
int FILE_OPEN();         // ask to save, open-file dialog, read the model, fit and draw it
int FILE_IMPORT_MESH();  // ask to save, open a Gmsh mesh and make a new model of it
int FILE_SAVE();         // save; a model without a name asks for one
int FILE_SAVE_AS();      // save-file dialog, then save
int FILE_EXIT();         // ask to save, then close the window
int PRINTER_PLOT();      // print the current view
int COMMAND_CALCULATE(); // analyse, report failures and warnings, redraw
int COMMAND_IDRAW();     // redraw
int IABOUT();            // About box

} // namespace strakel::ui
