// Groups, polylines, points and the stock outline: membership in a database, soft
// deletion, explode, box selection, polyline areas and kernel curves, point transforms.
#include "model/ent_group.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "model/ent_stock.h"
#include "model/pick_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr double kPi = 3.14159265358979323846;

GeoCurve* KernelPline(std::initializer_list<GeoPt2> pts, bool close)
{
    auto it = pts.begin();
    GeoCurve* c = CrvStartPline(&*it);
    for (++it; it != pts.end(); ++it)
        c = CrvPlineAddPoint(c, &*it);
    return close ? CrvPlineClose(c) : c;
}

}  // namespace

// A group of a line and a point in a database.
class GroupInDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        group = new CGroup;
        GeoList* members = LstCreate();
        line = new CLine(0, 0, 2, 0);
        point = new CDBPoint(CPt2(1, 1));
        LstAppend(members, line);
        LstAppend(members, point);
        group->AddMembers(members);
        EXPECT_EQ(members->count, 0);  // moved in as they are
        LstDestroy(members);
        db.AddEntity(group, 0, nullptr);
    }

    CDatabase db;
    CGroup* group = nullptr;
    CLine* line = nullptr;
    CDBPoint* point = nullptr;
};

TEST_F(GroupInDatabase, MembersJoinTheDatabaseWithTheGroupsId)
{
    EXPECT_EQ(db.GetItemCount(), 3);
    EXPECT_NE(line->GetId(), 0);
    EXPECT_EQ(line->GetGroupId(), group->GetId());
    EXPECT_EQ(point->GetGroupId(), group->GetId());
    const GeoBox* box = group->GetExtentsBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->xmax, 2);
    EXPECT_EQ(box->ymax, 1);
    EXPECT_EQ(line->GetLayer(), db.GetCurrentLayer());

    ASSERT_TRUE(db.RemoveEntity(group));
    EXPECT_EQ(db.GetItemCount(), 0);  // the members left with it
    db.AddEntity(group, 0, nullptr);
    EXPECT_EQ(db.GetItemCount(), 3);
}

TEST_F(GroupInDatabase, DeletingSoftDeletesTheMembersAndUndeleteBringsThemBack)
{
    group->SetSelected(1);
    EXPECT_TRUE(line->IsSelected());
    group->Delete(nullptr);
    EXPECT_TRUE(group->IsDeleted());
    EXPECT_TRUE(line->IsDeleted());
    EXPECT_TRUE(point->IsDeleted());
    EXPECT_FALSE(line->IsSelected());
    group->Undelete(nullptr);
    EXPECT_FALSE(line->IsDeleted());
    EXPECT_FALSE(point->IsDeleted());
    EXPECT_EQ(db.GetItemCount(), 3);
}

// Undelete brings back what the group's own Delete took out: not a member deleted on its
// own before (an edit's replaced curve), nor one that left the group meanwhile; a second
// Delete does not make it forget.
TEST_F(GroupInDatabase, UndeleteBringsBackOnlyWhatItsDeleteTookOut)
{
    line->Delete(nullptr);
    group->Delete(nullptr);
    group->Delete(nullptr);
    group->Undelete(nullptr);
    EXPECT_TRUE(line->IsDeleted());
    EXPECT_FALSE(point->IsDeleted());

    line->Undelete(nullptr);
    group->Delete(nullptr);
    ASSERT_TRUE(group->RemoveMember(point));
    group->Undelete(nullptr);
    EXPECT_FALSE(line->IsDeleted());
    EXPECT_TRUE(point->IsDeleted());
}

TEST_F(GroupInDatabase, ExplodeFreesTheMembersAndLeavesAnEmptyGroup)
{
    GeoList* out = group->Explode(nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->count, 2);
    EXPECT_EQ(line->GetGroupId(), 0);
    EXPECT_EQ(point->GetGroupId(), 0);
    EXPECT_EQ(group->GetMemberCount(), 0);
    EXPECT_EQ(group->GetExtentsBox(), nullptr);
    EXPECT_EQ(db.GetItemCount(), 3);
    LstDestroy(out);
}

TEST_F(GroupInDatabase, AddAndRemoveMembersOfAGroupWithAnId)
{
    auto* extra = new CLine(0, 0, 0, 5);
    db.AddEntity(extra, 0, nullptr);
    GeoList* more = LstCreate();
    LstAppend(more, extra);
    group->AddMembers(more);
    LstDestroy(more);
    EXPECT_EQ(extra->GetGroupId(), group->GetId());
    EXPECT_EQ(group->GetExtentsBox()->ymax, 5);
    EXPECT_TRUE(group->RemoveMember(extra));
    EXPECT_EQ(extra->GetGroupId(), 0);
    EXPECT_EQ(group->GetExtentsBox()->ymax, 1);
    EXPECT_FALSE(group->RemoveMember(extra));
}

