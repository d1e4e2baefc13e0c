// links: etch_kernel
// Offsets of 10,000-vertex polylines: a closed gear-like outline inwards and outwards (the
// inward offset crosses itself at every tooth and is cut and joined again), and an open
// wave whose offset stays simple.
#include "kernel/geo_curve.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_offset.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

const int kVertices = 10000;
const double kPi = 3.14159265358979323846;

GeoCurve* Gear()
{
    std::vector<GeoPt2> pts;
    for (int i = 0; i < kVertices - 1; ++i) {
        const double a = 2 * kPi * i / (kVertices - 1);
        const double r = 100 + (i % 10 < 5 ? 2.0 : 0.0);  // 1,000 teeth 2 high
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    pts.push_back(pts[0]);
    return CrvNewPlinePts(pts.data(), static_cast<int>(pts.size()));
}

GeoCurve* Wave()
{
    std::vector<GeoPt2> pts;
    for (int i = 0; i < kVertices; ++i)
        pts.push_back({i * 0.1, 5 * std::sin(i * 0.01)});
    return CrvNewPlinePts(pts.data(), static_cast<int>(pts.size()));
}

void Run(benchmark::State& st, GeoCurve* c, double d)
{
    long made = 0;
    for (auto _ : st) {
        GeoList* list = LstCreate();
        made = CrvOffset(c, d, list);
        LstDestroyWith(list, CrvFreeItem);
    }
    st.counters["curves"] = static_cast<double>(made);
    CrvFree(c);
}

void BM_GearInwards(benchmark::State& st) { Run(st, Gear(), -1.5); }
void BM_GearOutwards(benchmark::State& st) { Run(st, Gear(), 1.5); }
void BM_OpenWave(benchmark::State& st) { Run(st, Wave(), 0.5); }

}  // namespace

BENCHMARK(BM_GearInwards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GearOutwards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWave)->Unit(benchmark::kMillisecond);
