#include "db_test_entities.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class CountingDatabase : public CDatabase {
public:
    void SetModified(int modified) override
    {
        ++sets;
        CDatabase::SetModified(modified);
    }
    int sets = 0;
};

TEST(Database, IdsGrowAcrossDatabasesAndAreNeverReused)
{
    CDatabase a, b;
    const int first = a.NextId();
    CTestEntity* e1 = AddTestEntity(a);
    CTestEntity* e2 = AddTestEntity(b);
    EXPECT_EQ(e1->GetId(), first + 1);
    EXPECT_EQ(e2->GetId(), first + 2);
    EXPECT_EQ(a.DeleteEntity(e1, nullptr), 1);
    EXPECT_EQ(AddTestEntity(a)->GetId(), first + 3);
    EXPECT_EQ(b.FindById(first + 2), e2);
    EXPECT_EQ(a.FindById(first + 2), nullptr);
    EXPECT_EQ(a.FindById(0), nullptr);
}

TEST(Database, FindByIdFollowsIdChangesAndRemovals)
{
    CDatabase db;
    CTestEntity* a = AddTestEntity(db);
    CTestEntity* b = AddTestEntity(db);
    const int idA = a->GetId();
    EXPECT_EQ(db.FindById(idA), a);
    EXPECT_EQ(db.FindById(idA), a);  // asked again, as group members do
    a->SetId(0);
    EXPECT_EQ(db.FindById(idA), nullptr);
    b->SetId(idA);
    EXPECT_EQ(db.FindById(idA), b);
    ASSERT_EQ(db.RemoveEntity(b), 1);
    EXPECT_EQ(db.FindById(idA), nullptr);
    delete b;
}

TEST(Database, AddEntityPutsNewEntitiesOnALayerAndKeepsGivenIds)
{
    CountingDatabase db;
    CLayer* current = AddTestLayer(db, "A");
    CLayer* other = AddTestLayer(db, "B");
    ASSERT_EQ(db.GetCurrentLayer(), current);

    auto* onCurrent = new CTestEntity;
    const int id = db.AddEntity(onCurrent, 0, nullptr);
    EXPECT_GT(id, 0);
    EXPECT_EQ(onCurrent->GetId(), id);
    EXPECT_EQ(onCurrent->GetLayer(), current);
    EXPECT_EQ(db.IsModified(), 1);
    EXPECT_EQ(db.sets, 1);

    auto* onOther = new CTestEntity;
    db.AddEntity(onOther, 0, other);
    EXPECT_EQ(onOther->GetLayer(), other);

    auto* keepsOwn = new CTestEntity;
    keepsOwn->SetLayer(other);
    db.AddEntity(keepsOwn, 0, current);
    EXPECT_EQ(keepsOwn->GetLayer(), other);

    // A given id is used as it is and the layer is left alone (undo brings items back so).
    auto* restored = new CTestEntity;
    EXPECT_EQ(db.AddEntity(restored, 5000000, nullptr), 5000000);
    EXPECT_EQ(restored->GetId(), 5000000);
    EXPECT_EQ(restored->GetLayer(), nullptr);
    restored->SetLayer(current);

    EXPECT_EQ(db.GetItemCount(), 4);
    EXPECT_EQ(LstData(LstHead(db.GetItems())), onCurrent);  // insertion order
    EXPECT_EQ(LstLastData(db.GetItems()), restored);
    EXPECT_EQ(db.AddEntity(nullptr, 0, nullptr), 0);
}

