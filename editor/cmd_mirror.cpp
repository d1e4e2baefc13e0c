#include "editor/cmd_mirror.h"

#include "editor/etchel_view.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "model/db_entity.h"
#include "platform/resource_ids.h"

namespace {

const TransformTexts kMirror = {ID_MODIFY_MIRROR, 2006, "Select first point of the line for Mirror (Hit ESC to Cancel)",
                                "Select second point of Line for Mirror (Hit ESC to Cancel)", nullptr};

}  // namespace

CMirrorEntities::CMirrorEntities(GeoList* preSelection)
    : CTransformEntities(preSelection, kMirror, std::make_unique<CSelBkProcMirror>())
{
}

BOOL CMirrorEntities::Execute()
{
    const CPt2 p1 = PointAt(1);
    const CPt2 p2 = PointAt(2);
    if (GeoDist(&p1, &p2) > g_geoPointTol)
        AddChangedClones(IDS_UNDO_MIRROR, [&p1, &p2](CDBEntity& clone) { clone.MirrorAbout(p1, p2); });
    return FALSE;
}

CSelTask* CreateMirrorTask(CEtchelView& view)
{
    return new CMirrorEntities(view.TakePreSelection(nullptr));
}
