// links: etch_drawing_files
// A drawing of 100,000 lines, 10,000 arcs and 1,000 groups of 10 lines each, written to a DXF
// file from a database and read back into a fresh one, as saving and opening do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "bench_drawing.h"
#include "dxf/adapter/dxf_adapter.h"

namespace {

const std::string kPath = "/tmp/dxf_drawing_bench_" + std::to_string(getpid()) + ".dxf";

void Fill(CDatabase& db)
{
    FillBenchDrawing(db, 100000, 10000, 1000);
}

void BM_WriteDrawing(benchmark::State& state)
{
    CDatabase db;
    Fill(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(DxfWriteDrawing(&db, kPath.c_str()));
}
BENCHMARK(BM_WriteDrawing)->Unit(benchmark::kMillisecond);

void BM_ReadDrawing(benchmark::State& state)
{
    {
        CDatabase db;
        Fill(db);
        DxfWriteDrawing(&db, kPath.c_str());
    }
    for (auto _ : state) {
        CDatabase db;
        benchmark::DoNotOptimize(DxfReadDrawing(&db, kPath.c_str()));
    }
    std::remove(kPath.c_str());
}
BENCHMARK(BM_ReadDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
