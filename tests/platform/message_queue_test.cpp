#include "platform/cmdtarget.h"
#include "platform/messages.h"
#include "platform/winapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

void Log(const std::string& s)
{
    g_log.push_back(s);
}

// A heap payload that counts its destructions, so a double free or a leak shows.
struct Payload {
    static int destroyed;
    int value;
    explicit Payload(int v) : value(v) {}
    ~Payload() { ++destroyed; }
};
int Payload::destroyed = 0;

void FreePayload(LPARAM l)
{
    delete reinterpret_cast<Payload*>(l);
}

class CReceiver : public CCmdTarget {
public:
    explicit CReceiver(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
    // Posted from inside a handler, once.
    CCmdTarget* m_postTo = nullptr;

private:
    LRESULT OnNumber(WPARAM w, LPARAM)
    {
        Log(m_name + " " + std::to_string(w));
        if (m_postTo) {
            ::PostMessage(m_postTo, WM_USER, w * 10);
            m_postTo = nullptr;
        }
        return 0;
    }
    LRESULT OnInput(WPARAM w, LPARAM)
    {
        Log(m_name + " input " + std::to_string(w));
        return 0;
    }
    LRESULT OnPoint(WPARAM, LPARAM l)
    {
        // The receiver owns a delivered payload.
        std::unique_ptr<Payload> p(reinterpret_cast<Payload*>(l));
        Log(m_name + " point " + std::to_string(p->value));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReceiver, CCmdTarget)
    ON_MESSAGE(WM_USER, OnNumber)
    ON_MESSAGE(WM_KEYDOWN, OnInput)
    ON_MESSAGE(WM_LBUTTONUP, OnInput)
    ON_MESSAGE(WM_TASK_POINT, OnPoint)
END_MESSAGE_MAP()

class CIdleApp : public CWinApp {
public:
    BOOL OnIdle(LONG lCount) override
    {
        Log("idle " + std::to_string(lCount));
        return CWinApp::OnIdle(lCount);
    }
};

class FakeWindow : public CPaintClient {
public:
    explicit FakeWindow(std::string name) : m_name(std::move(name)) { AfxRegisterPaintClient(this); }
    ~FakeWindow() { AfxUnregisterPaintClient(this); }
    BOOL HasInvalidRegion() const override { return m_invalid; }
    void DeliverPaint() override
    {
        Log(m_name + " paint");
        if (!m_stayInvalid)
            m_invalid = false;
    }
    std::string m_name;
    bool m_invalid = false;
    bool m_stayInvalid = false;
};

class QueueTest : public ::testing::Test {
protected:
    CIdleApp app;
    CReceiver view{"view"};
    CReceiver frame{"frame"};
    void SetUp() override
    {
        g_log.clear();
        Payload::destroyed = 0;
    }
    void TearDown() override { AfxClearMessageQueue(); }
};

TEST_F(QueueTest, PostedMessagesArriveInOrderBeforeTheNextInput)
{
    view.m_postTo = &frame;
    PostMessage(&view, WM_USER, 1);
    AfxQueueInput(&view, WM_KEYDOWN, 27, 0);
    PostMessage(&frame, WM_USER, 2);
    AfxQueueInput(&frame, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(g_log.empty());  // nothing runs before the loop does
    AfxPumpMessages();
    // The message posted while handling "view 1" still goes ahead of the queued input.
    EXPECT_EQ(g_log, (std::vector<std::string>{"view 1", "frame 2", "frame 10", "view input 27",
                                               "frame input 0", "idle 0", "idle 1"}));
}

TEST_F(QueueTest, InputFromTheWindowSystemDrainsThePostedMessagesFirst)
{
    PostMessage(&view, WM_USER, 1);
    AfxQueueInput(&view, WM_KEYDOWN, 4, 0);
    PostMessage(&view, WM_USER, 2);
    AfxDispatchInput(&view, WM_LBUTTONUP, 5, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"view 1", "view 2", "view input 4", "view input 5"}));
}

TEST_F(QueueTest, SentMessagesRunAtOnceAndPostedOnesLater)
{
    PostMessage(&view, WM_USER, 1);
    SendMessage(&view, WM_USER, 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"view 2"}));
    AfxPumpMessages();
    EXPECT_EQ(g_log[1], "view 1");
}

TEST_F(QueueTest, PaintComesOnceTheQueueIsEmptyThenIdle)
{
    FakeWindow a("a"), b("b"), clean("clean");
    a.m_invalid = b.m_invalid = true;
    PostMessage(&view, WM_USER, 1);
    AfxQueueInput(&view, WM_KEYDOWN, 65, 0);
    AfxPumpMessages();
    EXPECT_EQ(g_log, (std::vector<std::string>{"view 1", "view input 65", "a paint", "b paint",
                                               "idle 0", "idle 1"}));
}

