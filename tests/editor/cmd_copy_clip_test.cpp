// Edit > Copy to Clipboard and Modify > Change Layer through the command harness, with and
// without a pre-selection: the copy leaves the drawing, its marks and its undo list as they
// were and another drawing pastes the entities back; Change Layer moves what was chosen to
// the layer the Select Layer dialog gives, under one record, and Cancel moves nothing.
#include "tests/editor/view_harness_support.h"

#include "editor/view_hooks.h"
#include "kernel/geo_box.h"
#include "model/clip_block_io.h"
#include "model/db_entity.h"
#include "model/ent_curve.h"
#include "model/layer.h"
#include "platform/clipboard.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

const char* kCopyPrompt = "Select entities to Copy (Hit RETURN to Accept or ESC to Cancel)";
const char* kChangePrompt = "Select entities to Change Layer (Hit RETURN to Accept or ESC to Cancel)";

// Lines a (1, 1)-(3, 1) and b (1, 2)-(3, 2) on the first layer, circle c about (6, 4) on
// layer "B".
struct Drawing {
    explicit Drawing(ViewHarness& h) : h(h)
    {
        h.Doc().AddLayer(layerB = new CLayer("B", 5, 1));
        h.Doc().AddEntity(a = new CLine(1, 1, 3, 1), 0, nullptr);
        h.Doc().AddEntity(b = new CLine(1, 2, 3, 2), 0, nullptr);
        h.Doc().AddEntity(c = new CCircle(CPt2(6, 4), 0.5), 0, layerB);
        first = a->GetLayer();
        h.RepaintAll();
    }
    // A click on the first point, Shift clicks on the others.
    void Pick(const std::vector<CPt2>& at)
    {
        for (size_t i = 0; i < at.size(); ++i)
            h.click(at[i].x, at[i].y, i ? MK_SHIFT : 0);
    }
    ViewHarness& h;
    CLayer* layerB;
    CLayer* first;
    CLine *a, *b;
    CCircle* c;
};

// Each live entity as its type, layer name and box, in a set.
std::multiset<std::string> Shapes(const ViewHarness& h)
{
    std::multiset<std::string> out;
    for (CDBItem* item : h.Live()) {
        const GeoBox* box = item->GetExtentsBox();
        auto* entity = dynamic_cast<CDBEntity*>(item);
        char text[160];
        std::snprintf(text, sizeof text, "%d %s (%.6f %.6f)-(%.6f %.6f)", item->GetType(),
                      entity && entity->GetLayer() ? entity->GetLayer()->GetName() : "", box->xmin, box->ymin,
                      box->xmax, box->ymax);
        out.insert(text);
    }
    return out;
}

bool ClipboardHasBlock()
{
    return IsClipboardFormatAvailable(RegisterClipboardFormat(kClipboardFormatName)) != FALSE;
}

void EmptyTheClipboard()
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

TEST(CopyToClipboardCommand, TheChosenEntitiesArePastedIntoAnotherDrawing)
{
    for (bool preSelected : {true, false}) {
        SCOPED_TRACE(preSelected ? "pre-selected" : "selected in the command");
        EmptyTheClipboard();
        std::multiset<std::string> copied;
        {
            ViewHarness h;
            Drawing d(h);
            h.cmd(ID_DRAW_POINT);  // a record the copy must leave alone
            h.click(7.5, 0.5);
            h.tap(VK_ESCAPE);
            h.Doc().SetModified(0);
            const std::multiset<std::string> shapes = Shapes(h);
            if (preSelected) {
                d.Pick({{2, 1}, {6.5, 4}});
                h.cmd(ID_EDIT_COPY);
            } else {
                h.cmd(ID_EDIT_COPY);
                EXPECT_EQ(h.LastPrompt(), kCopyPrompt);
                d.Pick({{2, 1}, {6.5, 4}});
                EXPECT_FALSE(ClipboardHasBlock());
                h.type("\r");
            }
            h.pump();
            EXPECT_EQ(h.CurrentCommandId(), 0u);
            EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Draw Point"});
            EXPECT_FALSE(h.Doc().IsModified());
            EXPECT_EQ(Shapes(h), shapes);
            EXPECT_FALSE(h.AnyMarked());
            EXPECT_TRUE(ClipboardHasBlock());
            EXPECT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
            for (const std::string& s : shapes)
                if (s.find("(1.000000 1.000000)-(3.000000 1.000000)") != std::string::npos ||
                    s.find("(5.500000 3.500000)") != std::string::npos)
                    copied.insert(s);
            ASSERT_EQ(copied.size(), 2u);
        }
        ViewHarness other;
        other.cmd(ID_EDIT_PASTE);
        EXPECT_TRUE(other.MessageTexts().empty());
        EXPECT_EQ(Shapes(other), copied);
        EXPECT_EQ(other.UndoList(), std::vector<std::string>{"Paste"});
    }
}

