#pragma once
// The stiffness equations of a big model, factorised by CHOLMOD's supernodal Cholesky on an
// optimised BLAS. The pattern is built straight from the element-node connectivity; the node
// graph (one vertex a node) is ordered by AMD (or METIS) and the order expanded to the
// freedoms, so the matrix is assembled already in its elimination order and CHOLMOD only
// analyses that order.
// Freedoms are numbered from 0: 2 * node + direction (0 x, 1 y), nodes from 0.
#include "analysis/solution_accuracy.h"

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

// How the factorisation ended. A pivot that is not positive, or one that fell below its
// assembled diagonal by more than kRefusedPivotRatio, makes a mechanism or a loss of all
// significance: FAILED, naming the freedom. Above kWarnedPivotRatio the freedom is WARNED.
struct FactorOutcome {
    enum class Kind { Ok, Warned, Failed } kind = Kind::Ok;
    int freedom = -1;     // the worst freedom, -1 when none
    double ratio = 0.0;   // its diagonal over its pivot (0 for a pivot that is not positive)
    double flops = 0.0;   // floating-point operations of the factorisation
    double factorEntries = 0.0;
};

class SparseSystem {
  public:
    static constexpr double kWarnedPivotRatio = 1e7;
    static constexpr double kRefusedPivotRatio = 1e10;

    // FIXED marks restrained freedoms (size 2 * nodeCount) and PRESCRIBED holds their values;
    // both are read once here.
    SparseSystem(int nodeCount, const Connectivity& elements, const std::vector<char>& fixed,
                 const std::vector<double>& prescribed, NodeOrdering ordering = NodeOrdering::Amd);
    ~SparseSystem();
    SparseSystem(const SparseSystem&) = delete;
    SparseSystem& operator=(const SparseSystem&) = delete;

    int equations() const { return equations_; }
    std::size_t entries() const { return rows_.size(); }

    // Adds the leading N x N block of the column-major matrix K (leading dimension LD) at the
    // freedoms F[0..N-1]. Couplings of free freedoms to prescribed values move to the
    // right-hand side; rows of restrained freedoms are kept for their reactions.
    void addElement(const int* F, int n, const double* K, int ld);
    // Adds a load to a free freedom; a load on a restrained one is ignored (the support takes
    // it), as the caller decides.
    void addLoad(int freedom, double value);

    // Free freedoms whose column no element touched with a non-zero entry. They get the unit
    // spring when factorised; the caller refuses a load there.
    std::vector<int> untouchedFreedoms() const;

    FactorOutcome factorise();

    // The displacements of every freedom (prescribed values at restrained ones), judged and
    // refined as every solution of the analysis is (solution_accuracy.h).
    struct Solution {
        std::vector<double> displacement;
        SolutionAccuracy accuracy;
    };
    Solution solve();

    // K u at the restrained freedoms (index into RESTRAINED, from restrainedFreedoms()).
    const std::vector<int>& restrainedFreedoms() const { return fixedFreedoms_; }
    std::vector<double> restrainedForces(const std::vector<double>& displacement) const;

  private:
    struct Cholmod;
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
    std::vector<double> rhs_;
    // Rows of the restrained freedoms over every freedom, compressed by restrained freedom.
    std::vector<int> fixedFreedoms_;
    std::vector<int> fixedIndexOf_;     // freedom -> index into fixedFreedoms_, -1 when free
    std::vector<int> fixedStart_;
    std::vector<int> fixedColumns_;
    std::vector<double> fixedValues_;
    std::unique_ptr<Cholmod> cholmod_;
};

} // namespace strakel::analysis