TEST(Database, RemoveHandsTheItemBackDeleteDestroysIt)
{
    const int live = TestLiveItems();
    {
        CDatabase db;
        CTestEntity* kept = AddTestEntity(db);
        CTestEntity* gone = AddTestEntity(db);
        db.SetModified(0);
        EXPECT_EQ(db.RemoveEntity(kept), 1);
        EXPECT_EQ(db.IsModified(), 1);
        EXPECT_EQ(db.HasItem(kept), 0);
        EXPECT_EQ(db.RemoveEntity(kept), 0);  // not here any more
        std::unique_ptr<CTestEntity> owned(kept);

        EXPECT_EQ(db.DeleteEntity(gone, nullptr), 1);
        EXPECT_EQ(TestLiveItems(), live + 1);
        EXPECT_EQ(db.DeleteEntity(kept, TestViewport()), 0);
        EXPECT_EQ(kept->erases, 0);
        EXPECT_EQ(db.GetItemCount(), 0);

        CDatabase other;
        CTestEntity* elsewhere = AddTestEntity(other);
        EXPECT_EQ(db.RemoveEntity(elsewhere), 0);
        EXPECT_EQ(other.HasItem(elsewhere), 1);
    }
    EXPECT_EQ(TestLiveItems(), live);
}

TEST(Database, DeleteEntityErasesThroughTheViewport)
{
    CDatabase db;
    // The erase happens before destruction; count it through a flag the item leaves behind.
    struct Erased : CTestEntity {
        explicit Erased(int* seen) : seen(seen) {}
        void Draw(CViewport*, int mode) override { *seen += mode == 0; }
        int* seen;
    };
    int erased = 0;
    auto* item = new Erased(&erased);
    db.AddEntity(item, 0, nullptr);
    EXPECT_EQ(db.DeleteEntity(item, TestViewport()), 1);
    EXPECT_EQ(erased, 1);
}

TEST(Database, DestroyingDestroysEachItemOnceGroupsWithTheirMembers)
{
    const int live = TestLiveItems();
    {
        CDatabase db;
        AddTestLayer(db, "0");
        AddTestEntity(db);
        auto* group = new CTestGroup;
        group->AddMember(new CTestEntity);
        group->AddMember(new CTestEntity);
        db.AddEntity(group, 0, nullptr);
        EXPECT_EQ(db.GetItemCount(), 4);  // the members are items of the list too
        auto* inner = new CTestGroup;  // a group inside a group
        inner->AddMember(new CTestEntity);
        auto* outer = new CTestGroup;
        outer->AddMember(inner);
        db.AddEntity(outer, 0, nullptr);
        EXPECT_EQ(db.GetItemCount(), 7);
        EXPECT_EQ(TestLiveItems(), live + 7);
    }
    EXPECT_EQ(TestLiveItems(), live);
}

TEST(Database, GroupMembersGetIdsAndTheGroupsId)
{
    CDatabase db;
    CLayer* layer = AddTestLayer(db, "0");
    auto* a = new CTestEntity;
    auto* group = new CTestGroup;
    group->AddMember(a);
    const int id = db.AddEntity(group, 0, nullptr);
    EXPECT_GT(a->GetId(), id);
    EXPECT_EQ(a->GetGroupId(), id);
    EXPECT_EQ(a->GetLayer(), layer);
    EXPECT_EQ(db.RemoveEntity(group), 1);
    EXPECT_EQ(db.GetItemCount(), 0);  // the group took its member along
    delete group;
}

TEST(Database, ExtentsOfVisibleLiveTopLevelItems)
{
    CDatabase db;
    GeoBox box{1, 1, 1, 1};
    EXPECT_EQ(db.GetExtents(box, nullptr), 0);
    EXPECT_EQ(box.xmin, 1e99);
    EXPECT_EQ(box.ymin, 1e99);
    EXPECT_EQ(box.xmax, -1e99);
    EXPECT_EQ(box.ymax, -1e99);

    AddTestLayer(db, "on");
    CLayer* off = AddTestLayer(db, "off");
    db.AddEntity(new CTestEntity(0, 0, 1, 1), 0, nullptr);
    db.AddEntity(new CTestEntity(100, 100, 101, 101), 0, off);  // its layer is off
    off->SetOn(0);
    auto* hidden = new CTestEntity(-50, 0, -49, 1);
    hidden->SetVisibleFlag(0);
    db.AddEntity(hidden, 0, nullptr);
    auto* deleted = new CTestEntity(0, 50, 1, 51);
    db.AddEntity(deleted, 0, nullptr);
    deleted->Delete(nullptr);
    db.AddEntity(new CTestEntity(2, 3, 4, 5, DB_ITEM_TEXT), 0, nullptr);

    EXPECT_EQ(db.GetExtents(box, nullptr), 1);
    EXPECT_EQ(box.xmin, 0);
    EXPECT_EQ(box.ymin, 0);
    EXPECT_EQ(box.xmax, 4);
    EXPECT_EQ(box.ymax, 5);
    auto onlyText = [](CDBItem* item) { return item->GetType() == DB_ITEM_TEXT ? 1 : 0; };
    EXPECT_EQ(db.GetExtents(box, onlyText), 1);
    EXPECT_EQ(box.xmin, 2);
    auto none = [](CDBItem*) { return 0; };
    EXPECT_EQ(db.GetExtents(box, none), 0);
}

