#include "editor/cmd_scale.h"

#include "editor/etchel_view.h"
#include "kernel/geo_tol.h"
#include "model/db_view.h"
#include "model/undo_modify.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"

#include <cmath>

namespace {

// The factor is the second point's distance from the origin, so -2 scales as 2 does.
CPt2 PointAtFactor(const CPt2& first, double factor)
{
    return CPt2(first.x + factor, first.y);
}

const TypedTransformValue kFactor = {IDS_ENTER_SCALE_FACTOR, IDS_SCALE_LABEL, 1, false, PointAtFactor};
const TransformTexts kScale = {ID_MODIFY_SCALE, 2005, "Select origin for Scale (Hit ESC to Cancel)",
                               "Select Scale factor (Hit ESC to Cancel)", &kFactor};

std::unique_ptr<CSelBkProcEntities> ScaleBand()
{
    auto band = std::make_unique<CSelBkProcScale>();
    // The factor is the cursor's distance from the origin itself.
    band->SetReferenceLength(1.0);
    return band;
}

}  // namespace

CScaleEntities::CScaleEntities(GeoList* preSelection) : CTransformEntities(preSelection, kScale, ScaleBand()) {}

BOOL CScaleEntities::Execute()
{
    const double f = std::hypot(PointAt(2).x - PointAt(1).x, PointAt(2).y - PointAt(1).y);
    if (!(f > g_geoZeroTol)) {
        AfxMessageBox(IDS_SCALE_FACTOR_ZERO, MB_OK);
        return FALSE;
    }
    ChangeInPlace(
        new CUndoModify(IDS_UNDO_SCALE, UndoScaleCallback, m_entities, m_pView, PointAt(1), CPt2(1 / f, f), 0));
    return FALSE;
}

CSelTask* CreateScaleTask(CEtchelView& view)
{
    return new CScaleEntities(view.TakePreSelection(nullptr));
}
