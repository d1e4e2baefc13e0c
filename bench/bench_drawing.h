// The benchmarks' drawing: lines, arcs and groups of ten lines on layer 0, laid out in rows
// so that no two curves touch.
#pragma once

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/ent_group.h"
#include "model/layer.h"

inline GeoCurve* BenchLine(double x, double y)
{
    GeoPt2 a{x, y}, b{x + 1.5, y + 0.25};
    return CrvNewLine(&a, &b);
}

inline void FillBenchDrawing(CDatabase& db, int lines, int arcs, int groups)
{
    db.AddLayer(new CLayer("0", 7, 1));
    for (int i = 0; i < lines; i++)
        DbAddCurve(&db, BenchLine(i % 1000, i / 1000), nullptr);
    for (int i = 0; i < arcs; i++) {
        GeoPt2 c{i % 100 * 3.0, i / 100 * 3.0};
        DbAddCurve(&db, CrvNewArc(&c, 1.25, 0.5, 2, 1), nullptr);
    }
    for (int g = 0; g < groups; g++) {
        GeoList* members = LstCreate();
        for (int i = 0; i < 10; i++)
            LstAppend(members, DbAddCurve(&db, BenchLine(g, -i), nullptr));
        CGroup* group = new CGroup;
        db.AddEntity(group, 0, nullptr);
        group->AddMembers(members);
        LstDestroy(members);
    }
}
