// Tools > Group and Ungroup and Modify > Explode through the command harness, with and
// without a pre-selection: the entities they make and dissolve, the one record each,
// undone and redone to the same saved drawing, the refusals, and every record dropped in
// either state freeing exactly what can no longer come back.
#include "tests/editor/view_harness_support.h"

#include "dxf/adapter/db_file.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_pline.h"
#include "model/ent_text.h"
#include "model/layer.h"
#include "model/text_render.h"
#include "platform/resource_ids.h"
#include "shell/settings/cad_settings.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Live instances of what the tests make, so that a record freeing too much or too little shows.
int g_lines = 0;
int g_plines = 0;
int g_texts = 0;

class CCountedLine : public CLine {
public:
    CCountedLine(double x0, double y0, double x1, double y1) : CLine(x0, y0, x1, y1) { ++g_lines; }
    ~CCountedLine() override { --g_lines; }
};

class CCountedPline : public CPline {
public:
    explicit CCountedPline(GeoCurve* curve) : CPline(curve) { ++g_plines; }
    ~CCountedPline() override { --g_plines; }
};

class CCountedText : public CText {
public:
    CCountedText(const CPt2& at, double height, const char* text) : CText(at, height, 0, 0, text, CFontAttr())
    {
        ++g_texts;
    }
    ~CCountedText() override { --g_texts; }
};

const char* kGroupPrompt = "Select entities to Group (Hit RETURN to Accept or ESC to Cancel)";
const char* kUngroupPrompt = "Select Group to Ungroup (Hit ESC to Cancel)";
const char* kExplodePrompt = "Select Polyline or Text Entity to Explode (Hit ESC to Cancel)";

// Lines a and b on the first layer, c on layer "B"; a rectangle (1, 3)-(3, 5) and the
// stroke-font text "Etch" at (4.5, 3.5), height 1, in colour 3 on layer "B".
struct Drawing {
    explicit Drawing(ViewHarness& h) : h(h)
    {
        EXPECT_EQ(InitTextRenderer(), 1);  // as the program does when it starts
        h.Doc().AddLayer(layerB = new CLayer("B", 5, 1));
        a = Add(new CCountedLine(1, 1, 3, 1), nullptr);
        b = Add(new CCountedLine(1, 2, 3, 2), nullptr);
        c = Add(new CCountedLine(5, 1, 7, 1), layerB);
        const GeoPt2 corners[] = {{1, 3}, {3, 3}, {3, 5}, {1, 5}};
        GeoCurve* outline = CrvStartPline(&corners[0]);
        for (int i = 1; i < 4; ++i)
            CrvPlineAddPoint(outline, &corners[i]);
        rect = Add(new CCountedPline(CrvPlineClose(outline)), nullptr);
        text = Add(new CCountedText(CPt2(4.5, 3.5), 1, "Etch"), layerB);
        text->SetColor(3);
        h.RepaintAll();
    }
    template <class T>
    T* Add(T* e, CLayer* layer)
    {
        h.Doc().AddEntity(e, 0, layer);
        return e;
    }
    // Click on the first, Shift click on the others, in the idle task or a selection.
    void Pick(std::initializer_list<CPt2> at)
    {
        UINT mods = 0;
        for (const CPt2& p : at) {
            h.click(p.x, p.y, mods);
            mods = MK_SHIFT;
        }
    }
    ViewHarness& h;
    CLayer* layerB;
    CLine *a, *b, *c;
    CPline* rect;
    CText* text;
};

