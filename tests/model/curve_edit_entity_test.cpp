// The curve-edit operations on entities: break, polyline extension, fillet of curve
// entities and the nearest intersection of a set.
#include "model/curve_edit.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "model/layer.h"
#include "platform/ui_services.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

CPt2 Start(const CDBEntity* e)
{
    CPt2 p(1e9, 1e9);
    if (e->GetType() == DB_ITEM_PLINE)
        static_cast<const CPline*>(e)->GetStartPoint(p);
    else
        static_cast<const CCurve*>(e)->GetStartPoint(p);
    return p;
}

CPt2 End(const CDBEntity* e)
{
    CPt2 p(1e9, 1e9);
    if (e->GetType() == DB_ITEM_PLINE)
        static_cast<const CPline*>(e)->GetEndPoint(p);
    else
        static_cast<const CCurve*>(e)->GetEndPoint(p);
    return p;
}

#define EXPECT_AT(p, px, py)        \
    do {                            \
        EXPECT_NEAR((p).x, px, 1e-9); \
        EXPECT_NEAR((p).y, py, 1e-9); \
    } while (0)

TEST(CurveEditEntity, BreakTable)
{
    CLayer layer("Cut", 4, 1);
    CLine line(0, 0, 10, 0);
    line.SetLayer(&layer);
    line.SetColor(12);
    const GeoPt2 zig[3] = {{0, 0}, {4, 0}, {4, 4}};
    CPline pline(CrvNewPlinePts(zig, 3));
    pline.SetLayer(&layer);
    struct Case {
        const char* name;
        const CDBEntity* entity;
        CPt2 pick;
        int ok;
        CPt2 foot;
    };
    const Case cases[] = {
        {"line at its end point", &line, {10, 0}, 0, {}},
        {"line at its start point", &line, {0, 0.5}, 0, {}},
        {"line beyond its end", &line, {12, 0}, 0, {}},
        {"line in the middle", &line, {4, 1}, 1, {4, 0}},
        {"polyline in its second segment", &pline, {5, 1}, 1, {4, 1}},
        {"polyline at its corner", &pline, {4, 0}, 1, {4, 0}},
    };
    for (const Case& c : cases) {
        CDBEntity *after = nullptr, *before = nullptr;
        ASSERT_EQ(CurveBreakAt(c.entity, c.pick, &after, &before), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(after, nullptr) << c.name;
            EXPECT_EQ(before, nullptr) << c.name;
            continue;
        }
        std::unique_ptr<CDBEntity> a(after), b(before);
        EXPECT_EQ(a->GetType(), c.entity->GetType()) << c.name;
        EXPECT_EQ(b->GetType(), c.entity->GetType()) << c.name;
        EXPECT_AT(Start(a.get()), c.foot.x, c.foot.y);
        EXPECT_AT(End(b.get()), c.foot.x, c.foot.y);
        EXPECT_AT(Start(b.get()), Start(c.entity).x, Start(c.entity).y);
        EXPECT_AT(End(a.get()), End(c.entity).x, End(c.entity).y);
        EXPECT_EQ(a->GetLayer(), &layer) << c.name;
        EXPECT_EQ(b->GetLayer(), &layer) << c.name;
        EXPECT_FALSE(a->TestFlags(DB_FLAG_SEGMENT)) << c.name;
        // A polyline's pieces are polylines whose members are still segments, which the
        // trim and fillet picks look for.
        for (CDBEntity* piece : {a.get(), b.get()}) {
            if (auto* p = dynamic_cast<CPline*>(piece)) {
                for (GeoListNode* n = LstHead(p->GetMembers()); n; n = LstTail(n))
                    EXPECT_TRUE(static_cast<CDBItem*>(LstData(n))->TestFlags(DB_FLAG_SEGMENT)) << c.name;
            }
        }
        if (c.entity == &line) {
            EXPECT_EQ(a->GetStoredColor(), 12);
        }
    }
    EXPECT_AT(Start(&line), 0, 0);  // untouched
    EXPECT_AT(End(&line), 10, 0);
}