TEST_F(GroupInDatabase, BoxSelectionRules)
{
    struct Case {
        CPt2 c1, c2;
        int insideOnly, members;
        int result;
    } cases[] = {
        {CPt2(-1, -1), CPt2(3, 2), 0, 0, 1},       // encloses the member box
        {CPt2(-1, -1), CPt2(3, 2), 1, 0, 1},
        {CPt2(1.5, -1), CPt2(3, 0.5), 0, 0, 1},    // crosses the line
        {CPt2(1.5, -1), CPt2(3, 0.5), 1, 0, 0},
        {CPt2(1.5, 0.5), CPt2(3, 0.8), 0, 0, 0},   // inside the box, misses every member
        {CPt2(-1, -1), CPt2(3, 2), 0, 1, 0},       // members are picked one by one
        {CPt2(5, 5), CPt2(6, 6), 0, 0, 0},
    };
    for (const Case& c : cases) {
        CPickRegion region(nullptr, c.c1, c.c2);
        region.insideOnly = c.insideOnly;
        region.includeGroupMembers = c.members;
        EXPECT_EQ(group->IsInRegion(&region), c.result) << c.c1.x << "," << c.c1.y << " " << c.insideOnly;
    }
}

TEST_F(GroupInDatabase, HitTestAsksEveryMemberForTheBestDistance)
{
    double dist = 2;
    EXPECT_TRUE(group->HitTest(CPt2(1, 0.9), &dist));
    EXPECT_NEAR(dist, 0.1, 1e-12);  // the point, after the line
}

TEST_F(GroupInDatabase, CloneAndClipRecordCarryEveryMember)
{
    std::unique_ptr<CDBEntity> copy(group->Clone(nullptr));
    ASSERT_NE(copy, nullptr);
    auto* g = static_cast<CGroup*>(copy.get());
    ASSERT_EQ(g->GetMemberCount(), 2);
    auto* first = static_cast<CDBEntity*>(LstFirstData(g->GetMembers()));
    EXPECT_NE(first, line);
    EXPECT_EQ(first->GetId(), 0);
    EXPECT_EQ(first->GetGroupId(), 0);
    EXPECT_EQ(group->WriteClipRecord(nullptr), 40 + 10 + 80 + 64);
    std::vector<unsigned char> buf(194);
    ASSERT_EQ(group->WriteClipRecord(buf.data()), 194);
    EXPECT_EQ(buf[40], 6);
    EXPECT_EQ(buf[48], 2);       // member count
    EXPECT_EQ(buf[50 + 40], 1);  // the line's type block
    EXPECT_EQ(buf[130 + 40], 5); // the point's
    std::string text;
    ASSERT_TRUE(group->GetInfoText(0, text));
    EXPECT_EQ(text, "Type:\tGROUP\nItems:\t2");
}

TEST(CPline, SegmentsOfAKernelPolyline)
{
    CPline pline(KernelPline({{0, 0}, {2, 0}, {2, 2}}, false));
    EXPECT_EQ(pline.GetMemberCount(), 2);
    EXPECT_FALSE(pline.IsClosed());
    for (GeoListNode* n = LstHead(pline.GetMembers()); n; n = LstTail(n)) {
        auto* member = static_cast<CDBEntity*>(LstData(n));
        EXPECT_TRUE(member->TestFlags(DB_FLAG_SEGMENT));
        EXPECT_TRUE(member->IsKindOf(RUNTIME_CLASS(CLine)));
    }
    CPt2 s, e;
    ASSERT_TRUE(pline.GetStartPoint(s));
    ASSERT_TRUE(pline.GetEndPoint(e));
    EXPECT_EQ(e.x, 2);
    EXPECT_EQ(e.y, 2);
    EXPECT_EQ(pline.FindNearestMember(CPt2(2.5, 1.5)), LstLastData(pline.GetMembers()));
    EXPECT_EQ(pline.FindNearestMember(CPt2(1, -3)), LstFirstData(pline.GetMembers()));
    std::string text;
    ASSERT_TRUE(pline.GetInfoText(0, text));
    EXPECT_EQ(text.find("Area"), std::string::npos);
    EXPECT_NE(text.find("Length:\t4"), std::string::npos) << text;
}

