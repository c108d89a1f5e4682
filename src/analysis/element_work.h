#pragma once
// The element work arrays: filled by the driver for one element (ELCOR, ELMAT, ELSIZ, IELEM),
// completed by the element routines (ELK, STRES and the counts) and reused as scratch.
// Sizes are at least those the driver declares; pass members to the matrix routines as
// MatD / MatI views, which carry the declared sizes.
#include "common/table.h"

namespace strakel::analysis {

struct ElementWork {
    // In: coordinates of the element's nodes in stored order (x or radius, y, z).
    Table<double, 20, 3> ELCOR;
    // In: the element's material values (1 Young's modulus, 2 Poisson's ratio or, for beams
    // and the grillage, the shear modulus) and physical property values (1 thickness, ...).
    Table<double, 20> ELMAT;
    Table<double, 20> ELSIZ;
    // In: element number, used in messages only.
    int IELEM = 0;

    // Out: stiffness in the leading NODEF x NODEF block; stress matrix NSTTO x NODEF.
    Table<double, 40, 40> ELK;
    Table<double, 64, 40> STRES;
    // Out (line elements): block-diagonal rotation from global to local freedoms.
    Table<double, 12, 12> TRAN;

    // Out: freedoms per node, element freedoms, nodes, stress points, components per point,
    // rows of STRES (NSTSS * NSTPT), integration points per direction (or of the rule).
    int NODDF = 0;
    int NODEF = 0;
    int NODEL = 0;
    int NSTPT = 0;
    int NSTSS = 0;
    int NSTTO = 0;
    int NGAUSS = 0;

    // Gather arrays of the driver and the stress recovery.
    Table<int, 20> ELNDS;    // node numbers of the element
    Table<int, 40> ELDF;     // global equation numbers of its freedoms
    Table<double, 40> ELDIS; // its displacements
    Table<double, 64> SIG;   // STRES * ELDIS
    Table<int, 2> N1;        // range of elements of the stress listing

    // Scratch of the plane elements.
    Table<double, 6, 40> B;
    Table<double, 6, 6> D;
    Table<double, 6, 40> DB;
    Table<double, 40, 40> BTDB;
    Table<double, 3, 3> JCB;
    Table<double, 3, 3> JCBI;
    Table<double, 6> LC;
    Table<double, 40> SF;
    Table<double, 3, 40> SFDL;
    Table<double, 3, 40> SFDG;
    Table<double, 20> WG;
    Table<double, 20> XG;
    Table<double, 20> YG;
};

// What an element routine found wrong with its data before dividing by it. The routine
// leaves ELK and STRES cleared (leading blocks) and the counts set, and the caller names
// the element or its material in its message.
enum class ElementStatus {
    Ok,
    SingularMaterial, // Poisson's ratio makes D singular (|nu| = 1, or nu = 0.5 or -1)
    ZeroLength,       // the two nodes of a line element coincide
    ZeroShearModulus, // shear modulus 0 beside a positive shear area
    UnknownType,      // no element routine for the type code
    Folded,           // the Jacobian determinant changes sign over the element
};

// A short English description of a status, for the caller's message.
const char* elementStatusText(ElementStatus status);

} // namespace strakel::analysis
