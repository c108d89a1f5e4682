/*
 * Drives the skyline routines over the shared store DATA1. The constructor zeroes SYSK and the
 * restraint flags. assemble, prescribe and addLoad fill SYSK, FIX and RHS. factorise reduces SYSK
 * in place, and solve then substitutes into RHS, which afterwards holds the displacements. Before
 * reducing, factorise copies RHS to REAC and the fixed-up store to assembled_, so refine can judge
 * the solution against the unreduced matrix.
 */
#include "analysis/skyline_system.h"

#include "analysis/driver.h"
#include "analysis/driver_accuracy.h"
#include "common/huge_pages.h"
#include "model/store.h"

#include <algorithm>

namespace strakel::analysis {

using model::DATA1;

SkylineSystem::SkylineSystem(int TOTDOF)
    : totdof_(TOTDOF), stiffened_(static_cast<std::size_t>(TOTDOF) + 1, 0) {
    auto& D = DATA1;
    // The store's pages are mostly fresh: on huge pages they are touched in a fraction of the
    // faults.
    if (TOTDOF > 0) {
        // The advice comes before the fill below, which is the first touch of these pages;
        // LD(TOTDOF) is the entry count of the whole profile.
        adviseHugePages(D.SYSK.data(), static_cast<std::size_t>(D.LD(TOTDOF)) * sizeof(double));
        std::fill_n(D.SYSK.data(), D.LD(TOTDOF), 0.0);
    }
    for (int i = 1; i <= TOTDOF; ++i)
        D.FIX(i) = 0;
}

void SkylineSystem::assemble(MatI freedoms, MatD matrix, int count) {
    SMSPAS(freedoms, matrix, DATA1.LD, count, DATA1.SYSK);
    for (int a = 1; a <= count; ++a) {
        char& stiffened = stiffened_[static_cast<std::size_t>(freedoms(a))];
        // A freedom once marked stays marked, so stiffensRow is asked only about freedoms that no
        // element has stiffened yet.
        if (!stiffened) stiffened = stiffensRow(matrix, a, count);
    }
}

void SkylineSystem::prescribe(int freedom, double value) {
    DATA1.FIX(freedom) = 1;
    // RHS is overwritten, so loads added earlier are lost, and addLoad skips this freedom from now
    // on.
    DATA1.RHS(freedom) = value;
}

void SkylineSystem::addLoad(int freedom, double value) {
    if (DATA1.FIX(freedom) == 0) DATA1.RHS(freedom) += value;
}

FactorOutcome SkylineSystem::factorise() {
    auto& D = DATA1;
    for (int i = 1; i <= totdof_; ++i)
        D.REAC(i) = D.RHS(i);
    FREFIX(D.SYSK, D.LD, totdof_, stiffened_);
    const std::size_t stored = totdof_ > 0 ? static_cast<std::size_t>(D.LD(totdof_)) : 0;
    assembled_.reserve(stored);
    // reserve comes first so the buffer exists, and is advised, before assign first writes it;
    // assign within that capacity keeps the same buffer.
    adviseHugePages(assembled_.data(), stored * sizeof(double));
    assembled_.assign(D.SYSK.data(), D.SYSK.data() + stored);
    status_ = reduceSkyline(D.SYSK, D.RHS, D.LD, D.FIX, totdof_, substitute_);
    FactorOutcome outcome;
    outcome.status = status_;
    outcome.failed = pivotRecord.failed;
    outcome.freedom = pivotRecord.worstColumn;
    outcome.ratio = pivotRecord.worstRatio;
    if (status_ == SolveStatus::FAILED || !pivotRecord.failed.empty())
        outcome.kind = FactorOutcome::Kind::Failed;
    else if (status_ == SolveStatus::SignificanceLost || !pivotRecord.warned.empty())
        outcome.kind = FactorOutcome::Kind::Warned;
    return outcome;
}

bool SkylineSystem::solve() {
    if (!substitute_) return false;
    auto& D = DATA1;
    status_ = substituteSkyline(D.SYSK, D.RHS, D.LD, D.FIX, totdof_, status_);
    return status_ != SolveStatus::FAILED;
}

SolutionAccuracy SkylineSystem::refine() {
    return refineSkylineSolution(assembled_, totdof_);
}

std::vector<double> SkylineSystem::displacements() const {
    return std::vector<double>(DATA1.RHS.data(), DATA1.RHS.data() + totdof_);
}

std::vector<double> SkylineSystem::restrainedForces(const std::vector<double>& u) {
    auto& D = DATA1;
    for (int i = 1; i <= totdof_; ++i)
        D.DISP(i) = u[static_cast<std::size_t>(i - 1)];
    // RHS is overwritten here, so displacements() no longer returns the solution after this call.
    SMSPMU(D.SYSK, D.LD, D.DISP, D.RHS, totdof_);
    std::vector<double> forces(static_cast<std::size_t>(totdof_), 0.0);
    for (int i = 1; i <= totdof_; ++i)
        if (D.FIX(i) == 1) forces[static_cast<std::size_t>(i - 1)] = D.RHS(i);
    return forces;
}

} // namespace strakel::analysis
