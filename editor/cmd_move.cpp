#include "editor/cmd_move.h"

#include "editor/etchel_view.h"
#include "model/db_view.h"
#include "model/undo_modify.h"
#include "platform/resource_ids.h"

namespace {

const TransformTexts kMove = {ID_MODIFY_MOVE, 2003, "Select reference point for Move (Hit ESC to Cancel)",
                              "Select new base point (Hit ESC to Cancel)", nullptr};

}  // namespace

CMoveEntities::CMoveEntities(GeoList* preSelection)
    : CTransformEntities(preSelection, kMove, std::make_unique<CSelBkProcMove>())
{
}

BOOL CMoveEntities::Execute()
{
    const CPt2 d(PointAt(2).x - PointAt(1).x, PointAt(2).y - PointAt(1).y);
    ChangeInPlace(new CUndoModify(1006, UndoMoveCallback, m_entities, m_pView, CPt2(-d.x, -d.y), d, 1));
    return FALSE;
}

CSelTask* CreateMoveTask(CEtchelView& view)
{
    return new CMoveEntities(view.TakePreSelection(nullptr));
}
