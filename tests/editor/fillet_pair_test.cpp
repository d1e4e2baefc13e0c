// The pair check of Fillet on real entities in a database: free curves and circles, and
// the walk along a polyline's segments (forward, backward, round a closed one, over one
// arc of an earlier fillet, and too far apart), with the order the fillet then takes.
#include "editor/fillet_pair.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pline.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "model/layer.h"
#include "platform/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Drawing {
    Drawing() { db.AddLayer(new CLayer("0", 7, 1)); }
    // A polyline through the points with the bulges (missing ones 0), closed when asked.
    std::vector<CDBEntity*> Pline(const std::vector<GeoPt2>& pts, const std::vector<double>& bulges, bool closed)
    {
        GeoCurve* curve = CrvNewPlinePts(pts.data(), static_cast<int>(pts.size()));
        GeoPlinePiece* piece = &CrvPline(curve)->first;
        for (size_t i = 0; i < bulges.size(); ++i)
            piece->v[3 * i + 2] = bulges[i];
        if (closed)
            CrvPlineClose(curve);
        auto* pline = new CPline(curve);
        db.AddEntity(pline, 0, nullptr);
        std::vector<CDBEntity*> members;
        for (GeoListNode* n = LstHead(pline->GetMembers()); n; n = LstTail(n))
            members.push_back(static_cast<CDBEntity*>(LstData(n)));
        return members;
    }
    template <class T>
    T* Add(T* e)
    {
        db.AddEntity(e, 0, nullptr);
        return e;
    }
    CDatabase db;
};

struct Outcome {
    UINT message;
    bool swapped;
};

Outcome Check(CDBEntity* a, CDBEntity* b, CDatabase* db)
{
    CDBEntity* first = a;
    CDBEntity* second = b;
    const UINT message = FilletCheckPair(&first, &second, db);
    EXPECT_TRUE((first == a && second == b) || (first == b && second == a));
    return {message, a != b && first == b};
}

TEST(FilletPair, SegmentsOfOnePolylineFollowEachOtherOrHaveOneArcBetween)
{
    Drawing d;
    // A closed rectangle, and one with its first corner already filleted (an arc member).
    const auto r = d.Pline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {}, true);
    const auto f = d.Pline({{20, 0}, {29, 0}, {30, 1}, {30, 5}, {20, 5}}, {0, 0.41421356}, true);
    const auto open = d.Pline({{0, 10}, {5, 10}, {5, 15}, {10, 15}}, {}, false);
    const auto openArc = d.Pline({{0, 20}, {5, 20}, {6, 21}, {6, 25}}, {0, 0.41421356}, false);
    ASSERT_EQ(r.size(), 4u);
    ASSERT_EQ(f.size(), 5u);
    const struct {
        const char* name;
        CDBEntity* a;
        CDBEntity* b;
        UINT message;
        bool swapped;
    } cases[] = {
        {"adjacent forward", r[0], r[1], 0, false},
        {"adjacent backward", r[1], r[0], 0, true},
        {"last and first of a closed one", r[3], r[0], 0, false},
        {"first and last of a closed one", r[0], r[3], 0, true},
        {"opposite sides", r[0], r[2], IDS_FILLET_SEGMENTS_APART, false},
        {"one arc between, forward", f[0], f[2], 0, false},
        {"one arc between, backward", f[2], f[0], 0, true},
        {"an arc and its neighbour", f[1], f[2], 0, false},
        {"a line between", f[2], f[4], IDS_FILLET_SEGMENTS_APART, false},
        {"open: first and last do not meet", open[0], open[2], IDS_FILLET_SEGMENTS_APART, false},
        {"open: backward", open[2], open[1], 0, true},
        {"open: last back to first over an arc", openArc[2], openArc[0], 0, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Outcome o = Check(k.a, k.b, &d.db);
        EXPECT_EQ(o.message, k.message);
        if (!o.message) {
            EXPECT_EQ(o.swapped, k.swapped);
        }
    }
}

TEST(FilletPair, RefusedPairsAndTheirMessages)
{
    Drawing d;
    CDBEntity* line = d.Add(new CLine(CPt2(0, 0), CPt2(10, 0)));
    CDBEntity* other = d.Add(new CLine(CPt2(0, 5), CPt2(10, 8)));
    CDBEntity* c1 = d.Add(new CCircle(CPt2(0, 0), 2));
    CDBEntity* c2 = d.Add(new CCircle(CPt2(5, 0), 2));
    const auto p1 = d.Pline({{0, 0}, {10, 0}, {10, 5}}, {}, false);
    const auto p2 = d.Pline({{20, 0}, {30, 0}, {30, 5}}, {}, false);
    const struct {
        CDBEntity* a;
        CDBEntity* b;
        UINT message;
        const char* text;
    } cases[] = {
        {line, line, IDS_FILLET_SAME_ENTITY, "You must select different entities to fillet."},
        {c1, c2, IDS_FILLET_TWO_CIRCLES, "You cannot fillet two circles."},
        {line, p1[0], IDS_FILLET_PLINE_WITH_ITSELF, "You can only fillet a polyline with itself."},
        {p1[1], line, IDS_FILLET_PLINE_WITH_ITSELF, "You can only fillet a polyline with itself."},
        {p1[0], p2[0], IDS_FILLET_TWO_PLINES, "You cannot fillet two polylines."},
        {line, other, 0, nullptr},
        {line, c1, 0, nullptr},
    };
    for (const auto& k : cases) {
        const Outcome o = Check(k.a, k.b, &d.db);
        EXPECT_EQ(o.message, k.message);
        EXPECT_FALSE(o.swapped);
        if (k.text) {
            EXPECT_EQ(LoadString(o.message), k.text);
        }
    }
}

}  // namespace
