#pragma once
// The linear static analysis of the model in the store: listing, freedom numbering, assembly,
// restraints and loads, solution, reactions, element stresses and averaged nodal stresses.
// Results stay in DATA1 (DISP, REAC) and AVERAGE; IVALID says whether they belong to the model.
#include "analysis/element_work.h"
#include "analysis/solution_accuracy.h"
#include "common/table.h"
#include "model/store.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace strakel::analysis {

enum class AnalysisStatus {
    VALID,   // results listed and marked valid
    WARNING, // results marked valid, but the solver lost significance (see the listing)
    FAILED,  // model refused, store too small or matrix singular: results not valid
};

struct AnalysisOutcome {
    AnalysisStatus status = AnalysisStatus::FAILED;
    std::string message;    // for the window or the batch tool; empty when VALID
    std::vector<int> nodes; // the nodes a failure or warning names, for the window to mark
    // Every warning the listing holds, one text each (the warning message among them), and a
    // note of the held freedoms and of the accuracy figures when the listing has one.
    std::vector<std::string> warnings;
    std::vector<std::string> notes;
    // The accuracy of the solution, once the equations were solved.
    SolutionAccuracy accuracy;
};

// Seconds spent in each phase of the last analysis.
struct PhaseTimes {
    double echo = 0, assembly = 0, factorisation = 0, listing = 0, recovery = 0;
};
inline PhaseTimes lastPhaseTimes;

// Called at the end of every analysis to redraw the model view; the window sets it.
inline void (*analysisRedraw)() = nullptr;

// Runs the analysis with its listing in LIST_FILE, the model file name with the extension
// "lis" ("Untitled.lis" for a model without a name). The zero-Jacobian stop of an element
// throws CommandStop after its listing lines; the listing file is closed either way.
AnalysisOutcome CALCULATE();
// The same analysis with the listing written to a stream.
AnalysisOutcome CALCULATE(std::ostream& listing);

// The listing file name for a model file name.
std::string listingFileName(std::string_view storeFile);

// Steering vector LD(1..TOTDOF) of the skyline store from the elements' freedoms.
void GETLD(int DOFNOD, MatI ELDAT, MatI ELDF, MatI ELNDS, MatI LD, int& NELDF, int TOTDOF,
           int TOTELS, int TOTNOD, MatI NODPEL);

// Freedoms in whose rows no element put a non-zero entry (STIFFENED(i) false, indexed from 1)
// get the unit spring: their diagonal becomes 1.0. Magnitudes are never compared, so a soft
// part keeps its stiffness in any units.
void FREFIX(MatD SYSK, MatI LD, int TOTDOF, const std::vector<char>& STIFFENED);

// Nodes the store's analysis takes: two freedoms each in its equation tables.
inline constexpr int kMaxAnalysisNodes = model::kMaxDof / 2;

// Checks the model before anything is assembled: counts within the analysis limits, element
// types, node, material and property numbers, restraint and load rows, singular material data
// and zero-length rods. Writes one listing line per offending row (the first 20) and returns
// the first as a message; an empty result means the model can be analysed.
std::string checkClassicModel();

// Fills W for element IELEM from the model: NODEL, ELNDS, ELCOR, ELMAT, ELSIZ and the freedom
// list ELDF with NODEF; with displacements set, also ELDIS from DISP.
void gatherElement(ElementWork& W, int IELEM, bool displacements);

} // namespace strakel::analysis
