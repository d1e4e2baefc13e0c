// Every kind of drawing change, undone and redone on a real drawing: the drawing after
// Undo equals the one before the change byte for byte, and after Redo the one the change
// made. A drawing is compared as its layers and the complete clipboard records of its live
// items in order (geometry, colour and layer as stored bytes).
#include "tests/model/draw_test_support.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_point.h"
#include "model/ent_text.h"
#include "model/font_attr.h"
#include "model/layer.h"
#include "model/undo_delete.h"
#include "model/undo_draw.h"
#include "model/undo_edit_text.h"
#include "model/undo_layer_move.h"
#include "model/undo_modify.h"
#include "model/undo_modify_curve.h"
#include "model/undo_replace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The starting drawing of every case: two layers, single entities of several kinds, a group of two
// lines and a group with one line. The variety lets a case touch some items while the snapshot
// shows that the others stayed as they were.
struct Drawing {
    Drawing()
    {
        db.AddLayer(new CLayer("0", 7, 1));
        parts = new CLayer("Parts", 12, 1);
        db.AddLayer(parts);
        line = Add(new CLine(CPt2(1, 2), CPt2(7, 5)));
        circle = Add(new CCircle(CPt2(5, 5), 1.5));
        point = Add(new CDBPoint(CPt2(-3, 4)));
        text = Add(new CText(CPt2(3, 4), 2.0, 0.25, 0, "Old", CFontAttr("Default", 0x100)));
        CLine* m1 = Add(new CLine(CPt2(0, 0), CPt2(1, 0)));
        CLine* m2 = Add(new CLine(CPt2(1, 0), CPt2(1, 1)));
        group = Add(new CGroup);
        GeoList* members = List({m1, m2});
        // The list only conveys the members; it is still the caller's afterwards and is destroyed
        // here.
        group->AddMembers(members);
        LstDestroy(members);
        loner = Add(new CLine(CPt2(4, 0), CPt2(5, 0)));
        // A group with a single member, so that deleting this member leaves the group empty.
        soloGroup = Add(new CGroup);
        members = List({loner});
        soloGroup->AddMembers(members);
        LstDestroy(members);
    }
    // Hands the entity to the database, which owns it from here on, and returns it with its
    // concrete type for later use.
    template <class T>
    T* Add(T* entity)
    {
        db.AddEntity(entity, 0, nullptr);
        return entity;
    }
    // The caller has to destroy the returned list; the items in it stay with the database.
    static GeoList* List(std::initializer_list<CDBItem*> items)
    {
        GeoList* list = LstCreate();
        for (CDBItem* item : items)
            LstAppend(list, item);
        return list;
    }
    // Items kept in the database although they are out of the drawing.
    int DeletedItems() const
    {
        int n = 0;
        for (GeoListNode* node = LstHead(db.GetItems()); node; node = LstTail(node))
            n += static_cast<CDBItem*>(LstData(node))->IsDeleted();
        return n;
    }
    // Deleted items are skipped, so an item kept but deleted looks the same as one that is gone.
    // DeletedItems tells the two apart.
    std::string Snapshot() const
    {
        std::string s;
        for (GeoListNode* n = LstHead(db.GetLayers()); n; n = LstTail(n))
            s += std::string(static_cast<CLayer*>(LstData(n))->GetName()) + ";";
        for (GeoListNode* n = LstHead(db.GetItems()); n; n = LstTail(n)) {
            auto* item = static_cast<CDBItem*>(LstData(n));
            if (item->IsDeleted())
                continue;  // not part of the drawing
            s += "|";
            if (const CDBEntity* e = DbAsEntity(item)) {
                // The first call with null only reports the size, and the second fills the buffer
                // of that size.
                std::vector<char> record(size_t(e->WriteClipRecord(nullptr)));
                e->WriteClipRecord(record.data());
                // Appended by range because a record may contain zero bytes, at which a C string
                // would end.
                s.append(record.begin(), record.end());
            }
        }
        return s;
    }
    // Declared before db and therefore destroyed after it, since members go in reverse order.
    PixelView pv;
    CDatabase db;
    CLayer* parts;
    CLine* line;
    CCircle* circle;
    CDBPoint* point;
    CText* text;
    CGroup* group;
    CLine* loner;  // the only member of soloGroup
    CGroup* soloGroup;
};

// Makes one change the way its command does and returns the command's record.
using Change = std::function<CUndo*(Drawing&)>;

// The name is printed with a failed check, as all cases run through the same loops.
struct Case {
    const char* name;
    Change change;
};

