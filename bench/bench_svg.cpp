// The view written as SVG (File / Export picture, render OUT.svg) for three cases: the plate
// with a hole as von Mises bands, a block of 70 x 70 nodes as bands and a model of 100 x 100
// nodes drawn plainly, as Open shows it, numbers and all. Each case runs in a child process
// of its own, so that its peak memory is its own; reports the file's size and that peak.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "ui/export_picture.h"

namespace {

using namespace strakel;
namespace fs = std::filesystem;

constexpr int kWidth = 1260, kHeight = 949;

// A block of n x n nodes in unit squares of 4-node quadrilaterals; with results, a smooth
// stress field set by hand as an analysis would leave it.
void buildBlock(int n, bool results) {
    model::SET_INVALID();
    model::NEW_SYSTEM();
    auto& D = model::DATA1;
    auto& N = model::DATA2.NCONT;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int k = ++N(model::TOTNOD);
            D.COORD(k, 1) = i;
            D.COORD(k, 2) = j;
            D.DISP(2 * k - 1) = 1e-4 * i * j;
            D.DISP(2 * k) = -2e-5 * i * i;
            analysis::AVERAGE.NCOUNT(k) = 1;
            for (int r = 1; r <= 9; ++r)
                analysis::AVERAGE.AVE_STRESS(r, k) = r * (i - 2 * j) + 0.1 * i * j;
        }
    auto node = [n](int i, int j) { return j * n + i + 1; };
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int e = ++N(model::TOTELS);
            D.ELDAT(e, 1) = model::kQuad4Type;
            D.ELDAT(e, 2) = D.ELDAT(e, 3) = 1;
            D.ELDAT(e, 4) = node(i, j), D.ELDAT(e, 5) = node(i + 1, j);
            D.ELDAT(e, 6) = node(i + 1, j + 1), D.ELDAT(e, 7) = node(i, j + 1);
        }
    N(model::DOFNOD) = 2;
    N(model::TOTMAT) = N(model::TOTSIZ) = 1;
    D.MATE(1, 1) = 1000.0;
    D.MATE(1, 2) = 0.3;
    model::ANALYSIS.IVALID = results ? 1 : 0;
}

void buildPlateHole() {
    model::FILES.STORE_FILE =
        (fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole.fei").string();
    model::READ_FILE();
    model::deriveProblemType();
    std::ostringstream listing;
    analysis::CALCULATE(listing);
}

// In a child: the view set up, the model built and fitted, the SVG written to path.
int writeSvg(const std::function<void()>& build, bool bands, const std::string& path) {
    platform::HeadlessHost host(platform::SurfaceKind::Raster);
    graphics::resetGraphicsRecords();
    display::setUpViewRegion(host, kWidth, kHeight);
    build();
    model::CONTOUR_PLOT.ICOMP = 9;
    model::CONTOUR_PLOT.filledBands = bands ? 1 : 0;
    display::fitAndDraw();
    std::string message;
    return ui::exportPicture(path, message) ? 0 : 1;
}

void svgCase(benchmark::State& state, const std::function<void()>& build, bool bands) {
    const fs::path dir =
        fs::temp_directory_path() / ("strakel_bench_svg_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "view.svg").string();
    double peakMb = 0.0, sizeMb = 0.0;
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(writeSvg(build, bands, path));
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the SVG was not written");
            break;
        }
        peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        sizeMb = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
    }
    state.counters["svg_MB"] = sizeMb;
    state.counters["peak_MB"] = peakMb;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_SvgPlateHoleBands(benchmark::State& state) {
    svgCase(state, buildPlateHole, true);
}
BENCHMARK(BM_SvgPlateHoleBands)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SvgBlock4900Bands(benchmark::State& state) {
    svgCase(
        state, [] { buildBlock(70, true); }, true);
}
BENCHMARK(BM_SvgBlock4900Bands)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SvgModel10000Plain(benchmark::State& state) {
    svgCase(
        state, [] { buildBlock(100, false); }, false);
}
BENCHMARK(BM_SvgModel10000Plain)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
