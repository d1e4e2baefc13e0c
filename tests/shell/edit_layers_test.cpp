// Edit > Layers in the started program: a layer of the drawing deleted in the real dialog
// empties the view's undo and redo lists while the layer still exists, so a record that
// points at it never reads freed memory (the sanitized build reports it if one does).
#include "frame_test_support.h"

#include "editor/etchel_doc.h"
#include "editor/etchel_view.h"
#include "model/database.h"
#include "model/layer.h"
#include "model/undo.h"
#include "platform/resource_ids.h"
#include "shell/dlg_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_layersSeen;

// A record that names its layer when it goes, as one that redraws in the layer's colour would.
class CLayerNamingUndo : public CUndo {
public:
    explicit CLayerNamingUndo(const CLayer* layer) : CUndo(0, "Layer Change"), m_layer(layer) {}
    ~CLayerNamingUndo() override { g_layersSeen.push_back(m_layer->GetName()); }
    int Undo() override { return 1; }
    int Redo() override { return 1; }

private:
    const CLayer* m_layer;
};

TEST_F(FrameTest, DeletingALayerEmptiesTheUndoListsBeforeTheLayerGoes)
{
    g_layersSeen.clear();
    Start();
    auto* view = dynamic_cast<CEtchelView*>(Frame().GetActiveView());
    auto* db = dynamic_cast<CDatabase*>(Frame().GetActiveDocument());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(db, nullptr);
    auto* gone = new CLayer("Gone", 5, 1);
    ASSERT_TRUE(db->AddLayer(gone));
    view->AddUndo(new CLayerNamingUndo(gone));
    view->AddUndo(new CLayerNamingUndo(gone));
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(view->GetUndoList().size(), 1u);
    ASSERT_EQ(view->GetRedoList().size(), 1u);

    ui->AnswerNextMessageBox(IDOK);  // the deletion's question
    ui->OnDialog(IDD_EDIT_LAYERS, [](CModalDialogHost& host) {
        auto& dlg = static_cast<CDlgLayer&>(host);
        dlg.OnInitDialog();
        CListLayers& list = dlg.GetLayerList();
        for (int i = 0; i < list.GetCount(); ++i)
            if (std::string(list.GetItem(i)->GetName()) == "Gone")
                list.SetCurSel(i);
        dlg.OnSelChangeList();
        dlg.OnDelete();
        dlg.OnOK();
        return dlg.GetResult();
    });
    Command(ID_EDIT_LAYERS);

    EXPECT_EQ(db->FindLayer("Gone"), nullptr);
    EXPECT_TRUE(view->GetUndoList().empty());
    EXPECT_TRUE(view->GetRedoList().empty());
    EXPECT_EQ(g_layersSeen, (std::vector<std::string>{"Gone", "Gone"}));
}

}  // namespace
