#include "editor/cmd_copy.h"

#include "editor/etchel_view.h"
#include "model/db_entity.h"
#include "platform/resource_ids.h"

namespace {

const TransformTexts kCopy = {ID_MODIFY_COPY, 2001, "Select reference point for Copy (Hit ESC to Cancel)",
                              "Select base point for copies (Hit ESC to Cancel)", nullptr};

}  // namespace

CCopyEntities::CCopyEntities(GeoList* preSelection)
    : CTransformEntities(preSelection, kCopy, std::make_unique<CSelBkProcMove>())
{
}

BOOL CCopyEntities::Execute()
{
    const CPt2 d(PointAt(2).x - PointAt(1).x, PointAt(2).y - PointAt(1).y);
    AddChangedClones(1010, [&d](CDBEntity& copy) { copy.Move(d); });
    // Every further click places another set from the same reference point.
    m_step = 2;
    return TRUE;
}

CSelTask* CreateCopyTask(CEtchelView& view)
{
    return new CCopyEntities(view.TakePreSelection(nullptr));
}
