#pragma once
// The menu commands of the main window. Each returns 1 (keep the window open).

namespace strakel::ui {

int fileNew();          // ask to save a changed model, then reset to an empty model and redraw
int fileOpen();         // ask to save, open-file dialog, read the model, fit and draw it
int fileImportMesh();   // ask to save, open a Gmsh mesh and make a new model of it
int fileSave();         // save; a model without a name asks for one
int fileSaveAs();       // save-file dialog, then save
int fileExit();         // ask to save, then close the window
int PRINTER_PLOT();     // print the current view
int commandCalculate(); // analyse, report failures and warnings, redraw
int commandIdraw();     // redraw
int commandFit();       // fit the view to the whole model and redraw
int IABOUT();           // About box

} // namespace strakel::ui
