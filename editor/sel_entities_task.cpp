#include "editor/sel_entities_task.h"

#include "editor/sel_entities.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "platform/messages.h"
#include "platform/wnd.h"

CSelEntities::CSelEntities(CSelTask* parent, DbItemFilter filter, int options)
    : CSelPointTask(2, options | TASK_NO_ORTHO), m_parent(parent), m_filter(filter)
{
    m_head.SetCrosshair(TRUE);
}

CSelEntities::~CSelEntities()
{
    LstDestroy(m_result);
    if (m_pDb)
        m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED);
    SendMessage(ViewWindow(), WM_STATUS_TEXT, 0, 0);
}

UINT CSelEntities::GetCommandId()
{
    return m_parent ? m_parent->GetCommandId() : 0;
}

BOOL CSelEntities::OnNotify(int code, GeoList*)
{
    if (code != TASK_NOTIFY_SELECT_ALL || !m_pDb)
        return FALSE;
    m_pDb->SetSelectionAll(m_pView, m_filter, 1);
    GetPrompt(m_prompt);
    return TRUE;
}

BOOL CSelEntities::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (ch == VK_RETURN || ch == VK_SPACE) {
        FinishSelection();
        return TRUE;
    }
    if (ch == 'A' || ch == 'a') {
        SelEntitiesToggleAll(m_pDb, m_pView, m_filter);
        GetPrompt(m_prompt);
        return TRUE;
    }
    return CSelPointTask::OnChar(ch, repeat, flags);
}

void CSelEntities::LoadSettings()
{
    CSelPointTask::LoadSettings();
    SetModes(0);
}

void CSelEntities::GetPrompt(std::string& out)
{
    out = m_selPrompt;
    const std::string count = SelEntitiesCountText(m_pDb);
    SendMessage(ViewWindow(), WM_STATUS_TEXT, 0, LPARAM(count.c_str()));
}

void CSelEntities::BeginStep1()
{
    RemoveBkProc(&m_window);
    m_head.SetPickBoxMode(PICKBOX_SELECT);
    Resume();
}

void CSelEntities::BeginStep2()
{
    if (SelEntitiesPick(m_pDb, m_pView, m_filter, PointAt(1), m_fromClick, m_clickFlags)) {
        m_step = 1;
        BeginStep1();
        return;
    }
    m_window.SetAnchor(PointAt(1));
    m_head.SetPickBoxMode(PICKBOX_NONE);
    AddBkProc(&m_window);
    Resume();
}

BOOL CSelEntities::Execute()
{
    SelEntitiesWindow(m_pDb, m_pView, m_filter, PointAt(1), PointAt(2), m_fromClick, m_clickFlags);
    return TRUE;
}

void CSelEntities::Stop(int code)
{
    CSelPointTask::Stop(code);
    // A selection given up takes its command along.
    if (!m_result && m_parent)
        SendMessage(ViewWindow(), WM_END_TASK, code, 0);
}

void CSelEntities::FinishSelection()
{
    m_result = SelEntitiesAccept(m_pDb);
    if (!m_result)
        return;
    ProcessSelection(m_result);
    SendMessage(ViewWindow(), WM_END_TASK, TASK_FINISHED, 0);
}

void CSelEntities::ProcessSelection(GeoList* list)
{
    if (m_parent)
        m_parent->OnNotify(TASK_NOTIFY_SELECTION, list);
}
