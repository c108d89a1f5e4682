/*
 * Assembles a stiffness matrix with two freedoms per node into a compressed upper-triangle pattern
 * and factors it with CHOLMOD's supernodal Cholesky. The constructor fixes the pattern: a node
 * graph from the elements, a node ordering, equations numbered in that order for free freedoms
 * only, and separate rows holding each restrained freedom's couplings. assemble adds element
 * matrices into those slots. factorise factors in the given order and judges each pivot against
 * its assembled diagonal, solve moves prescribed values to the load, and refine and
 * restrainedForces reuse the stored matrix.
 */
#include "analysis/sparse_system.h"

#include "common/huge_pages.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <sys/mman.h>

extern "C" {
#include <SuiteSparse_config.h>
#include <amd.h>
#include <cholmod.h>
#include <metis.h>
}

namespace strakel::analysis {

namespace {

// The factor is CHOLMOD's largest block and comes from fresh pages, which go on huge pages.
void* hugeMalloc(std::size_t bytes) {
    void* block = std::malloc(bytes);
    adviseHugePages(block, bytes);
    return block;
}

void* hugeCalloc(std::size_t count, std::size_t size) {
    void* block = std::calloc(count, size);
    adviseHugePages(block, count * size);
    return block;
}

void* hugeRealloc(void* old, std::size_t bytes) {
    // realloc may move the block, so the advice goes to the block it returns, over its new size.
    void* block = std::realloc(old, bytes);
    adviseHugePages(block, bytes);
    return block;
}

// CHOLMOD parallelises only the clearing and scattering of each supernode through OpenMP, with
// a team of its own fixed size whatever the cores; the team's start and end at every supernode
// cost more than the loops. The arithmetic runs on the BLAS's threads, which stay. The OpenMP
// runtime is the one CHOLMOD brought in, looked up rather than linked, so a build without it
// works the same.
void keepCholmodLoopsSerial() {
    using SetLevels = void (*)(int);
    // When no OpenMP runtime is loaded, dlsym gives null and nothing changes; a maximum of zero
    // active levels runs every parallel region with one thread.
    if (const auto set =
            reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels")))
        set(0);
}

void prepareCholmod() {
    static std::once_flag once;
    // The hooks are process-wide and set once, before the first cholmod_start; free_func is
    // std::free to match the std:: allocations the hooks make.
    std::call_once(once, [] {
        SuiteSparse_config.malloc_func = hugeMalloc;
        SuiteSparse_config.calloc_func = hugeCalloc;
        SuiteSparse_config.realloc_func = hugeRealloc;
        SuiteSparse_config.free_func = std::free;
    });
    keepCholmodLoopsSerial();
}

} // namespace

// Owns CHOLMOD's workspace and the factor; the destructor frees the factor through the same common
// before cholmod_finish releases the workspace.
struct SparseSystem::Cholmod {
    cholmod_common common{};
    cholmod_factor* factor = nullptr;