const Case kCases[] = {
    {"draw", [](Drawing& d) -> CUndo* {
         CLine* l = d.Add(new CLine(CPt2(7, 5), CPt2(9, 0)));
         return new CUndoDraw(1019, l, &d.db, &d.pv.view, CPt2(1, 2), 1, CPt2(9, 0), 1);
     }},
    {"move", [](Drawing& d) -> CUndo* {
         GeoList* list = Drawing::List({d.line, d.text, d.group});
         // Halves and quarters are exact in binary, so moving there and back restores these
         // coordinates bit for bit, as the snapshot comparison demands.
         const CPt2 delta(0.5, -0.25);
         for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
             static_cast<CDBEntity*>(LstData(n))->Move(delta);
         CUndo* r = new CUndoModify(1006, UndoMoveCallback, list, &d.pv.view, CPt2(-0.5, 0.25), delta, 1);
         LstDestroy(list);
         return r;
     }},
    {"scale", [](Drawing& d) -> CUndo* {
         GeoList* list = Drawing::List({d.line, d.circle, d.point});
         for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
             static_cast<CDBEntity*>(LstData(n))->Scale(CPt2(1, 1), 2.0);
         // The factors 0.5 and 2 are exact as well: about (1,1) the line's end x goes from 7 to 1
         // + 6 * 2 = 13 and back to 1 + 12 * 0.5 = 7.
         CUndo* r = new CUndoModify(1008, UndoScaleCallback, list, &d.pv.view, CPt2(1, 1), CPt2(0.5, 2.0), 0);
         LstDestroy(list);
         return r;
     }},
    {"edit text and font", [](Drawing& d) -> CUndo* {
         const CFontAttr font("Arial", 7);
         // The record receives only the new text and font, so it must be built before the two
         // setters below overwrite the old ones.
         CUndo* r = new CUndoEditText(1009, d.text, &d.db, &d.pv.view, "New", &font);
         d.text->SetText("New");
         d.text->SetFont(font);
         return r;
     }},
    {"empty the text", [](Drawing& d) -> CUndo* {
         // Here the change deletes the entity instead of setting its text, so Undo has to bring
         // the entity itself back.
         CUndo* r = new CUndoEditText(1009, d.text, &d.db, &d.pv.view, "", nullptr);
         d.text->Delete(&d.pv.view);
         return r;
     }},
    {"delete", [](Drawing& d) -> CUndo* {
         // Only the group is listed, not its members; the final check for leftover deleted items
         // covers them too.
         GeoList* list = Drawing::List({d.circle, d.group});
         for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
             static_cast<CDBItem*>(LstData(n))->Delete(&d.pv.view);
         CUndo* r = new CUndoDelete(1004, 1, list, &d.db, &d.pv.view);
         LstDestroy(list);
         return r;
     }},
    {"copy", [](Drawing& d) -> CUndo* {
         CDBEntity* copy = d.Add(d.group->Clone(nullptr));
         copy->Move(CPt2(10, 0));
         GeoList* list = Drawing::List({copy});
         // The 0 marks an addition: the same record type as for a delete, with Undo taking the
         // copy out and Redo putting it back.
         CUndo* r = new CUndoDelete(1010, 0, list, &d.db, &d.pv.view);
         LstDestroy(list);
         return r;
     }},
    {"break", [](Drawing& d) -> CUndo* {
         d.line->Delete(&d.pv.view);
         GeoList* oldList = Drawing::List({d.line});
         // The line from (1,2) to (7,5) is split at its midpoint (4, 3.5). Braced initialisers run
         // left to right, so the two halves enter the database in this order, which the snapshot
         // depends on.
         GeoList* newList = Drawing::List({d.Add(new CLine(CPt2(1, 2), CPt2(4, 3.5))),
                                           d.Add(new CLine(CPt2(4, 3.5), CPt2(7, 5)))});
         CUndo* r = new CUndoReplace(1012, oldList, newList, &d.db, &d.pv.view);
         LstDestroy(oldList);
         LstDestroy(newList);
         return r;
     }},
    {"replace a grouped curve", [](Drawing& d) -> CUndo* {
         // Takes the first of the group's two lines, so the group still has a member left, unlike
         // in the next case.
         auto* member = static_cast<CDBEntity*>(LstFirstData(d.group->GetMembers()));
         member->Delete(&d.pv.view);
         GeoList* oldList = Drawing::List({member});
         GeoList* newList = Drawing::List({d.Add(new CLine(CPt2(0, 0), CPt2(0.5, 0)))});
         CUndo* r = new CUndoReplace(1013, oldList, newList, &d.db, &d.pv.view);
         LstDestroy(oldList);
         LstDestroy(newList);
         return r;
     }},
    {"replace the only member of a group", [](Drawing& d) -> CUndo* {
         d.loner->Delete(&d.pv.view);
         // Only the line is listed, yet Undo must also revive the group that went with it, or the
         // snapshot would differ from the first one.
         GeoList* oldList = Drawing::List({d.loner});
         GeoList* newList = Drawing::List({d.Add(new CLine(CPt2(4, 0), CPt2(4.5, 0)))});
         CUndo* r = new CUndoReplace(1012, oldList, newList, &d.db, &d.pv.view);
         LstDestroy(oldList);
         LstDestroy(newList);
         EXPECT_TRUE(d.soloGroup->IsDeleted()) << "emptied, it goes with its member";
         return r;
     }},
    {"paste", [](Drawing& d) -> CUndo* {
         auto* layer = new CLayer("Pasted", 3, 1);
         d.db.AddLayer(layer);
         auto* pasted = new CLine(CPt2(20, 20), CPt2(25, 20));
         d.db.AddEntity(pasted, 0, layer);
         GeoList* entities = Drawing::List({pasted});
         GeoList* layers = LstCreate();
         LstAppend(layers, layer);
         // Built once the layer and the entity are both in the drawing. The record takes the nodes
         // out of the two lists, and the empty lists are still destroyed here.
         CUndo* r = new CUndoMerge(1023, &d.db, &d.pv.view, entities, layers);
         LstDestroy(entities);
         LstDestroy(layers);
         return r;
     }},
    {"extend in place", [](Drawing& d) -> CUndo* {
         const GeoPt2 a{1, 2}, b{13, 9.5};
         // The record gets the new curve while the line still has its old one, so its first call
         // is Redo rather than Undo.
         CUndo* r = new CUndoModifyCurve(1013, d.line, CrvNewLine(&a, &b), &d.pv.view);
         r->Redo();  // the command applies the exchange at once
         return r;
     }},
    {"change layer", [](Drawing& d) -> CUndo* {
         d.line->SetSelected(1);
         d.group->SetSelected(1);
         GeoList* pairs = LstCreate();
         d.db.MoveSelectedToLayer(d.parts, &d.pv.view, pairs);
         // Unlike the lists of the other cases, pairs is not destroyed here, because the record
         // takes it over.
         return new CUndoLayerMove(pairs, &d.pv.view);
     }},
};

