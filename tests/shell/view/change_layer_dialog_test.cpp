// Modify > Change Layer through the program's own Select Layer dialog, scripted as a person
// would answer it: the first entity's layer offered, another layer chosen moves the chosen
// entities under one record, Cancel moves nothing.
#include "tests/editor/view_harness_support.h"

#include "editor/view_hooks.h"
#include "model/ent_curve.h"
#include "model/layer.h"
#include "platform/resource_ids.h"
#include "shell/dlg_layer_sel.h"

#include <gtest/gtest.h>

namespace {

TEST(ChangeLayerDialog, TheLayerChosenInSelectLayerTakesTheEntities)
{
    for (bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "Change" : "Cancel");
        ViewHarness h;
        ViewAppHooks hooks = EditorViewHooks();
        hooks.selectLayer = ChooseLayer;
        EditorInstallViewHooks(&hooks);
        CLayer* walls = new CLayer("Walls", 3, 1);
        h.Doc().AddLayer(walls);
        auto* a = new CLine(1, 1, 3, 1);
        auto* b = new CLine(1, 2, 3, 2);
        h.Doc().AddEntity(a, 0, nullptr);
        h.Doc().AddEntity(b, 0, nullptr);
        CLayer* first = a->GetLayer();
        std::vector<std::string> shown;
        int offeredRow = -2;
        h.Ui().OnDialog(IDD_SELECT_LAYER, [&](CModalDialogHost& host) {
            auto& d = static_cast<CDlgLayerSel&>(host);
            d.OnInitDialog();
            offeredRow = d.GetLayerList().GetCurSel();
            if (!choose) {
                d.OnCancel();
                return d.GetResult();
            }
            d.GetLayerList().SetCurSel(1);
            d.OnOK();
            return d.GetResult();
        });
        h.click(2, 1);
        h.click(2, 2, MK_SHIFT);
        h.cmd(ID_MODIFY_CHANGE_LAYER);
        h.pump();
        EXPECT_EQ(offeredRow, 0);  // the first layer, a's
        CLayer* now = choose ? walls : first;
        EXPECT_EQ(a->GetLayer(), now);
        EXPECT_EQ(b->GetLayer(), now);
        EXPECT_EQ(h.UndoList(), choose ? std::vector<std::string>{"Change Layer"} : std::vector<std::string>{});
        EXPECT_FALSE(a->IsSelected() || a->IsHighlighted() || b->IsSelected() || b->IsHighlighted());
        EXPECT_EQ(h.CurrentCommandId(), 0u);
        if (choose) {
            h.cmd(ID_EDIT_UNDO);
            EXPECT_EQ(a->GetLayer(), first);
            EXPECT_EQ(b->GetLayer(), first);
        }
    }
}

}  // namespace
