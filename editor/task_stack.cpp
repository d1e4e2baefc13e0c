#include "editor/task_stack.h"

#include "editor/sel_task.h"
#include "editor/task_view.h"
#include "model/db_view.h"
#include "platform/messages.h"
#include "platform/wnd.h"

#include <memory>

namespace {

// Set while PopTask runs: a task's Stop may end further tasks through WM_END_TASK.
int g_popping = 0;

void FreePostedPoint(LPARAM lParam)
{
    delete reinterpret_cast<CPt2*>(lParam);
}

// The payload of WM_TASK_POSTED.
struct PostedToTask {
    unsigned long serial;
    UINT message;
    WPARAM wParam;
};

void FreePostedToTask(LPARAM lParam)
{
    delete reinterpret_cast<PostedToTask*>(lParam);
}

}  // namespace

CTaskStack::CTaskStack(CTaskView& view, CSelTask* idle) : m_view(view), m_idle(idle) {}

CTaskStack::~CTaskStack()
{
    for (CSelTask* task : m_suspended)
        delete task;
    if (m_current != m_idle)
        delete m_current;
}

void CTaskStack::StartCurrent()
{
    if (m_current)
        m_current->Start(m_view);
}

void CTaskStack::PushTask(CSelTask* task)
{
    if (!task)
        return;
    if (m_current) {
        m_current->Deactivate();
        if (m_current == m_idle)
            m_current->Stop(TASK_CANCELLED);
        else
            m_suspended.push_back(m_current);
    }
    m_current = task;
    StartCurrent();
}

void CTaskStack::PopTask(int code)
{
    const int nested = g_popping;
    g_popping = 1;
    CSelTask* old = m_current;
    if (!m_suspended.empty()) {
        m_current = m_suspended.back();
        m_suspended.pop_back();
    } else {
        m_current = nullptr;
    }
    if (old) {
        old->Stop(code);
        if (old != m_idle)
            delete old;
    }
    if (!m_current)
        SetTask(nullptr);
    else
        m_current->Resume();
    if (nested) {
        if (m_current)
            m_current->Deactivate();
    } else {
        g_popping = 0;
    }
}

void CTaskStack::EndTask()
{
    PopTask(TASK_CANCELLED);
}

void CTaskStack::SetTask(CSelTask* task)
{
    while (m_current) {
        if (m_current == m_idle) {
            m_current->Stop(TASK_CANCELLED);
            break;
        }
        PopTask(TASK_FINISHED);
    }
    m_current = task ? task : m_idle;
    StartCurrent();
}

void CTaskStack::EndAllTasks()
{
    while (m_current && m_current != m_idle)
        PopTask(TASK_CANCELLED);
    if (m_current)
        m_current->Deactivate();
}

BOOL CTaskStack::RouteChar(UINT ch, UINT repeat, UINT flags)
{
    if (!m_current)
        return FALSE;
    if (m_current->OnChar(ch, repeat, flags))
        return FALSE;
    if (ch == VK_RETURN || ch == VK_ESCAPE || ch == VK_SPACE) {
        EndTask();
        return TRUE;
    }
    return FALSE;
}

BOOL CTaskStack::OnTaskMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_END_TASK:
        PopTask(int(wParam));
        break;
    case WM_TASK_POINT: {
        CPt2* p = reinterpret_cast<CPt2*>(lParam);
        if (p && m_current)
            m_current->OnPoint(*p);
        delete p;
        break;
    }
    case WM_SET_TASK:
        SetTask(reinterpret_cast<CSelTask*>(lParam));
        break;
    case WM_PUSH_TASK:
        PushTask(reinterpret_cast<CSelTask*>(lParam));
        break;
    case WM_TASK_POSTED: {
        std::unique_ptr<PostedToTask> posted(reinterpret_cast<PostedToTask*>(lParam));
        CDBView* record = m_view.GetViewRecord();
        if (posted && m_current && m_current->GetSerial() == posted->serial && record)
            SendMessage(record->GetWnd(), posted->message, posted->wParam, 0);
        break;
    }
    default:
        return FALSE;
    }
    if (pResult)
        *pResult = 0;
    return TRUE;
}

BOOL PostTaskPoint(CWnd* view, const CPt2& point)
{
    CPt2* copy = new CPt2(point);
    return PostMessage(view, WM_TASK_POINT, 0, LPARAM(copy), FreePostedPoint);
}

BOOL PostToTask(CWnd* view, const CSelTask& task, UINT message, WPARAM wParam)
{
    auto* posted = new PostedToTask{task.GetSerial(), message, wParam};
    return PostMessage(view, WM_TASK_POSTED, 0, LPARAM(posted), FreePostedToTask);
}