TEST_F(QueueTest, AWindowThatStaysInvalidIsPaintedOncePerPass)
{
    FakeWindow w("w");
    w.m_invalid = w.m_stayInvalid = true;
    AfxPumpMessages();  // returns: no endless repainting
    EXPECT_EQ(g_log, (std::vector<std::string>{"w paint", "idle 0", "idle 1"}));
}

TEST_F(QueueTest, PeekMessageFindsQueuedKeysAndCanLeaveThem)
{
    AfxQueueInput(&view, WM_LBUTTONUP, 0, 0);
    AfxQueueInput(&view, WM_KEYDOWN, 65, 0);
    AfxQueueInput(&view, WM_KEYDOWN, 27, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, &view, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, 65u);
    ASSERT_TRUE(PeekMessage(&m, &view, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(m.wParam, 65u);
    ASSERT_TRUE(PeekMessage(&m, &view, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(m.wParam, 27u);
    EXPECT_FALSE(PeekMessage(&m, &view, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&m, &frame, 0, 0, PM_NOREMOVE));
    AfxPumpMessages();
    EXPECT_EQ(g_log[0], "view input 0");  // the mouse message was left in the queue
}

// Each payload is freed exactly once: by the receiver when delivered, by the queue when
// the message is dropped (its target destroyed, the queue cleared, no target at all).
TEST_F(QueueTest, PostedPayloadsAreFreedOnceWhetherDeliveredOrNot)
{
    PostMessage(&view, WM_TASK_POINT, 0, LPARAM(new Payload(1)), FreePayload);
    AfxPumpMessages();
    EXPECT_EQ(Payload::destroyed, 1);

    {
        CReceiver doomed("doomed");
        PostMessage(&doomed, WM_TASK_POINT, 0, LPARAM(new Payload(2)), FreePayload);
        PostMessage(&view, WM_TASK_POINT, 0, LPARAM(new Payload(3)), FreePayload);
    }
    EXPECT_EQ(Payload::destroyed, 2);
    AfxPumpMessages();
    EXPECT_EQ(Payload::destroyed, 3);

    PostMessage(&view, WM_TASK_POINT, 0, LPARAM(new Payload(4)), FreePayload);
    AfxClearMessageQueue();
    EXPECT_EQ(Payload::destroyed, 4);

    EXPECT_FALSE(PostMessage(nullptr, WM_TASK_POINT, 0, LPARAM(new Payload(5)), FreePayload));
    EXPECT_EQ(Payload::destroyed, 5);

    // A message taken off the queue by PeekMessage belongs to the caller.
    PostMessage(&view, WM_TASK_POINT, 0, LPARAM(new Payload(6)), FreePayload);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, &view, WM_TASK_POINT, WM_TASK_POINT, PM_REMOVE));
    AfxClearMessageQueue();
    EXPECT_EQ(Payload::destroyed, 5);
    FreePayload(m.lParam);
    EXPECT_EQ(Payload::destroyed, 6);
    std::vector<std::string> delivered;
    for (const std::string& s : g_log)
        if (s.find("point") != std::string::npos)
            delivered.push_back(s);
    EXPECT_EQ(delivered, (std::vector<std::string>{"view point 1", "view point 3"}));
}

TEST_F(QueueTest, ExitDropsWhatIsLeft)
{
    PostMessage(&view, WM_TASK_POINT, 0, LPARAM(new Payload(1)), FreePayload);
    app.ExitInstance();
    EXPECT_EQ(Payload::destroyed, 1);
    AfxPumpMessages();
    EXPECT_EQ(g_log, (std::vector<std::string>{"idle 0", "idle 1"}));
}

// The idle pass updates the command state of the main window.
class CMainWindow : public CCmdTarget {
    LRESULT OnIdleUpdate(WPARAM w, LPARAM)
    {
        Log("idle update " + std::to_string(w));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMainWindow, CCmdTarget)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class CountingUpdater : public CCmdUIUpdater {
public:
    void UpdateCmdUI() override { Log("updater"); }
};

TEST_F(QueueTest, IdleUpdatesTheCommandStateOnce)
{
    CMainWindow main;
    CountingUpdater updater;
    app.m_pMainWnd = &main;
    AfxRegisterCmdUIUpdater(&updater);
    AfxPumpMessages();
    AfxUnregisterCmdUIUpdater(&updater);
    EXPECT_EQ(g_log, (std::vector<std::string>{"idle 0", "updater", "idle update 1", "idle 1"}));
}

}  // namespace
