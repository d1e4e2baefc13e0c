/*
 * Checks how the undo record of a layer move exchanges layers, redraws entities and behaves on
 * destruction. The fixture selects three entities, two on Red and one already on Blue; each test
 * moves the selection to Blue, which fills a list of pairs, and hands that list to the record.
 * From then on the list belongs to the record, so no test destroys it.
 */
#include "db_test_entities.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/layer.h"
#include "model/undo_layer_move.h"

#include <gtest/gtest.h>

namespace {

struct LayerMoveFixture {
    LayerMoveFixture()
    {
        red = AddTestLayer(db, "Red", 12);
        blue = AddTestLayer(db, "Blue", 9);
        a = AddTestEntity(db);
        b = AddTestEntity(db);
        onBlue = new CTestEntity;
        db.AddEntity(onBlue, 0, blue);
        // The move works on the selection, so onBlue is selected as well to show that an entity
        // already on the target layer yields no pair.
        for (CDBItem* e : {static_cast<CDBItem*>(a), static_cast<CDBItem*>(b), static_cast<CDBItem*>(onBlue)})
            e->SetSelected(1);
    }
    CDatabase db;
    CLayer* red;
    CLayer* blue;
    CTestEntity* a;
    CTestEntity* b;
    CTestEntity* onBlue;
};

TEST(UndoLayerMove, UndoAndRedoExchangeTheLayersOfTheMovedEntities)
{
    LayerMoveFixture f;
    GeoList* pairs = LstCreate();
    ASSERT_EQ(f.db.MoveSelectedToLayer(f.blue, TestViewport(), pairs), 1);
    // Two nodes per moved entity: the 2 entities from Red times 2 give 4.
    ASSERT_EQ(pairs->count, 4);  // the entity already on Blue did not move
    CUndoLayerMove record(pairs, TestViewport());
    EXPECT_EQ(record.GetDescription(), "Change Layer");

    EXPECT_EQ(record.Undo(), 1);
    EXPECT_EQ(f.a->GetLayer(), f.red);
    EXPECT_EQ(f.b->GetLayer(), f.red);
    EXPECT_EQ(f.onBlue->GetLayer(), f.blue);
    EXPECT_EQ(record.Redo(), 1);
    EXPECT_EQ(f.a->GetLayer(), f.blue);
    EXPECT_EQ(f.b->GetLayer(), f.blue);
    EXPECT_EQ(record.Undo(), 1);
    EXPECT_EQ(f.a->GetLayer(), f.red);
    EXPECT_EQ(f.onBlue->GetLayer(), f.blue);
}

TEST(UndoLayerMove, AnEntityBackFromAnOffLayerIsDrawnAgain)
{
    LayerMoveFixture f;
    f.blue->SetOn(0);
    GeoList* pairs = LstCreate();
    f.db.MoveSelectedToLayer(f.blue, TestViewport(), pairs);
    EXPECT_EQ(f.a->IsSelected(), 0);  // moved to an off layer: deselected
    // Read after the move, so that the checks below count only what Undo and Redo draw and erase.
    const int drawsBefore = f.a->draws, erasesBefore = f.a->erases;
    CUndoLayerMove record(pairs, TestViewport());
    record.Undo();
    EXPECT_EQ(f.a->GetLayer(), f.red);
    EXPECT_EQ(f.a->erases, erasesBefore);  // it was out of sight
    EXPECT_EQ(f.a->draws, drawsBefore + 1);
    record.Redo();
    EXPECT_EQ(f.a->erases, erasesBefore + 1);
    EXPECT_EQ(f.a->draws, drawsBefore + 1);  // gone to the off layer again
}

TEST(UndoLayerMove, DestroyingTheRecordLeavesEntitiesAndLayersAlone)
{
    const int before = TestLiveItems();
    LayerMoveFixture f;
    GeoList* pairs = LstCreate();
    f.db.MoveSelectedToLayer(f.blue, nullptr, pairs);
    delete new CUndoLayerMove(pairs, nullptr);
    // The count was taken before the fixture, so the 3 are its entities; layers do not enter this
    // count.
    EXPECT_EQ(TestLiveItems(), before + 3);
    EXPECT_EQ(LayerNames(f.db), "Red,Blue");
    EXPECT_EQ(f.a->GetLayer(), f.blue);
}

}  // namespace