TEST(UndoRoundTrip, UndoRestoresTheDrawingAndRedoTheChangeByteForByte)
{
    for (const Case& c : kCases) {
        Drawing d;
        const std::string before = d.Snapshot();
        // Declared after the drawing, so even when an assertion leaves the test early the record
        // is destroyed first, while its database still exists.
        std::unique_ptr<CUndo> record(c.change(d));
        const std::string changed = d.Snapshot();
        // Guards against a change without effect, for which all the comparisons below would pass
        // trivially.
        EXPECT_FALSE(changed == before) << c.name;
        // The second round starts from a redone state, so it catches a record that can be undone
        // only once.
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(record->Undo(), 1) << c.name;
            // Undo and Redo are paired with the flag here, since dropping the record depends on
            // it.
            record->SetUndone(1);
            EXPECT_TRUE(d.Snapshot() == before) << c.name << ", undo " << round;
            ASSERT_EQ(record->Redo(), 1) << c.name;
            record->SetUndone(0);
            EXPECT_TRUE(d.Snapshot() == changed) << c.name << ", redo " << round;
        }
        // Dropped while done: the drawing keeps what it shows, and what the change took
        // out of it is destroyed.
        record.reset();
        EXPECT_TRUE(d.Snapshot() == changed) << c.name;
        // A snapshot cannot show items that are merely marked deleted, so they are counted
        // separately.
        EXPECT_EQ(d.DeletedItems(), 0) << c.name;
    }
}

// A record dropped while undone destroys what the change added (a paste's layers too)
// and leaves everything else as it was before the change.
TEST(UndoRoundTrip, ARecordDroppedWhileUndoneLeavesTheDrawingAsBefore)
{
    for (const Case& c : kCases) {
        Drawing d;
        const std::string before = d.Snapshot();
        std::unique_ptr<CUndo> record(c.change(d));
        record->Undo();
        record->SetUndone(1);
        record.reset();
        EXPECT_TRUE(d.Snapshot() == before) << c.name;
        // Zero also for the cases that add items: undone, those were marked deleted, and dropping
        // the record must remove them from the database.
        EXPECT_EQ(d.DeletedItems(), 0) << c.name;
    }
}

}  // namespace
