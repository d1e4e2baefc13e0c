// The undo records on the real entity classes, drawn through a view on a headless window.
#include "tests/model/draw_test_support.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "model/layer.h"
#include "model/undo_delete.h"
#include "model/undo_draw.h"
#include "model/undo_modify.h"
#include "model/undo_modify_curve.h"
#include "model/undo_replace.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct DrawingFixture {
    DrawingFixture()
    {
        db.AddLayer(new CLayer("0", 7, 1));
        pv.harness.TestWindow()->onMessage = [this](const CTestWnd::Logged& m) -> LRESULT {
            if (m.message != WM_SET_BASE_POINT)
                return 0;
            const CPt2* p = reinterpret_cast<const CPt2*>(m.lParam);
            basePoints.push_back({int(m.wParam), p ? *p : CPt2(-999, -999)});
            return 1;
        };
    }
    ~DrawingFixture() { pv.harness.TestWindow()->onMessage = nullptr; }
    CLine* AddLine(double x0, double y0, double x1, double y1)
    {
        auto* line = new CLine(CPt2(x0, y0), CPt2(x1, y1));
        db.AddEntity(line, 0, nullptr);
        return line;
    }
    PixelView pv;
    CDatabase db;
    struct BasePoint {
        int has;
        CPt2 p;
    };
    std::vector<BasePoint> basePoints;
};

CPt2 StartOf(const CCurve* c)
{
    GeoPt2 p{0, 0};
    CrvStartPoint(c->GetCurve(), &p);
    return p;
}

CPt2 EndOf(const CCurve* c)
{
    GeoPt2 p{0, 0};
    CrvEndPoint(c->GetCurve(), &p);
    return p;
}

TEST(UndoDrawRecord, UndoDeletesTheEntityAndHandsTheViewThePointBefore)
{
    DrawingFixture f;
    CLine* line = f.AddLine(10, 10, 60, 40);
    CUndoDraw record(1019, line, &f.db, &f.pv.view, CPt2(10, 10), 1, CPt2(60, 40), 1);
    EXPECT_EQ(record.GetDescription(), "Draw Line");
    f.pv.view.DrawDatabase(&f.db, nullptr);
    EXPECT_GT(CountOf(f.pv.harness.Window().ClientImage(), Rgb(7)), 40);

    EXPECT_EQ(record.Undo(), 1);
    EXPECT_EQ(line->IsDeleted(), 1);
    EXPECT_EQ(record.Redo(), 1);
    EXPECT_EQ(line->IsDeleted(), 0);
    ASSERT_EQ(f.basePoints.size(), 2u);
    EXPECT_EQ(f.basePoints[0].has, 1);
    EXPECT_EQ(f.basePoints[0].p.x, 10);
    EXPECT_EQ(f.basePoints[1].has, 1);
    EXPECT_EQ(f.basePoints[1].p.y, 40);

    // The first line of a run has no point before.
    CLine* first = f.AddLine(0, 0, 5, 5);
    CUndoDraw noBefore(1019, first, &f.db, &f.pv.view, CPt2(3, 3), 0, CPt2(5, 5), 1);
    noBefore.Undo();
    EXPECT_EQ(f.basePoints.back().has, 0);
    noBefore.Redo();
}

TEST(UndoDrawRecord, DestroysItsEntityOnlyWhenUndone)
{
    for (int undone : {0, 1}) {
        DrawingFixture f;
        CLine* line = f.AddLine(10, 10, 60, 40);
        auto* record = new CUndoDraw(1019, line, &f.db, &f.pv.view, CPt2(), 0, CPt2(60, 40), 1);
        if (undone) {
            record->Undo();
            record->SetUndone(1);
        }
        delete record;
        EXPECT_EQ(f.db.GetItemCount(), undone ? 0 : 1);
    }
}

// Where the entities are: the line's ends, the point and the circle's centre.
std::vector<double> Positions(const CLine* line, const CDBPoint* point, const CCircle* circle)
{
    CPt2 c;
    circle->GetCenter(c);
    double r = 0;
    circle->GetRadius(&r);
    return {StartOf(line).x, StartOf(line).y, EndOf(line).x, EndOf(line).y, point->Point().x, point->Point().y,
            c.x, c.y, r};
}

void ExpectNear(const std::vector<double>& a, const std::vector<double>& b, const char* what)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-12) << what << " coordinate " << i;
}

