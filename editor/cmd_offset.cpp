#include "editor/cmd_offset.h"

#include "editor/edit_entities.h"
#include "editor/edit_values.h"
#include "editor/entity_filters.h"
#include "editor/entity_pick.h"
#include "editor/etchel_view.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_offset.h"
#include "model/curve_edit.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/ent_pline.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"

#include <cmath>

namespace {

constexpr UINT IDS_ENTER_OFFSET_DISTANCE = 1057;
constexpr UINT IDS_OFFSET_LABEL = 1058;

// Typed distances to Enter Offset Distance.
const TypedTaskValue kDistance{IDS_ENTER_OFFSET_DISTANCE, IDS_OFFSET_LABEL, 0.0001, 10000, "Offset: %.^lf",
                               GetOffsetDistance, SetOffsetDistance};

}  // namespace

COffset::COffset(GeoList* preSelection)
    : CTypedValueTask(2, TASK_KEEP_BASE | TASK_NO_ORTHO | TASK_NO_SNAPS, kDistance)
{
    m_source = static_cast<CDBEntity*>(LstFirstData(preSelection));
    LstDestroy(preSelection);
}

COffset::~COffset()
{
    RemoveBkProc(&m_preview);
    DropSource();
}

UINT COffset::GetCommandId()
{
    return ID_MODIFY_OFFSET;
}

void COffset::GetPrompt(std::string& out)
{
    out = m_step == 1 ? "Select entity to Offset (Hit ESC to Cancel)" : "Select direction to Offset (Hit ESC to Cancel)";
}

void COffset::TakeValue(double distance)
{
    if (!(std::fabs(distance - GetOffsetDistance()) > 1e-6))
        return;
    m_preview.ResetSide();
    CTypedValueTask::TakeValue(distance);
}

void COffset::DropSource()
{
    SetEntityHighlight(m_source, m_pView, 0);
    m_source = nullptr;
}

void COffset::BeginStep1()
{
    if (m_source) {
        m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
        m_step = 2;
        BeginStep2();
        return;
    }
    m_head.SetCrosshair(FALSE);
    m_head.SetPickBoxMode(PICKBOX_SELECT);
    ShowValue();
    RemoveBkProc(&m_preview);
    Resume();
}

void COffset::BeginStep2()
{
    if (!m_source) {
        // A polyline is picked whole.
        m_source = static_cast<CDBEntity*>(PickEntity(m_pDb, m_pView, PointAt(1), FilterIsCurveOrPolylineKind, 0));
        if (!m_source) {
            m_step = 1;
            BeginStep1();
            return;
        }
    }
    m_pDb->ClearMarks(nullptr, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    SetEntityHighlight(m_source, m_pView, 1);
    m_head.SetCrosshair(TRUE);
    m_head.SetPickBoxMode(PICKBOX_NONE);
    AddBkProc(&m_preview);
    m_preview.SetSource(m_source);
    ShowValue();
    Resume();
}

int COffset::OffsetSource(const CPt2& at)
{
    int built = 0;
    GeoCurve* curve = EditedCurve(m_source, &built);
    if (!curve) {
        AfxMessageBox("Unable to offset this polyline", MB_OK);
        return 0;
    }
    GeoList* offsets = LstCreate();
    CrvOffset(curve, OffsetSideAt(m_source, curve, at) * GetOffsetDistance(), offsets);
    if (built)
        CrvFree(curve);
    if (!offsets || offsets->count == 0) {
        LstDestroy(offsets);
        AfxMessageBox("No offsets created", MB_OK);
        return 0;
    }
    // A polyline's offsets look like its member nearest to the side point.
    const CDBEntity* model = m_source;
    if (m_source->GetType() == DB_ITEM_PLINE)
        if (const CDBEntity* member = static_cast<const CPline*>(m_source)->FindNearestMember(at))
            model = member;
    CEditResults results(m_pDb, m_pView);
    for (GeoListNode* n = LstHead(offsets); n; n = LstTail(n))
        results.Add(CurvePieceLike(model, static_cast<GeoCurve*>(LstData(n))));
    LstDestroy(offsets);
    m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    m_source = nullptr;
    results.SendAdded(1016);
    return 1;
}

BOOL COffset::Execute()
{
    m_preview.SetSource(nullptr);
    // After a failed offset the source stays, and the next step asks for the side again.
    OffsetSource(PointAt(2));
    return TRUE;
}

CSelTask* CreateOffsetTask(CEtchelView& view)
{
    return new COffset(view.TakePreSelection(FilterIsCurveOrPolylineKind));
}
