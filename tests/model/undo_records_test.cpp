/*
 * Exercises the modify, delete, replace and merge undo records and the description lookup they
 * share. Where a real change is involved, the test carries it out by hand as a command would,
 * builds a record from lists of the touched items, then calls Undo and Redo and checks entity
 * state, draw and erase counts or the number of live items. Modify and delete records leave the
 * caller's list intact, while replace and merge records empty the lists they are given. Whoever
 * calls Undo must also call SetUndone, because the destructor goes by that flag when it decides
 * which items to destroy.
 */
#include "db_test_entities.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/layer.h"
#include "model/undo_delete.h"
#include "model/undo_modify.h"
#include "model/undo_replace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A test entity with a position that the transforms really move.
class CPosEntity : public CTestEntity {
public:
    CPosEntity(double x, double y) : pos(x, y) {}
    int Move(const CPt2& d) override
    {
        pos = CPt2(pos.x + d.x, pos.y + d.y);
        return 1;
    }
    int Rotate(const CPt2& c, double a) override
    {
        const double dx = pos.x - c.x, dy = pos.y - c.y;
        // The angle is in radians and turns x towards y: (1,0) about the origin by pi/2 has dx =
        // 1, dy = 0 and lands on (0,1).
        pos = CPt2(c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a));
        return 1;
    }
    int Scale(const CPt2& c, double f) override
    {
        // Scaling by 1/f about the same centre reverses this. With centre x 1.25 and f = 3, x = 2
        // becomes 1.25 + 0.75 * 3 = 3.5, and a third of 2.25 leads back to 2.
        pos = CPt2(c.x + (pos.x - c.x) * f, c.y + (pos.y - c.y) * f);
        return 1;
    }
    CPt2 pos;
};

// Frees the list but not its items, which may be entities on a test's stack or owned by a
// database.
struct ListDeleter {
    void operator()(GeoList* list) const { LstDestroy(list); }
};
using ListPtr = std::unique_ptr<GeoList, ListDeleter>;

// Keeps the order of the arguments, which the replace tests rely on when they put a group before
// or after its members.
ListPtr ListOf(std::initializer_list<void*> items)
{
    ListPtr list(LstCreate());
    for (void* item : items)
        LstAppend(list.get(), item);
    return list;
}

// The transform callback is a plain function without a context argument, so its calls are gathered
// in a global that has to be cleared before each case.
std::vector<std::string> g_calls;

int RecordingCallback(CDBEntity*, const CPt2& a, const CPt2& b)
{
    char text[80];
    // %g writes whole numbers without decimals, so the points (-3,-4) and (3,4) give exactly
    // "(-3,-4)(3,4)", the form used in the case table.
    snprintf(text, sizeof text, "(%g,%g)(%g,%g)", a.x, a.y, b.x, b.y);
    g_calls.push_back(text);
    return 1;
}

// The smallest concrete record: it passes both an id and a text to the base, so a test can see
// which of the two wins.
class CTextUndo : public CUndo {
public:
    CTextUndo(UINT id, const char* text) : CUndo(id, text) {}
    int Undo() override { return 1; }
    int Redo() override { return 1; }
};

