#include "editor/dissolve_task.h"

#include "editor/entity_pick.h"
#include "editor/task_stack.h"
#include "kernel/geo_list.h"
#include "model/db_entity.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/undo.h"
#include "platform/messages.h"
#include "platform/wnd.h"

CDissolveTask::CDissolveTask(GeoList* preSelection, DbItemFilter filter, const char* prompt, UINT commandId)
    : CSelPointTask(1, TASK_KEEP_BASE | TASK_NO_ORTHO), m_preSelection(preSelection), m_filter(filter),
      m_pickPrompt(prompt), m_commandId(commandId)
{
    m_head.SetCrosshair(FALSE);
}

CDissolveTask::~CDissolveTask()
{
    LstDestroy(m_preSelection);
}

void CDissolveTask::Start(CTaskView& host)
{
    CSelPointTask::Start(host);
    if (!LstHead(m_preSelection))
        return;
    m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    for (GeoListNode* n = LstHead(m_preSelection); n; n = LstTail(n))
        Dissolve(static_cast<CDBEntity*>(LstData(n)));
    LstDestroy(m_preSelection);
    m_preSelection = nullptr;
    // Posted: the task is not on the stack yet while it starts.
    PostToTask(ViewWindow(), *this, WM_END_TASK, TASK_FINISHED);
}

UINT CDissolveTask::GetCommandId()
{
    return m_commandId;
}

void CDissolveTask::GetPrompt(std::string& out)
{
    out = m_pickPrompt;
}

void CDissolveTask::BeginStep1()
{
    m_head.SetPickBoxMode(PICKBOX_SELECT);
    Resume();
}

BOOL CDissolveTask::Execute()
{
    auto* picked = static_cast<CDBEntity*>(PickEntity(m_pDb, m_pView, PointAt(1), m_filter, 0));
    if (!picked)
        return TRUE;
    m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    Dissolve(picked);
    return FALSE;
}

void CDissolveTask::Apply(CUndo* record)
{
    record->Redo();
    SendMessage(ViewWindow(), WM_ADD_UNDO, 0, LPARAM(record));
}
