#include "editor/cmd_modify_text.h"

#include "editor/dlg_text.h"
#include "editor/entity_filters.h"
#include "editor/entity_pick.h"
#include "model/database.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/ent_text.h"
#include "model/undo_edit_text.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"
#include "platform/wnd.h"

#include <new>

CModifyText::CModifyText() : CSelPointTask(1, TASK_KEEP_BASE | TASK_NO_ORTHO | TASK_NO_SNAPS)
{
    m_head.SetCrosshair(FALSE);
}

UINT CModifyText::GetCommandId()
{
    return ID_MODIFY_TEXT;
}

void CModifyText::GetPrompt(std::string& out)
{
    out = "Select Text entity to modify (Hit ESC to Cancel)";
}

void CModifyText::BeginStep1()
{
    m_head.SetPickBoxMode(PICKBOX_SELECT);
    Resume();
}

BOOL CModifyText::Execute()
{
    auto* text = static_cast<CText*>(PickEntity(m_pDb, m_pView, PointAt(1), FilterIsTextKind, 1));
    if (!text)
        return TRUE;
    m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    CTextDlg dialog;
    text->GetTextString(dialog.m_strText);
    dialog.m_font = *text->GetFont();
    Deactivate();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    auto* record = new (std::nothrow)
        CUndoEditText(IDS_UNDO_MODIFY_TEXT, text, m_pDb, m_pView, dialog.m_strText.c_str(), &dialog.m_font);
    if (!record)
        return FALSE;
    // The record makes the change itself, so that an emptied text leaves its group with it.
    record->Redo();
    m_pDb->SetModified(1);
    SendMessage(ViewWindow(), WM_ADD_UNDO, 0, LPARAM(record));
    return FALSE;
}

CSelTask* CreateModifyTextTask()
{
    return new (std::nothrow) CModifyText;
}
