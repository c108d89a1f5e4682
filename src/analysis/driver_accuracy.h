#pragma once
// The driver's judgement of its stiffness matrix and solution: which freedoms the elements
// stiffen, the freedoms held by a unit spring, and the accuracy of the skyline solution with
// its refinement and the messages that name where it fails.
#include "analysis/element_work.h"
#include "analysis/freedom_report.h"
#include "analysis/solution_accuracy.h"

#include <string>
#include <vector>

namespace strakel::analysis {

// Per equation (from 1): whether any element puts a non-zero entry in its row, and whether a
// continuum element lists it at all. Decided by the element matrices alone, never by
// comparing magnitudes, so the rule gives the same answer in any units.
struct StiffnessReach {
    std::vector<char> listed;
    std::vector<char> stiffened;
    std::vector<char> inContinuum;
    explicit StiffnessReach(int equations)
        : listed(static_cast<std::size_t>(equations) + 1, 0),
          stiffened(static_cast<std::size_t>(equations) + 1, 0),
          inContinuum(static_cast<std::size_t>(equations) + 1, 0) {}
    // Adds element W (its ELK and ELDF) of the given type code.
    void add(const ElementWork& W, int type);
};

// Free freedoms that continuum elements list but none stiffens (a zero modulus or thickness
// everywhere there): a mechanism, refused naming them.
FreedomReport reportZeroStiffness(const StiffnessReach& reach, int TOTDOF);

// Free, unloaded freedoms that only rods reach and none stiffens (across a rod's axis): held
// by the unit spring. Writes one listing line with their count and the first few, and returns
// that text for the user; empty when there are none.
std::string noteHeldFreedoms(const StiffnessReach& reach, int TOTDOF);

// The skyline solution in DATA1.RHS judged and refined against ASSEMBLED, the store as it
// was before the factorisation (positions 1..TOTSYS, indexed from 0). The refined solution
// replaces RHS on the free freedoms when the refinement keeps it.
SolutionAccuracy refineSkylineSolution(const std::vector<double>& assembled, int TOTDOF);

// The listing line of the accuracy figures, written when the solution was refined or is in
// doubt; returns it for the user without its leading blank.
std::string writeAccuracy(const SolutionAccuracy& accuracy);

// When the stiffness contrast of the model's elements explains a loss of digits, the text that
// names it and its two most different materials, otherwise empty. LOST_RATIO is the factor
// lost: a pivot's diagonal over the pivot (infinite when it reached zero or changed sign), or
// the estimated error over the rounding unit.
struct StiffnessContrast {
    double contrast = 1.0; // the stiffest element's measure over the softest one's
    std::string pair;      // "material 2 (M2) and material 1 (M1) (elements 3 and 1)"
};
// E times the area (rods) or the thickness (plane stress), over the elements of the model.
StiffnessContrast stiffnessContrast();
std::string contrastExplanation(const StiffnessContrast& contrast, double lostRatio);

} // namespace strakel::analysis
