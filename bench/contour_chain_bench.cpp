// links: etch_model
// Chaining curves into contours alone, on 110,000 curves: the benchmark drawing's lines and
// arcs that touch nothing (each its own contour), and octagons whose sides come in list order
// with every other side drawn backwards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench_drawing.h"
#include "model/contour_chain.h"

namespace {

constexpr int kCurves = 110000;

GeoList* ApartCurves()
{
    GeoList* curves = LstCreate();
    for (int i = 0; i < kCurves; ++i) {
        if (i % 11 == 10) {
            const int k = i / 11;
            GeoPt2 c{k % 100 * 3.0, k / 100 * 3.0};
            LstAppend(curves, CrvNewArc(&c, 1.25, 0.5, 2, 1));
        } else {
            LstAppend(curves, BenchLine(i % 1000, i / 1000));
        }
    }
    return curves;
}

GeoList* OctagonCurves()
{
    GeoList* curves = LstCreate();
    for (int i = 0; i < kCurves; ++i) {
        const int shape = i / 8, side = i % 8;
        const double cx = shape % 300 * 3.0, cy = shape / 300 * 3.0;
        GeoPt2 a{cx + std::cos(side * M_PI / 4), cy + std::sin(side * M_PI / 4)};
        GeoPt2 b{cx + std::cos((side + 1) * M_PI / 4), cy + std::sin((side + 1) * M_PI / 4)};
        LstAppend(curves, side % 2 ? CrvNewLine(&b, &a) : CrvNewLine(&a, &b));
    }
    return curves;
}

void FreeContours(GeoList* contours)
{
    for (GeoListNode* n = LstHead(contours); n; n = LstTail(n))
        LstDestroyWith(static_cast<GeoList*>(LstData(n)), CrvFreeItem);
    LstDestroy(contours);
}

template <GeoList* (*Make)()>
void BM_ChainCurves(benchmark::State& state)
{
    size_t contourCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GeoList* curves = Make();
        GeoList* contours = LstCreate();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ChainCurves(curves, contours));
        state.PauseTiming();
        contourCount = size_t(contours->count);
        FreeContours(contours);
        LstDestroy(curves);
        state.ResumeTiming();
    }
    state.counters["contours"] = double(contourCount);
}

// The fastest run beside the mean: on a shared machine it moves least with the load.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK_TEMPLATE(BM_ChainCurves, ApartCurves)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK_TEMPLATE(BM_ChainCurves, OctagonCurves)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace
