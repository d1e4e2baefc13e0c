/*
 * Checks run-time class records, message maps and command routing with small target classes. Their
 * handlers append lines to the shared g_log, so a test can compare which handlers ran and in what
 * order. Messages enter through SendMessage, and menu state is asked for through CCmdUI::DoUpdate,
 * which searches the same maps. The routing tests link a view, document, frame and application and
 * send everything to the frame. The log is global, so the fixtures clear it before each test.
 */
#include "platform/cmdtarget.h"
#include "platform/cmdui.h"
#include "platform/winapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

// ---------------------------------------------------------------------------------------
// Run-time classes

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

TEST(RuntimeClass, TypeTestsFollowTheClassTree)
{
    CSquare sq;
    CShape shape;
    EXPECT_TRUE(sq.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(sq.IsKindOf(RUNTIME_CLASS(CObject)));
    // The relation runs one way: a base object is not of the derived kind.
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_STREQ(sq.GetRuntimeClass()->m_lpszClassName, "CSquare");
}

TEST(RuntimeClass, OnlyDynCreateClassesCanBeCreatedByClass)
{
    // CreateObject returns a new heap object that the caller owns, hence the unique_ptr.
    std::unique_ptr<CObject> obj(RUNTIME_CLASS(CSquare)->CreateObject());
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CSquare)));
    // CShape is declared with the DYNAMIC macros only, which give it a name and a base but no way
    // to create it, so the result is null.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CSquare"), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
}

// ---------------------------------------------------------------------------------------
// Message maps

