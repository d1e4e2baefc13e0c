// links: etch_kernel
// Tessellation for drawing: every curve that is drawn goes through CrvTessellate.
#include "kernel/geo_curve.h"
#include "kernel/geo_tess.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

int CountPoints(const GeoPt2* pts, int n, void* user)
{
    benchmark::DoNotOptimize(pts);
    *static_cast<long*>(user) += n;
    return 1;
}

const GeoPt2 kCentre = {0, 0};

// 10,000 circles of radius 1 to 10 in plain mode, a pixel of 0.01.
void BM_TessCircles(benchmark::State& state)
{
    std::vector<GeoCurve*> circles;
    for (int i = 0; i < 10000; ++i) {
        const GeoPt2 c = {(i % 100) * 20.0, (i / 100) * 20.0};
        circles.push_back(CrvNewCircle(&c, 1 + (i % 10)));
    }
    long points = 0;
    for (auto _ : state) {
        for (const GeoCurve* c : circles)
            CrvTessellate(c, nullptr, nullptr, 0.01, &kCentre, 1e9, CountPoints, &points);
    }
    state.counters["points/iter"] = benchmark::Counter(static_cast<double>(points) / state.iterations());
    for (GeoCurve* c : circles)
        CrvFree(c);
}
BENCHMARK(BM_TessCircles)->Unit(benchmark::kMillisecond);

// One polyline of 10,000 arc segments.
void BM_TessBulgePline(benchmark::State& state)
{
    GeoPt2 p = {0, 0};
    GeoCurve* pl = CrvStartPline(&p);
    for (int i = 0; i < 10000; ++i) {
        const GeoPt2 q = {p.x + 2, p.y + ((i % 2) ? 1 : -1)};
        CrvPlineAddSegment(pl, &p, &q, (i % 3) ? 0.6 : -0.4, 1e-9);
        p = q;
    }
    long points = 0;
    for (auto _ : state)
        CrvTessellate(pl, nullptr, nullptr, 0.01, &kCentre, 1e9, CountPoints, &points);
    state.counters["points/iter"] = benchmark::Counter(static_cast<double>(points) / state.iterations());
    CrvFree(pl);
}
BENCHMARK(BM_TessBulgePline)->Unit(benchmark::kMillisecond);

// A circle 1,000 times the window passing through it, in clipped mode.
void BM_TessHugeCircleClipped(benchmark::State& state)
{
    const double window = 10;
    const GeoPt2 c = {0, 1000 * window};
    GeoCurve* circle = CrvNewCircle(&c, 1000 * window);
    long points = 0;
    for (auto _ : state)
        CrvTessellate(circle, nullptr, nullptr, 0.01, &kCentre, window, CountPoints, &points);
    state.counters["points/iter"] = benchmark::Counter(static_cast<double>(points) / state.iterations());
    CrvFree(circle);
}
BENCHMARK(BM_TessHugeCircleClipped)->Unit(benchmark::kMicrosecond);

// A polyline of 10,000 segments far outside the window: one empty callback per segment.
void BM_TessFarPline(benchmark::State& state)
{
    GeoPt2 p = {1e5, 1e5};
    GeoCurve* pl = CrvStartPline(&p);
    for (int i = 0; i < 10000; ++i) {
        const GeoPt2 q = {p.x + 2, p.y + ((i % 2) ? 1 : -1)};
        CrvPlineAddSegment(pl, &p, &q, (i % 2) ? 0.3 : 0, 1e-9);
        p = q;
    }
    long calls = 0;
    for (auto _ : state)
        CrvTessellate(pl, nullptr, nullptr, 0.01, &kCentre, 10, CountPoints, &calls);
    CrvFree(pl);
}
BENCHMARK(BM_TessFarPline)->Unit(benchmark::kMillisecond);

}  // namespace