TEST(CopyToClipboardCommand, EscDuringTheSelectionCopiesNothing)
{
    EmptyTheClipboard();
    ViewHarness h;
    Drawing d(h);
    h.cmd(ID_EDIT_COPY);
    d.Pick({{2, 1}});
    h.tap(VK_ESCAPE);
    EXPECT_EQ(h.CurrentCommandId(), 0u);
    EXPECT_FALSE(ClipboardHasBlock());
    EXPECT_FALSE(h.AnyMarked());
}

std::string LastChangeCount(const ViewHarness& h)
{
    for (auto t = h.statusTexts.rbegin(); t != h.statusTexts.rend(); ++t)
        if (t->find("Entities Changed") != std::string::npos)
            return *t;
    return "";
}

// The Select Layer dialog as a script: it records the layer offered and gives its answer.
CLayer* g_offered = nullptr;
const char* g_answer = nullptr;  // a layer name; null cancels
int g_asked = 0;

CLayer* ScriptedSelectLayer(CDatabase* db, CLayer* offered)
{
    ++g_asked;
    g_offered = offered;
    return g_answer ? db->FindLayer(g_answer) : nullptr;
}

TEST(ChangeLayerCommand, TheChosenEntitiesMoveToTheDialogsLayerUnderOneRecord)
{
    const struct {
        const char* name;
        bool preSelected;
        std::vector<CPt2> picks;
        const char* answer;
        const char* status;
        bool record;
        std::set<char> onB;  // afterwards
        bool offeredB;       // the layer of the first chosen entity in the drawing's order
    } cases[] = {
        {"two pre-selected to B", true, {{2, 1}, {2, 2}}, "B", "2 Entities Changed", true, {'a', 'b', 'c'}, false},
        {"two selected to B", false, {{2, 1}, {2, 2}}, "B", "2 Entities Changed", true, {'a', 'b', 'c'}, false},
        {"one of two already there", false, {{6.5, 4}, {2, 2}}, "B", "1 Entities Changed", true, {'b', 'c'}, false},
        {"all already there", true, {{6.5, 4}}, "B", "0 Entities Changed", false, {'c'}, true},
        {"cancelled", true, {{2, 1}, {6.5, 4}}, nullptr, nullptr, false, {'c'}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ViewHarness h;
        ViewAppHooks hooks = EditorViewHooks();
        hooks.selectLayer = ScriptedSelectLayer;
        EditorInstallViewHooks(&hooks);
        Drawing d(h);
        g_answer = k.answer;
        g_asked = 0;
        const std::multiset<std::string> before = Shapes(h);
        const int moveFlag = h.Doc().GetLayerMoveFlag();
        if (k.preSelected) {
            d.Pick(k.picks);
            h.cmd(ID_MODIFY_CHANGE_LAYER);
        } else {
            h.cmd(ID_MODIFY_CHANGE_LAYER);
            EXPECT_EQ(h.LastPrompt(), kChangePrompt);
            d.Pick(k.picks);
            EXPECT_EQ(g_asked, 0);
            h.type("\r");
        }
        h.pump();
        EXPECT_EQ(g_asked, 1);
        EXPECT_EQ(g_offered, k.offeredB ? d.layerB : d.first);
        std::set<char> onB;
        for (auto [name, e] : {std::pair<char, CDBEntity*>{'a', d.a}, {'b', d.b}, {'c', d.c}})
            if (e->GetLayer() == d.layerB)
                onB.insert(name);
        EXPECT_EQ(onB, k.onB);
        EXPECT_EQ(LastChangeCount(h), k.status ? k.status : "");
        EXPECT_EQ(h.UndoList(), k.record ? std::vector<std::string>{"Change Layer"} : std::vector<std::string>{});
        EXPECT_EQ(h.CurrentCommandId(), 0u);
        EXPECT_FALSE(h.AnyMarked());
        EXPECT_EQ(h.Doc().GetLayerMoveFlag(), moveFlag);
        if (k.record) {
            const std::multiset<std::string> after = Shapes(h);
            h.cmd(ID_EDIT_UNDO);
            EXPECT_EQ(Shapes(h), before);
            h.cmd(ID_EDIT_REDO);
            EXPECT_EQ(Shapes(h), after);
        }
    }
}

TEST(ChangeLayerCommand, WithoutADialogNothingMoves)
{
    ViewHarness h;
    Drawing d(h);
    d.Pick({{2, 1}});
    h.cmd(ID_MODIFY_CHANGE_LAYER);
    h.pump();
    EXPECT_EQ(d.a->GetLayer(), d.first);
    EXPECT_TRUE(h.UndoList().empty());
    EXPECT_FALSE(h.AnyMarked());
}

}  // namespace
