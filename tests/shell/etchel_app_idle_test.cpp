// The application's idle work and its small services for the windows: the hover window
// that is told when the cursor has left it, the owned windows' command state, Repeat Last
// and the check marks of the snap commands.
#include "shell/etchel_app.h"

#include "platform/cmdui.h"
#include "platform/qt_wnd_widget.h"
#include "platform/resource_ids.h"
#include "platform/wnd_input.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

namespace {

class AppIdle : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        for (CTestWnd* w : {&a, &b}) {
            const LONG x = w == &a ? 0 : 200;
            ASSERT_TRUE(w->Create(nullptr, nullptr, WS_VISIBLE, RECT{x, 0, x + 100, 100}, nullptr, 0));
            w->onMessage = [this](const CTestWnd::Logged& m) {
                if (m.message == WM_COMMAND || m.message == WM_CHAR)
                    app.RecordLastCommand();
                return LRESULT(0);
            };
        }
    }
    static size_t Deactivations(const CTestWnd& w) { return w.Of(WM_DEACTIVATE_TASK).size(); }

    CEtchelApp app;
    CTestWnd a, b;
};

TEST_F(AppIdle, HoverWindowIsToldWhenAnotherTakesOverOrTheCursorLeaves)
{
    app.SetHoverWindow(&a);
    EXPECT_EQ(Deactivations(a), 0u);
    app.SetHoverWindow(&b);
    EXPECT_EQ(Deactivations(a), 1u) << "the previous window erases its display";
    EXPECT_EQ(app.GetHoverWindow(), &b);
    app.SetHoverWindow(nullptr);
    EXPECT_EQ(Deactivations(b), 0u) << "clearing sends nothing";
    EXPECT_EQ(app.GetHoverWindow(), nullptr);

    app.SetHoverWindow(&b);
    SetCursorPos(250, 50);
    app.OnIdle(0);
    EXPECT_EQ(Deactivations(b), 0u) << "the cursor is still over it";
    SetCursorPos(50, 50);
    app.OnIdle(0);
    app.OnIdle(0);
    app.OnIdle(1);
    EXPECT_EQ(Deactivations(b), 2u) << "once per first idle pass while the cursor stays away";
    EXPECT_EQ(app.GetHoverWindow(), &b);

    // A window that goes without clearing the record is never sent to afterwards.
    b.DestroyWindow();
    app.OnIdle(0);
    EXPECT_EQ(app.GetHoverWindow(), nullptr);
}

TEST_F(AppIdle, OwnedTopLevelWindowsFollowTheCommandState)
{
    CTestWnd owned, child;
    ASSERT_TRUE(owned.Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 50, 50}, &a, 0));
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 50, 50}, &a, 0));
    QtWndWidget popup(&owned);  // a window of its own on the screen, owned by a
    app.m_pMainWnd = &a;
    app.OnIdle(0);
    ASSERT_EQ(owned.Of(WM_IDLEUPDATECMDUI).size(), 1u);
    EXPECT_EQ(owned.Of(WM_IDLEUPDATECMDUI)[0].wParam, WPARAM(TRUE));
    EXPECT_TRUE(child.Of(WM_IDLEUPDATECMDUI).empty()) << "a child control is the window's own business";
    EXPECT_EQ(a.Of(WM_IDLEUPDATECMDUI).size(), 1u) << "the main window itself, by the framework";
    app.OnIdle(1);
    EXPECT_EQ(owned.Of(WM_IDLEUPDATECMDUI).size(), 1u);
    app.m_pMainWnd = nullptr;
}

TEST_F(AppIdle, RepeatLastSendsTheRecordedCommandOnly)
{
    EXPECT_EQ(app.RepeatLastCommand(&b), 0);
    a.SendMessage(WM_COMMAND, ID_DRAW_LINE);
    EXPECT_EQ(app.GetLastCommand(), ID_DRAW_LINE);
    EXPECT_EQ(app.RepeatLastCommand(&b), 1);
    ASSERT_EQ(b.Of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(b.Of(WM_COMMAND)[0].wParam, WPARAM(ID_DRAW_LINE));
    a.SendMessage(WM_CHAR, 'x');
    EXPECT_EQ(app.GetLastCommand(), 0u) << "a message that is no command records 0";
    EXPECT_EQ(app.RepeatLastCommand(&b), 0);
    EXPECT_EQ(b.Of(WM_COMMAND).size(), 1u);
}

TEST_F(AppIdle, SnapCommandsAreCheckedFromTheApplicationsSettings)
{
    struct Case {
        UINT id;
        std::function<void(BOOL)> set;
    } cases[] = {
        {ID_SNAP_SNAPS, [this](BOOL on) { app.m_snaps.SetEnabled(on); }},
        {ID_SNAP_ORTHO, [this](BOOL on) { app.m_filter.SetOrtho(on); }},
        {ID_SNAP_GRID, [this](BOOL on) { app.m_filter.SetGridSnap(on); }},
    };
    for (const Case& c : cases)
        for (BOOL on : {TRUE, FALSE}) {
            c.set(on);
            CCmdUI ui(c.id);
            EXPECT_TRUE(ui.DoUpdate(&app, FALSE)) << c.id;
            EXPECT_EQ(ui.m_nCheck, on ? 1 : 0) << c.id;
        }
}

}  // namespace