TEST(CurveEditEntity, ExtendOnlyTheOuterSegments)
{
    CScriptedUi ui;
    CDatabase db;
    const GeoPt2 run[4] = {{2, 0}, {4, 0}, {4, 4}, {6, 4}};
    auto* pline = new CPline(CrvNewPlinePts(run, 4));
    db.AddEntity(pline, 0, nullptr);
    const GeoPt2 w0{0, -10}, w1{0, 10}, e0{8, -10}, e1{8, 10};
    GeoCurve* west = CrvNewLine(&w0, &w1);
    GeoCurve* east = CrvNewLine(&e0, &e1);
    const GeoList* members = pline->GetMembers();
    const auto* first = static_cast<const CDBEntity*>(LstFirstData(members));
    const auto* inner = static_cast<const CDBEntity*>(LstData(LstTail(LstHead(members))));
    const auto* last = static_cast<const CDBEntity*>(LstLastData(members));
    GeoCurve* out = nullptr;
    EXPECT_EQ(CurveExtendPick(pline, inner, east, CPt2(4, 2), &out), CURVE_EDIT_INNER_SEGMENT);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(CurveExtendPick(pline, first, west, CPt2(1, 0), &out), CURVE_EDIT_DONE);
    GeoPt2 s, e;
    CrvStartPoint(out, &s);
    CrvEndPoint(out, &e);
    EXPECT_AT(s, 0, 0);
    EXPECT_AT(e, 4, 0);
    CrvFree(out);
    ASSERT_EQ(CurveExtendPick(pline, last, east, CPt2(7, 4), &out), CURVE_EDIT_DONE);
    CrvEndPoint(out, &e);
    EXPECT_AT(e, 8, 4);
    CrvFree(out);
    // The first segment only moves its start: the east wall lies past its end.
    EXPECT_EQ(CurveExtendPick(pline, first, east, CPt2(5, 0), &out), CURVE_EDIT_NOTHING_LEFT);
    CrvFree(west);
    CrvFree(east);
}

TEST(CurveEditEntity, FilletOfEntities)
{
    CLine a(-5, 0, 0, 0), b(0, 0, 0, 5);
    CCircle circle(CPt2(0, 0), 5);
    CLine above(-10, 6, 10, 6);
    GeoCurve *newA = nullptr, *newB = nullptr, *arc = nullptr;
    ASSERT_EQ(CurveFillet(&a, &b, 1, CPt2(-3, 0), CPt2(0, 3), &newA, &newB, &arc), CURVE_FILLET_DONE);
    ASSERT_TRUE(newA && newB && arc);
    EXPECT_NEAR(CrvLength(newA), 4, 1e-9);
    EXPECT_NEAR(CrvLength(newB), 4, 1e-9);
    CrvFree(newA);
    CrvFree(newB);
    CrvFree(arc);
    // A circle keeps its geometry; only the line is trimmed.
    ASSERT_EQ(CurveFillet(&circle, &above, 1, CPt2(0, 5), CPt2(0, 6), &newA, &newB, &arc), CURVE_FILLET_DONE);
    EXPECT_EQ(newA, nullptr);
    EXPECT_NE(newB, nullptr);
    CrvFree(newB);
    CrvFree(arc);
    CDBPoint point(CPt2(1, 1));
    EXPECT_EQ(CurveFillet(&a, &point, 1, CPt2(), CPt2(), &newA, &newB, &arc), CURVE_FILLET_NO_ARC);
}

TEST(CurveEditEntity, NearestIntersection)
{
    CLine h(0, 0, 1, 0), v(5, 1, 5, 2), d(0, 10, 1, 11);
    CDBPoint p(CPt2(3, 3));
    GeoList* list = LstCreate();
    for (CDBEntity* e : std::initializer_list<CDBEntity*>{&h, &p, &v, &d})
        LstAppend(list, e);
    CPt2 out;
    // Carriers meet at (5, 0) (h, v), (-10, 0) (h, d) and (5, 15) (v, d).
    ASSERT_EQ(CurveNearestIntersection(list, CPt2(4, 14), out, 0), 1);
    EXPECT_AT(out, 5, 15);
    ASSERT_EQ(CurveNearestIntersection(list, CPt2(4, 14), out, 1), 1);  // only h against the others
    EXPECT_AT(out, 5, 0);
    LstDestroy(list);
    GeoList* one = LstCreate();
    LstAppend(one, &h);
    EXPECT_EQ(CurveNearestIntersection(one, CPt2(), out, 0), 0);
    LstDestroy(one);
}

}  // namespace
