#include "editor/cmd_move.h"

#include "editor/etchel_view.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_entity.h"
#include "model/db_view.h"
#include "model/undo_modify.h"
#include "model/viewport.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/wnd.h"

CMoveEntities::CMoveEntities(GeoList* preSelection) : CModEntities(preSelection, 2) {}

void CMoveEntities::Start(CTaskView& host)
{
    StartWithSelection(host, 2003);
}

UINT CMoveEntities::GetCommandId()
{
    return ID_MODIFY_MOVE;
}

void CMoveEntities::GetPrompt(std::string& out)
{
    out = m_step == 1 ? "Select reference point for Move (Hit ESC to Cancel)"
                      : "Select new base point (Hit ESC to Cancel)";
}

void CMoveEntities::BeginStep1()
{
    RemoveBkProc(&m_band);
    Resume();
}

void CMoveEntities::BeginStep2()
{
    m_band.SetAnchor(PointAt(1));
    m_band.SetEntities(m_entities);
    AddBkProc(&m_band);
    Resume();
}

BOOL CMoveEntities::Execute()
{
    const CPt2 d(PointAt(2).x - PointAt(1).x, PointAt(2).y - PointAt(1).y);
    for (GeoListNode* n = LstHead(m_entities); n; n = LstTail(n)) {
        auto* entity = static_cast<CDBEntity*>(LstData(n));
        if (m_pView)
            entity->Draw(m_pView, VP_ERASE);
        entity->Move(d);
    }
    SendMessage(ViewWindow(), WM_ADD_UNDO, 0,
                LPARAM(new CUndoModify(1006, UndoMoveCallback, m_entities, m_pView, CPt2(-d.x, -d.y), d, 1)));
    if (m_pDb)
        m_pDb->SetModified(1);
    return FALSE;
}

CSelTask* CreateMoveTask(CEtchelView& view)
{
    return new CMoveEntities(view.TakePreSelection(nullptr));
}
