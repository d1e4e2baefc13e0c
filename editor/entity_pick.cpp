#include "editor/entity_pick.h"

#include "editor/pick_size.h"
#include "kernel/geo_list.h"
#include "model/ent_list_utils.h"
#include "model/pick_region.h"

CDBItem* PickEntity(CDatabase* db, CViewport* vp, const CPt2& p, DbItemFilter filter, int members)
{
    if (!db)
        return nullptr;
    CPickRegion region(vp, p, SelectionBoxHalfSize());
    region.select = 0;
    region.includeGroupMembers = members;
    GeoList* found = LstCreate();
    CDBItem* nearest = found && db->SelectInRegion(&region, filter, found) ? DbFindNearest(found, p) : nullptr;
    LstDestroy(found);
    return nearest;
}
