#pragma once
// The stiffness equations of the classic analysis in the skyline store of the model record:
// SYSK over the profile LD that GETLD made, FIX, RHS, DISP and REAC, driven by the skyline
// routines in the order the analysis always ran them, so its listings keep every digit.
#include "analysis/linear_system.h"

#include <vector>

namespace strakel::analysis {

class SkylineSystem final : public LinearSystem {
  public:
    // TOTDOF freedoms over the profile in DATA1.LD; clears the store and the restraints.
    explicit SkylineSystem(int TOTDOF);

    int freedoms() const override { return totdof_; }
    void assemble(MatI freedoms, MatD matrix, int count) override;
    void prescribe(int freedom, double value) override;
    void addLoad(int freedom, double value) override;
    // The loads are kept in REAC for the refinement; the store as assembled is kept too.
    FactorOutcome factorise() override;
    bool solve() override;
    SolutionAccuracy refine() override;
    std::vector<double> displacements() const override;
    // Leaves U in DISP and the products with the store in RHS.
    std::vector<double> restrainedForces(const std::vector<double>& u) override;

  private:
    int totdof_ = 0;
    std::vector<char> stiffened_; // by freedom, from 1
    std::vector<double> assembled_;
    bool substitute_ = false;
    SolveStatus status_ = SolveStatus::FAILED;
};

} // namespace strakel::analysis
