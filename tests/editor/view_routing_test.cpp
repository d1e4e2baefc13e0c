// The drawing view's message table: every mouse and key message reaches the current task
// as its row says (or does not, with the mouse off), and every private message has its
// effect and its answer; null payloads are ignored and posted points are freed.
#include "editor/entity_filters.h"
#include "editor/view_commands.h"
#include "editor/view_hooks.h"
#include "kernel/geo_list.h"
#include "model/ent_curve.h"
#include "model/ent_point.h"
#include "model/ent_grid.h"
#include "model/ent_stock.h"
#include "model/layer.h"
#include "model/undo.h"
#include "platform/resource_ids.h"
#include "platform/wnd_input.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A point task that records the calls the view routes to it.
class CSpyTask : public CSelPointTask {
public:
    explicit CSpyTask(std::shared_ptr<std::vector<std::string>> log) : CSelPointTask(2, 0), m_log(std::move(log)) {}
    ~CSpyTask() override { m_log->push_back("destroyed"); }
    void OnMouseMoveDevice(UINT flags, int x, int y) override
    {
        Log("move " + std::to_string(x) + "," + std::to_string(y));
        CSelPointTask::OnMouseMoveDevice(flags, x, y);
    }
    void OnLButtonDownDevice(UINT, int x, int y) override { Log("press " + std::to_string(x) + "," + std::to_string(y)); }
    void OnLButtonUp(UINT, int, int) override { Log("release"); }
    void OnRButtonDownDevice(UINT, int, int) override { Log("rpress"); }
    void Deactivate() override
    {
        Log("deactivate");
        CSelPointTask::Deactivate();
    }
    BOOL OnKey(BOOL down, UINT vk, UINT, UINT) override
    {
        Log(std::string(down ? "keydown " : "keyup ") + std::to_string(vk));
        return FALSE;
    }
    BOOL OnChar(UINT ch, UINT, UINT) override
    {
        Log("char " + std::to_string(ch));
        return ch == 'x';
    }
    void OnPoint(const CPt2& p) override { Log("point " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    void Stop(int code) override
    {
        Log("stop " + std::to_string(code));
        CSelPointTask::Stop(code);
    }
    BOOL OnNotify(int code, GeoList*) override
    {
        Log("notify " + std::to_string(code));
        return TRUE;
    }
    void BeginStep1() override { Resume(); }
    BOOL Execute() override { return TRUE; }

private:
    void Log(const std::string& s) { m_log->push_back(s); }
    std::shared_ptr<std::vector<std::string>> m_log;
};

bool Has(const std::vector<std::string>& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

class ViewRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        spy = new CSpyTask(log);
        h.View().SetTask(spy);
        h.moveTo(1, 1);
        log->clear();
    }
    LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) { return ::SendMessage(&h.View(), message, w, l); }
    static LPARAM At(int x, int y) { return MAKELPARAM(WORD(x), WORD(y)); }
    bool SpyCurrent() { return h.View().GetCurrentTask() == spy; }

    ViewHarness h;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    CSpyTask* spy = nullptr;
};

}  // namespace

TEST_F(ViewRouting, MouseAndKeyMessagesReachTheTaskByTheirRows)
{
    struct Row {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* expected;  // in the task's log
        bool taskStays;
    };
    const Row rows[] = {
        {"move over the view", WM_MOUSEMOVE, 0, At(102, 502), "move 102,502", true},
        {"press", WM_LBUTTONDOWN, MK_LBUTTON, At(10, 20), "press 10,20", true},
        {"double click is a second press", WM_LBUTTONDBLCLK, MK_LBUTTON, At(11, 21), "press 11,21", true},
        {"release", WM_LBUTTONUP, 0, At(10, 20), "release", true},
        {"right press", WM_RBUTTONDOWN, MK_RBUTTON, At(10, 20), "rpress", true},
        {"right double click", WM_RBUTTONDBLCLK, MK_RBUTTON, At(10, 20), "rpress", true},
        {"key down", WM_KEYDOWN, VK_SHIFT, 1, "keydown 16", true},
        {"key up", WM_KEYUP, VK_SHIFT, 1, "keyup 16", true},
        {"Alt key", WM_SYSKEYDOWN, VK_MENU, 1, "deactivate", true},
        {"a character the task takes", WM_CHAR, 'x', 1, "char 120", true},
        {"a character it does not take", WM_CHAR, 'q', 1, "char 113", true},
        {"RETURN it leaves", WM_CHAR, VK_RETURN, 1, "stop 1", false},
        {"ESC it leaves", WM_CHAR, VK_ESCAPE, 1, "stop 1", false},
        {"SPACE it leaves", WM_CHAR, VK_SPACE, 1, "stop 1", false},
        {"left press with the right button held", WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, At(10, 20), "stop 1", false},
    };
    for (const Row& row : rows) {
        if (!SpyCurrent()) {
            spy = new CSpyTask(log);
            h.View().SetTask(spy);
        }
        log->clear();
        SetCursorPos(100 + 102, 100 + 502);
        Send(row.message, row.wParam, row.lParam);
        EXPECT_TRUE(Has(*log, row.expected)) << row.what;
        EXPECT_EQ(SpyCurrent(), row.taskStays) << row.what;
        if (!row.taskStays) {
            EXPECT_TRUE(Has(*log, "destroyed")) << row.what;
            EXPECT_EQ(h.View().GetCurrentTask(), &h.View().GetIdleTask()) << row.what;
        }
    }
}

