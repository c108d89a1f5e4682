// Assembly and factorisation of a skyline system of 10000 equations: a mesh of 4-node
// quadrilaterals with two freedoms per node, numbered row by row. The mesh width (nodes per
// row) sets the profile: 100 gives about 2 million stored entries, 200 about 4 million.
// The factorisation reports its rate against the profile's flop count.
#include "analysis/skyline.h"
#include "model/store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using namespace strakel;
using namespace strakel::analysis;

constexpr int kEquations = 10000;

struct Mesh {
    int nx = 0, ny = 0;
    std::vector<std::array<int, 8>> elementFreedoms;
    Table<double, 8, 8> elk; // one symmetric positive definite element matrix for all
    long long stored = 0;
    double factorFlops = 0;
};

Mesh makeMesh(int nx) {
    Mesh m;
    m.nx = nx;
    m.ny = kEquations / 2 / nx;
    auto node = [&](int i, int j) { return (j - 1) * nx + i; };
    for (int j = 1; j < m.ny; ++j)
        for (int i = 1; i < nx; ++i) {
            const int n[4] = {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
            std::array<int, 8> df{};
            for (int k = 0; k < 4; ++k) {
                df[2 * k] = 2 * n[k] - 1;
                df[2 * k + 1] = 2 * n[k];
            }
            m.elementFreedoms.push_back(df);
        }
    // 8 I - ones is positive semi-definite; a small diagonal makes the sum definite.
    for (int a = 1; a <= 8; ++a)
        for (int b = 1; b <= 8; ++b)
            m.elk(a, b) = (a == b ? 8.01 : 0.0) - 1.0;

    // Steering vector: the column height of freedom j reaches the lowest freedom coupled to it.
    const int mat = 2 * nx * m.ny;
    std::vector<int> first(mat + 1);
    for (int j = 1; j <= mat; ++j)
        first[j] = j;
    for (const auto& df : m.elementFreedoms) {
        const int lo = *std::min_element(df.begin(), df.end());
        for (int j : df)
            first[j] = std::min(first[j], lo);
    }
    int pos = 0;
    for (int j = 1; j <= mat; ++j)
        model::DATA1.LD(j) = pos += j - first[j] + 1;
    m.stored = pos;
    // Flops of the factorisation with every freedom free: a multiply and an add per term of
    // each reduction, then a division, a multiply and a subtraction per off-diagonal entry.
    for (int j = 1; j <= mat; ++j) {
        for (int i = first[j] + 1; i < j; ++i)
            m.factorFlops += 2.0 * (i - std::max(first[i], first[j]));
        m.factorFlops += 3.0 * (j - first[j]);
    }
    return m;
}

void assemble(const Mesh& m) {
    auto& D = model::DATA1;
    std::fill_n(D.SYSK.data(), m.stored, 0.0);
    Table<int, 8> eldf;
    Table<double, 8, 8> elk = m.elk;
    for (const auto& df : m.elementFreedoms) {
        std::copy(df.begin(), df.end(), eldf.data());
        SMSPAS(eldf, elk, D.LD, 8, D.SYSK);
    }
}

void setCounters(benchmark::State& state, const Mesh& m) {
    state.counters["equations"] = 2.0 * m.nx * m.ny;
    state.counters["stored"] = static_cast<double>(m.stored);
}

void BM_Assembly(benchmark::State& state) {
    const Mesh m = makeMesh(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        assemble(m);
        benchmark::DoNotOptimize(model::DATA1.SYSK.data());
    }
    setCounters(state, m);
}

// range(1) picks the kernel: 0 the fastest on this machine, 1 plain, 2 AVX2, 3 AVX-512.
void BM_Factorisation(benchmark::State& state) {
    const auto kernel = static_cast<FactorisationKernel>(state.range(1));
    if (!factorisationKernelAvailable(kernel)) {
        state.SkipWithError("kernel not available on this machine");
        return;
    }
    setFactorisationKernel(kernel);
    const Mesh m = makeMesh(static_cast<int>(state.range(0)));
    auto& D = model::DATA1;
    const int mat = 2 * m.nx * m.ny;
    for (int j = 1; j <= mat; ++j)
        D.FIX(j) = 0;
    assemble(m);
    std::vector<double> assembled(D.SYSK.data(), D.SYSK.data() + m.stored);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(D.SYSK.data(), assembled.data(), assembled.size() * sizeof(double));
        state.ResumeTiming();
        if (SMSPRE(D.SYSK, D.LD, D.FIX, mat) != SolveStatus::Solved)
            state.SkipWithError("factorisation failed");
        benchmark::DoNotOptimize(D.SYSK.data());
    }
    setCounters(state, m);
    state.counters["flops"] = m.factorFlops;
    state.counters["FLOP/s"] =
        benchmark::Counter(m.factorFlops, benchmark::Counter::kIsIterationInvariantRate);
    setFactorisationKernel(FactorisationKernel::Fastest);
}

// The whole solve, with the edge x = 0 restrained and a load at every free freedom.
void BM_AssembleAndSolve(benchmark::State& state) {
    const Mesh m = makeMesh(static_cast<int>(state.range(0)));
    auto& D = model::DATA1;
    const int mat = 2 * m.nx * m.ny;
    for (auto _ : state) {
        assemble(m);
        for (int j = 1; j <= mat; ++j) {
            const int node = (j + 1) / 2;
            D.FIX(j) = (node - 1) % m.nx == 0;
            D.RHS(j) = D.FIX(j) ? 0.0 : 1.0;
        }
        if (SMSPSO(D.SYSK, D.RHS, D.LD, D.FIX, mat) == SolveStatus::FAILED)
            state.SkipWithError("solve failed");
        benchmark::DoNotOptimize(D.RHS.data());
    }
    setCounters(state, m);
}

#if defined(STRAKEL_HAVE_OPENBLAS)
} // namespace
extern "C" {
void openblas_set_num_threads(int);
char* openblas_get_corename();
void cblas_dgemm(int order, int transA, int transB, int m, int n, int k, double alpha,
                 const double* a, int lda, const double* b, int ldb, double beta, double* c,
                 int ldc);
}
namespace {

// One core's DGEMM of two n x n matrices, the yardstick of the factorisation's rate. The label
// names the BLAS kernel in use (OPENBLAS_CORETYPE chooses another).
void BM_Dgemm(benchmark::State& state) {
    constexpr int kColumnMajor = 102, kNoTranspose = 111;
    const int n = static_cast<int>(state.range(0));
    openblas_set_num_threads(1);
    std::vector<double> a(static_cast<std::size_t>(n) * n), b(a.size()), c(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = 1.0 / static_cast<double>(i % 7 + 1);
        b[i] = 1.0 / static_cast<double>(i % 5 + 1);
    }
    for (auto _ : state) {
        cblas_dgemm(kColumnMajor, kNoTranspose, kNoTranspose, n, n, n, 1.0, a.data(), n, b.data(),
                    n, 0.0, c.data(), n);
        benchmark::DoNotOptimize(c.data());
    }
    state.counters["FLOP/s"] =
        benchmark::Counter(2.0 * n * n * n, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(openblas_get_corename());
}
BENCHMARK(BM_Dgemm)->Arg(1000)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_Assembly)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Factorisation)
    ->ArgsProduct({{100, 200}, {0, 1, 2, 3}})
    ->ArgNames({"width", "kernel"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssembleAndSolve)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
