#include "editor/cmd_fillet.h"

#include "editor/draw_arc.h"
#include "editor/edit_entities.h"
#include "editor/edit_values.h"
#include "editor/entity_filters.h"
#include "editor/entity_pick.h"
#include "editor/etchel_view.h"
#include "editor/fillet_pair.h"
#include "editor/fillet_rebuild.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/curve_edit.h"
#include "model/db_item.h"
#include "model/db_view.h"
#include "model/ent_curve.h"
#include "model/ent_helpers.h"
#include "model/ent_pline.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"

namespace {

constexpr UINT IDS_ENTER_FILLET_RADIUS = 1056;

// Typed radii to Enter New Fillet Radius.
const TypedTaskValue kRadius{IDS_ENTER_FILLET_RADIUS, IDS_RADIUS_LABEL, 0, 1000000, "Radius: %.^lf", GetFilletRadius,
                             SetFilletRadius};

const char* FilletMessage(int code)
{
    switch (code) {
    case CURVE_FILLET_NO_ARC:
        return "Unable to create the fillet.  The selected\ngeometry may not be able to be filleted.";
    case CURVE_FILLET_OUTSIDE:
        return "Unable to create the fillet.\nTry using a smaller radius.";
    case CURVE_FILLET_NO_CORNER:
        return "Unable to fillet selected entities.\nThey probably do not intersect.";
    default:
        return nullptr;
    }
}

}  // namespace

CFillet::CFillet(GeoList* preSelection)
    : CTypedValueTask(1, TASK_KEEP_BASE | TASK_NO_ORTHO | TASK_NO_SNAPS, kRadius)
{
    m_first = static_cast<CDBEntity*>(LstFirstData(preSelection));
    LstDestroy(preSelection);
    if (auto* curve = dynamic_cast<CCurve*>(m_first)) {
        m_firstIsSegment = curve->TestFlags(DB_FLAG_SEGMENT) ? 1 : 0;
        CurveMidPoint(curve->GetCurve(), m_firstPick);
    }
    m_head.SetPickBoxMode(PICKBOX_SELECT);
}

CFillet::~CFillet()
{
    DropFirst();
}

void CFillet::Start(CTaskView& host)
{
    CTypedValueTask::Start(host);
    SetEntityHighlight(m_first, m_pView, 1);
}

UINT CFillet::GetCommandId()
{
    return ID_MODIFY_FILLET;
}

void CFillet::GetPrompt(std::string& out)
{
    if (!m_first)
        out = "Select first entity for Fillet.  Type new fillet radius at any time (Hit ESC to Cancel)";
    else if (!m_firstIsSegment)
        out = "Select second entity for Fillet.  If desired, type new fillet radius before selecting (Hit ESC to "
              "Cancel)";
    else
        out = "Select adjacent polyline segment for Fillet.  If desired, type new fillet radius (Hit ESC to Cancel)";
}

void CFillet::BeginStep1()
{
    m_head.SetCrosshair(FALSE);
    Resume();
    ShowValue();
}

void CFillet::DropFirst()
{
    if (!m_first)
        return;
    SetEntityHighlight(m_first, m_pView, 0);
    m_first = nullptr;
    m_firstIsSegment = 0;
}

void CFillet::FilletPair(CDBEntity* second, const CPt2& secondPick)
{
    CDBEntity* first = m_first;
    CPt2 firstPick = m_firstPick;
    CPt2 pick2 = secondPick;
    if (const UINT refused = FilletCheckPair(&first, &second, m_pDb)) {
        AfxMessageBox(refused, MB_OK);
        return;
    }
    if (first != m_first)
        std::swap(firstPick, pick2);
    m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    GeoCurve *newFirst = nullptr, *newSecond = nullptr, *arc = nullptr;
    const int code = CurveFillet(first, second, GetFilletRadius(), firstPick, pick2, &newFirst, &newSecond, &arc);
    if (const char* text = FilletMessage(code)) {
        AfxMessageBox(text, MB_OK);
        return;
    }
    CEditResults results(m_pDb, m_pView);
    if (!m_firstIsSegment) {
        // The old curves go off the screen before the new ones, which overlap them, are drawn.
        if (newFirst)
            results.Replace(first);
        if (newSecond)
            results.Replace(second);
        if (arc)
            results.Add(CurvePieceLike(first, arc));
        if (newFirst)
            results.Add(CurvePieceLike(first, newFirst));
        if (newSecond)
            results.Add(CurvePieceLike(second, newSecond));
    } else {
        auto* pline = static_cast<CPline*>(EditedEntity(m_pDb, first));
        GeoCurve* rebuilt = FilletRebuildPolyline(pline, first, second, newFirst, arc, newSecond);
        CrvFree(newFirst);
        CrvFree(newSecond);
        CrvFree(arc);
        if (CDBEntity* entity = rebuilt ? CurvePieceLike(first, rebuilt) : nullptr) {
            results.Replace(pline);
            results.Add(entity);
        }
    }
    results.SendReplace(1014);
}

BOOL CFillet::Execute()
{
    // The highlighted first entity cannot be picked again.
    auto* picked = static_cast<CDBEntity*>(PickEntity(m_pDb, m_pView, PointAt(1), FilterIsEditableFreeCurve, 1));
    if (!picked)
        return TRUE;
    m_pDb->ClearMarks(nullptr, DB_MARK_SELECTED);
    if (!m_first) {
        m_first = picked;
        SetEntityHighlight(m_first, m_pView, 1);
        m_firstIsSegment = picked->TestFlags(DB_FLAG_SEGMENT) ? 1 : 0;
        m_firstPick = PointAt(1);
        return TRUE;
    }
    FilletPair(picked, PointAt(1));
    m_pDb->ClearMarks(m_pView, DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED);
    m_first = nullptr;
    m_firstIsSegment = 0;
    return TRUE;
}

CSelTask* CreateFilletTask(CEtchelView& view)
{
    return new CFillet(view.TakePreSelection(FilterIsCurveKind));
}
