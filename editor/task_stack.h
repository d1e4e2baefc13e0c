// The view's tasks: one current task, the suspended tasks under it (the last one on top)
// and the permanent idle task, changed only by PushTask, PopTask, EndTask and SetTask.
// The stack owns every task on it except the idle task, which the view keeps and restarts.
#pragma once

#include "platform/windef.h"

#include <vector>

class CPt2;
class CSelTask;
class CTaskView;
class CWnd;

class CTaskStack {
public:
    CTaskStack(CTaskView& view, CSelTask* idle);
    ~CTaskStack();
    CTaskStack(const CTaskStack&) = delete;
    CTaskStack& operator=(const CTaskStack&) = delete;

    // Suspends the current task (the idle task is stopped instead) and starts the new one;
    // a null task is ignored.
    void PushTask(CSelTask* task);
    // Stops and deletes the current task and resumes the one under it, else restarts the
    // idle task. Safe to re-enter from a task's Stop.
    void PopTask(int code);
    // PopTask, cancelled.
    void EndTask();
    // Ends every task down to the idle task and starts the new one (null: the idle task).
    void SetTask(CSelTask* task);
    // Every task ended, the idle task last deactivated (the view's window going).
    void EndAllTasks();

    CSelTask* GetCurrentTask() const { return m_current; }
    CSelTask* GetIdleTask() const { return m_idle; }
    const std::vector<CSelTask*>& GetSuspendedTasks() const { return m_suspended; }

    // The view's WM_CHAR: the current task first; a RETURN, ESC or SPACE it leaves ends
    // it. TRUE when that happened (nothing more to do), else the default processing follows.
    BOOL RouteChar(UINT ch, UINT repeat, UINT flags);
    // The view's task messages: WM_END_TASK, WM_TASK_POINT (the point freed), WM_SET_TASK,
    // WM_PUSH_TASK and WM_TASK_POSTED (see PostToTask). FALSE for any other message.
    BOOL OnTaskMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

private:
    void StartCurrent();

    CTaskView& m_view;
    CSelTask* m_idle;
    CSelTask* m_current = nullptr;
    std::vector<CSelTask*> m_suspended;
};

// Hands the point to the view's current task after the message being handled
// (WM_TASK_POINT, posted with a copy of the point that the message owns).
BOOL PostTaskPoint(CWnd* view, const CPt2& point);

// Sends message (a RETURN as WM_CHAR, or WM_END_TASK) with wParam to the view after the
// message being handled, but only when task is the current task then: one pushed meanwhile,
// or another started after task ended, is not answered or ended by it.
BOOL PostToTask(CWnd* view, const CSelTask& task, UINT message, WPARAM wParam);
