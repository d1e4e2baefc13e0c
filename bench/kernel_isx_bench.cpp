// links: etch_kernel
// Polyline against polyline intersection, 1,000 x 1,000 segments: two zigzags that cross
// about twice per segment, and two combs whose every segment crosses every other (a
// million records), which would show a duplicate scan that grows with the row.
#include "kernel/geo_curve.h"
#include "kernel/geo_isx.h"
#include "kernel/geo_mem.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const int kSegments = 1000;

GeoCurve* PlineOf(const std::vector<GeoPt2>& pts)
{
    return CrvNewPlinePts(pts.data(), static_cast<int>(pts.size()));
}

void Run(benchmark::State& st, GeoCurve* a, GeoCurve* b)
{
    long records = 0;
    for (auto _ : st) {
        GeoList* list = LstCreate();
        records = CrvIntersect(a, b, list);
        LstDestroyWith(list, MemFreeBlock);
    }
    st.counters["records"] = static_cast<double>(records);
    CrvFree(a);
    CrvFree(b);
}

void BM_Zigzags(benchmark::State& st)
{
    std::vector<GeoPt2> a, b;
    for (int i = 0; i <= kSegments; ++i) {
        a.push_back({i * 1.0, i % 2 ? 1.0 : -1.0});
        b.push_back({i * 1.0 + 0.3, i % 2 ? -1.0 : 1.0});
    }
    Run(st, PlineOf(a), PlineOf(b));
}

void BM_Combs(benchmark::State& st)
{
    std::vector<GeoPt2> a, b;
    for (int i = 0; i <= kSegments; ++i) {
        a.push_back({i * 1.0, i % 2 ? 1100.0 : -100.0});
        b.push_back({i % 2 ? 1100.0 : -100.0, i * 1.0 + 0.5});
    }
    Run(st, PlineOf(a), PlineOf(b));
}

}  // namespace

BENCHMARK(BM_Zigzags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Combs)->Unit(benchmark::kMillisecond);