TEST_F(ViewRouting, MouseOffOrElsewhereKeepsTheTaskFromTheMouse)
{
    // The window under the cursor is another one: the task's feedback goes instead.
    SetCursorPos(-500, -500);
    Send(WM_MOUSEMOVE, 0, At(50, 50));
    EXPECT_TRUE(Has(*log, "deactivate"));
    EXPECT_FALSE(Has(*log, "move 50,50"));

    h.View().SetMouseEnabled(FALSE);
    EXPECT_TRUE(Has(*log, "deactivate"));
    log->clear();
    SetCursorPos(100 + 50, 100 + 50);
    Send(WM_MOUSEMOVE, 0, At(50, 50));
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(Send(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_ACTIVATEANDEAT);
    EXPECT_NE(Send(WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);

    h.View().SetMouseEnabled(TRUE);
    EXPECT_NE(Send(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_ACTIVATEANDEAT);
    EXPECT_EQ(Send(WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(Send(WM_ERASEBKGND), TRUE);
}

TEST_F(ViewRouting, TaskMessagesPushPopReplaceAndDeliverPoints)
{
    // Pushed over the spy, which is suspended and comes back when the new one ends.
    auto pushedLog = std::make_shared<std::vector<std::string>>();
    auto* pushed = new CSpyTask(pushedLog);
    EXPECT_EQ(Send(WM_PUSH_TASK, 0, LPARAM(pushed)), 0);
    EXPECT_EQ(h.View().GetCurrentTask(), pushed);
    EXPECT_EQ(h.StackDepth(), 1u);
    Send(WM_PUSH_TASK, 0, 0);
    EXPECT_EQ(h.View().GetCurrentTask(), pushed);

    // A posted point arrives after the message being handled, at the current task.
    PostTaskPoint(&h.View(), CPt2(2.5, 1.5));
    EXPECT_FALSE(Has(*pushedLog, "point 2.500000,1.500000"));
    h.pump();
    EXPECT_TRUE(Has(*pushedLog, "point 2.500000,1.500000"));
    ::PostMessage(&h.View(), WM_TASK_POINT, 0, 0);
    h.pump();

    EXPECT_EQ(Send(WM_END_TASK, 0), 0);
    EXPECT_TRUE(Has(*pushedLog, "stop 0"));
    EXPECT_TRUE(Has(*pushedLog, "destroyed"));
    EXPECT_TRUE(SpyCurrent());

    // Replacing ends every task; a null task leaves the idle task.
    auto nextLog = std::make_shared<std::vector<std::string>>();
    auto* next = new CSpyTask(nextLog);
    Send(WM_SET_TASK, 0, LPARAM(next));
    EXPECT_TRUE(Has(*log, "destroyed"));
    EXPECT_EQ(h.View().GetCurrentTask(), next);
    Send(WM_SET_TASK, 0, 0);
    EXPECT_TRUE(Has(*nextLog, "destroyed"));
    EXPECT_EQ(h.View().GetCurrentTask(), &h.View().GetIdleTask());

    // A point posted to a view that goes before it arrives is freed with the queue.
    PostTaskPoint(&h.View(), CPt2(1, 1));
}

TEST_F(ViewRouting, PromptAndStatusTextsGoOnToTheFrame)
{
    h.prompts.clear();
    h.statusTexts.clear();
    const char prompt[] = "Select the point";
    Send(WM_TASK_PROMPT, 0, LPARAM(prompt));
    Send(WM_STATUS_TEXT, 1, 1027);
    Send(WM_STATUS_TEXT, 0, LPARAM("3 Selected"));
    Send(WM_STATUS_TEXT, 0, 0);
    EXPECT_EQ(h.prompts, std::vector<std::string>({prompt}));
    EXPECT_EQ(h.statusTexts, std::vector<std::string>({"Zoom All", "3 Selected", ""}));
}

TEST_F(ViewRouting, ViewMessagesChangeTheWindowGridStockAndSettings)
{
    CDBView* vr = h.View().GetViewRecord();
    const GeoBox box{1, 1, 3, 2};
    EXPECT_EQ(Send(WM_ZOOM_RECT, 0, LPARAM(&box)), 0);
    GeoBox shown;
    vr->GetWindow(shown);
    EXPECT_NEAR(shown.xmin, 1, 1e-9);
    EXPECT_NEAR(shown.xmax, 3, 1e-9);
    EXPECT_LE(shown.ymin, 1 + 1e-9);
    EXPECT_GE(shown.ymax, 2 - 1e-9);
    Send(WM_ZOOM_RECT, 0, 0);
    const CPt2 by(0.5, 0.25);
    Send(WM_PAN_VIEW, 0, LPARAM(&by));
    GeoBox panned;
    vr->GetWindow(panned);
    EXPECT_NEAR(std::abs(panned.xmin - shown.xmin), 0.5, 1e-9);
    EXPECT_NEAR(std::abs(panned.ymin - shown.ymin), 0.25, 1e-9);
    Send(WM_PAN_VIEW, 0, 0);
    Send(WM_ZOOM_EXTENTS, 1);  // back to the window before the pan
    vr->GetWindow(shown);
    EXPECT_NEAR(shown.xmin, 1, 1e-9);

    h.Filter().SetGridSpacing(0.125);
    Send(WM_GRID_CHANGED);
    EXPECT_EQ(h.View().GetGrid()->GetSpacing(), 0.125);

    h.Cam().m_stockOrigin[0] = 1;
    h.Cam().m_stockOrigin[1] = 2;
    h.Cam().m_stockSize[0] = 4;
    h.Cam().m_stockSize[1] = 0.5;
    EXPECT_EQ(Send(WM_STOCK_CHANGED, 0, LPARAM(&h.Cam())), 0);
    const GeoBox* stock = h.View().GetStock()->GetExtentsBox();
    EXPECT_EQ(stock->xmin, 1);
    EXPECT_EQ(stock->ymin, 2);
    EXPECT_EQ(stock->xmax, 5);
    EXPECT_EQ(stock->ymax, 2.5);
    Send(WM_STOCK_CHANGED, 0, 0);
    EXPECT_EQ(h.View().GetStock()->GetExtentsBox()->xmax, 5);

    Send(WM_DEACTIVATE_TASK);
    EXPECT_TRUE(Has(*log, "deactivate"));
    h.View().ValidateRect(nullptr);
    Send(WM_REDRAW_VIEW);
    RECT dirty;
    EXPECT_TRUE(h.View().GetUpdateRect(&dirty));
}

TEST_F(ViewRouting, UndoMessageTakesRecordsAndEmptiesOnNull)
{
    EXPECT_EQ(Send(WM_ADD_UNDO, 0, LPARAM(new CTestUndo)), 0);
    Send(WM_ADD_UNDO, 0, LPARAM(new CTestUndo));
    EXPECT_EQ(h.UndoList(), std::vector<std::string>({"Draw Line", "Draw Line"}));
    Send(WM_ADD_UNDO, 0, 0);
    EXPECT_TRUE(h.UndoList().empty());
}

TEST_F(ViewRouting, BasePointMessagePresetsTheIdleTasksPointForTheNextCommand)
{
    h.View().SetTask(nullptr);
    const CPt2 p(3, 4);
    Send(WM_SET_BASE_POINT, 1, 0);  // valid but no point: ignored
    Send(WM_SET_BASE_POINT, 1, LPARAM(&p));
    h.View().SetTask(new CSpyTask(log));  // the idle task stops and hands its point on
    CPt2 reference;
    ASSERT_TRUE(h.ReferencePoint(&reference));
    EXPECT_EQ(reference.x, 3);
    EXPECT_EQ(reference.y, 4);
}

TEST_F(ViewRouting, LayerMessageMovesTheSelectionOnlyFromTheIdleTask)
{
    CLayer* marks = new CLayer("Marks", 4, 1);
    h.Doc().AddLayer(marks);
    auto* line = new CLine(1, 1, 2, 2);
    h.Doc().AddEntity(line, 0, nullptr);
    line->SetSelected(1);
    // The spy runs: the layer-move flag is off.
    EXPECT_EQ(Send(WM_LAYER_NOTIFY, 5, LPARAM(marks)), 0);
    EXPECT_NE(line->GetLayer(), marks);
    h.View().SetTask(nullptr);
    line->SetSelected(1);
    EXPECT_EQ(Send(WM_LAYER_NOTIFY, 4, LPARAM(marks)), 0);
    EXPECT_EQ(Send(WM_LAYER_NOTIFY, 5, 0), 0);
    EXPECT_NE(Send(WM_LAYER_NOTIFY, 5, LPARAM(marks)), 0);
    EXPECT_EQ(line->GetLayer(), marks);
    EXPECT_EQ(h.UndoList(), std::vector<std::string>({"Change Layer"}));
    EXPECT_EQ(h.statusTexts.back(), "1 Entities Changed");
    h.Doc().ClearMarks(nullptr, DB_MARK_SELECTED);
    EXPECT_EQ(Send(WM_LAYER_NOTIFY, 5, LPARAM(marks)), 0);
    EXPECT_EQ(h.statusTexts.back(), "0 Entities Changed");
    EXPECT_EQ(h.UndoList().size(), 1u);
}

TEST_F(ViewRouting, CommandsWithoutATaskYetAreDisabledAndDoNothing)
{
    // A row of the registry without a maker, as a command whose task is not built.
    const UINT unbuilt = ID_TOOLS_QUERY;
    const ViewCommand saved = *FindViewCommand(unbuilt);
    RegisterViewCommand({unbuilt, VIEW_COMMAND_SET_TASK, 0, nullptr});
    CCmdUI ui(unbuilt);
    ui.DoUpdate(&h.Frame(), TRUE);
    EXPECT_FALSE(ui.m_bEnabled);
    h.cmd(unbuilt);
    EXPECT_TRUE(SpyCurrent());
    RegisterViewCommand(saved);
}

TEST_F(ViewRouting, RegisteredCommandsTakeThePreSelectionAndAreRecorded)
{
    static GeoList* taken;
    static std::shared_ptr<std::vector<std::string>> spyLog;
    spyLog = log;
    const ViewCommand* before = FindViewCommand(ID_MODIFY_DELETE);
    const ViewCommand saved = *before;
    RegisterViewCommand({ID_MODIFY_DELETE, VIEW_COMMAND_SET_TASK, saved.gates, [](CEtchelView& v) -> CSelTask* {
                             taken = v.TakePreSelection(FilterIsCurveKind);
                             return new CSpyTask(spyLog);
                         }});
    auto* line = new CLine(1, 1, 2, 2);
    auto* point = new CDBPoint(CPt2(3, 3));
    h.Doc().AddEntity(line, 0, nullptr);
    h.Doc().AddEntity(point, 0, nullptr);
    h.View().SetTask(nullptr);
    line->SetSelected(1);
    point->SetSelected(1);
    h.cmd(ID_MODIFY_DELETE);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(LstFirstData(taken), line);
    EXPECT_EQ(LstHead(taken) ? LstTail(LstHead(taken)) : nullptr, nullptr);
    EXPECT_FALSE(line->IsSelected());
    EXPECT_FALSE(point->IsSelected());
    EXPECT_EQ(h.LastCommand(), ID_MODIFY_DELETE);
    LstDestroy(taken);

    // With the engraving wizard open the command is off.
    ViewAppHooks hooks = EditorViewHooks();
    hooks.wizardOpen = [] { return 1; };
    EditorInstallViewHooks(&hooks);
    CCmdUI ui(ID_MODIFY_DELETE);
    ui.DoUpdate(&h.Frame(), TRUE);
    EXPECT_FALSE(ui.m_bEnabled);
    RegisterViewCommand(saved);
}
