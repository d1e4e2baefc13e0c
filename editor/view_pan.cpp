#include "editor/view_pan.h"

#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/wnd.h"

#include <new>

CSelPan::CSelPan() : CStandard(2, TASK_KEEP_BASE | TASK_NO_ORTHO) {}

UINT CSelPan::GetCommandId()
{
    return ID_VIEW_PAN;
}

void CSelPan::GetPrompt(std::string& out)
{
    out = m_step == 2 ? "Select distance from the reference point to Pan (Hit ESC to Cancel)"
                      : "Select a reference point from which to Pan (Hit ESC to Cancel)";
}

BOOL CSelPan::Execute()
{
    // The window moves against the drag so the drawing follows it.
    const CPt2 delta(m_points[0].x - m_points[1].x, m_points[0].y - m_points[1].y);
    if (CWnd* wnd = ViewWindow())
        ::SendMessage(wnd, WM_PAN_VIEW, 0, reinterpret_cast<LPARAM>(&delta));
    return FALSE;
}

CSelTask* CreatePanTask()
{
    return new (std::nothrow) CSelPan;
}
