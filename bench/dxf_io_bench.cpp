// links: etch_dxf
// Reading and writing a drawing of 100,000 LINEs and 10,000 ARCs (about 12 MB), a bare scan
// of the same file for comparison, and expanding 10,000 INSERTs of a 50-entity block.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_insert.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_list.h"

namespace {

// Generated files live in /tmp for the run and are removed at exit.
struct Scratches {
    std::string files[3];
    int count = 0;
    ~Scratches()
    {
        for (int i = 0; i < count; i++)
            remove(files[i].c_str());
    }
} g_scratch;

std::string Scratch(const char* name)
{
    std::string path = "/tmp/dxf_bench_" + std::to_string(getpid()) + "_" + name;
    g_scratch.files[g_scratch.count++] = path;
    return path;
}

void WriteLine(DxfFile* f, int i)
{
    DxfEntity* e = DxfNewEntity(DXF_LINE);
    DxfEntitySetString(e, 8, 0, "WALLS");
    DxfEntitySetReal(e, 10, 0, i * 0.125 + 1000.0 / 7);
    DxfEntitySetReal(e, 20, 0, i * 0.25 - 3000.0 / 7);
    DxfEntitySetReal(e, 11, 0, i * 0.5 + 100.0 / 3);
    DxfEntitySetReal(e, 21, 0, i * 0.75 - 200.0 / 3);
    DxfWriteEntity(f, e);
    DxfFreeEntity(e);
}

void WriteArc(DxfFile* f, int i)
{
    DxfEntity* e = DxfNewEntity(DXF_ARC);
    DxfEntitySetString(e, 8, 0, "ARCS");
    DxfEntitySetReal(e, 10, 0, i / 3.0);
    DxfEntitySetReal(e, 20, 0, i / 7.0);
    DxfEntitySetReal(e, 40, 0, 1 + i / 11.0);
    DxfEntitySetReal(e, 50, 0, i % 360);
    DxfEntitySetReal(e, 51, 0, (i * 7) % 360 + 0.5);
    DxfWriteEntity(f, e);
    DxfFreeEntity(e);
}

const std::string& Drawing()
{
    static std::string path;
    if (path.empty()) {
        path = Scratch("drawing.dxf");
        DxfFile* f = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
        for (int i = 0; i < 100000; i++)
            WriteLine(f, i);
        for (int i = 0; i < 10000; i++)
            WriteArc(f, i);
        DxfClose(f);
    }
    return path;
}

GeoList* ReadAll(const std::string& path)
{
    GeoList* all = LstCreate();
    DxfFile* f = DxfOpen(path.c_str(), DXF_READ);
    DxfSeekEntities(f);
    while (DxfEntity* e = DxfReadEntity(f))
        LstAppend(all, e);
    DxfClose(f);
    return all;
}

void BM_DxfRead(benchmark::State& state)
{
    const std::string& path = Drawing();
    long count = 0;
    for (auto _ : state) {
        DxfFile* f = DxfOpen(path.c_str(), DXF_READ);
        DxfSeekEntities(f);
        count = 0;
        while (DxfEntity* e = DxfReadEntity(f)) {
            count++;
            DxfFreeEntity(e);
        }
        DxfClose(f);
    }
    state.counters["entities"] = (double)count;
}
BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond);

void BM_DxfWrite(benchmark::State& state)
{
    GeoList* all = ReadAll(Drawing());
    std::string out = Scratch("copy.dxf");
    for (auto _ : state) {
        DxfFile* f = DxfOpen(out.c_str(), DXF_WRITE | DXF_ASCII);
        for (GeoListNode* n = LstHead(all); n; n = LstTail(n))
            DxfWriteEntity(f, (const DxfEntity*)LstData(n));
        DxfClose(f);
    }
    LstDestroyWith(all, DxfFreeEntityItem);
}
BENCHMARK(BM_DxfWrite)->Unit(benchmark::kMillisecond);

// What a bare C++ scan costs: every line read, every other one converted as a number.
void BM_BareScan(benchmark::State& state)
{
    const std::string& path = Drawing();
    for (auto _ : state) {
        FILE* f = fopen(path.c_str(), "rb");
        char line[512];
        double sum = 0;
        for (long n = 0; fgets(line, sizeof line, f); n++)
            if (n & 1)
                sum += strtod(line, nullptr);
        fclose(f);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareScan)->Unit(benchmark::kMillisecond);

const std::string& InsertDrawing()
{
    static std::string path;
    if (path.empty()) {
        path = Scratch("inserts.dxf");
        DxfFile* f = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
        const double base[3] = {0, 0, 0};
        DxfBeginBlock(f, "PART", "0", 0, base);
        for (int i = 0; i < 25; i++) {
            WriteLine(f, i);
            WriteArc(f, i);
        }
        DxfEndBlock(f);
        for (int i = 0; i < 10000; i++) {
            DxfEntity* e = DxfNewEntity(DXF_INSERT);
            DxfEntitySetString(e, 2, 0, "PART");
            DxfEntitySetReal(e, 10, 0, i);
            DxfEntitySetReal(e, 50, 0, i % 90);
            DxfWriteEntity(f, e);
            DxfFreeEntity(e);
        }
        DxfClose(f);
    }
    return path;
}

void BM_DxfExpandInserts(benchmark::State& state)
{
    const std::string& path = InsertDrawing();
    long copies = 0;
    for (auto _ : state) {
        DxfFile* f = DxfOpen(path.c_str(), DXF_READ);
        DxfSeekEntities(f);
        copies = 0;
        while (DxfEntity* e = DxfReadEntity(f)) {
            GeoList* list = DxfExpandInsert(f, e);
            copies += list ? list->count : 0;
            LstDestroyWith(list, DxfFreeEntityItem);
            DxfFreeEntity(e);
        }
        DxfClose(f);
    }
    state.counters["copies"] = (double)copies;
}
BENCHMARK(BM_DxfExpandInserts)->Unit(benchmark::kMillisecond);

}  // namespace
