#include "editor/cmd_rotate.h"

#include "editor/etchel_view.h"
#include "model/db_view.h"
#include "model/undo_modify.h"
#include "platform/resource_ids.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

CPt2 PointAtAngle(const CPt2& first, double degrees)
{
    const double a = degrees * 0.0174532925199433;
    return CPt2(first.x + std::cos(a), first.y + std::sin(a));
}

const TypedTransformValue kAngle = {IDS_ENTER_ROTATION_ANGLE, IDS_ANGLE_LABEL, 0, true, PointAtAngle};
const TransformTexts kRotate = {ID_MODIFY_ROTATE, 2002, "Select base point for Rotate (Hit ESC to Cancel)",
                                "Select Rotation angle (Hit ESC to Cancel)", &kAngle};

}  // namespace

CRotateEntities::CRotateEntities(GeoList* preSelection)
    : CTransformEntities(preSelection, kRotate, std::make_unique<CSelBkProcRotate>())
{
}

BOOL CRotateEntities::Execute()
{
    const double dy = PointAt(2).y - PointAt(1).y;
    double a = std::atan2(dy, PointAt(2).x - PointAt(1).x);
    // Straight down is 270 degrees, not -90.
    if (dy < 0)
        a += 2 * kPi;
    ChangeInPlace(
        new CUndoModify(IDS_UNDO_ROTATE, UndoRotateCallback, m_entities, m_pView, PointAt(1), CPt2(-a, a), 0));
    return FALSE;
}

CSelTask* CreateRotateTask(CEtchelView& view)
{
    return new CRotateEntities(view.TakePreSelection(nullptr));
}
