#include "db_test_entities.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_list_utils.h"
#include "model/layer.h"

#include <gtest/gtest.h>

namespace {

class ListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = AddTestLayer(db, "0");
        a = AddTestEntity(db, 0, 0);
        b = AddTestEntity(db, 5, 0);
        text = new CTestEntity(10, 10, 12, 11, DB_ITEM_TEXT);
        db.AddEntity(text, 0, nullptr);
        group = new CTestGroup;
        member = new CTestEntity(20, 0, 21, 1);
        group->AddMember(member);
        db.AddEntity(group, 0, nullptr);
    }

    CDatabase db;
    CLayer* layer = nullptr;
    CTestEntity* a = nullptr;
    CTestEntity* b = nullptr;
    CTestEntity* text = nullptr;
    CTestGroup* group = nullptr;
    CTestEntity* member = nullptr;
};

int OnlyText(CDBItem* item)
{
    return item->GetType() == DB_ITEM_TEXT ? 1 : 0;
}

int Nothing(CDBItem*)
{
    return 0;
}

TEST_F(ListFixture, TakeSelectionWithNothingSelectedLeavesTheListAlone)
{
    GeoList* list = LstCreate();
    LstAppend(list, a);
    EXPECT_EQ(DbTakeSelection(&db, nullptr, list, nullptr, 0), nullptr);
    EXPECT_EQ(list->count, 1);
    EXPECT_EQ(DbTakeSelection(&db, nullptr, nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(a->IsHighlighted(), 0);
    LstDestroy(list);
    EXPECT_EQ(DbTakeSelection(nullptr, nullptr, nullptr, nullptr, 0), nullptr);
}

TEST_F(ListFixture, TakeSelectionYieldsTopLevelItemsAndHighlights)
{
    group->SetSelected(1);
    b->SetSelected(1);
    GeoList* list = DbTakeSelection(&db, nullptr, nullptr, nullptr, 1);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 2);  // the group, not its member
    EXPECT_EQ(LstFirstData(list), b);
    EXPECT_EQ(LstLastData(list), group);
    EXPECT_EQ(b->IsSelected(), 1);
    EXPECT_EQ(b->IsHighlighted(), 1);
    EXPECT_EQ(member->IsHighlighted(), 1);
    LstDestroy(list);
}

TEST_F(ListFixture, TakeSelectionFilterDeselectsWhatItRefuses)
{
    a->SetSelected(1);
    text->SetSelected(1);
    GeoList* given = LstCreate();
    EXPECT_EQ(DbTakeSelection(&db, TestViewport(), given, OnlyText, 0), given);
    ASSERT_EQ(given->count, 1);
    EXPECT_EQ(LstFirstData(given), text);
    EXPECT_EQ(a->IsSelected(), 0);
    EXPECT_EQ(a->erases, 1);  // redrawn unselected

    // Refusing everything deselects it all and gives null; the given list is kept.
    LstClear(given);
    text->SetSelected(1);
    b->SetSelected(1);
    EXPECT_EQ(DbTakeSelection(&db, TestViewport(), given, Nothing, 0), nullptr);
    EXPECT_EQ(given->count, 0);
    EXPECT_EQ(text->IsSelected() + b->IsSelected(), 0);
    LstDestroy(given);

    // The caller's own entries are neither filtered nor toggled.
    GeoList* mixed = LstCreate();
    LstAppend(mixed, b);
    text->SetSelected(1);
    a->SetSelected(1);
    EXPECT_EQ(DbTakeSelection(&db, nullptr, mixed, OnlyText, 0), mixed);
    EXPECT_EQ(mixed->count, 2);
    EXPECT_EQ(b->IsSelected(), 0);
    LstDestroy(mixed);
}

TEST_F(ListFixture, ExtentsOfAListStartFromTheEmptyBox)
{
    GeoList* list = LstCreate();
    GeoBox box;
    DbListExtents(list, box);
    EXPECT_EQ(box.xmin, 1e99);
    EXPECT_EQ(box.xmax, -1e99);
    LstAppend(list, a);
    LstAppend(list, text);
    DbListExtents(list, box);
    EXPECT_EQ(box.xmin, 0);
    EXPECT_EQ(box.ymin, 0);
    EXPECT_EQ(box.xmax, 12);
    EXPECT_EQ(box.ymax, 11);
    // Far geometry keeps its real box.
    CTestEntity distant(2e7, 2e7, 3e7, 3e7);
    LstClear(list);
    LstAppend(list, &distant);
    EXPECT_EQ(DbListExtents(list, box).xmin, 2e7);
    LstDestroy(list);
}

TEST_F(ListFixture, CountSelectedTopCountsAGroupOnce)
{
    EXPECT_EQ(DbCountSelectedTop(&db), 0);
    group->SetSelected(1);
    EXPECT_EQ(DbCountSelectedTop(&db), 1);
    a->SetSelected(1);
    EXPECT_EQ(DbCountSelectedTop(&db), 2);
    group->SetSelected(0);
    member->SetSelected(1);
    EXPECT_EQ(DbCountSelectedTop(&db), 2);
    EXPECT_EQ(DbCountSelectedTop(nullptr), 0);
}

TEST_F(ListFixture, SameLayerAndNearest)
{
    GeoList* list = LstCreate();
    EXPECT_EQ(DbSameLayer(list), 1);
    EXPECT_EQ(DbFindNearest(list, CPt2(0, 0)), nullptr);
    LstAppend(list, a);
    EXPECT_EQ(DbSameLayer(list), 1);
    LstAppend(list, b);
    LstAppend(list, text);
    EXPECT_EQ(DbSameLayer(list), 1);
    CLayer* other = AddTestLayer(db, "Other");
    b->SetLayer(other);
    EXPECT_EQ(DbSameLayer(list), 0);

    EXPECT_EQ(DbFindNearest(list, CPt2(5, 1)), b);
    EXPECT_EQ(DbFindNearest(list, CPt2(-3, 0)), a);
    EXPECT_EQ(DbFindNearest(list, CPt2(100, 100)), text);
    LstDestroy(list);
}

}  // namespace