TEST(CPline, AreasOfClosedPolylines)
{
    CPline square(KernelPline({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true));
    ASSERT_TRUE(square.IsClosed());
    EXPECT_NEAR(PolylineArea(square.GetMembers()), 4, 1e-9);
    std::string text;
    ASSERT_TRUE(square.GetInfoText(0, text));
    EXPECT_NE(text.find("\nArea:\t4"), std::string::npos) << text;
    CPt2 s;
    EXPECT_FALSE(square.GetStartPoint(s));  // no ends for snaps or markers
    EXPECT_FALSE(square.GetEndPoint(s));

    const GeoPt2 p0{0, 0}, p1{4, 0}, mid{5, 1}, p2{4, 2}, p3{0, 2};
    GeoCurve* c = CrvStartPline(&p0);
    c = CrvPlineAddPoint(c, &p1);
    c = CrvPlineAddArc3Pt(c, &mid, &p2);
    c = CrvPlineAddPoint(c, &p3);
    c = CrvPlineClose(c);
    CPline rounded(c);
    EXPECT_NEAR(PolylineArea(rounded.GetMembers()), 8 + kPi / 2, 1e-9);
    // Clockwise gives the same area.
    CPline clockwise(KernelPline({{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true));
    EXPECT_NEAR(PolylineArea(clockwise.GetMembers()), 4, 1e-9);
}

TEST(CPline, KernelCurveArcsPassThroughTheMembersMidPoints)
{
    const GeoPt2 p0{0, 0}, p1{2, 0}, mid{3, 1}, p2{2, 2}, p3{0, 2};
    GeoCurve* c = CrvStartPline(&p0);
    c = CrvPlineAddPoint(c, &p1);
    c = CrvPlineAddArc3Pt(c, &mid, &p2);
    c = CrvPlineAddPoint(c, &p3);
    CPline pline(c);
    ASSERT_EQ(pline.GetMemberCount(), 3);
    GeoCurve* built = pline.BuildKernelCurve();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->type, CRV_PLINE);
    EXPECT_EQ(PlineVertexTotal(CrvPline(built)), 4);
    const GeoParam half{1.5, 1};
    GeoPt2 at;
    ASSERT_TRUE(CrvEvalAt(built, &half, &at));
    EXPECT_NEAR(at.x, 3, 1e-9);
    EXPECT_NEAR(at.y, 1, 1e-9);
    CrvFree(built);
    std::unique_ptr<CDBEntity> copy(pline.Clone(nullptr));
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CPline)));
    EXPECT_EQ(static_cast<CPline*>(copy.get())->GetMemberCount(), 3);
    EXPECT_EQ(pline.WriteClipRecord(nullptr), 50 + 80 + 92 + 80);
}

TEST(CDBPoint, Transforms)
{
    CDBPoint p(CPt2(1, 2));
    p.Move(CPt2(1, 1));
    EXPECT_EQ(p.Point().x, 2);
    p.Scale(CPt2(0, 0), 2);
    EXPECT_EQ(p.Point().y, 6);
    p.Rotate(CPt2(0, 0), kPi / 2);
    EXPECT_NEAR(p.Point().x, -6, 1e-12);
    EXPECT_NEAR(p.Point().y, 4, 1e-12);
    const CPt2 axis[2] = {CPt2(0, 0), CPt2(1, 1)};
    EXPECT_TRUE(p.Mirror(axis));
    EXPECT_NEAR(p.Point().x, 4, 1e-12);
    EXPECT_NEAR(p.Point().y, -6, 1e-12);
    const CPt2 none[2] = {CPt2(3, 3), CPt2(3, 3)};
    EXPECT_FALSE(p.Mirror(none));
    EXPECT_NEAR(p.Point().x, 4, 1e-12);
}

TEST(CDBPoint, SelectedOnTheEdgeOfABoxAndPickedByDistance)
{
    CDBPoint p(CPt2(4, -6));
    CPickRegion edge(nullptr, CPt2(4, -6), CPt2(5, 0));
    edge.insideOnly = 1;
    EXPECT_TRUE(p.IsInRegion(&edge));
    CPickRegion beside(nullptr, CPt2(4.001, -6), CPt2(5, 0));
    EXPECT_FALSE(p.IsInRegion(&beside));
    double dist = 1;
    EXPECT_TRUE(p.HitTest(CPt2(4, -5.5), &dist));
    EXPECT_NEAR(dist, 0.5, 1e-12);
    CPt2 snap;
    ASSERT_TRUE(p.SnapPoint(CPt2(), snap));
    EXPECT_EQ(snap.x, 4);
}

TEST(CDBPoint, RecordInfoCloneAndDuplicates)
{
    CDBPoint p(CPt2(1.5, -2));
    EXPECT_EQ(p.WriteClipRecord(nullptr), 64);
    std::vector<unsigned char> buf(64);
    p.WriteClipRecord(buf.data());
    EXPECT_EQ(buf[40], 5);
    EXPECT_EQ(buf[44], 24);
    std::string text;
    ASSERT_TRUE(p.GetInfoText(0, text));
    EXPECT_EQ(text.rfind("Type:\tPOINT\nPoint:\t(1.5", 0), 0u) << text;
    std::unique_ptr<CDBEntity> copy(p.Clone(nullptr));
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CDBPoint)));
    EXPECT_TRUE(p.IsDuplicateOf(copy.get()));
    CDBPoint other(CPt2(1.5, -2.001));
    EXPECT_FALSE(p.IsDuplicateOf(&other));
    EXPECT_TRUE(p.IsNonCurve());
}

TEST(CDBStock, NegativeSizesGiveTheSameBox)
{
    CDBStock a(0, 0, 4, 3), b(4, 3, -4, -3);
    ASSERT_NE(a.GetExtentsBox(), nullptr);
    const GeoBox& ba = *a.GetExtentsBox();
    const GeoBox& bb = *b.GetExtentsBox();
    EXPECT_EQ(ba.xmin, bb.xmin);
    EXPECT_EQ(ba.ymin, bb.ymin);
    EXPECT_EQ(ba.xmax, bb.xmax);
    EXPECT_EQ(ba.ymax, bb.ymax);
    double dist = 100;
    EXPECT_FALSE(a.HitTest(CPt2(0, 0), &dist));  // never picked
}
