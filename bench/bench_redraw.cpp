// A full redraw (IDRAW) on the raster surface of the window's size: the largest example model
// after its analysis, and a model of 10000 triangles, each with the model alone and with the
// deformed shape and stress contours. Reports redraws per second and the primitives drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "analysis/average.h"
#include "analysis/driver.h"
#include "display/model_view.h"
#include "display/view_region.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "model/model_file.h"
#include "model/store.h"
#include "platform/headless_host.h"

namespace {

using namespace strakel;

constexpr int kWidth = 1260, kHeight = 949;

struct View {
    platform::HeadlessHost host{platform::SurfaceKind::Raster};
    View() {
        graphics::resetGraphicsRecords();
        display::setUpViewRegion(host, kWidth, kHeight);
    }
    ~View() { graphics::setGraphicsHost(nullptr); }
};

// 100 x 50 squares, each cut into two triangles: 10000 elements on 5151 nodes, with a smooth
// displacement and stress field set by hand (the analysis stops at 5000 nodes).
void buildTriangles() {
    model::SET_INVALID();
    model::NEW_SYSTEM();
    auto& D = model::DATA1;
    auto& N = model::DATA2.NCONT;
    const int nx = 100, ny = 50;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const int n = ++N(model::TOTNOD);
            D.COORD(n, 1) = i;
            D.COORD(n, 2) = j;
            D.DISP(2 * n - 1) = 1e-4 * i * j;
            D.DISP(2 * n) = -2e-5 * i * i;
            for (int r = 1; r <= 9; ++r)
                analysis::AVERAGE.AVE_STRESS(r, n) = static_cast<float>(r * (i - 2 * j) + i * j);
        }
    auto node = [&](int i, int j) { return j * (nx + 1) + i + 1; };
    auto add = [&](int a, int b, int c) {
        const int e = ++N(model::TOTELS);
        D.ELDAT(e, 1) = model::kTri3Type;
        D.ELDAT(e, 2) = D.ELDAT(e, 3) = 1;
        D.ELDAT(e, 4) = a, D.ELDAT(e, 5) = b, D.ELDAT(e, 6) = c;
    };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            add(node(i, j), node(i + 1, j), node(i + 1, j + 1));
            add(node(i, j), node(i + 1, j + 1), node(i, j + 1));
        }
    N(model::DOFNOD) = 2;
    N(model::TOTMAT) = N(model::TOTSIZ) = 1;
    D.MATE(1, 1) = 1000.0;
    D.MATE(1, 2) = 0.3;
    model::ANALYSIS.IVALID = 1;
}

// The example with the most elements, read and analysed; empty when there are none.
std::string buildLargestExample() {
    namespace fs = std::filesystem;
    std::string best;
    int most = -1;
    const fs::path dir = fs::path(STRAKEL_SOURCE_DIR) / "examples";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".fei") continue;
        model::FILES.STORE_FILE = entry.path().string();
        if (model::READ_FILE() != 1) continue;
        if (model::DATA2.NCONT(model::TOTELS) > most) {
            most = model::DATA2.NCONT(model::TOTELS);
            best = entry.path().string();
        }
    }
    if (best.empty()) return best;
    model::FILES.STORE_FILE = best;
    model::READ_FILE();
    model::deriveProblemType();
    std::ostringstream listing;
    analysis::CALCULATE(listing);
    return best;
}

void redraw(benchmark::State& state, const std::function<void()>& build, bool results) {
    View view;
    build();
    display::fitAndDraw();
    model::CONTOUR_PLOT.ICONTOUR = results ? 1 : 0;
    model::CONTOUR_PLOT.ICOMP = 9;
    if (!results) model::ANALYSIS.IVALID = 0;
    for (auto _ : state)
        display::IDRAW();
    state.counters["elements"] = model::DATA2.NCONT(model::TOTELS);
    state.counters["nodes"] = model::DATA2.NCONT(model::TOTNOD);
    state.counters["redraws/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RedrawTriangles10000(benchmark::State& state) {
    redraw(state, buildTriangles, state.range(0) != 0);
}
BENCHMARK(BM_RedrawTriangles10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RedrawLargestExample(benchmark::State& state) {
    std::string name;
    redraw(
        state, [&] { name = buildLargestExample(); }, state.range(0) != 0);
    if (name.empty()) state.SkipWithError("no example models");
    state.SetLabel(std::filesystem::path(name).filename().string());
}
BENCHMARK(BM_RedrawLargestExample)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
