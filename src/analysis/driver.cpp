#include "analysis/driver.h"

#include "analysis/average.h"
#include "analysis/driver_accuracy.h"
#include "analysis/element_routine.h"
#include "analysis/error_estimate.h"
#include "analysis/freedom_report.h"
#include "analysis/freedoms.h"
#include "analysis/gather.h"
#include "analysis/listing.h"
#include "analysis/output.h"
#include "analysis/phase_clock.h"
#include "analysis/skyline_system.h"
#include "common/format.h"
#include "common/text.h"
#include "model/scanner.h"
#include "model/store.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

namespace strakel::analysis {
namespace {

using model::DATA1;
using model::DATA2;

constexpr int kStoreCapacity = model::kMaxStore;
// The rounding unit of the reals, against which an estimated error counts the digits lost.
constexpr double kRoundingUnit = 1.1e-16;

// Points the listing channel at a stream for the length of one analysis.
class ListingScope {
  public:
    explicit ListingScope(std::ostream& out) : previous_(listingOut) { listingOut = &out; }
    ~ListingScope() { listingOut = previous_; }
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;

  private:
    std::ostream* previous_;
};

void writeProblemType() {
    auto& D = DATA1;
    auto line = [](int code, const char* name) {
        writeLine(fmt::layout("(1X,'Problem type',I6,A)",
                              {fmt::Item{static_cast<long long>(code)}, std::string(name)}));
    };
    if (D.IPLANE_STRESS == 1) {
        D.IPROB_TYPE = model::kPlaneStress;
        line(1, " Plane stress");
    }
    if (D.IPLANE_STRAIN == 1) {
        D.IPROB_TYPE = model::kPlaneStrain;
        line(2, " Plane strain");
    }
    if (D.IAXISYMMETRIC == 1) {
        D.IPROB_TYPE = model::kAxisymmetric;
        line(3, " Axisymmetric");
    }
}

AnalysisOutcome finish(AnalysisStatus status, std::string message, std::vector<int> nodes = {}) {
    if (status == AnalysisStatus::FAILED) model::ANALYSIS.IVALID = 0;
    if (analysisRedraw) analysisRedraw();
    AnalysisOutcome outcome{status, std::move(message), std::move(nodes), {}, {}, {}};
    if (status != AnalysisStatus::FAILED) {
        outcome.warnings = listingWarnings;
        if (status == AnalysisStatus::WARNING) outcome.warnings.push_back(outcome.message);
    }
    return outcome;
}

AnalysisOutcome refuse(const FreedomReport& report) {
    return finish(AnalysisStatus::FAILED, report.message, report.nodes);
}

// Free freedoms that carry a load yet no element stiffens: their answer would be the load
// divided by the unit spring the guard puts there.
std::vector<int> unstiffenedLoads(const StiffnessReach& reach, int TOTDOF) {
    std::vector<int> equations;
    for (int i = 1; i <= TOTDOF; ++i)
        if (DATA1.FIX(i) == 0 && DATA1.RHS(i) != 0.0 && !reach.stiffened[static_cast<std::size_t>(i)])
            equations.push_back(i);
    return equations;
}

// Pivots that reached zero or changed sign, and pivots that fell so far that no stiffness
// contrast of the model explains it: a mechanism. A fall that the contrast explains is judged
// by the accuracy of the solution, which does not depend on the numbering.
std::vector<PivotEntry> brokenPivots(const FactorOutcome& factor,
                                     const StiffnessContrast& contrast) {
    std::vector<PivotEntry> broken;
    for (const PivotEntry& p : factor.failed)
        if (std::isinf(p.ratio) || contrastExplanation(contrast, p.ratio).empty())
            broken.push_back(p);
    return broken;
}

} // namespace

std::string listingFileName(std::string_view storeFile) {
    std::string name(storeFile);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    const std::size_t folder = name.find_last_of("/\\]");
    const std::size_t base = folder == std::string::npos ? 0 : folder + 1;
    if (base == name.size() || name[base] == '.') name.insert(base, "Untitled");
    DEFAULT_EXTENSION(name, "lis", 0);
    // The extension keeps a padded name's length: a longer one it replaced leaves blanks.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

void GETLD(int DOFNOD, MatI ELDAT, MatI ELDF, MatI ELNDS, MatI LD, int& NELDF, int TOTDOF,
           int TOTELS, int /*TOTNOD*/, MatI NODPEL) {
    for (int i = 1; i <= TOTDOF; ++i)
        LD(i) = 1;
    for (int e = 1; e <= TOTELS; ++e) {
        const int NODEL = NODPEL(ELDAT(e, 1));
        GETTOP(ELDAT, ELNDS, e, NODEL);
        GETEDF(DOFNOD, ELDF, ELNDS, e, NELDF, NODEL);
        int lowest = ELDF(1);
        for (int a = 2; a <= NELDF; ++a)
            lowest = std::min(lowest, ELDF(a));
        for (int b = 1; b <= NELDF; ++b) {
            const int JG = ELDF(b);
            LD(JG) = std::max(LD(JG), JG - lowest + 1);
        }
    }
    for (int i = 2; i <= TOTDOF; ++i)
        LD(i) += LD(i - 1);
}

void FREFIX(MatD SYSK, MatI LD, int TOTDOF, const std::vector<char>& STIFFENED) {
    for (int i = 1; i <= TOTDOF; ++i)
        if (!STIFFENED[static_cast<std::size_t>(i)]) SYSK(LD(i)) = 1.0;
}

void gatherElement(ElementWork& W, int IELEM, bool displacements) {
    auto& D = DATA1;
    const int type = D.ELDAT(IELEM, 1);
    W.IELEM = IELEM;
    W.NODEL = DATA2.NODPEL(type);
    GETTOP(D.ELDAT, W.ELNDS, IELEM, W.NODEL);
    GETELG(D.COORD, W.ELCOR, W.ELNDS, DATA2.NCONT(model::NDIM), W.NODEL);
    for (int j = 1; j <= 10; ++j) {
        W.ELMAT(j) = D.MATE(D.ELDAT(IELEM, 2), j);
        W.ELSIZ(j) = D.SIZE(D.ELDAT(IELEM, 3), j);
    }
    GETEDF(DATA2.NCONT(model::DOFNOD), W.ELDF, W.ELNDS, IELEM, W.NODEF, W.NODEL);
    if (displacements) GETELD(D.DISP, W.ELDIS, W.ELDF, W.NODEF);
}

AnalysisOutcome CALCULATE() {
    auto& F = model::FILES;
    const std::string name = listingFileName(F.STORE_FILE.trimmed());
    F.LIST_FILE = name;
    std::ofstream out(name, std::ios::out | std::ios::trunc);
    if (!out) return finish(AnalysisStatus::FAILED, "Cannot write the listing file " + name + ".");
    AnalysisOutcome outcome = CALCULATE(out);
    out.flush();
    if (!out) {
        model::ANALYSIS.IVALID = 0;
        AnalysisOutcome failed;
        failed.message = "The listing file " + name + " could not be written.";
        return failed;
    }
    return outcome;
}

AnalysisOutcome CALCULATE(std::ostream& listing) {
    ListingScope scope(listing);
    auto& D = DATA1;
    auto& N = DATA2.NCONT;
    lastPhaseTimes = {};
    listingWarnings.clear();
    PhaseClock clock;

    N(model::DOFNOD) = 2;
    N(model::NDIM) = 2;
    writeProblemType();
    // The previous results are cleared here, so they stop being valid here.
    model::ANALYSIS.IVALID = 0;
    lastErrorEstimate = {};
    D.RHS.fill(0.0);
    D.DISP.fill(0.0);

    int ISTAT = 0;
    model::PUTSTR(1, "nodes material elprop element rest load", ISTAT);
    model::SETPOS(1);
    ECHOIN();

    N(model::DOFNOD) = 2;
    N(model::NDIM) = 2;
    N(model::TOTDOF) = N(model::DOFNOD) * N(model::TOTNOD);
    const int DOFNOD = N(model::DOFNOD);
    const int TOTCON = N(model::TOTCON), TOTDOF = N(model::TOTDOF), TOTELS = N(model::TOTELS);
    const int TOTLOD = N(model::TOTLOD), TOTNOD = N(model::TOTNOD);
    writeTotals(TOTCON, TOTDOF, TOTELS, TOTLOD, TOTNOD);
    lastPhaseTimes.echo = clock.lap();

    if (TOTNOD <= 0) {
        writeLine("");
        writeLine(" Model refused; it was not assembled or solved:");
        writeLine(" The model has no nodes.");
        return finish(AnalysisStatus::FAILED, "The model has no nodes.");
    }
    if (std::string refusal = checkClassicModel(); !refusal.empty())
        return finish(AnalysisStatus::FAILED, "Model refused: " + refusal);

    auto work = std::make_unique<ElementWork>();
    ElementWork& W = *work;
    int NELDF = 0;
    GETLD(DOFNOD, D.ELDAT, W.ELDF, W.ELNDS, D.LD, NELDF, TOTDOF, TOTELS, TOTNOD, DATA2.NODPEL);
    const long long TOTSYS = D.LD(TOTDOF);
    N(model::TOTSYS) = static_cast<int>(TOTSYS);
    writeStorage(static_cast<int>(TOTSYS));
    if (TOTSYS >= kStoreCapacity) {
        writeStorageError();
        return finish(AnalysisStatus::FAILED,
                      "The stiffness matrix needs " + std::to_string(TOTSYS) +
                          " storage locations; the store holds fewer than " +
                          std::to_string(kStoreCapacity) + ". Renumber the nodes.");
    }

    SkylineSystem system(TOTDOF);
    DATA2.MODEL(2) = true;
    const int IPROB_TYPE = D.IPROB_TYPE;
    StiffnessReach reach(TOTDOF);
    for (int IELEM = 1; IELEM <= TOTELS; ++IELEM) {
        const int type = D.ELDAT(IELEM, 1);
        gatherElement(W, IELEM, false);
        const ElementStatus status = elementRoutine(type, W, IPROB_TYPE);
        if (status != ElementStatus::Ok) {
            const std::string text =
                "Element " + std::to_string(IELEM) + ": " + elementStatusText(status) + ".";
            writeLine(" " + text);
            return finish(AnalysisStatus::FAILED, text);
        }
        GETEDF(DOFNOD, W.ELDF, W.ELNDS, IELEM, W.NODEF, W.NODEL);
        system.assemble(W.ELDF, W.ELK, W.NODEF);
        reach.add(W, type);
    }
    lastPhaseTimes.assembly = clock.lap();

    std::vector<char> restrained(static_cast<std::size_t>(TOTDOF) + 1, 0);
    for (int i = 1; i <= TOTCON; ++i) {
        const int g = freedomIndex(D.NDCN(i, 1), D.NDCN(i, 2), DOFNOD);
        system.prescribe(g, D.CNVL(i));
        restrained[g] = 1;
    }
    writeLine(" Constraints applied ");
    // Of several loads on one freedom the last counts. A load on a restrained freedom is
    // carried by the support: the prescribed value stays and the load is taken off the
    // reaction there.
    std::vector<double> load(static_cast<std::size_t>(TOTDOF) + 1, 0.0);
    std::vector<char> loaded(static_cast<std::size_t>(TOTDOF) + 1, 0);
    std::vector<double> supportLoad(static_cast<std::size_t>(TOTDOF) + 1, 0.0);
    for (int i = 1; i <= TOTLOD; ++i) {
        const int g = freedomIndex(D.NDLD(i, 1), D.NDLD(i, 2), DOFNOD);
        if (!restrained[g])
            load[g] = D.PTLD(i), loaded[g] = 1;
        else
            supportLoad[g] = D.PTLD(i);
    }
    for (int g = 1; g <= TOTDOF; ++g)
        if (loaded[g]) system.addLoad(g, load[g]);
    writeLine(" Point loads applied");

    if (const FreedomReport unstiffened = reportUnstiffenedLoads(unstiffenedLoads(reach, TOTDOF));
        !unstiffened.message.empty()) {
        lastPhaseTimes.factorisation = clock.lap();
        return refuse(unstiffened);
    }
    if (const FreedomReport zero = reportZeroStiffness(reach, TOTDOF); !zero.message.empty()) {
        lastPhaseTimes.factorisation = clock.lap();
        return refuse(zero);
    }
    std::vector<std::string> notes;
    if (std::string held = noteHeldFreedoms(reach, TOTDOF); !held.empty())
        notes.push_back(std::move(held));
    const FactorOutcome factor = system.factorise();
    SolveStatus solved = factor.status;
    if (!system.solve()) solved = SolveStatus::FAILED;
    // A pivot that reached zero, changed sign or fell beyond what the contrast explains
    // leaves no solution, however finite it looks.
    const StiffnessContrast contrast = stiffnessContrast();
    if (const std::vector<PivotEntry> broken = brokenPivots(factor, contrast); !broken.empty()) {
        lastPhaseTimes.factorisation = clock.lap();
        return refuse(
            reportFailedPivots(broken, contrastExplanation(contrast, broken.front().ratio)));
    }
    if (solved == SolveStatus::FAILED) {
        writeLine(" Equations not solved: the stiffness matrix is singular.");
        lastPhaseTimes.factorisation = clock.lap();
        return finish(AnalysisStatus::FAILED,
                      "The stiffness matrix is singular: the model is a mechanism or lacks "
                      "restraints. See the listing.");
    }
    const SolutionAccuracy accuracy = system.refine();
    const std::vector<double> u = system.displacements();
    for (int i = 1; i <= TOTDOF; ++i)
        D.DISP(i) = u[static_cast<std::size_t>(i - 1)];
    const std::vector<double> forces = system.restrainedForces(u);
    // The listing's forces: the reactions at restrained freedoms, the loads at free ones.
    for (int i = 1; i <= TOTDOF; ++i)
        D.REAC(i) =
            restrained[i] ? forces[static_cast<std::size_t>(i - 1)] - supportLoad[i] : load[i];
    // Values near the end of the real range (a modulus of 1e300 on an area of 1e300)
    // overflow in the stiffness or the solution; such results are not listed as valid.
    for (int i = 1; i <= TOTDOF; ++i)
        if (!std::isfinite(D.DISP(i)) || !std::isfinite(D.REAC(i))) {
            writeLine(" Equations not solved: the solution overflows the range of the reals.");
            lastPhaseTimes.factorisation = clock.lap();
            return finish(AnalysisStatus::FAILED,
                          "The solution overflows the range of the reals: a material, property, "
                          "load or coordinate value is too large. See the listing.");
        }
    // Sound models keep their listing as it always was: the figures are written when the
    // refinement changed the solution or the error is in doubt.
    const bool doubtful = !(accuracy.estimatedError <= kAccuracyWarning);
    if (accuracy.refined || doubtful) notes.push_back(writeAccuracy(accuracy));
    const std::string cause =
        doubtful ? contrastExplanation(contrast, accuracy.estimatedError / kRoundingUnit)
                 : std::string();
    if (!(accuracy.estimatedError <= kAccuracyRefusal)) {
        lastPhaseTimes.factorisation = clock.lap();
        AnalysisOutcome refused = refuse(reportInaccuracy(accuracy, true, cause));
        refused.accuracy = accuracy;
        return refused;
    }
    writeLine(" Equations solved");
    const FreedomReport weak = doubtful ? reportInaccuracy(accuracy, false, cause) : FreedomReport{};
    lastPhaseTimes.factorisation = clock.lap();

    writeDisplacements(D.DISP, TOTNOD, DOFNOD);
    writeForces(D.REAC, TOTNOD, DOFNOD);
    writeLine("");
    writeLine("");
    writeLine("  Results for element stress");
    W.N1(1) = 1;
    W.N1(2) = TOTELS;
    writeLine("");
    writeLine(fmt::layout(
        "('  Stresses printed from',I5,' to',I5,' TH elements')",
        {fmt::Item{static_cast<long long>(W.N1(1))}, fmt::Item{static_cast<long long>(W.N1(2))}}));
    GETSTS(W, W.N1(1), W.N1(2), IPROB_TYPE);
    lastPhaseTimes.listing = clock.lap();

    // Marked valid once the averages are complete too, so a stop during the recovery leaves
    // no half-filled results marked valid.
    writeLine(" Nodal stresses");
    GETSTSA(W, W.N1(1), W.N1(2), IPROB_TYPE);
    lastErrorEstimate = estimateErrorOfStore();
    model::ANALYSIS.IVALID = 1;
    lastPhaseTimes.recovery = clock.lap();

    AnalysisOutcome outcome;
    if (!weak.message.empty())
        outcome = finish(AnalysisStatus::WARNING, weak.message, weak.nodes);
    else if (solved == SolveStatus::SignificanceLost)
        outcome = finish(AnalysisStatus::WARNING,
                         "The solution lost significance (a diagonal term fell by more than "
                         "10**30); the results may be inaccurate. See the listing.");
    else
        outcome = finish(AnalysisStatus::VALID, "");
    outcome.notes = std::move(notes);
    outcome.accuracy = accuracy;
    return outcome;
}

} // namespace strakel::analysis
