// Drawing speed: lines per second through the whole library onto the raster surface, the
// surface alone, the library without a surface, and filled polygons.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>

#include "graphics/gsl.h"
#include "platform/headless_host.h"
#include "platform/raster_surface.h"

namespace {

using namespace strakel;

// The surface is W by H pixels, and its paper height keeps the same aspect: 210 * 768 / 1024 =
// 157.5.
constexpr int W = 1024, H = 768;

// The graphics library is set up as a drawing command sets it up. host may be null, and then the
// library draws without a surface. SETGRAPH maps a world square of 0 to 100 on each axis onto the
// paper.
void start(platform::HeadlessHost* host) {
    graphics::resetGraphicsRecords();
    graphics::setGraphicsHost(host);
    graphics::PREPARE_GRAPH_WINDOW(1);
    graphics::SET_WINDOWS_SIZE(W, H, 210.0f, 210.0f * H / W, 0);
    graphics::GSLINI(graphics::kDevWindow1, 0);
    graphics::SETPAP(0.0f, 297.0f, 0.0f, 210.0f);
    graphics::SELECT_GRAPH_WINDOW(1);
    int inew = 0;
    graphics::SETGRAPH(0, 297, 0, 210, 0, 100, 0, 100, 15, inew, 0, 0.9f, 0.9f, 1);
}

// Line i of a fan of chords over the world square, `spread` times its size (1 = all
// visible, 3 = most of each line clipped away).
void chord(int i, float spread, float& x1, float& y1, float& x2, float& y2) {
    // Each chord turns 0.37 rad further round the circle about (50, 50) and spans 2.1 rad. With
    // drawLines' factor of 0.7, spread 1 gives r = 35, so the end points lie within 15 to 85.
    // Spread 3 gives r = 105, so the ends reach -55 to 155, far outside the square.
    const float a = 0.37f * static_cast<float>(i);
    const float r = 50.0f * spread;
    x1 = 50.0f + r * std::cos(a);
    y1 = 50.0f + r * std::sin(a);
    x2 = 50.0f + r * std::cos(a + 2.1f);
    y2 = 50.0f + r * std::sin(a + 2.1f);
}

void drawLines(benchmark::State& state, platform::HeadlessHost* host, float spread) {
    start(host);
    graphics::COLOUR(4);
    int i = 0;
    for (auto _ : state) {
        float x1, y1, x2, y2;
        chord(i++, spread * 0.7f, x1, y1, x2, y2);
        graphics::MOVTO2(x1, y1);
        graphics::LINTO2(x2, y2);
    }
    state.SetItemsProcessed(state.iterations());
    // The host is detached before the caller's stack-local host is destroyed.
    graphics::setGraphicsHost(nullptr);
}

void BM_LinesOnRaster(benchmark::State& state) {
    platform::HeadlessHost host(platform::SurfaceKind::Raster);
    drawLines(state, &host, 1.0f);
}
BENCHMARK(BM_LinesOnRaster);

void BM_ClippedLinesOnRaster(benchmark::State& state) {
    platform::HeadlessHost host(platform::SurfaceKind::Raster);
    drawLines(state, &host, 3.0f);
}
BENCHMARK(BM_ClippedLinesOnRaster);

void BM_LinesLibraryOnly(benchmark::State& state) {
    // With no host, the line goes through transformation and clipping only.
    drawLines(state, nullptr, 1.0f);
}
BENCHMARK(BM_LinesLibraryOnly);

void BM_RasterSurfaceLine(benchmark::State& state) {
    platform::RasterSurface s(W, H);
    int i = 0;
    for (auto _ : state) {
        // k runs from 0 to 511, so each line crosses the whole surface from (k, 0) to (W-1-k,
        // H-1), in colour k % 16.
        const int k = i++ % 512;
        s.line(k, 0, W - 1 - k, H - 1, k % 16);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RasterSurfaceLine);

void BM_FilledPolygonsOnRaster(benchmark::State& state) {
    platform::HeadlessHost host(platform::SurfaceKind::Raster);
    start(&host);
    int i = 0;
    for (auto _ : state) {
        // d runs from 0 to 49, so the 20-unit square stays within world 0 to 69. The fifth point
        // repeats the first to close it.
        const float d = static_cast<float>(i++ % 50);
        graphics::NEW_POLY();
        graphics::CREATE_POLY(d, d);
        graphics::CREATE_POLY(d + 20, d);
        graphics::CREATE_POLY(d + 20, d + 20);
        graphics::CREATE_POLY(d, d + 20);
        graphics::CREATE_POLY(d, d);
        graphics::FILL_POLY(i % 15);
    }
    state.SetItemsProcessed(state.iterations());
    graphics::setGraphicsHost(nullptr);
}
BENCHMARK(BM_FilledPolygonsOnRaster);

} // namespace

int main(int argc, char** argv) {
    // Text on a raster surface needs QtGui's fonts; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
