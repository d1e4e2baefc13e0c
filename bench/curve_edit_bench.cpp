// links: etch_model
// Trim of a 10,000-segment polyline: a wave crossed by a straight boundary about a hundred
// times, the piece picked in its middle cut out between its neighbouring crossings; on the
// kernel curve alone, and as Trim/Extend does it on the polyline entity (its curve built
// from the 10,000 members, the two pieces made polyline entities again).
#include "kernel/geo_curve.h"
#include "model/curve_edit.h"
#include "model/ent_pline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

GeoCurve* Wave()
{
    std::vector<GeoPt2> pts;
    for (int i = 0; i <= 10000; ++i)
        pts.push_back({i * 0.1, 10 * std::sin(i * 0.06)});
    return CrvNewPlinePts(pts.data(), static_cast<int>(pts.size()));
}

const CPt2 kPick(500.7, 10 * std::sin(5007 * 0.06));

void BM_TrimPolylineOf10000Segments(benchmark::State& state)
{
    GeoCurve* wave = Wave();
    const GeoPt2 a = {-1, 2}, b = {1001, 2};
    GeoCurve* boundary = CrvNewLine(&a, &b);
    int code = -1;
    for (auto _ : state) {
        GeoCurve *kept = nullptr, *kept2 = nullptr;
        code = CurveTrimExtend(wave, boundary, kPick, &kept, &kept2);
        CrvFree(kept);
        CrvFree(kept2);
    }
    state.counters["code"] = code;
    CrvFree(wave);
    CrvFree(boundary);
}
BENCHMARK(BM_TrimPolylineOf10000Segments)->Unit(benchmark::kMillisecond);

void BM_TrimPolylineEntityOf10000Segments(benchmark::State& state)
{
    CPline pline(Wave());
    const GeoPt2 a = {-1, 2}, b = {1001, 2};
    GeoCurve* boundary = CrvNewLine(&a, &b);
    int code = -1;
    for (auto _ : state) {
        GeoCurve* curve = pline.BuildKernelCurve();
        GeoCurve *kept = nullptr, *kept2 = nullptr;
        code = CurveTrimExtend(curve, boundary, kPick, &kept, &kept2);
        CrvFree(curve);
        delete CurvePieceLike(&pline, kept);
        delete CurvePieceLike(&pline, kept2);
    }
    state.counters["code"] = code;
    CrvFree(boundary);
}
BENCHMARK(BM_TrimPolylineEntityOf10000Segments)->Unit(benchmark::kMillisecond);

}  // namespace