// The drawing as the DXF file it saves to.
std::string Saved(ViewHarness& h)
{
    static int n = 0;
    const std::string path = h.File("drawing" + std::to_string(++n) + ".dxf");
    EXPECT_EQ(DbSaveFile(&h.Doc(), path.c_str()), 1);
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

std::vector<CDBEntity*> MembersOf(const CDBItem* item)
{
    std::vector<CDBEntity*> out;
    for (GeoListNode* n = LstHead(static_cast<const CGroup*>(item)->GetMembers()); n; n = LstTail(n))
        out.push_back(static_cast<CDBEntity*>(LstData(n)));
    return out;
}

// Undo gives back the drawing as it was before, Redo the drawing as the command left it.
void ExpectUndoRedoBytes(ViewHarness& h, const std::string& before, const std::string& after)
{
    h.cmd(ID_EDIT_UNDO);
    EXPECT_EQ(Saved(h), before) << "undone";
    h.cmd(ID_EDIT_REDO);
    EXPECT_EQ(Saved(h), after) << "redone";
}

TEST(GroupCommand, EntitiesOfOneLayerBecomeOneGroupWithAndWithoutAPreSelection)
{
    for (bool preSelected : {true, false}) {
        SCOPED_TRACE(preSelected ? "pre-selected" : "selected in the command");
        ViewHarness h;
        Drawing d(h);
        const std::string before = Saved(h);
        if (preSelected) {
            d.Pick({{2, 1}, {2, 2}});
            h.cmd(ID_TOOLS_GROUP);
        } else {
            h.cmd(ID_TOOLS_GROUP);
            EXPECT_EQ(h.LastPrompt(), kGroupPrompt);
            d.Pick({{2, 1}, {2, 2}});
            h.type("\r");
        }
        h.pump();
        const std::vector<CDBItem*> groups = h.Live(DB_ITEM_GROUP);
        ASSERT_EQ(groups.size(), 1u);
        CDBItem* group = groups[0];
        EXPECT_EQ(MembersOf(group), (std::vector<CDBEntity*>{d.a, d.b}));
        EXPECT_EQ(static_cast<CDBEntity*>(group)->GetLayer(), d.a->GetLayer());
        EXPECT_EQ(d.a->GetGroupId(), group->GetId());
        EXPECT_EQ(h.CurrentCommandId(), 0u);
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Group"});
        EXPECT_FALSE(h.AnyMarked());
        const std::string grouped = Saved(h);
        EXPECT_NE(grouped, before);

        // A click on one member picks the whole group.
        h.cmd(ID_MODIFY_DELETE);
        h.click(2, 1);
        EXPECT_TRUE(group->IsSelected() && d.a->IsSelected() && d.b->IsSelected());
        h.tap(VK_ESCAPE);

        ExpectUndoRedoBytes(h, before, grouped);
        h.cmd(ID_EDIT_UNDO);
        EXPECT_TRUE(group->IsDeleted());
        EXPECT_EQ(d.a->GetGroupId(), 0);
        EXPECT_FALSE(d.b->IsDeleted());
    }
}

TEST(GroupCommand, RefusedOrCancelledNothingIsGrouped)
{
    const struct {
        const char* name;
        bool preSelected;
        std::vector<CPt2> picks;
        bool escape;
        std::vector<std::string> messages;
    } cases[] = {
        {"two layers pre-selected", true, {{2, 1}, {6, 1}}, false, {"Can't GROUP entities from different layers"}},
        {"two layers selected", false, {{2, 1}, {6, 1}}, false, {"Can't GROUP entities from different layers"}},
        {"ESC during the selection", false, {{2, 1}, {2, 2}}, true, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ViewHarness h;
        Drawing d(h);
        const std::string before = Saved(h);
        auto pick = [&] {
            for (size_t i = 0; i < k.picks.size(); ++i)
                h.click(k.picks[i].x, k.picks[i].y, i ? MK_SHIFT : 0);
        };
        if (k.preSelected)
            pick();
        h.cmd(ID_TOOLS_GROUP);
        if (!k.preSelected) {
            pick();
            h.tap(k.escape ? VK_ESCAPE : VK_RETURN);
        }
        h.pump();
        EXPECT_EQ(h.MessageTexts(), k.messages);
        EXPECT_TRUE(h.Live(DB_ITEM_GROUP).empty());
        EXPECT_EQ(h.CurrentCommandId(), 0u);
        EXPECT_TRUE(h.UndoList().empty());
        EXPECT_FALSE(h.AnyMarked());
        EXPECT_EQ(Saved(h), before);
    }
}

// Groups {a, b} and {rectangle} made through the command.
std::vector<CDBItem*> MakeTwoGroups(ViewHarness& h, Drawing& d)
{
    d.Pick({{2, 1}, {2, 2}});
    h.cmd(ID_TOOLS_GROUP);
    d.Pick({{2, 3}});
    h.cmd(ID_TOOLS_GROUP);
    h.pump();
    return h.Live(DB_ITEM_GROUP);
}

TEST(UngroupCommand, TwoPreSelectedGroupsAreDissolvedAtOnceEachUnderItsOwnRecord)
{
    ViewHarness h;
    Drawing d(h);
    const std::vector<CDBItem*> groups = MakeTwoGroups(h, d);
    ASSERT_EQ(groups.size(), 2u);
    const std::string grouped = Saved(h);
    d.Pick({{2, 1}, {2, 3}});
    h.cmd(ID_TOOLS_UNGROUP);
    h.pump();
    EXPECT_TRUE(h.Live(DB_ITEM_GROUP).empty());
    EXPECT_EQ(h.CurrentCommandId(), 0u);
    EXPECT_EQ(h.UndoList(), (std::vector<std::string>{"Group", "Group", "UnGroup", "UnGroup"}));
    for (CDBEntity* e : std::initializer_list<CDBEntity*>{d.a, d.b, d.rect})
        EXPECT_TRUE(e->GetGroupId() == 0 && !e->IsDeleted());
    EXPECT_FALSE(h.AnyMarked());
    EXPECT_EQ(h.Live(DB_ITEM_PLINE).size(), 1u);  // the rectangle stays whole
    const std::string ungrouped = Saved(h);
    h.cmd(ID_EDIT_UNDO);
    h.cmd(ID_EDIT_UNDO);
    EXPECT_EQ(h.Live(DB_ITEM_GROUP), groups);
    EXPECT_EQ(Saved(h), grouped);
    h.cmd(ID_EDIT_REDO);
    h.cmd(ID_EDIT_REDO);
    EXPECT_EQ(Saved(h), ungrouped);
}

TEST(UngroupCommand, APickDissolvesOnlyAGroup)
{
    ViewHarness h;
    Drawing d(h);
    d.Pick({{2, 1}, {2, 2}});
    h.cmd(ID_TOOLS_GROUP);
    h.cmd(ID_TOOLS_UNGROUP);
    EXPECT_EQ(h.LastPrompt(), kUngroupPrompt);
    // A polyline is not a group, nor is a text or empty space: the prompt stays.
    for (const CPt2& miss : {CPt2(2, 3), CPt2(4.8, 3.8), CPt2(7, 5.5)}) {
        h.click(miss.x, miss.y);
        EXPECT_EQ(h.CurrentCommandId(), UINT(ID_TOOLS_UNGROUP));
        EXPECT_EQ(h.LastPrompt(), kUngroupPrompt);
    }
    EXPECT_EQ(h.Live(DB_ITEM_PLINE).size(), 1u);
    EXPECT_EQ(h.Live(DB_ITEM_GROUP).size(), 1u);
    h.click(2, 2);
    EXPECT_TRUE(h.Live(DB_ITEM_GROUP).empty());
    EXPECT_EQ(h.CurrentCommandId(), 0u);
    EXPECT_EQ(h.UndoList(), (std::vector<std::string>{"Group", "UnGroup"}));
    EXPECT_FALSE(h.AnyMarked());
}

// The rectangle gives its four sides as lines; the text the lines and arcs tracing it, on
// its layer and in its colour.
TEST(ExplodeCommand, ARectangleAndAStrokeTextWithAndWithoutAPreSelection)
{
    const struct {
        const char* name;
        CPt2 at;
        bool preSelected;
        bool text;
    } cases[] = {
        {"rectangle pre-selected", {2, 3}, true, false},
        {"rectangle picked", {2, 3}, false, false},
        {"text pre-selected", {4.8, 3.8}, true, true},
        {"text picked", {4.8, 3.8}, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ViewHarness h;
        Drawing d(h);
        const std::string before = Saved(h);
        const std::vector<CDBItem*> curves = h.Live(DB_ITEM_CURVE);
        const std::set<CDBItem*> old(curves.begin(), curves.end());
        const std::vector<CDBEntity*> sides = MembersOf(d.rect);
        if (k.preSelected) {
            h.click(k.at.x, k.at.y);
            h.cmd(ID_MODIFY_EXPLODE);
        } else {
            h.cmd(ID_MODIFY_EXPLODE);
            EXPECT_EQ(h.LastPrompt(), kExplodePrompt);
            h.click(7, 5.5);  // nothing there: the prompt stays
            EXPECT_EQ(h.CurrentCommandId(), UINT(ID_MODIFY_EXPLODE));
            h.click(k.at.x, k.at.y);
        }
        h.pump();
        EXPECT_EQ(h.CurrentCommandId(), 0u);
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Explode"});
        EXPECT_FALSE(h.AnyMarked());
        CDBEntity* exploded = k.text ? static_cast<CDBEntity*>(d.text) : d.rect;
        EXPECT_TRUE(exploded->IsDeleted());
        std::vector<CDBEntity*> pieces = sides;
        if (k.text) {
            pieces.clear();
            for (CDBItem* item : h.Live(DB_ITEM_CURVE))
                if (!old.count(item))
                    pieces.push_back(static_cast<CDBEntity*>(item));
        }
        if (k.text) {
            EXPECT_GT(pieces.size(), 4u);
            for (CDBEntity* p : pieces) {
                EXPECT_EQ(p->GetLayer(), d.layerB);
                EXPECT_EQ(p->GetStoredColor(), 3);
                auto* curve = dynamic_cast<CCurve*>(p);
                EXPECT_TRUE(curve && (curve->GetCurveType() == CURVE_LINE || curve->GetCurveType() == CURVE_ARC));
            }
        } else {
            EXPECT_EQ(pieces.size(), 4u);
            for (CDBEntity* p : pieces) {
                EXPECT_FALSE(p->IsDeleted());
                EXPECT_EQ(p->GetGroupId(), 0);
                EXPECT_EQ(p->GetFlags() & DB_FLAG_SEGMENT, 0);
                EXPECT_TRUE(dynamic_cast<CLine*>(p));
            }
            EXPECT_TRUE(h.Live(DB_ITEM_PLINE).empty());
        }
        const std::string after = Saved(h);
        ExpectUndoRedoBytes(h, before, after);
        h.cmd(ID_EDIT_UNDO);
        EXPECT_FALSE(exploded->IsDeleted());
        for (CDBEntity* p : pieces)
            EXPECT_TRUE(k.text ? p->IsDeleted() != 0 : p->GetGroupId() == exploded->GetId());
    }
}

// Each record falls off the lists once in the state the command left it (done) and once
// undone: what can no longer come back is destroyed, the rest stays in the drawing.
TEST(GroupCommands, RecordsDroppedInEitherStateFreeExactlyWhatLeftTheDrawing)
{
    struct Live {
        int lines, plines, texts, groups, items;
    };
    const struct {
        const char* name;
        std::function<void(ViewHarness&, Drawing&)> act;
        Live done, undone;  // after the record was dropped in that state
    } cases[] = {
        // items: the drawing's 5 entities, the rectangle's 4 sides and the point drawn to drop the record.
        {"Group", [](ViewHarness& h, Drawing& d) { d.Pick({{2, 1}, {2, 2}}); h.cmd(ID_TOOLS_GROUP); },
         {3, 1, 1, 1, 11}, {3, 1, 1, 0, 10}},
        {"UnGroup",
         [](ViewHarness& h, Drawing& d) {
             d.Pick({{2, 1}, {2, 2}});
             h.cmd(ID_TOOLS_GROUP);
             d.Pick({{2, 1}});
             h.cmd(ID_TOOLS_UNGROUP);
         },
         {3, 1, 1, 0, 10}, {3, 1, 1, 1, 11}},
        {"Explode rectangle", [](ViewHarness& h, Drawing& d) { d.Pick({{2, 3}}); h.cmd(ID_MODIFY_EXPLODE); },
         {3, 0, 1, 0, 9}, {3, 1, 1, 0, 10}},
        {"Explode text", [](ViewHarness& h, Drawing& d) { d.Pick({{4.8, 3.8}}); h.cmd(ID_MODIFY_EXPLODE); },
         {3, 1, 0, 0, -1}, {3, 1, 1, 0, 10}},
    };
    for (const auto& k : cases) {
        for (bool undone : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (undone ? ", undone" : ", done"));
            {
                ViewHarness h;
                GetCadSettings().maxUndoEvents = 1;
                Drawing d(h);
                k.act(h, d);
                h.pump();
                if (undone)
                    h.cmd(ID_EDIT_UNDO);
                // A new record: the redo list goes, and the undo list keeps only the newest.
                h.cmd(ID_DRAW_POINT);
                h.click(7.5, 5.5);
                h.tap(VK_ESCAPE);
                EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Draw Point"});
                EXPECT_TRUE(h.RedoList().empty());
                const Live& want = undone ? k.undone : k.done;
                EXPECT_EQ(g_lines, want.lines);
                EXPECT_EQ(g_plines, want.plines);
                EXPECT_EQ(g_texts, want.texts);
                EXPECT_EQ(int(h.Live(DB_ITEM_GROUP).size()), want.groups);
                if (want.items >= 0)
                    EXPECT_EQ(h.Doc().GetItemCount(), want.items);
                else  // the text's pieces stay in its place
                    EXPECT_GT(h.Doc().GetItemCount(), 10);
                // Every item left is still whole: the drawing saves.
                Saved(h);
            }
            EXPECT_EQ(g_lines + g_plines + g_texts, 0) << "an entity outlived its drawing";
        }
    }
}

}  // namespace
