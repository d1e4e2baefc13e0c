/*
 * Covers picking by region, cycling through stacked items, and the operations that work on
 * selected or highlighted items: clearing, converting, deleting and moving to a layer. The fixture
 * builds the same small drawing for each of its tests, and the marks on those items are the state
 * that the calls read and change. A group passes its marks on to its members, which are items of
 * the database too, so many checks ask whether a group counts once or together with its members.
 * The erases counter of a test entity shows whether a call redrew it.
 */
#include "db_test_entities.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/layer.h"
#include "model/pick_region.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Three unit squares stacked on each other at the origin, one far away, and a group of two
// members at (10, 0); layer "0" current.
class SelectFixture : public ::testing::Test {
protected:
    // The order of these adds fixes the order of the item list: the stack, then far, then the
    // group with its members. Checks on the first and last list entry, and the turns taken by
    // CyclePick, depend on it.
    void SetUp() override
    {
        layer0 = AddTestLayer(db, "0");
        // The loop variable is a reference to the pointer, so the assignment fills the array and
        // not a copy.
        for (CTestEntity*& e : stacked)
            e = AddTestEntity(db, 0, 0);
        far = AddTestEntity(db, 50, 50);
        group = new CTestGroup;
        // The members span x 10 to 11 and 12 to 13, both with y 0 to 1, so a region reaching (20,
        // 2) covers the whole group while far stays outside.
        member1 = new CTestEntity(10, 0, 11, 1);
        member2 = new CTestEntity(12, 0, 13, 1);
        group->AddMember(member1);
        group->AddMember(member2);
        db.AddEntity(group, 0, nullptr);
    }

    // Returns the flags as one vector, so a failed comparison prints the state of all the items at
    // once.
    std::vector<int> Selected(const std::vector<CDBItem*>& items) const
    {
        std::vector<int> out;
        for (const CDBItem* item : items)
            out.push_back(item->IsSelected());
        return out;
    }
    std::vector<int> StackSelected() const { return Selected({stacked[0], stacked[1], stacked[2]}); }

    // The database owns the items and the layer; the pointers below only refer to them and dangle
    // once an item is destroyed.
    CDatabase db;
    CLayer* layer0 = nullptr;
    CTestEntity* stacked[3] = {};
    CTestEntity* far = nullptr;
    CTestGroup* group = nullptr;
    CTestEntity* member1 = nullptr;
    CTestEntity* member2 = nullptr;
};

TEST(PickRegion, CornersMakeAClosedFourCornerPolygon)
{
    // The corners come in no particular order: (3, 4) and (-1, 2) must still give a box from (-1,
    // 2) to (3, 4).
    CPickRegion region(TestViewport(), CPt2(3, 4), CPt2(-1, 2));
    ASSERT_NE(region.polygon, nullptr);
    EXPECT_EQ(CrvIsClosed(region.polygon), 1);
    EXPECT_EQ(region.polygon->box.xmin, -1);
    EXPECT_EQ(region.polygon->box.ymin, 2);
    EXPECT_EQ(region.polygon->box.xmax, 3);
    EXPECT_EQ(region.polygon->box.ymax, 4);
    EXPECT_EQ(region.viewport, TestViewport());
    EXPECT_EQ(region.select, 1);
    // With flags of 0 or 1, the sum is 0 only when all three are off.
    EXPECT_EQ(region.insideOnly + region.redraw + region.includeGroupMembers, 0);
    EXPECT_EQ(region.RedrawViewport(), nullptr);
    region.redraw = 1;
    EXPECT_EQ(region.RedrawViewport(), TestViewport());
    // An infinite coordinate cannot form a polygon, and the one from the constructor must not
    // linger in its place.
    region.SetCorners(CPt2(0, 0), CPt2(std::numeric_limits<double>::infinity(), 0));  // no polygon
    EXPECT_EQ(region.polygon, nullptr);
    region.Init(nullptr);
    EXPECT_EQ(region.redraw, 0);
}