TEST(UndoBase, DescriptionFromTheStringTableUnlessATextIsGiven)
{
    CUndoDelete byId(1004, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(byId.GetDescription(), "Delete");
    EXPECT_EQ(byId.IsUndone(), 0);
    // An id without an entry in the string table yields an empty description, not a failure.
    CUndoDelete missing(999999, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(missing.GetDescription(), "");
    // The given text wins over the id, which alone would give "Delete"; with a null text, as in
    // the next check, the id decides again.
    EXPECT_EQ(CTextUndo(1004, "Nudge").GetDescription(), "Nudge");
    EXPECT_EQ(CTextUndo(1013, nullptr).GetDescription(), "Trim/Extend");
    CUndoReplace replace(1013, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(replace.IsKindOf(RUNTIME_CLASS(CUndo)));
    EXPECT_FALSE(replace.IsKindOf(RUNTIME_CLASS(CUndoMerge)));
}

TEST(UndoModify, UndoAppliesTheStoredPairAndRedoTheSwappedOne)
{
    CTestEntity e;
    ListPtr list = ListOf({&e});
    // Undo passes the stored points as they are; swap decides what Redo passes. Nonzero exchanges
    // the two points, while zero keeps the first and exchanges x and y of the second, so (3,4)
    // becomes (4,3).
    struct Case {
        int swap;
        const char* undo;
        const char* redo;
    } cases[] = {
        {1, "(-3,-4)(3,4)", "(3,4)(-3,-4)"},  // a move: undo vector, then redo vector
        {0, "(-3,-4)(3,4)", "(-3,-4)(4,3)"},  // rotate or scale: centre, then the exchanged values
    };
    for (const Case& c : cases) {
        g_calls.clear();
        CUndoModify record(1006, RecordingCallback, list.get(), nullptr, CPt2(-3, -4), CPt2(3, 4), c.swap);
        EXPECT_EQ(record.Undo(), 1);
        EXPECT_EQ(record.Redo(), 1);
        EXPECT_EQ(g_calls, (std::vector<std::string>{c.undo, c.redo})) << "swap " << c.swap;
    }
}

TEST(UndoModify, UndoThenRedoPutsEveryEntityWhereTheCommandLeftIt)
{
    // The command lambdas below repeat 0.7 and 3.0 because they convert to plain function pointers
    // and so cannot capture. The literals must stay equal to these two values, or Undo would not
    // reverse the command.
    const double angle = 0.7, factor = 3.0;
    const CPt2 centre(1.25, -2.5), delta(0.75, 1.5);
    // For rotate and scale, p2 holds the undo value in x and the redo value in y. Scale stores
    // (1/3, 3): Undo scales by 1/3, then Redo sees the exchanged pair (3, 1/3) and scales by 3.
    struct Case {
        UINT id;
        UndoTransformFn fn;
        CPt2 p1, p2;
        int swap;
        void (*command)(CPosEntity&, const CPt2&);
    } cases[] = {
        {1006, UndoMoveCallback, CPt2(-delta.x, -delta.y), delta, 1,
         [](CPosEntity& e, const CPt2& d) { e.Move(d); }},
        {1005, UndoRotateCallback, centre, CPt2(-angle, angle), 0,
         [](CPosEntity& e, const CPt2& c) { e.Rotate(c, 0.7); }},
        {1008, UndoScaleCallback, centre, CPt2(1 / factor, factor), 0,
         [](CPosEntity& e, const CPt2& c) { e.Scale(c, 3.0); }},
    };
    for (const Case& c : cases) {
        CPosEntity a(2, 3), b(-5, 0.5);
        const CPt2 a0 = a.pos, b0 = b.pos;
        // The commands take a single point: the vector for a move, the centre for the other two.
        const CPt2& arg = c.fn == UndoMoveCallback ? delta : centre;
        c.command(a, arg);
        c.command(b, arg);
        const CPt2 a1 = a.pos, b1 = b.pos;
        ListPtr list = ListOf({&a, &b});
        CUndoModify record(c.id, c.fn, list.get(), TestViewport(), c.p1, c.p2, c.swap);
        EXPECT_EQ(list->count, 2);  // the caller keeps its list
        record.Undo();
        // A tolerance is needed because sine, cosine and the factor 1/3 are rounded, so the way
        // back need not hit the same bits.
        EXPECT_NEAR(a.pos.x, a0.x, 1e-12);
        EXPECT_NEAR(a.pos.y, a0.y, 1e-12);
        EXPECT_NEAR(b.pos.x, b0.x, 1e-12);
        record.Redo();
        EXPECT_NEAR(a.pos.x, a1.x, 1e-12) << c.id;
        EXPECT_NEAR(a.pos.y, a1.y, 1e-12) << c.id;
        EXPECT_NEAR(b.pos.x, b1.x, 1e-12);
        EXPECT_NEAR(b.pos.y, b1.y, 1e-12);
        // Each step erases before and draws after the change.
        EXPECT_EQ(a.erases, 2);
        // One from Undo and one from Redo; the command itself adds none, since the overrides of
        // CPosEntity only change pos.
        EXPECT_EQ(a.draws, 2);
    }
}

TEST(UndoModify, EntitiesOutOfSightAreTransformedButNotDrawn)
{
    CDatabase db;
    CLayer* off = AddTestLayer(db, "Off");
    auto* e = new CPosEntity(0, 0);
    db.AddEntity(e, 0, off);
    off->SetOn(0);
    ListPtr list = ListOf({e});
    CUndoModify record(1006, UndoMoveCallback, list.get(), TestViewport(), CPt2(-1, 0), CPt2(1, 0), 1);
    record.Undo();
    EXPECT_EQ(e->pos.x, -1);
    EXPECT_EQ(e->erases + e->draws, 0);
}

// The four states of a delete record and whether its destruction destroys the entities.
TEST(UndoDelete, DestroysTheListedEntitiesExactlyWhileTheyAreOutOfTheDrawing)
{
    // The entities are out of the drawing exactly when isDelete and undone differ: a delete that
    // stands (1,0) or an addition that was undone (0,1). Only then does the record destroy them.
    struct Case {
        int isDelete;
        int undone;
        bool destroyed;
    } cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}, {0, 1, true}};
    for (const Case& c : cases) {
        const int before = TestLiveItems();
        CDatabase db;
        AddTestLayer(db, "0");
        CTestEntity* a = AddTestEntity(db);
        CTestEntity* b = AddTestEntity(db);
        ListPtr list = ListOf({a, b});
        if (c.isDelete) {  // the command has deleted them
            a->Delete(nullptr);
            b->Delete(nullptr);
        }
        auto* record = new CUndoDelete(1004, c.isDelete, list.get(), &db, TestViewport());
        if (c.undone) {
            EXPECT_EQ(record->Undo(), 1);
            record->SetUndone(1);
        }
        // Read before the record goes, because a may no longer exist afterwards.
        const bool absent = a->IsDeleted();
        EXPECT_EQ(absent, c.destroyed);
        delete record;
        EXPECT_EQ(list->count, 2);  // the caller's list is untouched
        EXPECT_EQ(db.GetItemCount(), c.destroyed ? 0 : 2) << c.isDelete << c.undone;
        EXPECT_EQ(TestLiveItems(), before + (c.destroyed ? 0 : 2));
    }
}

TEST(UndoDelete, UndoAndRedoAlternateTheDeletedState)
{
    CDatabase db;
    AddTestLayer(db, "0");
    CTestEntity* a = AddTestEntity(db);
    // Selected first, so the check after Redo shows that a deleted entity does not stay selected.
    a->SetSelected(1);
    a->Delete(TestViewport());
    ListPtr list = ListOf({a});
    CUndoDelete record(1004, 1, list.get(), &db, TestViewport());
    EXPECT_EQ(record.Undo(), 1);
    EXPECT_EQ(a->IsDeleted(), 0);
    EXPECT_EQ(a->draws, 1);
    EXPECT_EQ(record.Redo(), 1);
    EXPECT_EQ(a->IsDeleted(), 1);
    EXPECT_EQ(a->IsSelected(), 0);
    record.Undo();
    record.SetUndone(1);  // leaves it in the drawing on destruction
}

// Holds five items in the database: two lines, a group and its two members. Each test picks which
// of them form the old and the new side of a replacement.
struct ReplaceFixture {
    ReplaceFixture()
    {
        AddTestLayer(db, "0");
        oldLine = AddTestEntity(db);
        group = new CTestGroup;
        member1 = new CTestEntity;
        member2 = new CTestEntity;
        // The members join before the group is added, and they enter the database along with it;
        // the item counts in the tests include them.
        group->AddMember(member1);
        group->AddMember(member2);
        db.AddEntity(group, 0, nullptr);
        newLine = AddTestEntity(db, 5, 5);
    }
    CDatabase db;
    CTestEntity* oldLine;
    CTestGroup* group;
    CTestEntity* member1;
    CTestEntity* member2;
    CTestEntity* newLine;
};

TEST(UndoReplace, TakesTheCallersNodesAndExchangesTheTwoSides)
{
    ReplaceFixture f;
    f.oldLine->Delete(nullptr);  // replaced by the new group and line
    ListPtr oldList = ListOf({f.oldLine});
    ListPtr newList = ListOf({f.group, f.member1, f.member2, f.newLine});
    CUndoReplace record(1014, oldList.get(), newList.get(), &f.db, TestViewport());
    EXPECT_EQ(oldList->count, 0);
    EXPECT_EQ(newList->count, 0);

    EXPECT_EQ(record.Undo(), 1);
    for (CDBItem* item : std::vector<CDBItem*>{f.group, f.member1, f.member2, f.newLine})
        EXPECT_EQ(item->IsDeleted(), 1);
    EXPECT_EQ(f.oldLine->IsDeleted(), 0);
    EXPECT_EQ(record.Redo(), 1);
    for (CDBItem* item : std::vector<CDBItem*>{f.group, f.member1, f.member2, f.newLine})
        EXPECT_EQ(item->IsDeleted(), 0);
    EXPECT_EQ(f.oldLine->IsDeleted(), 1);
    // A member deleted by its group is not deleted (nor erased) a second time.
    EXPECT_EQ(f.member1->erases, 0);
    // Only Undo takes the new line out of sight; Redo brings it back without erasing, so the count
    // stays at 1.
    EXPECT_EQ(f.newLine->erases, 1);
}

TEST(UndoReplace, TheAbsentSideIsDestroyedOnceGroupsWithTheirMembers)
{
    for (int variant = 0; variant < 4; ++variant) {
        // Bit 0 of variant selects the undone state and bit 1 the order of the old list, so
        // variant 3 is undone with the members first.
        const int undone = variant & 1;
        const bool membersFirst = variant & 2;  // a Group command appends the group last
        const int before = TestLiveItems();
        {
            ReplaceFixture f;
            // The old side holds the group (as for an explode); the new side a line.
            f.group->Delete(nullptr);
            ListPtr oldList = membersFirst ? ListOf({f.member1, f.member2, f.group})
                                           : ListOf({f.group, f.member1, f.member2});
            ListPtr newList = ListOf({f.newLine});
            auto* record = new CUndoReplace(1002, oldList.get(), newList.get(), &f.db, nullptr);
            if (undone) {
                record->Undo();
                record->SetUndone(1);
            }
            delete record;
            // Of the fixture's 5 items, a standing record destroys the group and its 2 members,
            // leaving 2; an undone one destroys only the new line, leaving 4.
            EXPECT_EQ(TestLiveItems(), before + (undone ? 4 : 2));
            EXPECT_EQ(f.db.GetItemCount(), undone ? 4 : 2);
            EXPECT_EQ(f.db.HasItem(f.newLine), undone ? 0 : 1);
        }
        // The fixture has ended with the inner scope, so its database has destroyed the rest; an
        // item destroyed twice or leaked would upset this.
        EXPECT_EQ(TestLiveItems(), before);
    }
}

struct MergeFixture {
    MergeFixture()
    {
        AddTestLayer(db, "0");
        db.SetLayerUI(&ui);
        CLayer* pasted = new CLayer("Pasted", 3, 1);
        db.AddLayer(pasted);
        entity = new CTestEntity;
        db.AddEntity(entity, 0, pasted);
        layers = ListOf({pasted});
        entities = ListOf({entity});
        layer = pasted;
    }
    // Detaches the UI before the members are destroyed, so the database does not hold a pointer to
    // it during its own teardown.
    ~MergeFixture() { db.SetLayerUI(nullptr); }
    CTestLayerUI ui;
    CDatabase db;
    CTestEntity* entity;
    CLayer* layer;
    ListPtr layers;
    ListPtr entities;
};

TEST(UndoMerge, UndoRemovesTheEntitiesAndTheirLayersRedoBringsBothBack)
{
    MergeFixture f;
    CUndoMerge record(1023, &f.db, TestViewport(), f.entities.get(), f.layers.get());
    EXPECT_EQ(f.entities->count, 0);
    EXPECT_EQ(f.layers->count, 0);
    EXPECT_EQ(record.GetDescription(), "Paste");
    // Drops the calls made while the fixture added its layers, so that only those of Undo are
    // compared.
    f.ui.calls.clear();
    EXPECT_EQ(record.Undo(), 1);
    EXPECT_EQ(f.entity->IsDeleted(), 1);
    EXPECT_EQ(LayerNames(f.db), "0");
    EXPECT_EQ(f.ui.calls, std::vector<std::string>{"Removed(Pasted)"});
    EXPECT_EQ(record.Redo(), 1);
    EXPECT_EQ(f.entity->IsDeleted(), 0);
    EXPECT_EQ(LayerNames(f.db), "0,Pasted");
    // The very same layer object returns, not a new one of that name, so the record must keep it
    // while undone.
    EXPECT_EQ(f.entity->GetLayer(), f.layer);
}

TEST(UndoMerge, AnUndoneMergeDestroysItsEntitiesAndLayersADoneOneNeither)
{
    for (int undone : {0, 1}) {
        const int before = TestLiveItems();
        MergeFixture f;
        auto* record = new CUndoMerge(1030, &f.db, nullptr, f.entities.get(), f.layers.get());
        if (undone) {
            record->Undo();
            record->SetUndone(1);
        }
        delete record;  // under the sanitizers a layer freed while in use would show here
        // The entity is the one counted item here; what happened to the layer shows in the names
        // checked next.
        EXPECT_EQ(TestLiveItems(), before + (undone ? 0 : 1));
        EXPECT_EQ(LayerNames(f.db), undone ? "0" : "0,Pasted");
        if (!undone) {
            EXPECT_EQ(f.entity->GetLayer(), f.layer);
        }
    }
}

TEST(UndoMerge, RedoAfterTheLayerNameWasTakenUsesTheDrawingsLayer)
{
    MergeFixture f;
    CUndoMerge record(1023, &f.db, nullptr, f.entities.get(), f.layers.get());
    record.Undo();
    CLayer* mine = AddTestLayer(f.db, "PASTED");  // made in the layer dialog meanwhile
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(record.Redo(), 1);
    // The names differ only in case, yet Redo treats them as the same layer and puts the entity on
    // the one already in the drawing.
    EXPECT_EQ(f.entity->GetLayer(), mine);
    EXPECT_EQ(LayerNames(f.db), "0,PASTED");
    // The record no longer holds the dropped layer: undoing again leaves the user's layer.
    record.Undo();
    EXPECT_EQ(LayerNames(f.db), "0,PASTED");
    // The undone flag was never set in this test, so it ends redone to make the state match the
    // flag when the record is destroyed.
    record.Redo();
}

}  // namespace
