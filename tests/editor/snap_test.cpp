// The point filter and the running object snaps on real entities in a headless view
// whose world units are pixels: each kind of snap point, the order in which the kinds and
// the entities are weighed, and the aperture that decides which entities take part.
#include "editor/snap_find.h"
#include "editor/snap_running.h"

#include "editor/point_filter.h"
#include "kernel/geo_list.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_point.h"
#include "tests/model/draw_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

CSnap Snaps(unsigned modes, int aperture = 5)
{
    CSnap s;
    s.SetModes(modes);
    s.SetAperture(aperture);
    s.SetEnabled(TRUE);
    return s;
}

// FindSnapPoint with the entity first and then every entity given, as the click builds it.
bool Find(const CSnap& snaps, CDBItem* first, const std::vector<CDBItem*>& all, const CPt2& pick,
          const CPt2* reference, CPt2* out)
{
    GeoList* list = LstCreate();
    LstAppend(list, first);
    for (CDBItem* e : all)
        LstAppend(list, e);
    const BOOL found = FindSnapPoint(snaps, pick, reference, out, list);
    LstDestroy(list);
    return found != FALSE;
}

void ExpectAt(const CPt2& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

}  // namespace

TEST(PointFilter, GridThenOrthoOnATableOfCursorPoints)
{
    struct Case {
        unsigned flags;
        double spacing;
        bool reference;
        double x, y, gx, gy, fx, fy;
    };
    const Case cases[] = {
        {CFilter::kGridSnap, 0.5, false, 1.24, -1.26, 1.0, -1.5, 1.0, -1.5},
        {CFilter::kGridSnap, 0.5, false, 0.25, -0.25, 0.5, -0.5, 0.5, -0.5},  // halves away from zero
        {CFilter::kOrtho, 0.5, true, 3, 2, 3, 2, 3, 0},
        {CFilter::kOrtho, 0.5, true, 2, 3, 2, 3, 0, 3},
        {CFilter::kOrtho, 0.5, true, 2, 2, 2, 2, 0, 2},  // equal: vertical
        {CFilter::kOrtho, 0.5, false, 2, 3, 2, 3, 2, 3},  // no reference point
        {CFilter::kOrtho | CFilter::kGridSnap, 1, true, 2.6, 0.9, 3, 1, 3, 0.3},  // grid first, then onto R's axis
        {0, 0.5, true, 1.24, 7.7, 1.24, 7.7, 1.24, 7.7},
    };
    for (const Case& c : cases) {
        CFilter f;
        f.SetOrtho((c.flags & CFilter::kOrtho) != 0);
        f.SetGridSnap((c.flags & CFilter::kGridSnap) != 0);
        f.SetGridSpacing(c.spacing);
        if (c.reference)
            f.SetReferencePoint(c.flags == (CFilter::kOrtho | CFilter::kGridSnap) ? CPt2(0.4, 0.3) : CPt2(0, 0));
        CPt2 grid, final;
        const BOOL applied = f.FilterPoint(CPt2(c.x, c.y), &grid, &final);
        EXPECT_EQ(applied != FALSE, c.flags != 0 && !(c.flags == CFilter::kOrtho && !c.reference)) << c.x << "," << c.y;
        EXPECT_NEAR(grid.x, c.gx, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(grid.y, c.gy, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(final.x, c.fx, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(final.y, c.fy, 1e-12) << c.x << "," << c.y;
    }
}

TEST(SnapPoint, EachKindOnARealEntity)
{
    CLine line(20, 100, 120, 100);
    CCircle circle(CPt2(150, 150), 20);
    CDBPoint point(CPt2(40, 40));
    CLine cross1(80, 40, 120, 80), cross2(80, 80, 120, 40);
    const CPt2 r(60, 50), far(150, 100);
    struct Case {
        const char* name;
        unsigned mode;
        CDBItem* entity;
        std::vector<CDBItem*> others;
        CPt2 pick;
        const CPt2* reference;
        bool found;
        double x, y;
    };
    const Case cases[] = {
        {"end", CSnap::kEndPoint, &line, {}, CPt2(23, 102), nullptr, true, 20, 100},
        {"near", CSnap::kNear, &line, {}, CPt2(50, 103), nullptr, true, 50, 100},
        {"mid", CSnap::kMidpoint, &line, {}, CPt2(66, 98), nullptr, true, 70, 100},
        {"centre", CSnap::kCenter, &circle, {}, CPt2(168, 152), nullptr, true, 150, 150},
        {"quadrant", CSnap::kQuadrant, &circle, {}, CPt2(152, 168), nullptr, true, 150, 170},
        {"intersection", CSnap::kIntersection, &cross1, {&cross1, &cross2}, CPt2(101, 62), nullptr, true, 100, 60},
        {"intersection alone", CSnap::kIntersection, &cross1, {&cross1}, CPt2(101, 62), nullptr, false, 0, 0},
        {"perpendicular", CSnap::kPerpendicular, &line, {}, CPt2(58, 101), &r, true, 60, 100},
        {"perpendicular without reference", CSnap::kPerpendicular, &line, {}, CPt2(58, 101), nullptr, false, 0, 0},
        {"tangent on the pick's side", CSnap::kTangent, &circle, {}, CPt2(166, 140), &far, true, 150 + std::sqrt(336.0), 142},
        {"tangent on the other side", CSnap::kTangent, &circle, {}, CPt2(133, 140), &far, true, 150 - std::sqrt(336.0), 142},
        {"tangent without reference", CSnap::kTangent, &circle, {}, CPt2(150, 131), nullptr, false, 0, 0},
        {"point", CSnap::kPoint, &point, {}, CPt2(42, 41), nullptr, true, 40, 40},
        {"point on a line", CSnap::kPoint, &line, {}, CPt2(42, 100), nullptr, false, 0, 0},
        {"centre of a line", CSnap::kCenter, &line, {}, CPt2(70, 100), nullptr, false, 0, 0},
        {"no modes", 0, &line, {}, CPt2(20, 100), nullptr, false, 0, 0},
    };
    for (const Case& c : cases) {
        CPt2 out(-7, -7);
        EXPECT_EQ(Find(Snaps(c.mode), c.entity, c.others, c.pick, c.reference, &out), c.found) << c.name;
        if (c.found) {
            EXPECT_NEAR(out.x, c.x, 1e-6) << c.name;
            EXPECT_NEAR(out.y, c.y, 1e-6) << c.name;
        } else {
            ExpectAt(out, -7, -7);
        }
    }
}

TEST(SnapPoint, NearestKindWinsAndALaterKindWinsATie)
{
    CLine line(0, 50, 40, 50);
    CPt2 out;
    // As far from the end (0, 50) as from the middle (20, 50): the mid point, weighed later.
    ASSERT_TRUE(Find(Snaps(CSnap::kEndPoint | CSnap::kMidpoint), &line, {}, CPt2(10, 53), nullptr, &out));
    ExpectAt(out, 20, 50);
    // Nearer the end: the end.
    ASSERT_TRUE(Find(Snaps(CSnap::kEndPoint | CSnap::kMidpoint), &line, {}, CPt2(8, 53), nullptr, &out));
    ExpectAt(out, 0, 50);
    // Near beats both where the pick is off the ends.
    ASSERT_TRUE(Find(Snaps(CSnap::kEndPoint | CSnap::kMidpoint | CSnap::kNear), &line, {}, CPt2(8, 53), nullptr, &out));
    ExpectAt(out, 8, 50);
}

TEST(SnapPoint, FarAwayCandidatesCountAsNone)
{
    CLine beyond(1e95, 0, 2e95, 0);
    CPt2 out;
    EXPECT_FALSE(Find(Snaps(CSnap::kEndPoint), &beyond, {}, CPt2(1e95, 0), nullptr, &out));
    CLine large(1e12, 1e12, 1e12 + 100, 1e12);
    ASSERT_TRUE(Find(Snaps(CSnap::kEndPoint), &large, {}, CPt2(1e12 + 1, 1e12), nullptr, &out));
    ExpectAt(out, 1e12, 1e12);
    EXPECT_FALSE(FindSnapPoint(CSnap(), CPt2(0, 0), nullptr, &out, nullptr));
}

class RunningSnap : public ::testing::Test {
protected:
    template <class E>
    E* Add(E* e)
    {
        db.AddEntity(e, 0, nullptr);
        return e;
    }
    bool Run(const CSnap& snaps, const CPt2& grid, CPt2* out, const CPt2* reference = nullptr)
    {
        return SnapFindRunning(snaps, &pv.view, &db, nullptr, grid, reference, out) != FALSE;
    }

    PixelView pv;
    CDatabase db;
};

TEST_F(RunningSnap, OnlyEntitiesUnderTheApertureTakePart)
{
    Add(new CLine(20, 100, 120, 100));
    Add(new CDBPoint(CPt2(150, 40)));
    CPt2 out(-1, -1);
    EXPECT_TRUE(Run(Snaps(CSnap::kEndPoint), CPt2(24, 103), &out));
    ExpectAt(out, 20, 100);
    // Seven pixels off the line: outside an aperture of 5, inside one of 8.
    out = CPt2(-1, -1);
    EXPECT_FALSE(Run(Snaps(CSnap::kEndPoint | CSnap::kPoint), CPt2(30, 107), &out));
    ExpectAt(out, -1, -1);
    EXPECT_TRUE(Run(Snaps(CSnap::kEndPoint | CSnap::kPoint, 8), CPt2(30, 107), &out));
    ExpectAt(out, 20, 100);
    // The point entity, not the line, under the box.
    EXPECT_TRUE(Run(Snaps(CSnap::kEndPoint | CSnap::kPoint), CPt2(153, 43), &out));
    ExpectAt(out, 150, 40);
    // Switched off, or no kind chosen: nothing.
    CSnap off = Snaps(CSnap::kEndPoint);
    off.SetEnabled(FALSE);
    EXPECT_FALSE(Run(off, CPt2(24, 103), &out));
    EXPECT_FALSE(Run(Snaps(0), CPt2(24, 103), &out));
}

TEST_F(RunningSnap, TheNearestEntityWinsAndTheEarlierOneATie)
{
    Add(new CLine(50, 10, 50, 60));
    Add(new CLine(54, 10, 54, 60));
    CPt2 out;
    ASSERT_TRUE(Run(Snaps(CSnap::kEndPoint), CPt2(52, 11), &out));
    ExpectAt(out, 50, 10);
    ASSERT_TRUE(Run(Snaps(CSnap::kEndPoint), CPt2(53, 11), &out));
    ExpectAt(out, 54, 10);

    CDatabase swapped;
    swapped.AddEntity(new CLine(54, 10, 54, 60), 0, nullptr);
    swapped.AddEntity(new CLine(50, 10, 50, 60), 0, nullptr);
    ASSERT_TRUE(SnapFindRunning(Snaps(CSnap::kEndPoint), &pv.view, &swapped, nullptr, CPt2(52, 11), nullptr, &out));
    ExpectAt(out, 54, 10);
}

TEST_F(RunningSnap, IntersectionsWithEntitiesUnderTheBoxAndMembersOfGroups)
{
    Add(new CLine(80, 40, 120, 80));
    Add(new CLine(80, 80, 120, 40));
    CPt2 out;
    ASSERT_TRUE(Run(Snaps(CSnap::kIntersection), CPt2(102, 61), &out));
    ExpectAt(out, 100, 60);

    // A group's members are snapped to themselves.
    CGroup* group = new CGroup;
    GeoList* members = LstCreate();
    LstAppend(members, new CLine(10, 150, 60, 150));
    group->AddMembers(members);
    LstDestroy(members);
    Add(group);
    ASSERT_TRUE(Run(Snaps(CSnap::kEndPoint), CPt2(57, 152), &out));
    ExpectAt(out, 60, 150);
}

TEST_F(RunningSnap, PerpendicularAndTangentNeedTheReferencePoint)
{
    Add(new CCircle(CPt2(150, 150), 20));
    CPt2 out(-1, -1);
    EXPECT_FALSE(Run(Snaps(CSnap::kTangent | CSnap::kPerpendicular), CPt2(150, 132), &out));
    const CPt2 r(150, 60);
    ASSERT_TRUE(Run(Snaps(CSnap::kPerpendicular), CPt2(150, 132), &out, &r));
    ExpectAt(out, 150, 130);
}

TEST_F(RunningSnap, BadInputGivesNothingAndNoCrash)
{
    CPt2 out(-1, -1);
    EXPECT_FALSE(Run(Snaps(0x1FF), CPt2(50, 50), &out)) << "empty database";
    Add(new CLine(20, 100, 120, 100));
    // A zero aperture is the pick's own pixel: the line through it, nothing beside it.
    EXPECT_TRUE(Run(Snaps(CSnap::kEndPoint, 0), CPt2(21, 100), &out)) << "zero aperture";
    ExpectAt(out, 20, 100);
    out = CPt2(-1, -1);
    EXPECT_FALSE(Run(Snaps(CSnap::kEndPoint, 0), CPt2(21, 101), &out)) << "zero aperture";
    EXPECT_FALSE(Run(Snaps(CSnap::kEndPoint, -9), CPt2(21, 101), &out)) << "negative aperture counts as zero";
    EXPECT_TRUE(Run(Snaps(CSnap::kEndPoint, 2000000000), CPt2(60, 180), &out)) << "huge aperture: 100 pixels";
    ExpectAt(out, 20, 100);
    out = CPt2(-1, -1);
    EXPECT_FALSE(Run(Snaps(0x1FF), CPt2(1e300, -1e300), &out)) << "huge coordinates";
    EXPECT_FALSE(Run(Snaps(0x1FF), CPt2(NAN, 0), &out)) << "not a number";
    EXPECT_FALSE(SnapFindRunning(Snaps(0x1FF), nullptr, &db, nullptr, CPt2(20, 100), nullptr, &out));
    ExpectAt(out, -1, -1);
}