class CBase : public CCmdTarget {
public:
    // Returns its input plus one, so that 41 coming back as 42 proves the handler's own result
    // reaches the sender.
    LRESULT OnPing(WPARAM w, LPARAM) { return LRESULT(w) + 1; }
    void OnBaseCommand() { g_log.push_back("base 100"); }
    void OnShared() { g_log.push_back("base 101"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBase, CCmdTarget)
    ON_MESSAGE(WM_USER + 1, OnPing)
    ON_COMMAND(100, OnBaseCommand)
    ON_COMMAND(101, OnShared)
END_MESSAGE_MAP()

class CDerived : public CBase {
    // Private handlers are reachable through the map.
    void OnShared() { g_log.push_back("derived 101"); }
    void OnRange(UINT id) { g_log.push_back("range " + std::to_string(id)); }
    // One handler serves the whole range and tells the commands apart by m_nID; only 201 gets a
    // check mark.
    void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->SetCheck(pCmdUI->m_nID == 201); }
    DECLARE_MESSAGE_MAP()
};
// The search starts in this map and goes on to the one of CBase. Command 101 therefore stops here,
// while 100 is found one level up.
BEGIN_MESSAGE_MAP(CDerived, CBase)
    ON_COMMAND(101, OnShared)
    ON_COMMAND_RANGE(200, 205, OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(200, 205, OnUpdateRange)
END_MESSAGE_MAP()

class MapTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
};

TEST_F(MapTest, DerivedEntriesWinAndBaseEntriesStayReachable)
{
    CDerived d;
    EXPECT_EQ(SendMessage(&d, WM_COMMAND, 101), 0);
    SendMessage(&d, WM_COMMAND, 100);
    // The command id is the low word of wParam; the high word carries the notification code, 0
    // here.
    SendMessage(&d, WM_COMMAND, MAKEWPARAM(203, 0));
    SendMessage(&d, WM_COMMAND, 206);  // outside the range: nobody
    EXPECT_EQ(g_log, (std::vector<std::string>{"derived 101", "base 100", "range 203"}));
}

TEST_F(MapTest, SendMessageReturnsTheHandlersResult)
{
    CDerived d;
    EXPECT_EQ(SendMessage(&d, WM_USER + 1, 41), 42);
    EXPECT_EQ(d.SendMessage(WM_USER + 2, 41), 0);  // unhandled: DefWindowProc
    EXPECT_EQ(SendMessage(nullptr, WM_USER + 1, 41), 0);
}

TEST_F(MapTest, UpdateHandlersSeeTheirCommandId)
{
    CDerived d;
    CCmdUI on(201), off(204), none(300);
    // DoUpdate returns TRUE when an update handler took the request. The second argument asks for
    // the item to be disabled if nobody handles the command.
    EXPECT_TRUE(on.DoUpdate(&d, TRUE));
    EXPECT_TRUE(off.DoUpdate(&d, TRUE));
    EXPECT_EQ(on.m_nCheck, 1);
    EXPECT_EQ(off.m_nCheck, 0);
    // No update handler: enabled only when some handler would take the command.
    CCmdUI handled(100);
    // Command 100 has a command handler but no update handler, so the result is false while the
    // item stays enabled. Command 300 has neither and is disabled.
    EXPECT_FALSE(handled.DoUpdate(&d, TRUE));
    EXPECT_TRUE(handled.m_bEnabled);
    EXPECT_FALSE(none.DoUpdate(&d, TRUE));
    EXPECT_FALSE(none.m_bEnabled);
    EXPECT_TRUE(g_log.empty());  // asking for a handler never runs it
}

class CRecorder : public CCmdTarget {
public:
    void OnCommand7()
    {
        const MSG* m = AfxGetCurrentMessage();
        g_log.push_back("in handler " + std::to_string(m->message) + " " +
                        std::to_string(LOWORD(m->wParam)));
        SendMessage(WM_USER + 5, 1);
        // Fetched again, because the nested send made another message current in the meantime; the
        // outer one must be back by now.
        m = AfxGetCurrentMessage();
        g_log.push_back("after nested " + std::to_string(m->message));
    }
    LRESULT OnNested(WPARAM, LPARAM)
    {
        g_log.push_back("nested " + std::to_string(AfxGetCurrentMessage()->message));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecorder, CCmdTarget)
    ON_COMMAND(7, OnCommand7)
    ON_MESSAGE(WM_USER + 5, OnNested)
END_MESSAGE_MAP()

TEST_F(MapTest, TheCurrentMessageIsTheInnermostOneBeingHandled)
{
    CRecorder r;
    // Outside any handler there is still a message to read, with number 0, not a null pointer.
    EXPECT_EQ(AfxGetCurrentMessage()->message, 0u);
    SendMessage(&r, WM_COMMAND, 7);
    // WM_COMMAND is 273, and WM_USER + 5 is 1024 + 5 = 1029.
    EXPECT_EQ(g_log, (std::vector<std::string>{"in handler 273 7", "nested 1029", "after nested 273"}));
    EXPECT_EQ(AfxGetCurrentMessage()->message, 0u);
}

// ---------------------------------------------------------------------------------------
// Command routing: view, document, frame, application

class CTestDoc : public CCmdTarget {
    void OnCmd(UINT id) { g_log.push_back("doc " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestDoc, CCmdTarget)
    ON_COMMAND_RANGE(2, 3, OnCmd)
END_MESSAGE_MAP()

class CTestView : public CCmdTarget {
public:
    CTestDoc* m_pDoc = nullptr;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        // Offers the command to the view's own map first and then to the document.
        return AfxRouteViewCmdMsg(this, m_pDoc, nID, nCode, pExtra, pInfo);
    }

private:
    void OnCmd(UINT id) { g_log.push_back("view " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestView, CCmdTarget)
    ON_COMMAND_RANGE(1, 1, OnCmd)
END_MESSAGE_MAP()

class CTestFrame : public CCmdTarget {
public:
    CTestView* m_pView = nullptr;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        // The view comes first and brings its document along through its own OnCmdMsg; the frame's
        // map follows. The application is not passed here, yet it is reached last.
        return AfxRouteFrameCmdMsg(m_pView, this, nID, nCode, pExtra, pInfo);
    }

private:
    void OnCmd(UINT id) { g_log.push_back("frame " + std::to_string(id)); }
    void OnUpdate(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestFrame, CCmdTarget)
    ON_COMMAND_RANGE(1, 4, OnCmd)
    ON_UPDATE_COMMAND_UI(4, OnUpdate)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
    void OnCmd(UINT id) { g_log.push_back("app " + std::to_string(id)); }
    void OnUpdate(CCmdUI* pCmdUI) { pCmdUI->SetText("from app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND_RANGE(1, 5, OnCmd)
    ON_UPDATE_COMMAND_UI(5, OnUpdate)
END_MESSAGE_MAP()

class RoutingTest : public MapTest {
protected:
    CTestApp app;
    CTestDoc doc;
    CTestView view;
    CTestFrame frame;
    // The base SetUp must be called to clear the log. The links are plain pointers between members
    // of the fixture, so nothing here owns another object.
    void SetUp() override
    {
        MapTest::SetUp();
        view.m_pDoc = &doc;
        frame.m_pView = &view;
        app.m_pMainWnd = &frame;
    }
};

TEST_F(RoutingTest, CommandsGoToViewThenDocumentThenFrameThenApplication)
{
    // Each target handles more ids than the one before it on the route; the first target
    // with a handler takes the command.
    for (UINT id = 1; id <= 6; ++id)
        SendMessage(&frame, WM_COMMAND, id);
    // Command 1 is in the ranges of view, frame and application, but only the view logs it.
    // Command 6 is in no range and leaves no line.
    EXPECT_EQ(g_log, (std::vector<std::string>{"view 1", "doc 2", "doc 3", "frame 4", "app 5"}));
}

TEST_F(RoutingTest, UpdatesUseTheSameRoute)
{
    CCmdUI frameUpdate(4), appUpdate(5), noHandler(6), docCommand(3);
    frameUpdate.DoUpdate(&frame, TRUE);
    appUpdate.DoUpdate(&frame, TRUE);
    noHandler.DoUpdate(&frame, TRUE);
    // The document has a command handler for 3 but no update handler, so the item stays enabled.
    // For 4 the frame's update handler disables the item although the frame would take the
    // command.
    docCommand.DoUpdate(&frame, TRUE);
    EXPECT_FALSE(frameUpdate.m_bEnabled);
    EXPECT_EQ(appUpdate.m_strText, "from app");
    EXPECT_FALSE(noHandler.m_bEnabled);
    EXPECT_TRUE(docCommand.m_bEnabled);
}

}  // namespace
