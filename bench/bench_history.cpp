// The undo history on the largest node table: a 100 x 100 grid of nodes (10000) with 9801
// 4-node quadrilaterals. Reports the time to record one step and, as counters, the bytes the
// copy of the model takes and the bytes of one step: a single node moved (the usual edit) and
// every node renumbered (the worst edit: both node and element tables change in every row).
#include "model/store.h"
#include "ui/commands.h"
#include "ui/history.h"

#include <benchmark/benchmark.h>

namespace {

using namespace strakel;

void buildGrid() {
    model::NEW_SYSTEM();
    auto& D = model::DATA1;
    auto& N = model::DATA2.NCONT;
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 100; ++i) {
            const int n = ++N(model::TOTNOD);
            D.COORD(n, 1) = i;
            D.COORD(n, 2) = j;
            D.COORD(n, 3) = 0.0;
        }
    N(model::TOTDOF) = 2 * N(model::TOTNOD);
    for (int j = 0; j < 99; ++j)
        for (int i = 0; i < 99; ++i) {
            const int e = ++N(model::TOTELS);
            const int n = j * 100 + i + 1;
            const int nodes[4] = {n, n + 1, n + 101, n + 100};
            D.ELDAT(e, 1) = model::kQuad4Type;
            D.ELDAT(e, 2) = 1;
            D.ELDAT(e, 3) = 1;
            for (int k = 0; k < 4; ++k)
                D.ELDAT(e, 4 + k) = nodes[k];
        }
    ui::clearHistory();
}

void BM_RecordNodeMove(benchmark::State& state) {
    buildGrid();
    const std::size_t base = ui::historyBytes();
    int k = 0;
    for (auto _ : state) {
        model::DATA1.COORD(1 + (k++ % 10000), 1) += 0.25;
        ui::markChanged();
        ui::recordStep("Move node");
    }
    const int steps = ui::undoSteps();
    state.counters["model_copy_bytes"] = static_cast<double>(base);
    state.counters["bytes_per_step"] =
        steps > 0 ? static_cast<double>(ui::historyBytes() - base) / steps : 0.0;
    state.counters["steps_kept"] = steps;
}
BENCHMARK(BM_RecordNodeMove);

void BM_RecordRenumberAll(benchmark::State& state) {
    buildGrid();
    const std::size_t base = ui::historyBytes();
    auto& D = model::DATA1;
    const int nodes = model::DATA2.NCONT(model::TOTNOD);
    for (auto _ : state) {
        // Reverse the node numbers: every node row and every element row changes.
        for (int n = 1; n <= nodes / 2; ++n)
            for (int j = 1; j <= 3; ++j)
                std::swap(D.COORD(n, j), D.COORD(nodes + 1 - n, j));
        for (int e = 1; e <= model::DATA2.NCONT(model::TOTELS); ++e)
            for (int c = 4; c <= 7; ++c)
                D.ELDAT(e, c) = nodes + 1 - D.ELDAT(e, c);
        ui::markChanged();
        ui::recordStep("Y sort");
    }
    const int steps = ui::undoSteps();
    state.counters["model_copy_bytes"] = static_cast<double>(base);
    state.counters["bytes_per_step"] =
        steps > 0 ? static_cast<double>(ui::historyBytes() - base) / steps : 0.0;
    state.counters["steps_kept"] = steps;
    state.counters["history_bytes"] = static_cast<double>(ui::historyBytes());
}
BENCHMARK(BM_RecordRenumberAll)->Iterations(60);

void BM_UndoRedoRenumberAll(benchmark::State& state) {
    buildGrid();
    auto& D = model::DATA1;
    for (int e = 1; e <= model::DATA2.NCONT(model::TOTELS); ++e)
        std::swap(D.ELDAT(e, 4), D.ELDAT(e, 6));
    ui::markChanged();
    ui::recordStep("Y sort");
    for (auto _ : state) {
        ui::editUndo();
        ui::editRedo();
    }
}
BENCHMARK(BM_UndoRedoRenumberAll);

} // namespace