TEST_F(SelectFixture, RegionTogglesTheTopLevelItemsItCatches)
{
    CPickRegion region(TestViewport(), CPt2(-1, -1), CPt2(20, 2));
    region.redraw = 1;
    GeoList* found = LstCreate();
    EXPECT_EQ(db.SelectInRegion(&region, nullptr, found), 1);
    EXPECT_EQ(found->count, 4);  // the stack and the group, not its members
    EXPECT_EQ(StackSelected(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(group->IsSelected(), 1);
    EXPECT_EQ(member1->IsSelected(), 1);  // the group passes its mark on
    EXPECT_EQ(far->IsSelected(), 0);
    EXPECT_EQ(stacked[0]->erases, 1);  // redrawn in the new style
    LstDestroy(found);

    // Without the redraw flag nothing is drawn; a second pass toggles back.
    region.redraw = 0;
    // The result list is optional; with null the items are toggled all the same.
    EXPECT_EQ(db.SelectInRegion(&region, nullptr, nullptr), 1);
    EXPECT_EQ(StackSelected(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(stacked[0]->erases, 1);
}

TEST_F(SelectFixture, RegionCandidatesAreVisibleLiveFilteredAndMembersOnlyWhenAsked)
{
    stacked[0]->SetVisibleFlag(0);
    stacked[1]->Delete(nullptr);
    CPickRegion region(nullptr, CPt2(-1, -1), CPt2(20, 2));
    region.select = 0;
    GeoList* found = LstCreate();
    // The filter returns 1 for an item to keep. It turns the group away, and with stacked[0]
    // hidden and stacked[1] deleted only stacked[2] is left.
    auto notGroups = [](CDBItem* item) { return item->GetType() != DB_ITEM_GROUP ? 1 : 0; };
    EXPECT_EQ(db.SelectInRegion(&region, notGroups, found), 1);
    ASSERT_EQ(found->count, 1);
    EXPECT_EQ(LstFirstData(found), stacked[2]);
    EXPECT_EQ(stacked[2]->IsSelected(), 0);  // select flag off: only found

    LstClear(found);
    // Members now count as candidates of their own. The filter still refuses the group, so the
    // result is stacked[2], member1 and member2.
    region.includeGroupMembers = 1;
    db.SelectInRegion(&region, notGroups, found);
    EXPECT_EQ(found->count, 3);
    EXPECT_EQ(LstLastData(found), member2);

    CPickRegion empty(nullptr, CPt2(30, 30), CPt2(31, 31));
    EXPECT_EQ(db.SelectInRegion(&empty, nullptr, found), 0);
    EXPECT_EQ(db.SelectInRegion(nullptr, nullptr, found), 0);
    LstDestroy(found);
}

TEST_F(SelectFixture, CyclePickTakesTurnsAmongStackedCandidates)
{
    // This box lies wholly inside the squares, which span 0 to 1, so all three are candidates
    // although none of them fits within the region.
    CPickRegion region(nullptr, CPt2(0.4, 0.4), CPt2(0.6, 0.6));
    stacked[1]->SetSelected(1);
    // With only index 1 selected, the pick clears it and takes the next candidate in list order,
    // index 2.
    EXPECT_EQ(db.CyclePick(&region, nullptr), 1);
    EXPECT_EQ(StackSelected(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(db.CyclePick(&region, nullptr), 1);  // the last one was selected: round to the first
    EXPECT_EQ(StackSelected(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(db.CyclePick(&region, nullptr), 1);
    EXPECT_EQ(StackSelected(), (std::vector<int>{0, 1, 0}));

    // Several selected: all are cleared, the first unselected after one of them is taken.
    stacked[0]->SetSelected(1);
    // The state before is 1, 1, 0: index 1 follows a selected item but is selected itself, so
    // index 2 is taken.
    db.CyclePick(&region, nullptr);
    EXPECT_EQ(StackSelected(), (std::vector<int>{0, 0, 1}));

    for (CTestEntity* e : stacked)
        e->SetSelected(0);
    db.CyclePick(&region, nullptr);  // none selected: the first
    EXPECT_EQ(StackSelected(), (std::vector<int>{1, 0, 0}));

    CPickRegion nothing(nullptr, CPt2(30, 30), CPt2(31, 31));
    EXPECT_EQ(db.CyclePick(&nothing, nullptr), 0);
}

TEST_F(SelectFixture, CyclePickOnALoneSelectedCandidateKeepsItSelected)
{
    CPickRegion region(nullptr, CPt2(49, 49), CPt2(52, 52));
    far->SetSelected(1);
    // Going round from the only candidate leads back to it, so it must end up selected and not be
    // cleared.
    EXPECT_EQ(db.CyclePick(&region, nullptr), 1);
    EXPECT_EQ(far->IsSelected(), 1);
}

TEST_F(SelectFixture, SelectAllChangesOnlyWhatDiffers)
{
    stacked[0]->SetSelected(1);
    stacked[1]->Delete(nullptr);
    // The result tells whether anything changed. The deleted stacked[1] is passed over, and the
    // repeated call below returns 0 because every live item is already selected.
    EXPECT_EQ(db.SetSelectionAll(nullptr, nullptr, 1), 1);
    EXPECT_EQ(StackSelected(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(group->IsSelected(), 1);
    EXPECT_EQ(member2->IsSelected(), 1);
    EXPECT_EQ(db.SetSelectionAll(nullptr, nullptr, 1), 0);
    EXPECT_EQ(db.SetSelectionAll(TestViewport(), nullptr, 0), 1);
    EXPECT_EQ(StackSelected(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(member1->IsSelected(), 0);
}

TEST_F(SelectFixture, GroupMarksAndTopLevelSelection)
{
    EXPECT_EQ(db.IsGroupMarked(0, 3), 0);
    EXPECT_EQ(db.IsGroupMarked(group->GetId(), 3), 0);
    group->SetSelected(1);
    EXPECT_EQ(db.IsGroupMarked(group->GetId(), DB_MARK_SELECTED), 1);
    EXPECT_EQ(db.IsGroupMarked(group->GetId(), DB_MARK_HIGHLIGHTED), 0);
    EXPECT_EQ(db.IsGroupMarked(999999, 3), 0);

    far->SetSelected(1);
    GeoList* list = LstCreate();
    // Four items carry the mark here: far, the group and its two members. The members are covered
    // by their group, which leaves 2.
    EXPECT_EQ(db.GetSelection(list), 2);  // a selected group and its members yield the group
    EXPECT_EQ(LstFirstData(list), far);
    EXPECT_EQ(LstLastData(list), group);
    EXPECT_EQ(db.GetSelection(nullptr), 0);

    // A member selected on its own (group not selected) counts by itself.
    group->SetSelected(0);
    // Deselecting the group cleared both members, so this mark stands alone and the list becomes
    // far and member2.
    member2->SetSelected(1);
    LstClear(list);
    EXPECT_EQ(db.GetSelection(list), 2);
    EXPECT_EQ(LstLastData(list), member2);
    LstDestroy(list);
}

TEST_F(SelectFixture, ClearMarksLeavesGroupMarksToTheGroup)
{
    group->SetSelected(1);
    group->SetHighlighted(1);
    stacked[0]->SetSelected(1);
    stacked[0]->SetHighlighted(1);
    db.ClearMarks(TestViewport(), DB_MARK_SELECTED);
    EXPECT_EQ(stacked[0]->IsSelected(), 0);
    EXPECT_EQ(stacked[0]->IsHighlighted(), 1);
    EXPECT_EQ(stacked[0]->erases, 0);  // still marked: no erase
    EXPECT_EQ(group->IsSelected(), 0);
    EXPECT_EQ(member1->IsSelected(), 0);
    EXPECT_EQ(member1->IsHighlighted(), 1);
    db.ClearMarks(TestViewport(), DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    EXPECT_EQ(stacked[0]->IsMarked(), 0);
    // The second call removed the last mark, and only then is the item erased, once.
    EXPECT_EQ(stacked[0]->erases, 1);
    EXPECT_EQ(member2->IsMarked(), 0);
}

TEST_F(SelectFixture, SelectionBecomesHighlightAndBack)
{
    group->SetSelected(1);
    far->SetSelected(1);
    // The argument says whether the source mark is dropped: 0 keeps the selection beside the new
    // highlight, 1 replaces it.
    db.SelectionToHighlight(0);
    EXPECT_EQ(far->IsSelected(), 1);
    EXPECT_EQ(far->IsHighlighted(), 1);

    // Removes the highlights but leaves the selection, which the next conversion needs as its
    // input.
    db.ClearMarks(nullptr, DB_MARK_HIGHLIGHTED);
    db.SelectionToHighlight(1);
    EXPECT_EQ(far->IsSelected(), 0);
    EXPECT_EQ(far->IsHighlighted(), 1);
    EXPECT_EQ(group->IsSelected(), 0);
    EXPECT_EQ(member1->IsSelected(), 0);  // the group deselected its members
    EXPECT_EQ(member1->IsHighlighted(), 1);

    db.HighlightToSelection(1);
    EXPECT_EQ(far->IsSelected(), 1);
    EXPECT_EQ(far->IsHighlighted(), 0);
    EXPECT_EQ(member2->IsSelected(), 1);
    EXPECT_EQ(member2->IsHighlighted(), 0);
    EXPECT_EQ(stacked[0]->IsMarked(), 0);
}

TEST_F(SelectFixture, PickPopAndDeleteSelected)
{
    stacked[0]->SetSelected(1);
    far->SetSelected(1);
    // Of the selected items the one closer to the point wins: from (40, 40), far begins 10 away on
    // each axis, while the square at the origin ends 39 away.
    EXPECT_EQ(db.PickSelected(CPt2(40, 40)), far);
    EXPECT_EQ(db.PickSelected(CPt2(1, 1)), stacked[0]);
    // Popping returns one selected item and deselects it, so far is still selected for the
    // deletion below.
    EXPECT_EQ(db.PopSelected(TestViewport()), stacked[0]);
    EXPECT_EQ(stacked[0]->IsSelected(), 0);
    EXPECT_EQ(stacked[0]->erases, 1);

    const int live = TestLiveItems();
    group->SetSelected(1);
    db.SetModified(0);
    // Selected items are destroyed here, not just marked as deleted, so far, group, member1 and
    // member2 must not be used after this call.
    EXPECT_EQ(db.DeleteSelected(), 1);
    EXPECT_EQ(db.IsModified(), 1);
    EXPECT_EQ(TestLiveItems(), live - 4);  // far, the group and its two members
    EXPECT_EQ(db.GetItemCount(), 3);
    EXPECT_EQ(db.DeleteSelected(), 0);
    EXPECT_EQ(db.PopSelected(nullptr), nullptr);
    EXPECT_EQ(db.PickSelected(CPt2(0, 0)), nullptr);
}

TEST_F(SelectFixture, MoveSelectedToAnOffLayerDeselectsAndRecordsPairs)
{
    CLayer* hidden = AddTestLayer(db, "Hidden", 3, 0);
    CTestLayerUI ui;
    db.SetLayerUI(&ui);
    ui.calls.clear();
    GeoList* pairs = LstCreate();
    EXPECT_EQ(db.MoveSelectedToLayer(hidden, nullptr, pairs), 0);  // nothing selected

    stacked[1]->SetSelected(1);
    group->SetSelected(1);
    EXPECT_EQ(db.MoveSelectedToLayer(hidden, TestViewport(), pairs), 1);
    // Each moved item adds two entries, itself and the layer it came from, which is enough to put
    // it back. Two items make 4; the members move with their group and are not recorded
    // separately.
    ASSERT_EQ(pairs->count, 4);
    EXPECT_EQ(LstFirstData(pairs), stacked[1]);
    EXPECT_EQ(LstData(LstTail(LstHead(pairs))), layer0);
    EXPECT_EQ(stacked[1]->GetLayer(), hidden);
    EXPECT_EQ(stacked[1]->IsSelected(), 0);
    EXPECT_EQ(stacked[1]->erases, 1);
    EXPECT_EQ(member1->GetLayer(), hidden);  // with its group
    EXPECT_EQ(group->IsSelected(), 0);
    // The move deselected everything, so the control goes back to the current layer, and it is
    // told just once.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"Select(0)"}));
    EXPECT_EQ(stacked[0]->GetLayer(), layer0);

    // Already there: nothing recorded.
    LstClear(pairs);
    hidden->SetOn(1);
    stacked[1]->SetSelected(1);
    // The result is 1 because something was selected, even though no item had to change its layer.
    EXPECT_EQ(db.MoveSelectedToLayer(hidden, nullptr, pairs), 1);
    EXPECT_EQ(pairs->count, 0);
    EXPECT_EQ(stacked[1]->IsSelected(), 1);  // an on layer keeps the selection
    EXPECT_EQ(db.MoveSelectedToLayer(nullptr, nullptr, pairs), 0);
    LstDestroy(pairs);
}

TEST_F(SelectFixture, LayerControlShowsTheSelectionsLayer)
{
    CLayer* other = AddTestLayer(db, "Other");
    CTestLayerUI ui;
    db.SetLayerUI(&ui);
    db.UpdateLayerUI();
    EXPECT_EQ(ui.shown, layer0);  // nothing selected: the current layer
    stacked[0]->SetLayer(other);
    stacked[0]->SetSelected(1);
    db.UpdateLayerUI();
    EXPECT_EQ(ui.shown, other);
    stacked[1]->SetSelected(1);
    // stacked[0] is on Other and stacked[1] on 0, so there is no single layer to show; once both
    // are on 0 again the control shows that one.
    db.UpdateLayerUI();
    EXPECT_EQ(ui.shown, nullptr);  // several layers: none
    stacked[0]->SetLayer(layer0);
    db.UpdateLayerUI();
    EXPECT_EQ(ui.shown, layer0);
}

}  // namespace
