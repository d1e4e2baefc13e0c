// Paste into a drawing: duplicates and degenerate entities dropped, the selection of what
// arrived, and one undo record that takes the entities and their new layers away and back.
#include "model/db_merge.h"

#include "clip_bytes_support.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/layer.h"
#include "model/undo.h"
#include "model/viewport.h"
#include "platform/messages.h"
#include "platform/ui_services.h"
#include "platform/wnd.h"
#include "shell/settings/cad_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The view's part: it keeps every undo record handed to it.
class CUndoSink : public CWnd {
public:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message != WM_ADD_UNDO)
            return CWnd::OnWndMsg(message, wParam, lParam, pResult);
        records.emplace_back(reinterpret_cast<CUndo*>(lParam));
        *pResult = 0;
        return TRUE;
    }
    std::vector<std::unique_ptr<CUndo>> records;
};

class Paste : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = GetCadSettings();
        GetCadSettings().selectOnImport = 1;
        GetCadSettings().renameDuplicateLayers = 0;
        ASSERT_TRUE(vp.Create(&sink, GeoBox{0, 0, 100, 100}, 0));
        auto* layer = new CLayer("0", 7, 1);
        doc.AddLayer(layer);
        doc.SetCurrentLayer(layer, 0);
    }
    void TearDown() override { GetCadSettings() = saved; }

    int PasteBlock(const std::vector<unsigned char>& block)
    {
        return DbPasteClipboard(block.data(), block.size(), &doc, &vp);
    }
    int Live() const
    {
        int n = 0;
        for (GeoListNode* node = LstHead(doc.GetItems()); node; node = LstTail(node))
            n += static_cast<CDBItem*>(LstData(node))->IsDeleted() ? 0 : 1;
        return n;
    }

    CCadSettings saved;
    CScriptedUi ui;
    CDatabase doc;  // outlives the records, which refer to its entities
    CUndoSink sink;
    CViewport vp;
};

TEST_F(Paste, TwiceAddsNothingTheSecondTime)
{
    const std::vector<unsigned char> block =
        ClipBytes().Line(0, 0, 5, 5).Circle(1, 1, 2).Text("abc", "Arial", 0, 1, 1, 2, 0, 0).Point(3, 3).Block();
    ASSERT_EQ(PasteBlock(block), 1);
    EXPECT_EQ(Live(), 4);
    EXPECT_EQ(sink.records.size(), 1u);
    EXPECT_EQ(sink.records[0]->GetDescription(), "Paste");
    ASSERT_EQ(PasteBlock(block), 1);
    EXPECT_EQ(Live(), 4);
    EXPECT_EQ(sink.records.size(), 1u);
}

TEST_F(Paste, DropsDegenerateAndDuplicateEntities)
{
    doc.AddEntity(new CLine(10, 10, 11, 10), 0, nullptr);
    doc.AddEntity(new CLine(11, 10, 11, 11), 0, nullptr);
    const std::vector<unsigned char> block = ClipBytes()
                                                 .Line(2, 2, 2, 2)  // no length
                                                 .Text("", "", 0, 0, 0, 1, 0, 0)
                                                 .Group(6, 2)  // every member already there
                                                 .Line(11, 10, 10, 10)
                                                 .Line(11, 10, 11, 11)
                                                 .Group(6, 1)  // emptied by a degenerate member
                                                 .Line(4, 4, 4, 4)
                                                 .Line(0, 0, 1, 0)
                                                 .Block();
    ASSERT_EQ(PasteBlock(block), 1);
    ASSERT_EQ(Live(), 3);
    const auto* arrived = static_cast<CLine*>(LstLastData(doc.GetItems()));
    CPt2 s, e;
    arrived->GetStartPoint(s);
    arrived->GetEndPoint(e);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(e.x, 1);
    ASSERT_EQ(sink.records.size(), 1u);

    // Nothing new at all: no record.
    ASSERT_EQ(PasteBlock(ClipBytes().Line(3, 3, 3, 3).Group(6, 1).Line(10, 10, 11, 10).Block()), 1);
    EXPECT_EQ(Live(), 3);
    EXPECT_EQ(sink.records.size(), 1u);
}

TEST_F(Paste, SelectsExactlyWhatArrived)
{
    CLine* before = new CLine(50, 50, 60, 60);
    doc.AddEntity(before, 0, nullptr);
    for (int select : {1, 0}) {
        GetCadSettings().selectOnImport = select;
        const double x = 10.0 * select;
        ASSERT_EQ(PasteBlock(ClipBytes().Line(x, 0, x, 1).Group(6, 2).Line(x, 5, x, 6).Point(x, 8).Block()), 1);
        int selected = 0;
        for (GeoListNode* n = LstHead(doc.GetItems()); n; n = LstTail(n))
            selected += static_cast<CDBItem*>(LstData(n))->IsSelected();
        EXPECT_EQ(selected, select ? 4 : 0) << "select " << select;  // line, group and its two members
        EXPECT_FALSE(before->IsSelected());
        doc.ClearMarks(nullptr, DB_MARK_SELECTED);
    }
}

TEST_F(Paste, UndoTakesEntitiesAndNewLayersAwayRedoBringsThemBack)
{
    const std::vector<unsigned char> block = ClipBytes().Line(0, 0, 1, 1, "Imported", 4).Point(2, 2, "0").Block();
    const int layers = doc.GetLayers()->count;
    ASSERT_EQ(PasteBlock(block), 1);
    ASSERT_EQ(sink.records.size(), 1u);
    ASSERT_NE(doc.FindLayer("Imported"), nullptr);
    EXPECT_EQ(doc.GetLayers()->count, layers + 1);
    EXPECT_EQ(Live(), 2);

    CUndo& record = *sink.records[0];
    ASSERT_EQ(record.Undo(), 1);
    record.SetUndone(1);
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(doc.FindLayer("Imported"), nullptr);
    EXPECT_EQ(doc.GetLayers()->count, layers);

    ASSERT_EQ(record.Redo(), 1);
    record.SetUndone(0);
    EXPECT_EQ(Live(), 2);
    ASSERT_NE(doc.FindLayer("Imported"), nullptr);
    EXPECT_EQ(doc.FindLayer("Imported")->GetColor(), 4);

    // Undone and dropped: the record destroys the entities and the layer (the sanitizer
    // build checks that nothing is left or freed twice).
    ASSERT_EQ(record.Undo(), 1);
    record.SetUndone(1);
    sink.records.clear();
    EXPECT_EQ(doc.GetItemCount(), 0);
}

TEST_F(Paste, MalformedBlockChangesNothing)
{
    std::vector<unsigned char> block = ClipBytes().Line(0, 0, 1, 1, "New").Line(0, 0, 2, 2).Block();
    PutI32(block, 28 + 80 + 44, 4);  // the second type block claims less than its header
    const int layers = doc.GetLayers()->count;
    EXPECT_EQ(PasteBlock(block), 0);
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_EQ(doc.GetLayers()->count, layers);
    EXPECT_TRUE(sink.records.empty());
}

TEST_F(Paste, RenamedLayersWhenAsked)
{
    GetCadSettings().renameDuplicateLayers = 1;
    ASSERT_EQ(PasteBlock(ClipBytes().Line(0, 0, 1, 1, "0").Block()), 1);
    const CDBEntity* arrived = DbAsEntity(static_cast<CDBItem*>(LstLastData(doc.GetItems())));
    EXPECT_STREQ(arrived->GetLayer()->GetName(), "0_0");
}

}  // namespace
