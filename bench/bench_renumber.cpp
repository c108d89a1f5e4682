// Renumbering and refinement at the model's limits: the exchange sort of 10000 nodes (about
// 50 million comparisons), the X sort and the removal of unattached nodes as menu commands
// (with their redraws on a raster region), and raising the order and density of a mesh whose
// edge table is full.
#include "model/store.h"
#include "platform/headless_host.h"
#include "ui/refine.h"
#include "ui/renumber.h"
#include "ui/startup.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace strakel;
using model::DATA1;
using model::DATA2;

void setUpRaster() {
    static platform::HeadlessHost host(platform::SurfaceKind::Raster);
    static const bool ready = [] {
        ui::setUpGraphics(host, ui::regionSizeForScreen(1280, 1024));
        return true;
    }();
    (void)ready;
}

// An n x n grid of nodes numbered from the right, so that an X sort reverses the numbering,
// with (n - 1)^2 4-node quadrilaterals; with gaps, every other node column is left unattached
// (the quadrilaterals then span two columns).
void gridModel(int n, bool gaps) {
    DATA2.NCONT.fill(0);
    DATA2.NCONT(model::DOFNOD) = 2;
    auto node = [&](int i, int j) { return (n - i) * n + j; };
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            DATA1.COORD(node(i, j), 1) = i;
            DATA1.COORD(node(i, j), 2) = j;
            DATA1.COORD(node(i, j), 3) = 0.0;
        }
    int e = 0;
    const int step = gaps ? 2 : 1;
    for (int i = 1; i + step <= n; i += step)
        for (int j = 1; j < n; ++j) {
            ++e;
            DATA1.ELDAT(e, 1) = model::kQuad4Type;
            DATA1.ELDAT(e, 2) = DATA1.ELDAT(e, 3) = 1;
            const int c[4] = {node(i, j), node(i + step, j), node(i + step, j + 1), node(i, j + 1)};
            for (int k = 0; k < 4; ++k)
                DATA1.ELDAT(e, 4 + k) = c[k];
            for (int k = 8; k <= 11; ++k)
                DATA1.ELDAT(e, k) = 0;
        }
    DATA2.NCONT(model::TOTNOD) = n * n;
    DATA2.NCONT(model::TOTDOF) = 2 * n * n;
    DATA2.NCONT(model::TOTELS) = e;
}

void BM_Sorti10000(benchmark::State& state) {
    std::vector<int> ix(model::kMaxNodes);
    std::vector<double> rx(3 * model::kMaxNodes);
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < model::kMaxNodes; ++k) {
            ix[static_cast<std::size_t>(k)] = k + 1;
            rx[static_cast<std::size_t>(k)] = model::kMaxNodes - k / 100;
        }
        state.ResumeTiming();
        int L1 = model::kMaxNodes, L2 = model::kMaxNodes, ITY = 1, ISTAT = 0;
        ui::SORTI(ix.data(), 1, model::kMaxNodes, L1, rx.data(), 3, model::kMaxNodes, L2, -1, ITY,
                  ISTAT);
        benchmark::DoNotOptimize(ix.data());
    }
}
BENCHMARK(BM_Sorti10000)->Unit(benchmark::kMillisecond);

void BM_XSortCommand10000(benchmark::State& state) {
    setUpRaster();
    for (auto _ : state) {
        state.PauseTiming();
        gridModel(100, false);
        state.ResumeTiming();
        ui::XSORT();
    }
}
BENCHMARK(BM_XSortCommand10000)->Unit(benchmark::kMillisecond);

void BM_RemoveUnusedCommand10000(benchmark::State& state) {
    setUpRaster();
    for (auto _ : state) {
        state.PauseTiming();
        gridModel(100, true);
        state.ResumeTiming();
        ui::REMOVE_UNUSED();
    }
}
BENCHMARK(BM_RemoveUnusedCommand10000)->Unit(benchmark::kMillisecond);

// 500 quadrilaterals in a strip 250 by 2 have 1251 edges; order and density then give 2000
// quadrilaterals.
void BM_OrderThenDensity(benchmark::State& state) {
    setUpRaster();
    for (auto _ : state) {
        state.PauseTiming();
        DATA2.NCONT.fill(0);
        DATA2.NCONT(model::DOFNOD) = 2;
        const int nx = 251, ny = 3;
        auto node = [&](int i, int j) { return (j - 1) * nx + i; };
        for (int j = 1; j <= ny; ++j)
            for (int i = 1; i <= nx; ++i) {
                DATA1.COORD(node(i, j), 1) = i;
                DATA1.COORD(node(i, j), 2) = j;
            }
        int e = 0;
        for (int j = 1; j < ny; ++j)
            for (int i = 1; i < nx; ++i) {
                ++e;
                DATA1.ELDAT(e, 1) = model::kQuad4Type;
                DATA1.ELDAT(e, 2) = DATA1.ELDAT(e, 3) = 1;
                const int c[4] = {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
                for (int k = 0; k < 4; ++k)
                    DATA1.ELDAT(e, 4 + k) = c[k];
            }
        DATA2.NCONT(model::TOTNOD) = nx * ny;
        DATA2.NCONT(model::TOTELS) = e;
        state.ResumeTiming();
        ui::ELEM_ORDER();
        ui::ELEM_DENS();
    }
}
BENCHMARK(BM_OrderThenDensity)->Unit(benchmark::kMillisecond);

} // namespace
