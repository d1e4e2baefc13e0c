#include "platform/qt_cmdui.h"
#include "platform/messages.h"
#include "platform/winapp.h"

#include "harness_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

namespace {


class CFrame : public CCmdTarget {
public:
    bool m_canUndo = false;
    bool m_gridOn = true;
    std::vector<UINT> m_commands;
    std::vector<UINT> m_seenFirst;  // commands posted earlier that arrived before them

private:
    void OnUndo() { m_commands.push_back(57643); }
    void OnGrid() { m_commands.push_back(32838); }
    void OnHelp() { m_commands.push_back(57670); }
    void OnUpdateUndo(CCmdUI* p)
    {
        p->Enable(m_canUndo);
        p->SetText(m_canUndo ? "&Undo Draw Line\tCtrl+Z" : "&Undo \tCtrl+Z");
    }
    void OnUpdateGrid(CCmdUI* p) { p->SetCheck(m_gridOn); }
    LRESULT OnPosted(WPARAM w, LPARAM)
    {
        m_seenFirst.push_back(UINT(w));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFrame, CCmdTarget)
    ON_COMMAND(57643, OnUndo)
    ON_COMMAND(32838, OnGrid)
    ON_COMMAND(57670, OnHelp)
    ON_UPDATE_COMMAND_UI(57643, OnUpdateUndo)
    ON_UPDATE_COMMAND_UI(32838, OnUpdateGrid)
    ON_MESSAGE(WM_USER, OnPosted)
END_MESSAGE_MAP()

class QtCmdUiTest : public ::testing::Test {
protected:
    const bool qt = (EnsureQtApplication(), true);  // before the actions
    CWinApp app;
    CFrame frame;
    CCommandActions actions{&frame};
    QAction undo{"Undo"}, grid{"Grid"}, help{"Help"}, orphan{"Orphan"};
    void Bind()
    {
        actions.Add(&undo, 57643);
        actions.Add(&grid, 32838);
        actions.Add(&help, 57670);
        actions.Add(&orphan, 40000);  // nobody handles it
    }
};

TEST_F(QtCmdUiTest, IdleUpdatesEnableCheckAndRenameTheActions)
{
    Bind();
    AfxPumpMessages();
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_EQ(undo.text(), QString("&Undo \tCtrl+Z"));
    EXPECT_TRUE(grid.isCheckable());
    EXPECT_TRUE(grid.isChecked());
    EXPECT_TRUE(help.isEnabled());     // a handler but no update handler
    EXPECT_FALSE(orphan.isEnabled());  // no handler anywhere

    frame.m_canUndo = true;
    frame.m_gridOn = false;
    AfxPumpMessages();
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_EQ(undo.text(), QString("&Undo Draw Line\tCtrl+Z"));
    EXPECT_FALSE(grid.isChecked());
    EXPECT_EQ(actions.Find(32838), &grid);
    EXPECT_EQ(CCommandActions::CommandId(&grid), 32838u);
}

TEST_F(QtCmdUiTest, TriggeringSendsTheCommandAfterThePostedMessages)
{
    Bind();
    frame.m_canUndo = true;
    AfxPumpMessages();
    PostMessage(&frame, WM_USER, 1);
    undo.trigger();
    EXPECT_EQ(frame.m_seenFirst, std::vector<UINT>{1});
    EXPECT_EQ(frame.m_commands, std::vector<UINT>{57643});

    frame.m_canUndo = false;
    AfxPumpMessages();
    undo.trigger();  // a disabled action does not fire
    EXPECT_EQ(frame.m_commands, std::vector<UINT>{57643});
}

TEST_F(QtCmdUiTest, AWatchedMenuIsUpdatedBeforeItOpens)
{
    Bind();
    AfxPumpMessages();
    QMenu menu;
    menu.addAction(&undo);
    menu.addAction(&grid);
    actions.WatchMenu(&menu);
    frame.m_canUndo = true;
    frame.m_gridOn = false;
    menu.popup(QPoint(0, 0));  // no idle pass in between
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_FALSE(grid.isChecked());
    menu.hide();
}

TEST_F(QtCmdUiTest, DeletedActionsAreForgotten)
{
    auto* temp = new QAction("temp");
    actions.Add(temp, 57670);
    delete temp;
    AfxPumpMessages();  // must not touch the deleted action
    EXPECT_EQ(actions.Find(57670), nullptr);
}

class CIdleCounter : public CWinApp {
public:
    int passes = 0;
    BOOL OnIdle(LONG lCount) override
    {
        if (lCount == 0)
            ++passes;
        return CWinApp::OnIdle(lCount);
    }
};

// The cursor crossing a widget that is none of our windows still ends in idle work (the
// hover check of the application relies on it).
TEST(QtIdle, InputAnywhereSchedulesTheIdleWork)
{
    EnsureQtApplication();
    CIdleCounter app;
    AfxInstallIdleTrigger();
    QWidget toolBar;
    toolBar.resize(50, 20);
    toolBar.show();
    QCoreApplication::processEvents();
    app.passes = 0;
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&toolBar, &move);
    EXPECT_EQ(app.passes, 0);  // scheduled, not run inside the event
    QCoreApplication::processEvents();
    EXPECT_EQ(app.passes, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.passes, 1);  // no input, no further pass
}

}  // namespace
