// The view's task stack on a headless view: pushed tasks suspend and resume with their
// state and prompt, ending and replacing tasks give the idle task its turn, ESC and the
// right button cancel, a sub-task that ends its parent re-enters the stack safely, and a
// posted point reaches the task only after the message being handled.
#include "tests/editor/task_host_support.h"

#include "platform/messages.h"

#include <gtest/gtest.h>

namespace {

class TaskStack : public ::testing::Test {
protected:
    void SetUp() override { host.stack->SetTask(nullptr); }
    CLogTask* NewTask(const char* name, int points, int options, std::shared_ptr<TaskLog> log, int reps = 1)
    {
        return new CLogTask(name, points, options, std::move(log), reps);
    }
    // A chained line at its second step after a click at (20, 30), a zoom pushed over it.
    CLogTask* LineUnderZoom()
    {
        CLogTask* line = NewTask("Line", 2, 0x01, lineLog);
        host.stack->SetTask(line);
        host.ClickAt(20, 30);
        EXPECT_EQ(line->GetStep(), 2);
        EXPECT_EQ(host.LastPrompt(), "Line point 2");
        host.stack->PushTask(NewTask("Zoom", 1, 0x06, zoomLog));
        EXPECT_EQ(host.LastPrompt(), "Zoom point 1");
        return line;
    }
    TaskViewHost host;
    std::shared_ptr<TaskLog> lineLog = std::make_shared<TaskLog>();
    std::shared_ptr<TaskLog> zoomLog = std::make_shared<TaskLog>();
};

// Stops the parent too, then asks the view to end itself, as a selection sub-task does.
class CChildTask : public CLogTask {
public:
    CChildTask(CSelTask* parent, std::shared_ptr<TaskLog> log) : CLogTask("Child", 1, 0x06, std::move(log)), m_parent(parent) {}
    void Stop(int code) override
    {
        CLogTask::Stop(code);
        if (code && m_parent) {
            CSelTask* parent = m_parent;
            m_parent = nullptr;
            parent->Stop(code);
            SendMessage(ViewWindow(), WM_END_TASK, TASK_FINISHED, 0);
        }
    }

private:
    CSelTask* m_parent;
};

// Posts its click as a task point while the press is being handled.
class CPostingTask : public CLogTask {
public:
    using CLogTask::CLogTask;
    void OnLButtonUp(UINT, int x, int y) override
    {
        CPt2 p;
        m_pView->DeviceToWorld(x, y, p);
        PostTaskPoint(ViewWindow(), CPt2(p.x + 1, p.y + 1));
        pointsWhenPosted = int(HasPoint());
    }
    void OnLButtonDown(UINT, const CPt2&) override {}
    int pointsWhenPosted = -1;
};

}  // namespace

TEST_F(TaskStack, PushedTaskSuspendsTheCurrentOneWhichResumesWithItsPointsAndPrompt)
{
    CLogTask* line = LineUnderZoom();
    EXPECT_FALSE(line->IsActive());
    ASSERT_EQ(host.stack->GetSuspendedTasks().size(), 1u);
    host.ClickAt(150, 150);  // the zoom task takes the point and is done
    ASSERT_EQ(zoomLog->executed.size(), 1u);
    EXPECT_TRUE(zoomLog->destroyed);

    ASSERT_EQ(host.stack->GetCurrentTask(), line);
    EXPECT_TRUE(host.stack->GetSuspendedTasks().empty());
    EXPECT_EQ(line->GetStep(), 2);
    EXPECT_EQ(line->PointAt(1).x, 20);
    EXPECT_EQ(line->PointAt(1).y, 30);
    EXPECT_EQ(host.LastPrompt(), "Line point 2");
    // The transparent task left the line's base point as it found it.
    CPt2 reference;
    ASSERT_TRUE(host.filter.GetReferencePoint(&reference));
    EXPECT_EQ(reference.x, 20);
    host.ClickAt(60, 70);
    ASSERT_EQ(lineLog->executed.size(), 1u);
    EXPECT_EQ(lineLog->executed[0][1].x, 60);
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
}

