// A whole analysis of the largest model the program accepts: 5000 nodes (10000 equations) of
// 4-node quadrilaterals in plane stress, numbered row by row, clamped along one short edge and
// loaded at the other. Reports the seconds of each phase of the driver, the listing written
// to a real file.
#include "analysis/driver.h"
#include "model/store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace strakel;

// nx nodes per row, ny rows; the short edge x = 0 is clamped, the far edge loaded downwards.
void buildPlate(int nx, int ny) {
    model::NEW_SYSTEM();
    model::SET_INVALID();
    auto& D = model::DATA1;
    auto& N = model::DATA2.NCONT;
    D.IPLANE_STRESS = 1;
    for (int j = 1; j <= ny; ++j)
        for (int i = 1; i <= nx; ++i) {
            const int n = ++N(model::TOTNOD);
            D.COORD(n, 1) = 2.0 * (i - 1);
            D.COORD(n, 2) = 1.0 * (j - 1);
            D.COORD(n, 3) = 0.0;
        }
    N(model::TOTMAT) = 1;
    D.MATE(1, 1) = 200000.0;
    D.MATE(1, 2) = 0.3;
    N(model::TOTSIZ) = 1;
    D.SIZE(1, 1) = 1.0;
    auto node = [&](int i, int j) { return (j - 1) * nx + i; };
    for (int j = 1; j < ny; ++j)
        for (int i = 1; i < nx; ++i) {
            const int e = ++N(model::TOTELS);
            const int nodes[4] = {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
            D.ELDAT(e, 1) = model::kQuad4Type;
            D.ELDAT(e, 2) = 1;
            D.ELDAT(e, 3) = 1;
            for (int k = 0; k < 4; ++k)
                D.ELDAT(e, 4 + k) = nodes[k];
        }
    for (int j = 1; j <= ny; ++j)
        for (int dir = 1; dir <= 2; ++dir) {
            const int r = ++N(model::TOTCON);
            D.NDCN(r, 1) = node(1, j);
            D.NDCN(r, 2) = dir;
            D.CNVL(r) = 0.0;
        }
    for (int j = 1; j <= ny && N(model::TOTLOD) < model::kMaxLoads; ++j) {
        const int r = ++N(model::TOTLOD);
        D.NDLD(r, 1) = node(nx, j);
        D.NDLD(r, 2) = 2;
        D.PTLD(r) = -1.0;
    }
}

void BM_Analysis(benchmark::State& state) {
    const int ny = static_cast<int>(state.range(0));
    const int nx = 5000 / ny;
    buildPlate(nx, ny);
    const auto dir = std::filesystem::temp_directory_path() / "strakel_bench_analysis";
    std::filesystem::create_directories(dir);
    model::FILES.STORE_FILE = (dir / "plate.fei").string();

    analysis::PhaseTimes sum;
    for (auto _ : state) {
        const analysis::AnalysisOutcome outcome = analysis::CALCULATE();
        if (outcome.status != analysis::AnalysisStatus::VALID) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        const auto& t = analysis::lastPhaseTimes;
        sum.echo += t.echo;
        sum.assembly += t.assembly;
        sum.factorisation += t.factorisation;
        sum.listing += t.listing;
        sum.recovery += t.recovery;
    }
    using C = benchmark::Counter;
    state.counters["nodes"] = model::DATA2.NCONT(model::TOTNOD);
    state.counters["stored"] = model::DATA2.NCONT(model::TOTSYS);
    state.counters["echo_s"] = C(sum.echo, C::kAvgIterations);
    state.counters["assembly_s"] = C(sum.assembly, C::kAvgIterations);
    state.counters["factorise_solve_s"] = C(sum.factorisation, C::kAvgIterations);
    state.counters["listing_s"] = C(sum.listing, C::kAvgIterations);
    state.counters["recovery_s"] = C(sum.recovery, C::kAvgIterations);
    std::filesystem::remove_all(dir);
}

// 50 rows of 100 nodes (narrow profile across the short edge) and 25 rows of 200.
BENCHMARK(BM_Analysis)->Arg(50)->Arg(25)->Unit(benchmark::kMillisecond);

} // namespace
