// links: etch_drawing_files
// Opening drawings as another program writes them: a perforated plate (n LINEs and one INSERT
// of a one-circle block as a k x k array, so that one group holds k² circles) beside a
// drawing of the same number of top-level entities (n LINEs and k² CIRCLEs). Both must grow
// linearly with the entities made, and the plate stay near the plain drawing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "dxf/adapter/dxf_adapter.h"
#include "model/database.h"

namespace {

const std::string kPath = "/tmp/dxf_plate_bench_" + std::to_string(getpid()) + ".dxf";

// An entity of the kind on layer 0 at the i-th place of a 1000-wide grid.
void Head(FILE* f, const char* kind, int i)
{
    std::fprintf(f, "  0\r\n%s\r\n  8\r\n0\r\n 10\r\n%d.0\r\n 20\r\n%d.5\r\n", kind, i % 1000, i / 1000);
}

// The n lines of both drawings, then either the array or the circles one by one.
void Write(int lines, int side, bool plate)
{
    FILE* f = std::fopen(kPath.c_str(), "wb");
    std::fputs("  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nBLOCK\r\n  8\r\n0\r\n  2\r\nHOLE\r\n 70\r\n0\r\n"
               " 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n"
               " 40\r\n0.25\r\n  0\r\nENDBLK\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n",
               f);
    for (int i = 0; i < lines; i++) {
        Head(f, "LINE", i);
        std::fprintf(f, " 11\r\n%d.5\r\n 21\r\n%d.0\r\n", i % 1000, i / 1000);
    }
    if (plate) {
        std::fprintf(f, "  0\r\nINSERT\r\n  8\r\n0\r\n  2\r\nHOLE\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 70\r\n%d\r\n 71\r\n%d\r\n"
                        " 44\r\n1.0\r\n 45\r\n1.0\r\n", side, side);
    } else {
        for (int i = 0; i < side * side; i++) {
            Head(f, "CIRCLE", i);
            std::fputs(" 40\r\n0.25\r\n", f);
        }
    }
    std::fputs("  0\r\nENDSEC\r\n  0\r\nEOF\r\n", f);
    std::fclose(f);
}

void Open(benchmark::State& state, bool plate)
{
    const int side = (int)state.range(0);
    const int lines = 10 * side * side;
    Write(lines, side, plate);
    for (auto _ : state) {
        CDatabase db;
        benchmark::DoNotOptimize(DxfReadDrawing(&db, kPath.c_str()));
    }
    std::remove(kPath.c_str());
    state.SetComplexityN(lines + side * side);
    state.counters["entities"] = lines + side * side;
}

void BM_OpenPerforatedPlate(benchmark::State& state) { Open(state, true); }
void BM_OpenSameCountOfTopLevelEntities(benchmark::State& state) { Open(state, false); }

// 100 x 100 is the plate of 110,000 entities.
BENCHMARK(BM_OpenPerforatedPlate)->Arg(25)->Arg(50)->Arg(100)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSameCountOfTopLevelEntities)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
