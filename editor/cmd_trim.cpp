#include "editor/cmd_trim.h"

#include "editor/edit_entities.h"
#include "editor/entity_filters.h"
#include "editor/entity_pick.h"
#include "editor/etchel_view.h"
#include "kernel/geo_curve.h"
#include "model/curve_edit.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "model/undo_modify_curve.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"
#include "platform/wnd.h"

namespace {

const char* TrimMessage(int code)
{
    switch (code) {
    case CURVE_EDIT_NO_HIT:
        return "Selected entity does not intersect the boundary.\nIt cannot be trimmed or extended.";
    case CURVE_EDIT_SELF:  // the boundary is never a pick, so this is nothing to do as well
    case CURVE_EDIT_NOTHING_LEFT:
        return "Entity is already trimmed to the boundary";
    case CURVE_EDIT_CLOSED_ONCE:
        return "Circles and closed polylines must intersect\nthe boundary in at least two places.";
    case CURVE_EDIT_INNER_SEGMENT:
        return "To extend this polyline, you must\nselect its first or its last segment.";
    default:
        return nullptr;
    }
}

bool IsClosedEntity(const CDBEntity* entity)
{
    if (entity->GetType() == DB_ITEM_PLINE)
        return static_cast<const CPline*>(entity)->IsClosed() != 0;
    return entity->GetType() == DB_ITEM_CURVE && static_cast<const CCurve*>(entity)->GetCurveType() == CURVE_CIRCLE;
}

// A kernel curve that frees itself when it was built for the edit.
struct EditCurve {
    explicit EditCurve(const CDBEntity* entity) : curve(EditedCurve(entity, &built)) {}
    ~EditCurve()
    {
        if (built)
            CrvFree(curve);
    }
    EditCurve(const EditCurve&) = delete;
    EditCurve& operator=(const EditCurve&) = delete;
    int built = 0;
    GeoCurve* curve;
};

}  // namespace

CTrim::CTrim() : CSelPointTask(2, TASK_KEEP_BASE | TASK_NO_ORTHO | TASK_NO_SNAPS)
{
    m_head.SetPickBoxMode(PICKBOX_SELECT);
}

CTrim::~CTrim()
{
    DropBoundary();
}

UINT CTrim::GetCommandId()
{
    return ID_MODIFY_TRIM;
}

void CTrim::GetPrompt(std::string& out)
{
    out = m_step == 1 ? "Select Trim/Extend Boundary entity (Hit ESC to Cancel)"
                      : "Select entity to Trim/Extend.  Selected area is Trimmed/Extended (Hit ESC to Cancel)";
}

void CTrim::DropBoundary()
{
    if (!m_boundary)
        return;
    m_boundary = nullptr;
    if (m_pDb)
        m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
}

void CTrim::BeginStep1()
{
    m_head.SetCrosshair(FALSE);
    Resume();
}

void CTrim::BeginStep2()
{
    if (!m_boundary) {
        // Polyline segments are picked one by one, so members are looked at.
        auto* picked = static_cast<CDBEntity*>(PickEntity(m_pDb, m_pView, PointAt(1), FilterIsFreeCurve, 1));
        if (!picked) {
            m_step = 1;
            BeginStep1();
            return;
        }
        m_pDb->ClearMarks(nullptr, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
        m_boundary = picked;
        SetEntityHighlight(EditedEntity(m_pDb, picked), m_pView, 1);
    }
    Resume();
}

int CTrim::TrimOrExtend(CDBEntity* picked)
{
    CDBEntity* target = EditedEntity(m_pDb, picked);
    EditCurve curve(target);
    EditCurve edge(EditedEntity(m_pDb, m_boundary));
    if (!curve.curve || !edge.curve)
        return CURVE_EDIT_NO_HIT;
    GeoCurve *kept = nullptr, *kept2 = nullptr;
    int r = CurveTrimExtend(curve.curve, edge.curve, PointAt(2), &kept, &kept2);
    // A closed curve has no end to move: lengthening it would open it.
    if ((r == CURVE_EDIT_NO_HIT || r == CURVE_EDIT_NOTHING_LEFT) && !IsClosedEntity(target)) {
        if (target == picked) {
            // Towards the crossing nearest to where the boundary was picked.
            r = CurveExtendToBoundary(curve.curve, edge.curve, PointAt(1), &kept, CURVE_END_EITHER);
        } else {
            GeoCurve* longer = nullptr;
            r = CurveExtendPick(target, picked, edge.curve, PointAt(1), &longer);
            if (r == CURVE_EDIT_DONE) {
                m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
                auto* record = new CUndoModifyCurve(1013, static_cast<CCurve*>(picked), longer, m_pView,
                                                    static_cast<CPline*>(target));
                record->Redo();
                SendMessage(ViewWindow(), WM_ADD_UNDO, 0, LPARAM(record));
                return r;
            }
        }
    }
    if (r != CURVE_EDIT_DONE || !kept) {
        CrvFree(kept);
        CrvFree(kept2);
        return r;
    }
    CEditResults results(m_pDb, m_pView);
    results.Replace(target);
    results.Add(CurvePieceLike(target, kept));
    if (kept2)
        results.Add(CurvePieceLike(target, kept2));
    results.SendReplace(1013);
    return r;
}

BOOL CTrim::Execute()
{
    // The highlighted boundary cannot be picked as the curve to change.
    auto* picked = static_cast<CDBEntity*>(PickEntity(m_pDb, m_pView, PointAt(2), FilterIsEditableFreeCurve, 1));
    if (!picked) {
        m_step = 2;
        return TRUE;
    }
    m_pDb->ClearMarks(nullptr, DB_MARK_SELECTED);
    if (const char* text = TrimMessage(TrimOrExtend(picked)))
        AfxMessageBox(text, MB_OK);
    DropBoundary();
    m_step = 1;
    return TRUE;
}

CSelTask* CreateTrimTask(CEtchelView&)
{
    return new CTrim;
}
