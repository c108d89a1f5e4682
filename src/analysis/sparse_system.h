#pragma once
// The stiffness equations of a big model, factorised by CHOLMOD's supernodal Cholesky on an
// optimised BLAS. The pattern is built straight from the element-node connectivity; the node
// graph (one vertex a node) is ordered by AMD (or METIS) and the order expanded to the
// freedoms, so the matrix is assembled already in its elimination order and CHOLMOD only
// analyses that order.
// Freedoms are numbered as linear_system.h numbers them, from 1; the vectors over the freedoms
// that the constructor takes hold freedom f at position f - 1.
#include "analysis/linear_system.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strakel::analysis {

// Element e has the nodes nodes[offsets[e]] .. nodes[offsets[e + 1] - 1], numbered from 0.
struct Connectivity {
    std::vector<std::int64_t> offsets{0};
    std::vector<int> nodes;

    std::size_t elements() const { return offsets.size() - 1; }
    void add(const int* first, int count) {
        nodes.insert(nodes.end(), first, first + count);
        offsets.push_back(static_cast<std::int64_t>(nodes.size()));
    }
};

enum class NodeOrdering { Metis, Amd, Natural };

class SparseSystem final : public LinearSystem {
  public:
    static constexpr double kWarnedPivotRatio = kPivotWarnRatio;
    static constexpr double kRefusedPivotRatio = kPivotFailRatio;

    // FIXED marks restrained freedoms (size 2 * nodeCount) and PRESCRIBED holds their values.
    // Only these freedoms can be prescribed later, which changes their values until solve():
    // the pattern keeps their rows apart.
    SparseSystem(int nodeCount, const Connectivity& elements, const std::vector<char>& fixed,
                 const std::vector<double>& prescribed, NodeOrdering ordering = NodeOrdering::Amd);
    ~SparseSystem();
    SparseSystem(const SparseSystem&) = delete;
    SparseSystem& operator=(const SparseSystem&) = delete;

    int freedoms() const override { return static_cast<int>(fixed_.size()); }
    int equations() const { return equations_; }
    std::size_t entries() const { return rows_.size(); }

    // Rows of restrained freedoms are kept for their reactions; the couplings of free freedoms
    // to prescribed values come to the right-hand side when solved.
    void assemble(MatI freedoms, MatD matrix, int count) override;
    // Sets the value of a freedom restrained at construction; throws std::logic_error for
    // another.
    void prescribe(int freedom, double value) override;
    void addLoad(int freedom, double value) override;

    // Free freedoms whose column no element touched with a non-zero entry. They get the unit
    // spring when factorised; the caller refuses a load there.
    std::vector<int> untouchedFreedoms() const;

    FactorOutcome factorise() override;
    bool solve() override;
    SolutionAccuracy refine() override;
    std::vector<double> displacements() const override;
    std::vector<double> restrainedForces(const std::vector<double>& u) override;

  private:
    struct Cholmod;
    // Adds the leading N x N block of the column-major matrix K (leading dimension LD) at the
    // freedom positions F[0..N-1] (freedom - 1).
    void addElement(const int* F, int n, const double* K, int ld);
    void buildPattern(int nodeCount, const Connectivity& elements, NodeOrdering ordering);
    int find(int column, int row) const;
    int findFixed(int index, int freedom) const;
    // y = K x over the equations, or |K| x, summed in extended precision.
    void multiply(const std::vector<double>& x, std::vector<long double>& y, bool magnitude) const;
    bool solveInPlace(std::vector<double>& b);

    int equations_ = 0;
    std::vector<int> equationOf_;       // freedom -> equation, -1 when restrained
    std::vector<int> freedomOf_;        // equation -> freedom
    std::vector<char> fixed_;
    std::vector<double> prescribed_;
    // Upper triangle of the free-free matrix, compressed by columns, rows sorted.
    std::vector<int> columnStart_;
    std::vector<int> rows_;
    std::vector<double> values_;
    std::vector<char> touched_;         // equation -> a non-zero entry reached its diagonal
    std::vector<double> rhs_;           // equation -> the loads
    std::vector<double> load_;          // equation -> loads less the prescribed values' share
    std::vector<double> solution_;      // equation -> displacement
    // Rows of the restrained freedoms over every freedom, compressed by restrained freedom.
    std::vector<int> fixedFreedoms_;
    std::vector<int> fixedIndexOf_;     // freedom -> index into fixedFreedoms_, -1 when free
    std::vector<int> fixedStart_;
    std::vector<int> fixedColumns_;
    std::vector<double> fixedValues_;
    std::unique_ptr<Cholmod> cholmod_;
};

} // namespace strakel::analysis
