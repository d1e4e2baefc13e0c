// The group record on real entities in a database drawn through a headless view: grouping,
// ungrouping and exploding a polyline undone and redone, and the record dropped in each of
// its states destroying the group entity exactly when it is out of the drawing.
#include "editor/undo_group.h"
#include "tests/model/draw_test_support.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_pline.h"
#include "model/layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Live instances, so that a record that frees too much or too little shows.
int g_liveLines = 0;
int g_liveGroups = 0;

class CCountedLine : public CLine {
public:
    CCountedLine(double x0, double y0, double x1, double y1) : CLine(CPt2(x0, y0), CPt2(x1, y1)) { ++g_liveLines; }
    ~CCountedLine() override { --g_liveLines; }
};

class CCountedGroup : public CGroup {
public:
    CCountedGroup() { ++g_liveGroups; }
    ~CCountedGroup() override { --g_liveGroups; }
};

struct Drawing {
    Drawing() { db->AddLayer(new CLayer("0", 7, 1)); }
    CCountedLine* AddLine(double x0, double y0, double x1, double y1)
    {
        auto* line = new CCountedLine(x0, y0, x1, y1);
        db->AddEntity(line, 0, nullptr);
        return line;
    }
    // Two lines made one group, as the Group command does.
    CGroup* Group(std::vector<CDBEntity*>* members)
    {
        members->push_back(AddLine(10, 10, 50, 10));
        members->push_back(AddLine(10, 20, 50, 60));
        auto* group = new CCountedGroup;
        db->AddEntity(group, 0, nullptr);
        GeoList* list = LstCreate();
        for (CDBEntity* m : *members)
            LstAppend(list, m);
        group->AddMembers(list);
        LstDestroy(list);
        return group;
    }
    PixelView pv;
    std::unique_ptr<CDatabase> db = std::make_unique<CDatabase>();
};

std::vector<CDBEntity*> MembersOf(const CGroup* group)
{
    std::vector<CDBEntity*> out;
    for (GeoListNode* n = LstHead(group->GetMembers()); n; n = LstTail(n))
        out.push_back(static_cast<CDBEntity*>(LstData(n)));
    return out;
}

void ExpectStandAlone(const std::vector<CDBEntity*>& members)
{
    for (CDBEntity* m : members) {
        EXPECT_EQ(m->GetGroupId(), 0);
        EXPECT_EQ(m->IsDeleted(), 0);
        EXPECT_EQ(m->GetFlags() & DB_FLAG_SEGMENT, 0);
    }
}

// Group dissolves on Undo, Ungroup on Redo; the other way the group comes back with the
// same members in the same order.
TEST(UndoGroupRecord, DissolvedAndRegroupedWithTheSameMembers)
{
    const struct {
        int created;
        const char* description;
    } cases[] = {{1, "Group"}, {0, "UnGroup"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.description);
        Drawing d;
        std::vector<CDBEntity*> members;
        CGroup* group = d.Group(&members);
        CUndoGroup record(k.created ? 1000 : 1001, k.created, group, d.db.get(), &d.pv.view);
        EXPECT_EQ(record.GetDescription(), k.description);
        EXPECT_EQ(k.created ? record.Undo() : record.Redo(), 1);
        EXPECT_EQ(group->IsDeleted(), 1);
        EXPECT_EQ(group->GetMemberCount(), 0);
        ExpectStandAlone(members);

        EXPECT_EQ(k.created ? record.Redo() : record.Undo(), 1);
        EXPECT_EQ(group->IsDeleted(), 0);
        EXPECT_EQ(MembersOf(group), members);
        for (CDBEntity* m : members)
            EXPECT_EQ(m->GetGroupId(), group->GetId());
        EXPECT_EQ(d.db->GetItemCount(), 3);
    }
}

// A rectangle exploded: its four segments stand alone as lines and no longer say they
// belong to a polyline; undone, they are its segments again.
TEST(UndoGroupRecord, ExplodedPolylineSegmentsStandAloneUntilUndone)
{
    Drawing d;
    const GeoPt2 corners[] = {{10, 10}, {60, 10}, {60, 40}, {10, 40}};
    GeoCurve* curve = CrvStartPline(&corners[0]);
    for (int i = 1; i < 4; ++i)
        CrvPlineAddPoint(curve, &corners[i]);
    CrvPlineClose(curve);
    auto* rect = new CPline(curve);
    d.db->AddEntity(rect, 0, nullptr);
    const std::vector<CDBEntity*> segments = MembersOf(rect);
    ASSERT_EQ(segments.size(), 4u);
    for (CDBEntity* s : segments)
        EXPECT_EQ(s->GetFlags() & DB_FLAG_SEGMENT, DB_FLAG_SEGMENT);

    CUndoGroup record(1002, 0, rect, d.db.get(), &d.pv.view);
    EXPECT_EQ(record.GetDescription(), "Explode");
    record.Redo();
    EXPECT_EQ(rect->IsDeleted(), 1);
    ExpectStandAlone(segments);
    for (CDBEntity* s : segments)
        EXPECT_EQ(s->GetType(), DB_ITEM_CURVE);

    record.Undo();
    EXPECT_EQ(MembersOf(rect), segments);
    for (CDBEntity* s : segments) {
        EXPECT_EQ(s->GetFlags() & DB_FLAG_SEGMENT, DB_FLAG_SEGMENT);
        EXPECT_EQ(s->GetGroupId(), rect->GetId());
    }
}

// Dropped in each state: the group entity goes with the record exactly when it is out of
// the drawing; the members always stay, and the database frees the rest once.
TEST(UndoGroupRecord, DroppedInEitherStateFreesTheGroupOnlyWhenItIsGone)
{
    const struct {
        int created;
        int undone;
        bool groupGoes;
    } cases[] = {{1, 0, false}, {1, 1, true}, {0, 0, true}, {0, 1, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "created " << k.created << " undone " << k.undone);
        {
            Drawing d;
            std::vector<CDBEntity*> members;
            CGroup* group = d.Group(&members);
            auto record = std::make_unique<CUndoGroup>(k.created ? 1000 : 1001, k.created, group, d.db.get(), &d.pv.view);
            // A creation record starts grouped, a dissolution record dissolved.
            if (!k.created)
                record->Redo();
            if (k.undone) {
                record->Undo();
                record->SetUndone(1);
            }
            record.reset();
            EXPECT_EQ(g_liveGroups, k.groupGoes ? 0 : 1);
            EXPECT_EQ(g_liveLines, 2);
            EXPECT_EQ(d.db->GetItemCount(), k.groupGoes ? 2 : 3);
            if (k.groupGoes)
                ExpectStandAlone(members);
            d.db.reset();
        }
        EXPECT_EQ(g_liveGroups, 0);
        EXPECT_EQ(g_liveLines, 0);
    }
}

}  // namespace
