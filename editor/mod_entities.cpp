#include "editor/mod_entities.h"

#include "editor/sel_entities_task.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/ent_list_utils.h"
#include "platform/messages.h"
#include "platform/string_table.h"
#include "platform/wnd.h"

CModEntities::CModEntities(GeoList* preSelection, int pointsPerRepetition)
    : CSelPointTask(pointsPerRepetition, 0), m_entities(preSelection ? preSelection : LstCreate())
{
}

CModEntities::~CModEntities()
{
    if (LstHead(m_entities) && m_pDb)
        m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    LstDestroy(m_entities);
    SendMessage(ViewWindow(), WM_STATUS_TEXT, 0, 0);
}

void CModEntities::StartWithSelection(CTaskView& host, UINT selectionPromptId)
{
    CSelPointTask::Start(host);
    if (LstHead(m_entities)) {
        // Shown as the entities being worked on.
        for (GeoListNode* n = LstHead(m_entities); n; n = LstTail(n)) {
            auto* item = static_cast<CDBItem*>(LstData(n));
            if (!item->IsHighlighted())
                item->ToggleMarks(m_pView, DB_MARK_HIGHLIGHTED);
        }
        return;
    }
    auto* selection = new CSelEntities(this, nullptr, 0);
    selection->SetPrompt(LoadString(selectionPromptId));
    SendMessage(ViewWindow(), WM_PUSH_TASK, 0, LPARAM(selection));
}

BOOL CModEntities::OnNotify(int code, GeoList* list)
{
    if (code == TASK_NOTIFY_SELECTION)
        LstAppendAll(list, m_entities);
    return FALSE;
}

BOOL CModEntities::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (m_step == 1 && (ch == VK_RETURN || ch == VK_SPACE) && LstHead(m_entities)) {
        GeoBox box;
        DbListExtents(m_entities, box);
        AcceptPoint(CPt2((box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2), FALSE);
        return TRUE;
    }
    return CSelPointTask::OnChar(ch, repeat, flags);
}
