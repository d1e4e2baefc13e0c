#include "editor/cmd_query.h"

#include "editor/etchel_view.h"
#include "editor/pick_size.h"
#include "editor/query_dlg.h"
#include "editor/view_hooks.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/pick_region.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/wnd.h"

namespace {

// What a query can list: the drawing's own items, not the read-outs shown over it.
int IsDrawingItem(CDBItem* item)
{
    return item->TestFlags(DB_FLAG_DISPLAY_ONLY) ? 0 : 1;
}

// With Ctrl the members stand for their groups and polylines.
int IsDrawingItemNotGroup(CDBItem* item)
{
    const int type = item->GetType();
    return IsDrawingItem(item) && type != DB_ITEM_GROUP && type != DB_ITEM_PLINE ? 1 : 0;
}

}  // namespace

CQueryTask::CQueryTask(GeoList* preSelection)
    : CSelPointTask(1, TASK_KEEP_BASE | TASK_NO_ORTHO), m_list(preSelection ? preSelection : LstCreate())
{
}

CQueryTask::~CQueryTask()
{
    CloseWindow();
    Deactivate();
    LstDestroy(m_list);
}

void CQueryTask::CloseWindow()
{
    CQueryDlg* window = m_window;
    m_window = nullptr;
    delete window;
    // The window cleared every mark; the wizard's come back while it is still open.
    if (ViewWizardOpen())
        m_wizardMarks.Restore(m_pView);
    else
        m_wizardMarks.Drop();
}

void CQueryTask::Start(CTaskView& host)
{
    CSelPointTask::Start(host);
    CWnd* view = ViewWindow();
    m_window = new CQueryDlg(m_pView, m_pDb, m_list, view, [this] { EndFromWindow(); });
    if (ViewWizardOpen())
        m_wizardMarks.Keep(m_pDb);
    if (m_pDb)
        m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    Deactivate();
    m_window->Show();
}

void CQueryTask::EndFromWindow()
{
    auto* view = dynamic_cast<CEtchelView*>(ViewWindow());
    if (!view)
        return;
    while (view->GetCurrentTask() != this && !view->GetTaskStack().GetSuspendedTasks().empty())
        view->PopTask(TASK_CANCELLED);
    // Ending the task deletes this object and the window: nothing may follow.
    SendMessage(view, WM_END_TASK, TASK_FINISHED, 0);
}

void CQueryTask::Stop(int code)
{
    CloseWindow();
    CSelPointTask::Stop(code);
}

BOOL CQueryTask::OnChar(UINT ch, UINT, UINT)
{
    if (ch != '+' && ch != '-')
        return FALSE;
    if (m_window) {
        if (ch == '+')
            m_window->ShowNext();
        else
            m_window->ShowPrevious();
    }
    return TRUE;
}

UINT CQueryTask::GetCommandId()
{
    return ID_TOOLS_QUERY;
}

void CQueryTask::GetPrompt(std::string& out)
{
    out = "Select entity to Query (Hit ESC to Cancel)";
}

void CQueryTask::LoadSettings()
{
    CSelPointTask::LoadSettings();
    SetEnabled(FALSE);
}

void CQueryTask::BeginStep1()
{
    m_head.SetCrosshair(FALSE);
    m_head.SetPickBoxMode(PICKBOX_SELECT);
    Resume();
}

BOOL CQueryTask::Execute()
{
    if (!m_pDb || !m_list)
        return TRUE;
    CPickRegion region(m_pView, PointAt(1), SelectionBoxHalfSize());
    region.select = 0;
    region.includeGroupMembers = IsFromClick() && (GetClickFlags() & MK_CONTROL) ? 1 : 0;
    const DbItemFilter filter = region.includeGroupMembers ? IsDrawingItemNotGroup : IsDrawingItem;
    if (m_pDb->SelectInRegion(&region, filter, m_list) && m_window)
        m_window->SetList(m_list);
    return TRUE;
}

CSelTask* CreateQueryTask(CEtchelView& view)
{
    // What the Engrave wizard shows marked is its toolpath, no selection to query.
    return new CQueryTask(ViewWizardOpen() ? nullptr : view.TakePreSelection(nullptr));
}
