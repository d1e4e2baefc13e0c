#include "tests/editor/task_host_support.h"

#include "platform/wnd_input.h"

CLogTask::CLogTask(const char* name, int points, int options, std::shared_ptr<TaskLog> log, int repetitions)
    : CSelPointTask(points, options), m_name(name), m_log(std::move(log)), m_repetitions(repetitions)
{
}

CLogTask::~CLogTask()
{
    m_log->destroyed = true;
}

void CLogTask::Start(CTaskView& host)
{
    ++m_log->starts;
    CSelPointTask::Start(host);
}

void CLogTask::Resume()
{
    ++m_log->resumes;
    CSelPointTask::Resume();
}

void CLogTask::Stop(int code)
{
    ++m_log->stops;
    m_log->lastStopCode = code;
    CSelPointTask::Stop(code);
}

void CLogTask::GetPrompt(std::string& out)
{
    out = m_name + " point " + std::to_string(GetStep());
}

BOOL CLogTask::Execute()
{
    std::vector<CPt2> points;
    for (int n = 1; n <= GetPointsPerRepetition(); ++n)
        points.push_back(PointAt(n));
    m_log->executed.push_back(points);
    return int(m_log->executed.size()) < m_repetitions;
}

namespace {

int ClientX(LPARAM l)
{
    return short(LOWORD(uintptr_t(l)));
}

int ClientY(LPARAM l)
{
    return short(HIWORD(uintptr_t(l)));
}

}  // namespace

TaskViewHost::TaskViewHost()
{
    stack = std::make_unique<CTaskStack>(*this, &idle);
    pv.harness.TestWindow()->onMessage = [this](const CTestWnd::Logged& m) -> LRESULT {
        LRESULT result = 0;
        if (m.message == WM_TASK_PROMPT) {
            prompts.push_back(reinterpret_cast<const char*>(m.lParam));
            return 0;
        }
        if (stack->OnTaskMessage(m.message, m.wParam, m.lParam, &result))
            return result;
        CSelTask* task = stack->GetCurrentTask();
        if (!task)
            return 0;
        const UINT flags = UINT(m.wParam);
        switch (m.message) {
        case WM_MOUSEMOVE:
            task->OnMouseMoveDevice(flags, ClientX(m.lParam), ClientY(m.lParam));
            break;
        case WM_LBUTTONDOWN:
            if (flags & MK_RBUTTON)
                stack->EndTask();
            else
                task->OnLButtonDownDevice(flags, ClientX(m.lParam), ClientY(m.lParam));
            break;
        case WM_LBUTTONUP:
            task->OnLButtonUp(flags, ClientX(m.lParam), ClientY(m.lParam));
            break;
        case WM_RBUTTONDOWN:
            task->OnRButtonDownDevice(flags, ClientX(m.lParam), ClientY(m.lParam));
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            task->OnKey(m.message == WM_KEYDOWN, UINT(m.wParam), 1, 0);
            break;
        case WM_CHAR:
            stack->RouteChar(UINT(m.wParam), 1, 0);
            break;
        default:
            break;
        }
        return 0;
    };
}

TaskViewHost::~TaskViewHost()
{
    stack->EndAllTasks();
    stack.reset();
    pv.harness.TestWindow()->onMessage = nullptr;
}

void TaskViewHost::MoveTo(double x, double y, UINT mods)
{
    const POINT p = Pixel(x, y);
    pv.harness.Move(p.x, p.y, mods);
}

void TaskViewHost::ClickAt(double x, double y, UINT mods)
{
    const POINT p = Pixel(x, y);
    pv.harness.Click(p.x, p.y, mods);
}

const std::string& TaskViewHost::LastPrompt() const
{
    static const std::string none;
    return prompts.empty() ? none : prompts.back();
}
