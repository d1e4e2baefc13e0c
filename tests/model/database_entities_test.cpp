// The database's selection, extents and merging with the program's own entity classes as
// well as with the small test classes: both kinds must behave alike.
#include "db_test_entities.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/layer.h"
#include "model/pick_region.h"

#include <gtest/gtest.h>

#include <set>

namespace {
struct TestClasses {
    using Group = CTestGroup;
    static CDBEntity* Entity(double x0, double y0, double x1, double y1) { return new CTestEntity(x0, y0, x1, y1); }
    static void AddMember(Group* g, CDBEntity* e) { g->AddMember(e); }
};

// Diagonal lines have the boxes of the test entities.
struct RealClasses {
    using Group = CGroup;
    static CDBEntity* Entity(double x0, double y0, double x1, double y1) { return new CLine(x0, y0, x1, y1); }
    static void AddMember(Group* g, CDBEntity* e)
    {
        GeoList* one = LstCreate();
        LstAppend(one, e);
        g->AddMembers(one);
        LstDestroy(one);
    }
};

template <class K>
class DatabaseWith : public ::testing::Test {
protected:
    // Three stacked unit squares at the origin, one far away and a group of two at (10, 0).
    void Fill(CDatabase& into)
    {
        for (CDBEntity*& e : stacked) {
            e = K::Entity(0, 0, 1, 1);
            into.AddEntity(e, 0, nullptr);
        }
        far = K::Entity(50, 50, 51, 51);
        into.AddEntity(far, 0, nullptr);
        group = new typename K::Group;
        member1 = K::Entity(10, 0, 11, 1);
        member2 = K::Entity(12, 0, 13, 1);
        K::AddMember(group, member1);
        K::AddMember(group, member2);
        into.AddEntity(group, 0, nullptr);
    }

    CDatabase db;
    CDBEntity* stacked[3] = {};
    CDBEntity* far = nullptr;
    typename K::Group* group = nullptr;
    CDBEntity* member1 = nullptr;
    CDBEntity* member2 = nullptr;
};

using Kinds = ::testing::Types<TestClasses, RealClasses>;
TYPED_TEST_SUITE(DatabaseWith, Kinds);
}  // namespace

TYPED_TEST(DatabaseWith, RegionsSelectTopLevelItemsAndGroupsWhole)
{
    AddTestLayer(this->db, "0");
    this->Fill(this->db);
    EXPECT_EQ(this->db.GetItemCount(), 7);
    EXPECT_EQ(this->member1->GetGroupId(), this->group->GetId());
    CPickRegion region(nullptr, CPt2(-1, -1), CPt2(20, 2));
    GeoList* found = LstCreate();
    EXPECT_EQ(this->db.SelectInRegion(&region, nullptr, found), 1);
    EXPECT_EQ(found->count, 4);
    EXPECT_TRUE(this->group->IsSelected());
    EXPECT_TRUE(this->member2->IsSelected());
    EXPECT_FALSE(this->far->IsSelected());

    LstClear(found);
    region.includeGroupMembers = 1;
    region.select = 0;
    auto notGroups = [](CDBItem* item) { return item->GetType() != DB_ITEM_GROUP ? 1 : 0; };
    this->db.SelectInRegion(&region, notGroups, found);
    EXPECT_EQ(found->count, 5);
    EXPECT_EQ(LstLastData(found), this->member2);
    LstDestroy(found);
}

TYPED_TEST(DatabaseWith, ExtentsCoverVisibleLiveItems)
{
    AddTestLayer(this->db, "0");
    this->Fill(this->db);
    this->far->Delete(nullptr);
    GeoBox box;
    EXPECT_EQ(this->db.GetExtents(box, nullptr), 1);
    EXPECT_EQ(box.xmin, 0);
    EXPECT_EQ(box.ymin, 0);
    EXPECT_EQ(box.xmax, 13);
    EXPECT_EQ(box.ymax, 1);
}

TYPED_TEST(DatabaseWith, MergingMovesGroupsWithTheirMembers)
{
    CDatabase source;
    CLayer* layer = AddTestLayer(source, "G");
    this->Fill(source);
    EXPECT_EQ(this->db.MergeFrom(&source, 0, nullptr), 1);
    EXPECT_EQ(source.GetItemCount(), 0);
    EXPECT_EQ(this->db.GetItemCount(), 7);
    EXPECT_EQ(this->member1->GetGroupId(), this->group->GetId());
    EXPECT_EQ(this->db.FindById(this->group->GetId()), this->group);
    EXPECT_EQ(this->member2->GetLayer(), layer);
    std::set<int> ids;
    for (GeoListNode* n = LstHead(this->db.GetItems()); n; n = LstTail(n))
        ids.insert(static_cast<CDBItem*>(LstData(n))->GetId());
    EXPECT_EQ(ids.size(), 7u);
    EXPECT_EQ(ids.count(0), 0u);
}

TYPED_TEST(DatabaseWith, DeletingTheSelectionDestroysAGroupWithItsMembers)
{
    AddTestLayer(this->db, "0");
    this->Fill(this->db);
    this->group->SetSelected(1);
    this->stacked[1]->SetSelected(1);
    EXPECT_EQ(this->db.DeleteSelected(), 1);
    EXPECT_EQ(this->db.GetItemCount(), 3);
    EXPECT_TRUE(this->db.HasItem(this->stacked[0]));
    EXPECT_TRUE(this->db.HasItem(this->far));
}
