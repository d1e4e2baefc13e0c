// The view's undo and redo lists: the limit of "MaxUndoEvents", the redo list emptied by
// every new record, Undo and Redo that end the running command first and say what they
// did, a failing record, the menu texts, and Edit Layers emptying the lists.
#include "editor/view_hooks.h"
#include "platform/cmdui.h"
#include "platform/resource_ids.h"
#include "shell/settings/cad_settings.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

namespace {

int g_alive = 0;

// A counted record: how many exist tells which ones the lists destroyed.
class CCountedUndo : public CTestUndo {
public:
    explicit CCountedUndo(UINT id, int result = 1) : CTestUndo(id, result) { ++g_alive; }
    ~CCountedUndo() override { --g_alive; }
};

class ViewUndo : public ::testing::Test {
protected:
    void SetUp() override { g_alive = 0; }
    std::string MenuText(UINT id)
    {
        CCmdUI ui(id);
        ui.DoUpdate(&h.Frame(), TRUE);
        enabled = ui.m_bEnabled;
        return ui.m_strText;
    }
    ViewHarness h;
    BOOL enabled = FALSE;
};

}  // namespace

TEST_F(ViewUndo, TheListKeepsAtMostMaxUndoEvents)
{
    struct Row {
        int most;
        size_t kept;
    };
    for (const Row& r : {Row{3, 3}, Row{1, 1}, Row{0, 0}, Row{-2, 0}}) {
        GetCadSettings().maxUndoEvents = r.most;
        h.View().AddUndo(nullptr);
        for (UINT id : {1019u, 1017u, 1018u, 1020u})
            h.View().AddUndo(new CCountedUndo(id));
        EXPECT_EQ(h.UndoList().size(), r.kept) << r.most;
        EXPECT_EQ(size_t(g_alive), r.kept) << r.most;
        if (r.kept == 3) {
            EXPECT_EQ(h.UndoList(), std::vector<std::string>({"Draw Arc", "Draw Circle", "Draw Point"}));
        }
    }
    h.View().AddUndo(nullptr);
    EXPECT_EQ(g_alive, 0);
}

TEST_F(ViewUndo, UndoEndsTheCommandAndRedoComesBackUntilANewRecord)
{
    h.View().AddUndo(new CCountedUndo(1019));
    h.View().AddUndo(new CCountedUndo(1017));
    h.cmd(ID_SNAP_ENDPOINT);  // a task over the idle task
    ASSERT_NE(h.View().GetCurrentTask(), &h.View().GetIdleTask());
    h.cmd(ID_EDIT_UNDO);
    EXPECT_EQ(h.View().GetCurrentTask(), &h.View().GetIdleTask());
    EXPECT_EQ(h.statusTexts.back(), "Draw Arc Undone.");
    EXPECT_TRUE(h.View().GetRedoList().back()->IsUndone());
    h.cmd(ID_EDIT_UNDO);
    EXPECT_EQ(h.RedoList(), std::vector<std::string>({"Draw Arc", "Draw Line"}));
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), "&Undo \tCtrl+Z");
    EXPECT_FALSE(enabled);
    EXPECT_EQ(MenuText(ID_EDIT_REDO), "&Redo Draw Line\tCtrl+Y");
    EXPECT_TRUE(enabled);
    h.cmd(ID_EDIT_REDO);
    EXPECT_EQ(h.statusTexts.back(), "Draw Line Redone.");
    EXPECT_FALSE(h.View().GetUndoList().back()->IsUndone());
    EXPECT_EQ(MenuText(ID_EDIT_UNDO), "&Undo Draw Line\tCtrl+Z");
    EXPECT_TRUE(enabled);
    h.View().AddUndo(new CCountedUndo(1020));
    EXPECT_TRUE(h.RedoList().empty());
    EXPECT_EQ(g_alive, 2);
    // Nothing to undo or redo: nothing happens, no message.
    h.View().AddUndo(nullptr);
    h.cmd(ID_EDIT_UNDO);
    h.cmd(ID_EDIT_REDO);
    EXPECT_TRUE(h.MessageTexts().empty());
}

TEST_F(ViewUndo, AFailingRecordIsReportedAndNoOlderRecordSurvivesIt)
{
    h.View().AddUndo(new CCountedUndo(1019));
    h.View().AddUndo(new CCountedUndo(1004, 0));
    h.cmd(ID_EDIT_UNDO);
    EXPECT_EQ(h.MessageTexts(), std::vector<std::string>({"Error Undoing Event!"}));
    EXPECT_TRUE(h.UndoList().empty());
    EXPECT_TRUE(h.RedoList().empty());
    EXPECT_EQ(g_alive, 0);
}

TEST_F(ViewUndo, EditLayersEmptiesTheListsOnlyWhenALayerOfTheDrawingWent)
{
    static int answer;
    ViewAppHooks hooks = EditorViewHooks();
    hooks.editLayers = [](CDatabase*, std::vector<std::unique_ptr<CLayer>>&) { return answer; };
    EditorInstallViewHooks(&hooks);
    for (int a : {0, 1, 2}) {
        answer = a;
        h.View().AddUndo(nullptr);
        h.View().AddUndo(new CCountedUndo(1019));
        h.cmd(ID_EDIT_LAYERS);
        EXPECT_EQ(h.UndoList().size(), a == 2 ? 0u : 1u) << a;
    }
}
