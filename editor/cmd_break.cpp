#include "editor/cmd_break.h"

#include "editor/edit_entities.h"
#include "editor/entity_filters.h"
#include "editor/entity_pick.h"
#include "editor/etchel_view.h"
#include "editor/task_view.h"
#include "kernel/geo_list.h"
#include "model/curve_edit.h"
#include "model/database.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/wnd.h"

CBreak::CBreak(GeoList* preSelection) : CSelPointTask(2, TASK_KEEP_BASE | TASK_NO_ORTHO)
{
    m_entity = static_cast<CDBEntity*>(LstFirstData(preSelection));
    LstDestroy(preSelection);
}

CBreak::~CBreak()
{
    Drop();
}

UINT CBreak::GetCommandId()
{
    return ID_MODIFY_BREAK;
}

void CBreak::GetPrompt(std::string& out)
{
    out = m_step == 1 ? "Select entity to Break (Hit ESC to Cancel)"
                      : "Select point at which to Break the entity (Hit ESC to Cancel)";
}

void CBreak::LoadSettings()
{
    CSelPointTask::LoadSettings();
    if (m_step == 1 && !m_entity)
        SetEnabled(FALSE);
}

void CBreak::Hold(CDBEntity* entity)
{
    m_entity = entity;
    SetEntityHighlight(m_entity, m_pView, 1);
}

void CBreak::Drop()
{
    if (!m_entity)
        return;
    SetEntityHighlight(m_entity, m_pView, 0);
    m_entity = nullptr;
}

void CBreak::BeginStep1()
{
    if (m_entity) {
        m_step = 2;
        BeginStep2();
        return;
    }
    m_head.SetCrosshair(FALSE);
    m_head.SetPickBoxMode(PICKBOX_SELECT);
    SetEnabled(FALSE);
    Resume();
}

void CBreak::BeginStep2()
{
    if (!m_entity || m_entity->IsHighlighted() == 0) {
        CDBEntity* picked = m_entity;
        if (!picked)
            picked = static_cast<CDBEntity*>(PickEntity(m_pDb, m_pView, PointAt(1), FilterIsCurveOrPolylineKind, 0));
        if (!picked) {
            m_step = 1;
            BeginStep1();
            return;
        }
        m_pDb->ClearMarks(nullptr, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
        Hold(picked);
    }
    if (m_pHost)
        SetEnabled(m_pHost->GetRunningSnaps().IsEnabled());
    m_head.SetCrosshair(TRUE);
    m_head.SetPickBoxMode(PICKBOX_NONE);
    Resume();
}

BOOL CBreak::Execute()
{
    const char* status = "Break Failed.";
    auto* curve = dynamic_cast<CCurve*>(m_entity);
    auto* pline = dynamic_cast<CPline*>(m_entity);
    const bool refused = !m_entity || (curve && curve->GetCurveType() == CURVE_CIRCLE) || (pline && pline->IsClosed());
    CDBEntity *after = nullptr, *before = nullptr;
    if (!refused && CurveBreakAt(m_entity, PointAt(2), &after, &before)) {
        CDBEntity* old = m_entity;
        Drop();
        CEditResults results(m_pDb, m_pView);
        results.Replace(old);
        results.Add(before);
        results.Add(after);
        results.SendReplace(1012);
        status = "Break Successful.";
    }
    Drop();
    SendMessage(ViewWindow(), WM_STATUS_TEXT, 0, LPARAM(status));
    return TRUE;
}

CSelTask* CreateBreakTask(CEtchelView& view)
{
    return new CBreak(view.TakePreSelection(FilterIsCurveOrPolylineKind));
}