TEST_F(TaskStack, EscapeCancelsOnlyThePushedTaskWithTheCancelledPrompt)
{
    CLogTask* line = LineUnderZoom();
    host.prompts.clear();
    host.pv.harness.Tap(VK_ESCAPE);
    EXPECT_EQ(zoomLog->lastStopCode, TASK_CANCELLED);
    EXPECT_TRUE(zoomLog->destroyed);
    ASSERT_GE(host.prompts.size(), 2u);
    EXPECT_EQ(host.prompts.front(), "** CANCELLED **");
    EXPECT_EQ(host.prompts.back(), "Line point 2");
    EXPECT_EQ(host.stack->GetCurrentTask(), line);

    host.pv.harness.Tap(VK_ESCAPE);
    EXPECT_EQ(lineLog->lastStopCode, TASK_CANCELLED);
    EXPECT_TRUE(lineLog->destroyed);
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
    // A cancelled chain hands no base point back.
    EXPECT_FALSE(host.filter.GetReferencePoint(nullptr));
}

TEST_F(TaskStack, RightClickActsAsReturnWhichEndsATaskThatLeavesIt)
{
    auto log = std::make_shared<TaskLog>();
    host.stack->SetTask(NewTask("Line", 2, 0, log));
    const POINT p = TaskViewHost::Pixel(50, 50);
    host.pv.harness.RightClick(p.x, p.y);
    EXPECT_EQ(log->lastStopCode, TASK_CANCELLED);
    EXPECT_TRUE(log->destroyed);
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
    ASSERT_FALSE(host.pv.harness.TestWindow()->Of(WM_CHAR).empty());
    EXPECT_EQ(host.pv.harness.TestWindow()->Of(WM_CHAR).back().wParam, WPARAM(VK_RETURN));
}

TEST_F(TaskStack, EndingTheIdleTaskRestartsItAndPushingStopsItInsteadOfSuspending)
{
    const int starts = host.idleLog->starts;
    host.stack->EndTask();
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
    EXPECT_EQ(host.idleLog->lastStopCode, TASK_CANCELLED);
    EXPECT_EQ(host.idleLog->starts, starts + 1);
    EXPECT_FALSE(host.idleLog->destroyed);

    auto log = std::make_shared<TaskLog>();
    host.stack->PushTask(NewTask("Measure", 2, 0x06, log));
    EXPECT_TRUE(host.stack->GetSuspendedTasks().empty());
    EXPECT_EQ(host.idleLog->stops, 2);
    host.stack->EndTask();
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
    EXPECT_EQ(host.idleLog->starts, starts + 2);
}

TEST_F(TaskStack, BadSequencesLeaveTheIdleTaskCurrent)
{
    host.stack->PushTask(nullptr);
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
    for (int i = 0; i < 3; ++i)
        host.stack->PopTask(TASK_FINISHED);
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
    host.stack->SetTask(nullptr);
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
    // Messages with nothing to carry.
    LRESULT r = 1;
    EXPECT_TRUE(host.stack->OnTaskMessage(WM_TASK_POINT, 0, 0, &r));
    EXPECT_TRUE(host.stack->OnTaskMessage(WM_PUSH_TASK, 0, 0, &r));
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(host.stack->OnTaskMessage(WM_ZOOM_RECT, 0, 0, &r));
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);

    // Before any task is current a pop starts the idle task.
    TaskViewHost fresh;
    fresh.stack->PopTask(TASK_CANCELLED);
    EXPECT_EQ(fresh.stack->GetCurrentTask(), &fresh.idle);
    EXPECT_EQ(fresh.idleLog->starts, 1);
}