TEST(UndoModifyRecord, MoveRotateAndScaleGoBackAndForthOnRealEntities)
{
    const CPt2 centre(2, -1), delta(0.75, -3.5);
    const double angle = 0.5, factor = 2.5;
    struct Case {
        const char* name;
        UINT id;
        UndoTransformFn fn;
        CPt2 p1, p2;
        int swap;
        void (*command)(CDBEntity*);
    } cases[] = {
        {"move", 1006, UndoMoveCallback, CPt2(-delta.x, -delta.y), delta, 1,
         [](CDBEntity* e) { e->Move(CPt2(0.75, -3.5)); }},
        {"rotate", 1005, UndoRotateCallback, centre, CPt2(-angle, angle), 0,
         [](CDBEntity* e) { e->Rotate(CPt2(2, -1), 0.5); }},
        {"scale", 1008, UndoScaleCallback, centre, CPt2(1 / factor, factor), 0,
         [](CDBEntity* e) { e->Scale(CPt2(2, -1), 2.5); }},
    };
    for (const Case& c : cases) {
        DrawingFixture f;
        CLine* line = f.AddLine(1, 2, 7, 5);
        auto* point = new CDBPoint(CPt2(-3, 4));
        auto* circle = new CCircle(CPt2(5, 5), 1.5);
        f.db.AddEntity(point, 0, nullptr);
        f.db.AddEntity(circle, 0, nullptr);
        const std::vector<double> before = Positions(line, point, circle);
        GeoList* list = LstCreate();
        for (CDBEntity* e : std::vector<CDBEntity*>{line, point, circle}) {
            c.command(e);
            LstAppend(list, e);
        }
        const std::vector<double> after = Positions(line, point, circle);
        CUndoModify record(c.id, c.fn, list, &f.pv.view, c.p1, c.p2, c.swap);
        for (int round = 0; round < 2; ++round) {
            record.Undo();
            ExpectNear(Positions(line, point, circle), before, c.name);
            record.Redo();
            ExpectNear(Positions(line, point, circle), after, c.name);
        }
        LstDestroy(list);
    }
}

TEST(UndoModifyCurveRecord, EachCallExchangesTheTwoCurves)
{
    DrawingFixture f;
    CLine* line = f.AddLine(0, 0, 10, 0);
    const GeoPt2 a{0, 0}, b{14, 0};
    CUndoModifyCurve record(1013, line, CrvNewLine(&a, &b), &f.pv.view);
    record.Redo();  // the command applies it at once: the line is extended
    EXPECT_EQ(EndOf(line).x, 14);
    record.Undo();
    EXPECT_EQ(EndOf(line).x, 10);
    record.Redo();
    record.Redo();  // two in a row put the old curve back
    EXPECT_EQ(EndOf(line).x, 10);
    EXPECT_EQ(StartOf(line).x, 0);
}

// A polyline's end segment extended in place: the polyline's extents, which picks and box
// selections test before its members, follow every exchange.
TEST(UndoModifyCurveRecord, ThePolylineOfAnExtendedSegmentKeepsItsExtents)
{
    DrawingFixture f;
    const GeoPt2 run[3] = {{0, 0}, {4, 0}, {4, 3}};
    auto* pline = new CPline(CrvNewPlinePts(run, 3));
    f.db.AddEntity(pline, 0, nullptr);
    auto* first = static_cast<CCurve*>(LstFirstData(pline->GetMembers()));
    const GeoPt2 a{-5, 0}, b{4, 0};
    CUndoModifyCurve record(1013, first, CrvNewLine(&a, &b), &f.pv.view, pline);
    for (int round = 0; round < 2; ++round) {
        record.Redo();
        EXPECT_EQ(pline->GetExtentsBox()->xmin, -5) << round;
        record.Undo();
        EXPECT_EQ(pline->GetExtentsBox()->xmin, 0) << round;
    }
}

