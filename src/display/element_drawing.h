#pragma once
// Drawing the elements for a full redraw: outlines undeformed and deformed, element numbers,
// and with valid results the contours of one stress component and their legend.
#include <span>
#include <string>

namespace strakel::display {

// All elements with the deformed shape, contours and legend, in the current transformation
// and, for the first pass, the colour the caller selected.
void DRAW_ELEMENTS();

// The outline of element I: node positions M + SHR (P - M) + VALID (u, v) about the mean M of
// its undeformed nodes. Returns false, drawing nothing, for a type without an outline.
bool drawOutline(int I, double SHR, double VALID, double& XMID, double& YMID);

// The nodes of element I's outline (none for a type without one, or with a missing node),
// and the mean of their undeformed positions, about which the number is centred.
int outlineNodes(int I);
bool elementCentre(int I, double& x, double& y);

// Triangles of local node positions that cover a continuum element type for contouring and
// bands; none for other types.
struct ContourTriangle {
    int a, b, c;
};
std::span<const ContourTriangle> contourTriangles(int type);
// True when all COUNT nodes of element I exist, so a damaged row cannot reach past the node
// table.
bool elementNodesExist(int I, int count);

// Legend line of level I: "(I2,1X,F7.1)", or E7.1 for a level too wide for F7.1.
std::string legendLine(int I, float level);

// The value contoured at node N for component ICOMP (1..9) of the averaged stresses. In plane
// problems "Tau XY" (4) shows the shear row and "Sigma Z" (3) is nu (sigma x + sigma y) in
// plane strain and 0 in plane stress, with nu the mean Poisson's ratio of the continuum
// elements at the node (of material 1 for a node without one). prepareNodeStress gathers
// those ratios before a drawing.
void prepareNodeStress(int ICOMP);
double nodeStress(int N, int ICOMP);

} // namespace strakel::display