TEST_F(TaskStack, SetTaskFinishesEveryStackedTask)
{
    auto a = std::make_shared<TaskLog>(), b = std::make_shared<TaskLog>(), c = std::make_shared<TaskLog>();
    host.stack->SetTask(NewTask("A", 2, 0x01, a, 100));
    host.ClickAt(5, 5);
    host.ClickAt(10, 10);  // the chain goes on from here
    host.stack->PushTask(NewTask("B", 2, 0x06, b));
    CLogTask* next = NewTask("C", 2, 0, c);
    host.stack->SetTask(next);
    EXPECT_TRUE(a->destroyed);
    EXPECT_TRUE(b->destroyed);
    EXPECT_EQ(a->lastStopCode, TASK_FINISHED);
    EXPECT_EQ(b->lastStopCode, TASK_FINISHED);
    EXPECT_EQ(host.stack->GetCurrentTask(), next);
    EXPECT_TRUE(host.stack->GetSuspendedTasks().empty());
    EXPECT_EQ(host.LastPrompt(), "C point 1");
    ASSERT_EQ(a->executed.size(), 1u);
    // A finished chain hands its last point back.
    CPt2 reference;
    ASSERT_TRUE(host.filter.GetReferencePoint(&reference));
    EXPECT_EQ(reference.x, 10);
}

TEST_F(TaskStack, SubTaskThatStopsItsParentEndsBothAndTheIdleTaskTakesOver)
{
    auto parentLog = std::make_shared<TaskLog>(), childLog = std::make_shared<TaskLog>();
    CLogTask* parent = NewTask("Move", 2, 0, parentLog);
    host.stack->SetTask(parent);
    host.stack->PushTask(new CChildTask(parent, childLog));
    host.MoveTo(40, 40);
    host.pv.harness.Tap(VK_ESCAPE);
    EXPECT_TRUE(childLog->destroyed);
    EXPECT_TRUE(parentLog->destroyed);
    // The parent was cancelled by the child, then stopped once more by the inner pop.
    EXPECT_EQ(parentLog->stops, 2);
    EXPECT_EQ(parentLog->lastStopCode, TASK_FINISHED);
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
    EXPECT_TRUE(host.stack->GetSuspendedTasks().empty());
    // The idle task was resumed by the outer pop and follows the cursor again.
    host.MoveTo(41, 41);
    EXPECT_TRUE(host.idle.IsActive());
}

TEST_F(TaskStack, PostedPointArrivesAfterTheMessageBeingHandled)
{
    auto log = std::make_shared<TaskLog>();
    auto* task = new CPostingTask("Point", 2, 0, log);
    host.stack->SetTask(task);
    host.ClickAt(30, 40);
    EXPECT_EQ(task->pointsWhenPosted, 0);
    EXPECT_EQ(task->GetStep(), 2);
    EXPECT_EQ(task->PointAt(1).x, 31);
    EXPECT_EQ(task->PointAt(1).y, 41);

    // A point posted to a view that goes away is freed with the queue.
    auto gone = std::make_unique<CTestWnd>();
    gone->Create(nullptr, "Gone", 0, RECT{0, 0, 10, 10}, nullptr, 0);
    EXPECT_TRUE(PostTaskPoint(gone.get(), CPt2(1, 2)));
    gone.reset();
    host.pv.harness.Pump();
}

TEST_F(TaskStack, TaskMessagesPushAndSetThroughTheViewWindow)
{
    auto a = std::make_shared<TaskLog>(), b = std::make_shared<TaskLog>();
    CWnd* view = &host.pv.harness.Window();
    CLogTask* first = NewTask("A", 2, 0, a);
    SendMessage(view, WM_SET_TASK, 0, LPARAM(first));
    EXPECT_EQ(host.stack->GetCurrentTask(), first);
    CLogTask* second = NewTask("B", 1, 0x06, b);
    SendMessage(view, WM_PUSH_TASK, 0, LPARAM(second));
    EXPECT_EQ(host.stack->GetCurrentTask(), second);
    SendMessage(view, WM_END_TASK, TASK_CANCELLED, 0);
    EXPECT_EQ(b->lastStopCode, TASK_CANCELLED);
    EXPECT_EQ(host.stack->GetCurrentTask(), first);
    SendMessage(view, WM_SET_TASK, 0, 0);
    EXPECT_EQ(a->lastStopCode, TASK_FINISHED);
    EXPECT_EQ(host.stack->GetCurrentTask(), &host.idle);
}