TEST(UndoReplaceRecord, AnExplodedGroupIsDestroyedOnceWithItsMembers)
{
    for (int undone : {0, 1}) {
        DrawingFixture f;
        CLine* l1 = f.AddLine(0, 0, 1, 0);
        CLine* l2 = f.AddLine(1, 0, 1, 1);
        auto* group = new CGroup;
        f.db.AddEntity(group, 0, nullptr);
        GeoList* members = LstCreate();
        LstAppend(members, l1);
        LstAppend(members, l2);
        group->AddMembers(members);
        LstDestroy(members);
        ASSERT_EQ(l1->GetGroupId(), group->GetId());

        // Replaced by a copy of its members (the members come first in the list, as
        // they were drawn before they were grouped).
        CLine* copy = f.AddLine(0, 0, 1, 1);
        group->Delete(&f.pv.view);
        GeoList* oldList = LstCreate();
        LstAppend(oldList, l1);
        LstAppend(oldList, l2);
        LstAppend(oldList, group);
        GeoList* newList = LstCreate();
        LstAppend(newList, copy);
        auto* record = new CUndoReplace(1002, oldList, newList, &f.db, &f.pv.view);
        LstDestroy(oldList);
        LstDestroy(newList);
        if (undone) {
            record->Undo();
            EXPECT_EQ(group->IsDeleted(), 0);
            EXPECT_EQ(l1->IsDeleted(), 0);
            record->SetUndone(1);
        }
        delete record;  // a member destroyed twice shows under the sanitizers
        EXPECT_EQ(f.db.GetItemCount(), undone ? 3 : 1);
    }
}

}  // namespace

// A grouped line or polyline replaced by two free pieces (as Break does), then the group
// deleted: undoing the delete brings back the members the delete took out and not the
// replaced one; undoing the replace then brings that one back without its pieces.
TEST(UndoReplaceRecord, AReplacedMemberStaysOutWhenItsGroupsDeleteIsUndone)
{
    for (bool pline : {false, true}) {
        SCOPED_TRACE(pline ? "polyline" : "line");
        DrawingFixture f;
        auto* group = new CGroup;
        f.db.AddEntity(group, 0, nullptr);
        CDBEntity* old = nullptr;
        if (pline) {
            GeoPt2 a{0, 0}, b{2, 0}, c{2, 2};
            GeoCurve* k = CrvPlineAddPoint(CrvPlineAddPoint(CrvStartPline(&a), &b), &c);
            old = new CPline(k);
            f.db.AddEntity(old, 0, nullptr);
        } else {
            old = f.AddLine(0, 0, 2, 0);
        }
        CLine* kept = f.AddLine(0, 1, 2, 1);
        GeoList* members = LstCreate();
        LstAppend(members, old);
        LstAppend(members, kept);
        group->AddMembers(members);
        LstDestroy(members);

        old->Delete(&f.pv.view);
        GeoList* olds = LstCreate();
        LstAppend(olds, old);
        GeoList* news = LstCreate();
        CLine* pieces[] = {f.AddLine(0, 0, 1, 0), f.AddLine(1, 0, 2, 0)};
        for (CLine* piece : pieces)
            LstAppend(news, piece);
        auto replace = std::make_unique<CUndoReplace>(1012, olds, news, &f.db, &f.pv.view);
        LstDestroy(olds);
        LstDestroy(news);

        group->Delete(&f.pv.view);
        GeoList* deleted = LstCreate();
        LstAppend(deleted, group);
        auto remove = std::make_unique<CUndoDelete>(1004, 1, deleted, &f.db, &f.pv.view);
        LstDestroy(deleted);

        // Which of old, kept, the two pieces and the old polyline's segments are live.
        auto live = [&] {
            std::string s;
            for (const CDBEntity* e : {old, static_cast<CDBEntity*>(kept), static_cast<CDBEntity*>(pieces[0]),
                                       static_cast<CDBEntity*>(pieces[1])})
                s += e->IsDeleted() ? '-' : '+';
            if (pline)
                for (GeoListNode* n = LstHead(static_cast<CPline*>(old)->GetMembers()); n; n = LstTail(n))
                    s += static_cast<CDBItem*>(LstData(n))->IsDeleted() ? '-' : '+';
            return s;
        };
        const std::string segmentsOut = pline ? "--" : "", segmentsIn = pline ? "++" : "";
        ASSERT_EQ(live(), "--++" + segmentsOut);  // the pieces are free entities
        const struct {
            CUndo* record;
            bool undo;
            std::string expected;
        } steps[] = {
            {remove.get(), true, "-+++" + segmentsOut},  {replace.get(), true, "++--" + segmentsIn},
            {replace.get(), false, "-+++" + segmentsOut}, {remove.get(), false, "--++" + segmentsOut},
            {remove.get(), true, "-+++" + segmentsOut},  {replace.get(), true, "++--" + segmentsIn},
        };
        for (const auto& step : steps) {
            step.undo ? step.record->Undo() : step.record->Redo();
            step.record->SetUndone(step.undo);
            EXPECT_EQ(live(), step.expected);
            EXPECT_EQ(group->IsDeleted() != 0, step.expected[1] == '-');
        }
        remove.reset();
        replace.reset();  // undone: destroys the pieces
    }
}