    Cholmod() {
        prepareCholmod();
        cholmod_start(&common);
        // The matrix comes in its elimination order; CHOLMOD only postorders it.
        common.nmethods = 1;
        // NATURAL keeps the equation numbering that buildPattern already made from the node
        // ordering.
        common.method[0].ordering = CHOLMOD_NATURAL;
        common.postorder = 1;
        common.supernodal = CHOLMOD_SUPERNODAL;
        // final_asis keeps the factor supernodal, in LL' form, which the pivot scan in factorise
        // reads directly.
        common.final_asis = 1;
        // Failures are reported by the caller, naming the freedom.
        common.print = 0;
    }
    ~Cholmod() {
        if (factor) cholmod_free_factor(&factor, &common);
        cholmod_finish(&common);
    }
};

namespace {

// The node graph of the elements: for every node the other nodes it shares an element with.
struct NodeGraph {
    // Node v's neighbours are next[start[v]] up to next[start[v+1]]; no node lists itself, and
    // lists follow element order, unsorted.
    std::vector<std::int64_t> start;
    std::vector<int> next;
};

NodeGraph nodeGraph(int nodeCount, const Connectivity& elements) {
    const auto n = static_cast<std::size_t>(nodeCount);
    // A counting sort of incidences: counts one slot up, a prefix sum into offsets, then elementOf
    // lists each node's elements. Example: elements (0,1,2) and (1,2,3) give node 1 the elements 0
    // and 1.
    std::vector<std::int64_t> elementStart(n + 1, 0);
    for (int v : elements.nodes)
        ++elementStart[static_cast<std::size_t>(v) + 1];
    std::partial_sum(elementStart.begin(), elementStart.end(), elementStart.begin());
    std::vector<int> elementOf(elements.nodes.size());
    {
        std::vector<std::int64_t> fill(elementStart.begin(), elementStart.end() - 1);
        for (std::size_t e = 0; e < elements.elements(); ++e)
            for (auto k = elements.offsets[e]; k < elements.offsets[e + 1]; ++k)
                elementOf[static_cast<std::size_t>(fill[static_cast<std::size_t>(
                    elements.nodes[static_cast<std::size_t>(k)])]++)] = static_cast<int>(e);
    }
    NodeGraph g;
    g.start.assign(n + 1, 0);
    // mark[w] == v means w is already counted for node v, so stamping with v needs no clearing
    // between nodes.
    std::vector<int> mark(n, -1);
    // Two passes, counting and then filling, so the lists take no more room than they need.
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 leaves mark[w] at the highest node that reached w; without this reset pass 1
        // would skip w for that node.
        std::fill(mark.begin(), mark.end(), -1);
        if (pass == 1) {
            std::partial_sum(g.start.begin(), g.start.end(), g.start.begin());
            g.next.resize(static_cast<std::size_t>(g.start[n]));
        }
        for (std::size_t v = 0; v < n; ++v) {
            mark[v] = static_cast<int>(v);
            std::int64_t count = 0;
            for (auto k = elementStart[v]; k < elementStart[v + 1]; ++k) {
                const auto e = static_cast<std::size_t>(elementOf[static_cast<std::size_t>(k)]);
                for (auto j = elements.offsets[e]; j < elements.offsets[e + 1]; ++j) {
                    const int w = elements.nodes[static_cast<std::size_t>(j)];
                    if (mark[static_cast<std::size_t>(w)] == static_cast<int>(v)) continue;
                    mark[static_cast<std::size_t>(w)] = static_cast<int>(v);
                    if (pass == 1) g.next[static_cast<std::size_t>(g.start[v] + count)] = w;
                    ++count;
                }
            }
            // Counts go one slot up, so the prefix sum in pass 1 turns them into offsets, and pass
            // 1 writes each list in the order it was counted.
            if (pass == 0) g.start[v + 1] = count;
        }
    }
    return g;
}

// New position -> old node.
std::vector<int> orderNodes(const NodeGraph& g, int nodeCount, NodeOrdering ordering) {
    std::vector<int> order(static_cast<std::size_t>(nodeCount));
    std::iota(order.begin(), order.end(), 0);
    if (nodeCount < 2 || g.next.empty() || ordering == NodeOrdering::Natural) return order;
    if (ordering == NodeOrdering::Amd) {
        std::vector<int> start(g.start.begin(), g.start.end());
        std::vector<int> perm(static_cast<std::size_t>(nodeCount));
        // AMD_OK_BUT_JUMBLED also counts as success, as the lists are unsorted; on an error the
        // natural order is kept.
        if (amd_order(nodeCount, start.data(), g.next.data(), perm.data(), nullptr, nullptr) >=
            AMD_OK)
            return perm;
        return order;
    }
    // idx_t must be int so g.next is passed as it is; METIS_NodeND takes non-const pointers, hence
    // the const_cast.
    static_assert(sizeof(idx_t) == sizeof(int));
    idx_t nv = nodeCount;
    std::vector<idx_t> xadj(g.start.begin(), g.start.end());
    std::vector<idx_t> perm(static_cast<std::size_t>(nodeCount)),
        iperm(static_cast<std::size_t>(nodeCount));
    idx_t options[METIS_NOPTIONS];
    METIS_SetDefaultOptions(options);
    options[METIS_OPTION_NUMBERING] = 0;
    auto* adjacency = const_cast<idx_t*>(g.next.data());
    if (METIS_NodeND(&nv, xadj.data(), adjacency, nullptr, options, perm.data(), iperm.data()) !=
        METIS_OK)
        return order;
    return {perm.begin(), perm.end()};
}

// The pattern is indexed with int (CHOLMOD_INT in factorise), so larger counts cannot be stored.
void checkIndexRange(std::size_t entries) {
    if (entries > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("the stiffness matrix has more entries than the solver indexes");
}

} // namespace

SparseSystem::SparseSystem(int nodeCount, const Connectivity& elements,
                           const std::vector<char>& fixed, const std::vector<double>& prescribed,
                           NodeOrdering ordering)
    : fixed_(fixed), prescribed_(prescribed), cholmod_(std::make_unique<Cholmod>()) {
    // Freedom 2 * node + d: longer inputs are cut, shorter ones padded as free with zero
    // prescribed values.
    fixed_.resize(2 * static_cast<std::size_t>(nodeCount), 0);
    prescribed_.resize(fixed_.size(), 0.0);
    buildPattern(nodeCount, elements, ordering);
}

SparseSystem::~SparseSystem() = default;

void SparseSystem::buildPattern(int nodeCount, const Connectivity& elements,
                                NodeOrdering ordering) {
    const auto n = static_cast<std::size_t>(nodeCount);
    NodeGraph g = nodeGraph(nodeCount, elements);
    const std::vector<int> order = orderNodes(g, nodeCount, ordering);
    std::vector<int> rank(n);
    for (std::size_t k = 0; k < n; ++k)
        rank[static_cast<std::size_t>(order[k])] = static_cast<int>(k);

    // Equations go node by node in elimination order, x before y, skipping restrained freedoms.
    // Example: order (2, 0, 1) with freedom 0 restrained gives node 2 equations 0 and 1, freedom 1
    // equation 2, node 1 equations 3 and 4.
    equationOf_.assign(2 * n, -1);
    freedomOf_.clear();
    for (int v : order)
        for (int d = 0; d < 2; ++d) {
            const auto f = static_cast<std::size_t>(2 * v + d);
            if (fixed_[f]) continue;
            equationOf_[f] = static_cast<int>(freedomOf_.size());
            freedomOf_.push_back(static_cast<int>(f));
        }
    equations_ = static_cast<int>(freedomOf_.size());

    // Every column's rows are the equations of the node's neighbours and of itself up to the
    // column, in elimination order; rows of restrained freedoms reach every freedom there.
    std::vector<int> near;
    // A counting pass sizes rows_ and fixedColumns_ exactly and checks the int range before
    // anything is stored.
    std::size_t upper = 0, restrained = 0;
    for (std::size_t v = 0; v < n; ++v) {
        // degree includes the node itself; a restrained row takes both freedoms of each such node,
        // free or not, as the restrained loop below stores.
        const std::int64_t degree = g.start[v + 1] - g.start[v] + 1;
        for (int d = 0; d < 2; ++d) {
            const int column = equationOf_[2 * v + static_cast<std::size_t>(d)];
            if (column < 0) {
                restrained += static_cast<std::size_t>(2 * degree);
                continue;
            }
            // k runs one past the node's list, and that last step stands for the node itself.
            for (auto k = g.start[v]; k <= g.start[v + 1]; ++k) {
                const auto w = k < g.start[v + 1]
                                   ? static_cast<std::size_t>(g.next[static_cast<std::size_t>(k)])
                                   : v;
                for (int e = 0; e < 2; ++e) {
                    const int row = equationOf_[2 * w + static_cast<std::size_t>(e)];
                    if (row >= 0 && row <= column) ++upper;
                }
            }
        }
    }
    checkIndexRange(upper);
    checkIndexRange(restrained);
    columnStart_.assign(static_cast<std::size_t>(equations_) + 1, 0);
    rows_.clear();
    rows_.reserve(upper);
    fixedIndexOf_.assign(2 * n, -1);
    fixedFreedoms_.clear();
    fixedStart_.assign(1, 0);
    fixedColumns_.clear();
    fixedColumns_.reserve(restrained);
    int column = 0;
    for (int v : order) {
        const auto vv = static_cast<std::size_t>(v);
        // Sorting by rank, x before y, gives each column's rows in increasing equation order, as
        // find and A.sorted need; since rows stop at the column, the diagonal is always last.
        near.assign(g.next.begin() + g.start[vv], g.next.begin() + g.start[vv + 1]);
        near.push_back(v);
        std::sort(near.begin(), near.end(), [&](int a, int b) {
            return rank[static_cast<std::size_t>(a)] < rank[static_cast<std::size_t>(b)];
        });
        for (int d = 0; d < 2; ++d) {
            const auto f = 2 * vv + static_cast<std::size_t>(d);
            if (equationOf_[f] < 0) continue;
            for (int w : near)
                for (int e = 0; e < 2; ++e) {
                    const int row =
                        equationOf_[2 * static_cast<std::size_t>(w) + static_cast<std::size_t>(e)];
                    if (row >= 0 && row <= column) rows_.push_back(row);
                }
            // column advances once per free freedom, in the order equationOf_ was filled, so it
            // equals that freedom's equation.
            columnStart_[static_cast<std::size_t>(++column)] = static_cast<int>(rows_.size());
        }
    }
    // Restrained rows, in freedom order, columns by freedom number.
    for (std::size_t v = 0; v < n; ++v) {
        if (!fixed_[2 * v] && !fixed_[2 * v + 1]) continue;
        near.assign(g.next.begin() + g.start[v], g.next.begin() + g.start[v + 1]);
        near.push_back(static_cast<int>(v));
        // Sorting by node number puts each restrained row's freedoms 2w, 2w + 1 in ascending order
        // for findFixed.
        std::sort(near.begin(), near.end());
        for (int d = 0; d < 2; ++d) {
            const auto f = 2 * v + static_cast<std::size_t>(d);
            if (!fixed_[f]) continue;
            fixedIndexOf_[f] = static_cast<int>(fixedFreedoms_.size());
            fixedFreedoms_.push_back(static_cast<int>(f));
            for (int w : near) {
                fixedColumns_.push_back(2 * w);
                fixedColumns_.push_back(2 * w + 1);
            }
            fixedStart_.push_back(static_cast<int>(fixedColumns_.size()));
        }
    }
    values_.assign(rows_.size(), 0.0);
    fixedValues_.assign(fixedColumns_.size(), 0.0);
    touched_.assign(static_cast<std::size_t>(equations_), 0);
    rhs_.assign(static_cast<std::size_t>(equations_), 0.0);
}

int SparseSystem::find(int column, int row) const {
    // Returns an index into rows_ and values_; row must be in the column's pattern, as the search
    // only finds where it would go.
    const auto first = rows_.begin() + columnStart_[static_cast<std::size_t>(column)];
    const auto last = rows_.begin() + columnStart_[static_cast<std::size_t>(column) + 1];
    const auto it = std::lower_bound(first, last, row);
    return static_cast<int>(it - rows_.begin());
}

int SparseSystem::findFixed(int index, int freedom) const {
    const auto first = fixedColumns_.begin() + fixedStart_[static_cast<std::size_t>(index)];
    const auto last = fixedColumns_.begin() + fixedStart_[static_cast<std::size_t>(index) + 1];
    return static_cast<int>(std::lower_bound(first, last, freedom) - fixedColumns_.begin());
}

// F holds 0-based freedoms; K is column-major with leading dimension ld. Zero entries are skipped,
// so only a nonzero diagonal marks an equation touched.
void SparseSystem::addElement(const int* F, int n, const double* K, int ld) {
    for (int b = 0; b < n; ++b) {
        const auto fb = static_cast<std::size_t>(F[b]);
        const int eb = equationOf_[fb];
        for (int a = 0; a < n; ++a) {
            const double k = K[static_cast<std::size_t>(a) + static_cast<std::size_t>(b) * ld];
            if (k == 0.0) continue;
            const auto fa = static_cast<std::size_t>(F[a]);
            const int ea = equationOf_[fa];
            if (ea >= 0 && eb >= 0) {
                if (ea == eb) touched_[static_cast<std::size_t>(ea)] = 1;
                // Only the upper triangle is kept. Example: with equations 3 and 5, K(3,5) goes to
                // column 5 at row 3 and K(5,3) is skipped.
                if (ea <= eb) values_[static_cast<std::size_t>(find(eb, ea))] += k;
            } else if (ea < 0) {
                // A restrained row freedom keeps its whole row, indexed by column freedom F[b]
                // free or not; a free row against a restrained column is dropped, as the
                // restrained row holds its mirror.
                fixedValues_[static_cast<std::size_t>(findFixed(fixedIndexOf_[fa], F[b]))] += k;
            }
        }
    }
}

void SparseSystem::assemble(MatI freedoms, MatD matrix, int count) {
    std::vector<int> positions(static_cast<std::size_t>(count));
    for (int a = 1; a <= count; ++a)
        positions[static_cast<std::size_t>(a - 1)] = freedoms(a) - 1;
    addElement(positions.data(), count, matrix.p, matrix.ld);
}

void SparseSystem::prescribe(int freedom, double value) {
    const auto f = static_cast<std::size_t>(freedom - 1);
    // Restraints are fixed at construction, so a freedom free then cannot be prescribed now.
    if (!fixed_[f])
        throw std::logic_error("a freedom is prescribed that the sparse pattern holds free");
    prescribed_[f] = value;
}

void SparseSystem::addLoad(int freedom, double value) {
    const int e = equationOf_[static_cast<std::size_t>(freedom - 1)];
    if (e >= 0) rhs_[static_cast<std::size_t>(e)] += value;
}

std::vector<int> SparseSystem::untouchedFreedoms() const {
    std::vector<int> list;
    for (std::size_t e = 0; e < touched_.size(); ++e)
        if (!touched_[e]) list.push_back(freedomOf_[e] + 1);
    return list;
}

FactorOutcome SparseSystem::factorise() {
    FactorOutcome outcome;
    if (equations_ == 0) return outcome;
    // The diagonal is the last row of its column.
    for (std::size_t e = 0; e < touched_.size(); ++e)
        if (!touched_[e]) values_[static_cast<std::size_t>(columnStart_[e + 1] - 1)] = 1.0;

    // A is a view over the pattern's own arrays: stype 1 reads the upper triangle, with int
    // indices and sorted, packed rows. The units just placed on untouched diagonals stay in
    // values_, so multiply and the pivot check see the factored matrix.
    cholmod_sparse A{};
    A.nrow = A.ncol = static_cast<std::size_t>(equations_);
    A.nzmax = rows_.size();
    A.p = columnStart_.data();
    A.i = rows_.data();
    A.x = values_.data();
    A.stype = 1;
    A.itype = CHOLMOD_INT;
    A.xtype = CHOLMOD_REAL;
    A.dtype = CHOLMOD_DOUBLE;
    A.sorted = 1;
    A.packed = 1;

    auto& c = cholmod_->common;
    cholmod_->factor = cholmod_analyze(&A, &c);
    if (!cholmod_->factor)
        throw std::runtime_error("the sparse solver could not analyse the matrix");
    cholmod_factor* L = cholmod_->factor;
    cholmod_factorize(&A, L, &c);
    outcome.flops = c.fl;
    outcome.factorEntries = c.lnz;
    const auto* perm = static_cast<const int*>(L->Perm);
    // minor is the factor column where factorisation stopped, n when it finished; perm turns it
    // back to an equation and freedomOf_ to a 1-based freedom.
    if (c.status == CHOLMOD_NOT_POSDEF || L->minor < L->n) {
        outcome.kind = FactorOutcome::Kind::Failed;
        outcome.status = SolveStatus::FAILED;
        outcome.freedom = freedomOf_[static_cast<std::size_t>(perm[L->minor])] + 1;
        outcome.ratio = pivotRatio(1.0, 0.0);
        outcome.failed.push_back({outcome.freedom, outcome.ratio});
        return outcome;
    }
    // Other negative statuses are errors; positive ones are warnings and go on to the pivot check.
    if (c.status < CHOLMOD_OK) throw std::runtime_error("the sparse solver ran out of memory");

    // Each pivot against its own assembled diagonal, as the skyline judges them.
    double worst = 0.0;
    std::size_t worstColumn = 0;
    // Supernode s holds factor columns super[s] to super[s+1]-1 column-major from x[px[s]], each
    // pi[s+1] - pi[s] rows long, diagonal block on top, so column j's diagonal sits at j * rows +
    // j.
    const auto* super = static_cast<const int*>(L->super);
    const auto* pi = static_cast<const int*>(L->pi);
    const auto* px = static_cast<const int*>(L->px);
    const auto* x = static_cast<const double*>(L->x);
    for (std::size_t s = 0; s < L->nsuper; ++s) {
        const int k1 = super[s], k2 = super[s + 1];
        const auto rowsInSuper = static_cast<std::size_t>(pi[s + 1] - pi[s]);
        for (int k = k1; k < k2; ++k) {
            const auto j = static_cast<std::size_t>(k - k1);
            const double l = x[static_cast<std::size_t>(px[s]) + j * rowsInSuper + j];
            const auto original = static_cast<std::size_t>(perm[k]);
            const double diagonal =
                values_[static_cast<std::size_t>(columnStart_[original + 1] - 1)];
            // l * l is the pivot. Example: assembled diagonal 1e6 and l = 2 give a ratio of 2.5e5.
            const double ratio = diagonal / (l * l);
            if (!(ratio <= worst)) {
                worst = ratio;
                worstColumn = original;
            }
        }
    }
    outcome.ratio = worst;
    outcome.freedom = freedomOf_[worstColumn] + 1;
    // Negated so that a NaN worst ratio is refused.
    if (!(worst <= kRefusedPivotRatio)) {
        outcome.kind = FactorOutcome::Kind::Failed;
        outcome.failed.push_back({outcome.freedom, worst});
    } else if (worst > kWarnedPivotRatio)
        outcome.kind = FactorOutcome::Kind::Warned;
    return outcome;
}

// With only the upper triangle stored, each off-diagonal (i, j) works twice, into y[i] with x[j]
// and into column j's sum with x[i]; the diagonal counts once. magnitude gives |A| x.
void SparseSystem::multiply(const std::vector<double>& x, std::vector<long double>& y,
                            bool magnitude) const {
    y.assign(static_cast<std::size_t>(equations_), 0.0L);
    for (std::size_t j = 0; j < static_cast<std::size_t>(equations_); ++j) {
        const long double xj = x[j];
        long double sum = 0.0L;
        for (auto k = static_cast<std::size_t>(columnStart_[j]);
             k < static_cast<std::size_t>(columnStart_[j + 1]); ++k) {
            const auto i = static_cast<std::size_t>(rows_[k]);
            const long double a = magnitude ? std::fabs(values_[k]) : values_[k];
            if (i == j) {
                sum += a * xj;
                continue;
            }
            y[i] += a * xj;
            sum += a * x[i];
        }
        y[j] += sum;
    }
}

bool SparseSystem::solveInPlace(std::vector<double>& b) {
    const auto n = static_cast<std::size_t>(equations_);
    if (n == 0) return true;
    auto& c = cholmod_->common;
    // b's storage is lent to CHOLMOD as an n by 1 column; cholmod_solve returns a new dense
    // matrix, copied back into b and freed.
    cholmod_dense B{};
    B.nrow = n;
    B.ncol = 1;
    B.nzmax = n;
    B.d = n;
    B.x = b.data();
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    cholmod_dense* X = cholmod_solve(CHOLMOD_A, cholmod_->factor, &B, &c);
    if (!X) return false;
    const auto* xs = static_cast<const double*>(X->x);
    std::copy(xs, xs + n, b.begin());
    cholmod_free_dense(&X, &c);
    return true;
}

bool SparseSystem::solve() {
    const auto n = static_cast<std::size_t>(equations_);
    // The prescribed values' share of the free rows, from the restrained rows of the symmetric
    // matrix.
    load_ = rhs_;
    // By symmetry, K(free, restrained) is read from the restrained rows. Example: a value of 0.01
    // and an entry of 2000 in the column of equation 7 take 20 from load_[7].
    for (std::size_t i = 0; i < fixedFreedoms_.size(); ++i) {
        const double value = prescribed_[static_cast<std::size_t>(fixedFreedoms_[i])];
        if (value == 0.0) continue;
        for (auto k = static_cast<std::size_t>(fixedStart_[i]);
             k < static_cast<std::size_t>(fixedStart_[i + 1]); ++k) {
            const int e = equationOf_[static_cast<std::size_t>(fixedColumns_[k])];
            if (e >= 0) load_[static_cast<std::size_t>(e)] -= fixedValues_[k] * value;
        }
    }
    // load_ keeps the right-hand side for refine; solution_ is solved in place.
    solution_ = load_;
    if (n == 0) return true;
    // Without a factor, or when the solve fails, this throws, so a return is always true.
    if (!cholmod_->factor || !solveInPlace(solution_))
        throw std::runtime_error("the sparse solver ran out of memory");
    return true;
}

SolutionAccuracy SparseSystem::refine() {
    const auto n = static_cast<std::size_t>(equations_);
    if (n == 0) return {};
    const std::vector<char> free(n, 1);
    const StiffnessProduct product = [&](const std::vector<double>& x,
                                         std::vector<long double>& y) { multiply(x, y, false); };
    const StiffnessProduct magnitudes = [&](const std::vector<double>& x,
                                            std::vector<long double>& y) { multiply(x, y, true); };
    const FactorSolve factorSolve = [&](std::vector<double>& b) { return solveInPlace(b); };
    // May replace solution_ by the refined one; the rounding check runs on whatever solution_ then
    // holds.
    SolutionAccuracy accuracy = refineSolution(product, factorSolve, load_, free, solution_);
    accuracy.roundingError = roundingSensitivity(magnitudes, factorSolve, free, solution_);
    // Negated so a NaN estimate is replaced too. Example: estimate 3e-12 and rounding 5e-12 report
    // 5e-12.
    if (!(accuracy.estimatedError >= accuracy.roundingError))
        accuracy.estimatedError = accuracy.roundingError;
    // The equation of the largest correction, as a freedom.
    if (accuracy.largestCorrection >= 1)
        accuracy.largestCorrection =
            freedomOf_[static_cast<std::size_t>(accuracy.largestCorrection - 1)] + 1;
    else
        accuracy.largestCorrection = 0;
    return accuracy;
}

std::vector<double> SparseSystem::displacements() const {
    // Indexed by 0-based freedom: prescribed values on restrained freedoms, the solution on free
    // ones, zeros before any solve.
    std::vector<double> u(fixed_.size(), 0.0);
    for (std::size_t f = 0; f < fixed_.size(); ++f)
        if (fixed_[f]) u[f] = prescribed_[f];
    for (std::size_t i = 0; i < solution_.size(); ++i)
        u[static_cast<std::size_t>(freedomOf_[i])] = solution_[i];
    return u;
}

std::vector<double> SparseSystem::restrainedForces(const std::vector<double>& u) {
    // Each restrained freedom's force is its stored row times u, in extended precision; u is
    // indexed by freedom, as displacements() returns it.
    std::vector<double> forces(fixed_.size(), 0.0);
    for (std::size_t i = 0; i < fixedFreedoms_.size(); ++i) {
        long double sum = 0.0L;
        for (auto k = static_cast<std::size_t>(fixedStart_[i]);
             k < static_cast<std::size_t>(fixedStart_[i + 1]); ++k)
            sum += static_cast<long double>(fixedValues_[k]) *
                   u[static_cast<std::size_t>(fixedColumns_[k])];
        forces[static_cast<std::size_t>(fixedFreedoms_[i])] = static_cast<double>(sum);
    }
    return forces;
}

} // namespace strakel::analysis
