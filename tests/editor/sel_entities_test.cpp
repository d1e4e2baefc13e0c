// The selection rules on real entities in a headless view whose world units are pixels:
// windows and crossings with entities inside, across and on the edges, clicks with Shift
// and CapsLock, "A", accepting, and the count of the status text.
#include "editor/sel_entities.h"

#include "kernel/geo_list.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "platform/wnd_input.h"
#include "tests/model/draw_test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace {

int OnlyCircles(CDBItem* item)
{
    return dynamic_cast<CCircle*>(item) != nullptr;
}

class Selection : public ::testing::Test {
protected:
    void SetUp() override { AfxSetKeyState(VK_CAPITAL, false, false); }
    void TearDown() override { AfxSetKeyState(VK_CAPITAL, false, false); }

    CDBEntity* Add(CDBEntity* e)
    {
        db.AddEntity(e, 0, nullptr);
        return e;
    }
    std::set<CDBItem*> Selected() const
    {
        std::set<CDBItem*> out;
        GeoList* list = LstCreate();
        db.GetSelection(list);
        for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
            out.insert(static_cast<CDBItem*>(LstData(n)));
        LstDestroy(list);
        return out;
    }
    int Pick(double x, double y, UINT flags = 0, int fromClick = 1)
    {
        return SelEntitiesPick(&db, &pv.view, filter, CPt2(x, y), fromClick, flags);
    }
    void Window(double x1, double y1, double x2, double y2, UINT flags = 0)
    {
        SelEntitiesWindow(&db, &pv.view, filter, CPt2(x1, y1), CPt2(x2, y2), 1, flags);
    }

    PixelView pv;
    CDatabase db;
    DbItemFilter filter = nullptr;
};

}  // namespace

TEST_F(Selection, AWindowToTheRightTakesWhatItEnclosesToTheLeftWhatItTouches)
{
    CDBEntity* inside = Add(new CLine(20, 20, 50, 20));
    CDBEntity* across = Add(new CLine(80, 50, 150, 50));
    CDBEntity* outside = Add(new CLine(120, 120, 150, 150));
    CDBEntity* onEdge = Add(new CLine(100, 30, 100, 60));
    CDBEntity* touching = Add(new CCircle(CPt2(120, 80), 20));  // its leftmost point on the edge
    CGroup* group = new CGroup;
    GeoList* members = LstCreate();
    LstAppend(members, new CLine(30, 70, 60, 70));
    LstAppend(members, new CLine(30, 80, 60, 80));
    group->AddMembers(members);
    LstDestroy(members);
    Add(group);

    Window(10, 10, 100, 100);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{inside, group}));
    EXPECT_EQ(SelEntitiesCountText(&db), "2 Selected") << "a group counts as one";

    Window(100, 100, 10, 10);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{inside, across, onEdge, touching, group}));
    EXPECT_EQ(SelEntitiesCountText(&db), "5 Selected");
    (void)outside;

    // A window of no width catches what it touches only as a crossing.
    Window(100, 10, 100, 100);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{across, onEdge, touching})) << "to the right needs a larger x";
}

TEST_F(Selection, ShiftAddsAndToggles)
{
    CDBEntity* a = Add(new CLine(20, 20, 50, 20));
    CDBEntity* b = Add(new CLine(20, 120, 50, 120));
    Window(10, 10, 60, 30);
    Window(10, 110, 60, 130, MK_SHIFT);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{a, b}));
    // Without Shift the window starts afresh.
    Window(10, 110, 60, 130);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{b}));

    // Clicking a selected entity: without Shift all go, then it is toggled on again.
    Window(10, 10, 60, 30, MK_SHIFT);
    EXPECT_EQ(Pick(30, 21), 1);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{a}));
    // With Shift it is toggled off and the rest stays.
    EXPECT_EQ(Pick(30, 121, MK_SHIFT), 1);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{a, b}));
    EXPECT_EQ(Pick(30, 121, MK_SHIFT), 1);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{a}));
    // A typed point always starts afresh, Shift or not.
    EXPECT_EQ(Pick(30, 121, MK_SHIFT, 0), 1);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{b}));
    // A miss deselects and reports no hit: the task starts a window there.
    EXPECT_EQ(Pick(150, 150), 0);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(Selection, TheBoxIsTheSelectionBoxSize)
{
    CDBEntity* a = Add(new CLine(20, 20, 120, 20));
    // "SelEntBoxSize" is 8 pixels by default.
    EXPECT_EQ(Pick(60, 28), 1);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{a}));
    EXPECT_EQ(Pick(60, 29), 0);
}

TEST_F(Selection, CapsLockCyclesThroughStackedEntities)
{
    CDBEntity* e[3] = {Add(new CLine(20, 150, 80, 150)), Add(new CLine(20, 140, 80, 160)),
                       Add(new CLine(20, 160, 80, 140))};
    AfxSetKeyState(VK_CAPITAL, false, true);
    for (int round = 0; round < 4; ++round) {
        EXPECT_EQ(Pick(50, 150), 1);
        EXPECT_EQ(Selected(), (std::set<CDBItem*>{e[round % 3]})) << round;
    }
}

TEST_F(Selection, ATwiceSelectsAllThenNoneAndTheFilterHolds)
{
    CDBEntity* line = Add(new CLine(20, 20, 50, 20));
    CDBEntity* circle = Add(new CCircle(CPt2(120, 80), 20));
    SelEntitiesToggleAll(&db, &pv.view, nullptr);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{line, circle}));
    SelEntitiesToggleAll(&db, &pv.view, nullptr);
    EXPECT_TRUE(Selected().empty());

    filter = OnlyCircles;
    SelEntitiesToggleAll(&db, &pv.view, filter);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{circle}));
    Window(100, 100, 10, 10);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{circle}));
    EXPECT_EQ(Pick(30, 20), 0);
}

TEST_F(Selection, AcceptingHandsOverTheSelectionHighlighted)
{
    EXPECT_EQ(SelEntitiesAccept(&db), nullptr) << "empty database";
    CDBEntity* a = Add(new CLine(20, 20, 50, 20));
    Add(new CLine(20, 120, 50, 120));
    EXPECT_EQ(SelEntitiesAccept(&db), nullptr) << "nothing selected";
    EXPECT_EQ(SelEntitiesCountText(&db), "0 Selected");
    Pick(30, 20);
    GeoList* result = SelEntitiesAccept(&db);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->count, 1);
    EXPECT_EQ(LstFirstData(result), a);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(a->IsHighlighted());
    LstDestroy(result);
}

TEST_F(Selection, HugeAndEmptyWindowsGiveThePartsResults)
{
    Window(10, 10, 100, 100);
    EXPECT_TRUE(Selected().empty()) << "empty database";
    CDBEntity* a = Add(new CLine(20, 20, 50, 20));
    Window(-1e300, -1e300, 1e300, 1e300);
    EXPECT_EQ(Selected(), (std::set<CDBItem*>{a}));
    Window(30, 30, 30, 30);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(SelEntitiesPick(&db, &pv.view, nullptr, CPt2(1e300, 1e300), 1, 0), 0);
}
