#include "editor/cmd_delete.h"

#include "editor/etchel_view.h"
#include "editor/task_stack.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/undo_delete.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/wnd.h"

CDeleteEntities::CDeleteEntities(GeoList* preSelection)
    : CDeleteEntities(preSelection, "Select entities to Delete (Hit RETURN to Accept or ESC to Cancel)",
                      ID_MODIFY_DELETE)
{
}

CDeleteEntities::CDeleteEntities(GeoList* preSelection, const char* prompt, UINT commandId)
    : CSelEntities(nullptr, nullptr, 0), m_preSelection(preSelection), m_commandId(commandId)
{
    SetPrompt(prompt);
}

CDeleteEntities::~CDeleteEntities()
{
    LstDestroy(m_preSelection);
}

void CDeleteEntities::Start(CTaskView& host)
{
    CSelEntities::Start(host);
    if (!LstHead(m_preSelection))
        return;
    for (GeoListNode* n = LstHead(m_preSelection); n; n = LstTail(n)) {
        auto* item = static_cast<CDBItem*>(LstData(n));
        if (!item->IsSelected())
            item->ToggleMarks(m_pView, DB_MARK_SELECTED);
    }
    // Posted: the task is not on the stack yet while it starts.
    PostToTask(ViewWindow(), *this, WM_CHAR, VK_RETURN);
}

UINT CDeleteEntities::GetCommandId()
{
    return m_commandId;
}

void CDeleteEntities::ProcessSelection(GeoList* list)
{
    for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
        static_cast<CDBItem*>(LstData(n))->Delete(m_pView);
    SendMessage(ViewWindow(), WM_ADD_UNDO, 0, LPARAM(new CUndoDelete(1004, 1, list, m_pDb, m_pView)));
}

CSelTask* CreateDeleteTask(CEtchelView& view)
{
    return new CDeleteEntities(view.TakePreSelection(nullptr));
}