TEST(Database, ShowAllHidesDeletedItems)
{
    CDatabase db;
    CTestEntity* shown = AddTestEntity(db);
    CTestEntity* deleted = AddTestEntity(db);
    CTestEntity* text = new CTestEntity(0, 0, 1, 1, DB_ITEM_TEXT);
    db.AddEntity(text, 0, nullptr);
    deleted->Delete(nullptr);
    auto isText = [](CDBItem* item) { return item->GetType() == DB_ITEM_TEXT ? 1 : 0; };
    db.ShowAll(TestViewport(), 0, isText);
    EXPECT_EQ(text->GetVisibleFlag(), 0);
    EXPECT_EQ(shown->GetVisibleFlag(), 1);
    db.ShowAll(TestViewport(), 1, nullptr);
    EXPECT_EQ(text->GetVisibleFlag(), 1);
    EXPECT_EQ(text->draws, 1);
    EXPECT_EQ(deleted->GetVisibleFlag(), 0);
    EXPECT_EQ(deleted->draws, 0);
}

TEST(Database, ExportMarksFollowTheDisplayOnlyFlag)
{
    CDatabase db;
    CTestEntity* normal = AddTestEntity(db);
    CTestEntity* readout = AddTestEntity(db);
    readout->SetFlags(DB_FLAG_DISPLAY_ONLY, 1);
    normal->SetExportMark(1);
    db.PrepareExportMarks();
    EXPECT_EQ(normal->GetExportMark(), 0);
    EXPECT_EQ(readout->GetExportMark(), 1);
}

TEST(Database, ReadoutsComingAndGoingChangeNoDrawing)
{
    // Adding, removing and deleting: a display-only item leaves the flag as it was, any
    // other item sets it.
    for (int displayOnly = 0; displayOnly < 2; ++displayOnly) {
        SCOPED_TRACE(displayOnly ? "display-only" : "drawing item");
        CDatabase db;
        auto* removed = new CTestEntity;
        auto* deleted = new CTestEntity;
        removed->SetFlags(DB_FLAG_DISPLAY_ONLY, displayOnly);
        deleted->SetFlags(DB_FLAG_DISPLAY_ONLY, displayOnly);
        const struct {
            const char* step;
            std::function<void()> act;
        } steps[] = {
            {"add", [&] { db.AddEntity(removed, 0, nullptr); db.AddEntity(deleted, 0, nullptr); }},
            {"remove", [&] { db.RemoveEntity(removed); }},
            {"delete", [&] { db.DeleteEntity(deleted, nullptr); }},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.step);
            db.SetModified(0);
            s.act();
            EXPECT_EQ(db.IsModified(), displayOnly ? 0 : 1);
        }
        delete removed;
    }
}

TEST(Database, LayerUseIgnoresDeletedItems)
{
    CDatabase db;
    CLayer* a = AddTestLayer(db, "A");
    CLayer* b = AddTestLayer(db, "B");
    CTestEntity* entity = AddTestEntity(db);
    EXPECT_EQ(db.IsLayerUsed(a), 1);
    EXPECT_EQ(db.IsLayerUsed(b), 0);
    entity->Delete(nullptr);
    EXPECT_EQ(db.IsLayerUsed(a), 0);
}

}  // namespace
