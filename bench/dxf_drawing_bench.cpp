// links: etch_dxf etch_model
// A drawing of 100,000 lines, 10,000 arcs and 1,000 groups of 10 lines each, written to a DXF
// file from a database and read back into a fresh one, as saving and opening do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "dxf/dxf_adapter.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/ent_group.h"
#include "model/layer.h"

namespace {

const std::string kPath = "/tmp/dxf_drawing_bench_" + std::to_string(getpid()) + ".dxf";

GeoCurve* Line(double x, double y)
{
    GeoPt2 a{x, y}, b{x + 1.5, y + 0.25};
    return CrvNewLine(&a, &b);
}

void Fill(CDatabase& db)
{
    db.AddLayer(new CLayer("0", 7, 1));
    for (int i = 0; i < 100000; i++)
        DbAddCurve(&db, Line(i % 1000, i / 1000), nullptr);
    for (int i = 0; i < 10000; i++) {
        GeoPt2 c{i % 100 * 3.0, i / 100 * 3.0};
        DbAddCurve(&db, CrvNewArc(&c, 1.25, 0.5, 2, 1), nullptr);
    }
    for (int g = 0; g < 1000; g++) {
        GeoList* members = LstCreate();
        for (int i = 0; i < 10; i++)
            LstAppend(members, DbAddCurve(&db, Line(g, -i), nullptr));
        CGroup* group = new CGroup;
        db.AddEntity(group, 0, nullptr);
        group->AddMembers(members);
        LstDestroy(members);
    }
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
