#include "db_test_entities.h"

#include "kernel/geo_box.h"
#include "model/database.h"
#include "model/layer.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A plain item (no colour, no layer): grid and stock outline are of this kind.
class CPlainItem : public CDBItem {
public:
    void Draw(CViewport*, int mode) override { ++(mode ? draws : erases); }
    int draws = 0;
    int erases = 0;
};

TEST(DbItem, NewItemsStartVisibleUnmarkedWithoutId)
{
    CTestEntity entity;
    EXPECT_EQ(entity.GetStoredColor(), DB_COLOR_BYLAYER);
    EXPECT_EQ(entity.GetLayer(), nullptr);
    EXPECT_EQ(entity.GetVisibleFlag(), 1);
    EXPECT_EQ(entity.IsVisible(), 1);
    EXPECT_EQ(entity.GetId(), 0);
    EXPECT_EQ(entity.GetGroupId(), 0);
    EXPECT_EQ(entity.IsDeleted(), 0);
    EXPECT_EQ(entity.IsMarked(), 0);
    EXPECT_EQ(entity.GetFlags(), 0);
    EXPECT_EQ(entity.GetExportMark(), 0);

    CLayer red("Red", 12, 1);
    entity.SetLayer(&red);
    EXPECT_EQ(entity.GetColor(), 12);  // by layer
    entity.SetColor(3);
    EXPECT_EQ(entity.GetColor(), 3);
}

TEST(DbItem, RunTimeClassTellsEntitiesFromPlainItems)
{
    CPlainItem plain;
    CTestEntity entity;
    EXPECT_EQ(DbAsEntity(static_cast<CDBItem*>(&plain)), nullptr);
    EXPECT_EQ(DbAsEntity(static_cast<CDBItem*>(&entity)), &entity);
    EXPECT_TRUE(entity.IsKindOf(RUNTIME_CLASS(CDBItem)));
    EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CDBEntity)));
    EXPECT_EQ(DbAsEntity(static_cast<CDBItem*>(nullptr)), nullptr);
}

