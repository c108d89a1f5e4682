#pragma once
#include <cstdint>
// The model view: a full redraw of the model and its results, the single-item drawing that
// the editing commands use to draw, highlight or erase one item, and the extent that fits
// the view. Everything is drawn in world coordinates except the title, which is placed on
// the paper. Colour 15 is the background and erases.
#include <string>

#include "display/element_data.h"

namespace strakel::display {

// Colours of the model items.
inline constexpr int kTitleColour = 1, kNodeColour = 4, kSelectedColour = 2, kElementColour = 1,
                     kDeformedColour = 4, kRestColour = 2, kLoadColour = 5, kBackgroundColour = 15;
// The mesh over filled bands: grey shows on the darkest and the lightest band alike.
inline constexpr int kMeshOnBandsColour = 7;
// The mesh of continuum elements over bands: light grey and no wider than a fine pen, so that
// the field shows through on a mesh of thousands of elements.
inline constexpr std::uint32_t kMeshOnBandsRgb = 0xC8C8C8;
// The least width of those lines in pixels of the surface: one keeps them unbroken on a
// raster; a vector surface drawn at a finer scale (the report's PDF) takes 0.
inline float meshOnBandsPixels = 1.2f;
// The deformed outline over bands: black, apart from every colour of the bands.
inline constexpr int kDeformedOnBandsColour = 0;
// Arrow length as a fraction of the visible width.
inline constexpr float kArrowSize = 0.035f;

// A note written on the title's line at the right, such as the magnification of a deformed shape
// scaled to fit; empty (the window's view) draws nothing there.
inline std::string viewNote;
// Whether the deformed outline is drawn over filled bands too; the window leaves it out,
// where it would read as a second mesh, and a picture asked for with a deflection scale has
// it.
inline bool deformedOverBands = false;

// Full redraw: title, nodes, selected nodes, elements with the results, restraints, loads.
// Returns 1.
int IDRAW();
// The model's extent for fitting the view; also brings EXTENT up to date.
void DRAW_EXTENT(float& RX1, float& RX2, float& RY1, float& RY2);
// Fits the view to the model's extent as the window does after a file is read, then draws.
int fitAndDraw();
// One node's marker and number, when it lies in the visible rectangle.
void DRAW_NODE(int I, int ICOL);
// One element, undeformed in ICOL1 and, with valid results, deformed in ICOL2.
void DRAW_SINGLE_ELEMENT(int I, int ICOL1, int ICOL2);
// One restraint or load arrow at its node, pointing the way of the value's sign.
void DRAW_REST(int I, int ICOL);
void DRAW_LOAD(int I, int ICOL);
// A filled arrow with its tip at (X, Y); IDIR 1 +x, 2 +y, 3 -x, 4 -y; its length is ASIZE
// times the visible width.
void DRAW_ARROW(float X, float Y, int ICOL, int IDIR, float ASIZE);

// The title shown above the view: the model file's name without its folders, in capitals,
// at most 150 characters; one blank for a model without a name. A named model's file is given
// the extension "fei"; an unnamed one keeps its blank name so that a later save asks for one.
std::string viewTitle();

} // namespace strakel::display