TEST(DbItem, ToggleMarksErasesOnlyWhenTheMarkedStateFlips)
{
    struct Case {
        int selected, highlighted, mask;
        int wantSelected, wantHighlighted, erases;
    } cases[] = {
        {1, 0, 3, 0, 1, 0},  // marked before and after: no erase
        {0, 0, 1, 1, 0, 1},
        {1, 0, 1, 0, 0, 1},
        {1, 1, 1, 0, 1, 0},
        {0, 1, 2, 0, 0, 1},
        {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CTestEntity entity;
        entity.SetSelected(c.selected);
        entity.SetHighlighted(c.highlighted);
        entity.ToggleMarks(TestViewport(), c.mask);
        EXPECT_EQ(entity.IsSelected(), c.wantSelected);
        EXPECT_EQ(entity.IsHighlighted(), c.wantHighlighted);
        EXPECT_EQ(entity.erases, c.erases);
        EXPECT_EQ(entity.draws, 0);
    }
    // Without a viewport, or while hidden, nothing is drawn.
    CTestEntity entity;
    entity.ToggleMarks(nullptr, 1);
    EXPECT_EQ(entity.IsSelected(), 1);
    entity.SetVisibleFlag(0);
    entity.ToggleMarks(TestViewport(), 1);
    EXPECT_EQ(entity.IsSelected(), 0);
    EXPECT_EQ(entity.erases, 0);
}

TEST(DbItem, ShowDrawsOnlyOnAChangeAndNotWhenDeleted)
{
    CPlainItem item;
    item.Show(TestViewport(), 1);  // already visible
    EXPECT_EQ(item.draws + item.erases, 0);
    item.Hide(TestViewport(), 1);
    EXPECT_EQ(item.GetVisibleFlag(), 0);
    EXPECT_EQ(item.erases, 1);
    item.Show(TestViewport(), 1);
    EXPECT_EQ(item.draws, 1);
    item.SetDeleted(1);
    item.Show(TestViewport(), 0);
    EXPECT_EQ(item.GetVisibleFlag(), 0);
    EXPECT_EQ(item.erases, 1);
    EXPECT_EQ(item.SetHiddenFlag(0), 1);
    EXPECT_EQ(item.SetHiddenFlag(1), 0);
}

TEST(DbItem, EntityOnAnOffLayerIsNeitherShownNorVisible)
{
    CLayer layer("Off", 2, 0);
    CTestEntity entity;
    entity.SetLayer(&layer);
    entity.SetVisibleFlag(0);
    entity.Show(TestViewport(), 1);
    EXPECT_EQ(entity.GetVisibleFlag(), 1);
    EXPECT_EQ(entity.draws, 0);
    EXPECT_EQ(entity.IsVisible(), 0);
    layer.SetOn(1);
    EXPECT_EQ(entity.IsVisible(), 1);
    entity.Show(TestViewport(), 0);
    EXPECT_EQ(entity.erases, 1);
}

TEST(DbItem, SoftDeleteKeepsTheItemUnmarked)
{
    CDatabase db;
    CTestEntity* entity = AddTestEntity(db);
    entity->SetSelected(1);
    entity->SetHighlighted(1);
    EXPECT_EQ(entity->Delete(TestViewport()), 1);
    EXPECT_EQ(entity->IsDeleted(), 1);
    EXPECT_EQ(entity->IsMarked(), 0);
    EXPECT_EQ(entity->erases, 1);
    EXPECT_EQ(db.HasItem(entity), 1);
    EXPECT_EQ(entity->Undelete(TestViewport()), 1);
    EXPECT_EQ(entity->IsDeleted(), 0);
    EXPECT_EQ(entity->draws, 1);
}

TEST(DbItem, FlagsIdsAndExportMarks)
{
    CPlainItem plain;
    plain.SetFlags(DB_FLAG_DISPLAY_ONLY | DB_FLAG_TOOLPATH, 1);
    EXPECT_EQ(plain.TestFlags(DB_FLAG_TOOLPATH), 1);
    EXPECT_EQ(plain.TestFlags(DB_FLAG_SEGMENT), 0);
    plain.SetFlags(DB_FLAG_TOOLPATH, 0);
    EXPECT_EQ(plain.GetFlags(), DB_FLAG_DISPLAY_ONLY);
    plain.SetExportMark(1);
    EXPECT_EQ(plain.GetExportMark(), 0);  // only entities store it

    CTestEntity entity;
    entity.SetExportMark(1);
    EXPECT_EQ(entity.GetExportMark(), 1);
    EXPECT_EQ(entity.OnAddedToDatabase(nullptr, 42), 1);
    EXPECT_EQ(entity.GetId(), 42);
}

TEST(DbItem, BaseAnswersNothingButExtentsFromItsBox)
{
    CPlainItem plain;
    CPt2 out(7, 7);
    const CPt2 pick(1, 1);
    EXPECT_EQ(plain.SnapEndPoint(pick, out) + plain.SnapMidPoint(pick, out) + plain.SnapQuadrant(pick, out) +
                  plain.SnapCenter(pick, out) + plain.SnapNear(pick, out) +
                  plain.SnapPerpendicular(pick, pick, out) + plain.SnapPoint(pick, out) +
                  plain.SnapTangent(pick, pick, out),
              0);
    EXPECT_EQ(out.x, 7);
    GeoBox box;
    GeoBoxSetEmpty(&box);
    EXPECT_EQ(plain.AddExtents(box), 0);
    EXPECT_EQ(box.xmin, 1e99);
    std::string text = "keep";
    EXPECT_EQ(plain.GetInfoText(0, text), 0);
    CWordArray ids;
    EXPECT_EQ(plain.AddContextCommands(ids), 0);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(plain.GetType(), DB_ITEM_PLAIN);

    CTestEntity entity(1, 2, 3, 5);
    EXPECT_EQ(entity.AddExtents(box), 1);
    EXPECT_EQ(box.xmin, 1);
    EXPECT_EQ(box.ymax, 5);
}

TEST(DbEntity, ContextCommandsAreDeleteMoveCopyGroup)
{
    CTestEntity entity;
    CWordArray ids = {1};
    EXPECT_EQ(entity.AddContextCommands(ids), 1);
    EXPECT_EQ(ids, (CWordArray{1, WORD(ID_MODIFY_DELETE), WORD(ID_MODIFY_MOVE), WORD(ID_MODIFY_COPY),
                               WORD(ID_TOOLS_GROUP)}));
}

TEST(DbEntity, CloneCopiesStoredColourLayerAndFlagsOnly)
{
    CDatabase db;
    CLayer* layer = AddTestLayer(db, "L1", 4);
    CTestEntity* entity = AddTestEntity(db);
    entity->SetFlags(DB_FLAG_TOOLPATH | DB_FLAG_SEGMENT, 1);
    entity->SetSelected(1);
    entity->SetExportMark(1);
    CTestGroup group;
    group.OnAddedToDatabase(nullptr, 99);
    entity->SetGroup(&group);
    ASSERT_EQ(entity->GetGroupId(), 99);

    CDBEntity* clone = entity->Clone(nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(dynamic_cast<CTestEntity*>(clone), nullptr);
    EXPECT_EQ(clone->GetStoredColor(), DB_COLOR_BYLAYER);
    EXPECT_EQ(clone->GetLayer(), layer);
    EXPECT_EQ(clone->GetFlags(), DB_FLAG_TOOLPATH | DB_FLAG_SEGMENT);
    EXPECT_EQ(clone->GetId(), 0);
    EXPECT_EQ(clone->GetGroupId(), 0);
    EXPECT_EQ(clone->IsMarked(), 0);
    EXPECT_EQ(clone->IsDeleted(), 0);
    EXPECT_EQ(clone->GetVisibleFlag(), 1);
    EXPECT_EQ(clone->GetExportMark(), 0);

    CTestEntity into;
    into.SetFlags(DB_FLAG_DISPLAY_ONLY, 1);
    EXPECT_EQ(entity->Clone(&into), &into);
    EXPECT_EQ(into.GetFlags(), DB_FLAG_TOOLPATH | DB_FLAG_SEGMENT);
    delete clone;
    entity->ClearGroup();
    EXPECT_EQ(entity->GetGroupId(), 0);
}

TEST(DbEntity, ClipRecordHeaderIsFortyBytes)
{
    CLayer layer("Outline", 9, 1);
    CTestEntity entity;
    entity.SetLayer(&layer);
    EXPECT_EQ(entity.WriteClipRecord(nullptr), 40);
    std::vector<unsigned char> buf(48, 0xEE);
    EXPECT_EQ(entity.WriteClipRecord(buf.data()), 40);
    const unsigned char head[] = {40, 0, 0, 0, 9, 0};
    EXPECT_EQ(std::memcmp(buf.data(), head, sizeof head), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(buf.data() + 6), "Outline");
    for (int i = 6 + 7; i < 40; ++i)
        EXPECT_EQ(buf[i], 0) << i;
    EXPECT_EQ(buf[40], 0xEE);  // nothing past the header

    // The layer name is cut to 31 characters and always terminated.
    const std::string longName(40, 'N');
    layer.SetName(longName.c_str());
    entity.SetColor(3);
    entity.WriteClipRecord(buf.data());
    EXPECT_EQ(buf[4], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buf.data() + 6)), longName.substr(0, 31));
    EXPECT_EQ(buf[37], 0);
}

TEST(DbEntity, BaseDuplicateTestIsTypeAndLayerNameWithoutCase)
{
    CLayer upper("PARTS", 1, 1), lower("parts", 2, 1), other("Other", 1, 1);
    CTestEntity a, b, text(0, 0, 1, 1, DB_ITEM_TEXT);
    a.SetLayer(&upper);
    b.SetLayer(&lower);
    text.SetLayer(&upper);
    EXPECT_EQ(a.IsDuplicateOf(&b), 1);
    EXPECT_EQ(a.IsDuplicateOf(&text), 0);
    b.SetLayer(&other);
    EXPECT_EQ(a.IsDuplicateOf(&b), 0);
    EXPECT_EQ(a.IsDuplicateOf(nullptr), 0);
}

}  // namespace
