#include "editor/snap_running.h"

#include "editor/pick_size.h"
#include "editor/snap_find.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pt.h"
#include "model/pick_region.h"

BOOL SnapFindRunning(const CSnap& snaps, CViewport* vp, CDatabase* db, DbItemFilter filter, const CPt2& grid,
                     const CPt2* reference, CPt2* out)
{
    if (!snaps.IsEnabled() || !snaps.GetModes() || !vp || !db || !out)
        return FALSE;
    CPickRegion region(vp, grid, PickHalfSize(snaps.GetAperture()));
    region.includeGroupMembers = 1;
    region.select = 0;
    GeoList* found = LstCreate();
    if (!found)
        return FALSE;
    BOOL any = FALSE;
    if (db->SelectInRegion(&region, filter, found)) {
        // Each entity in turn goes in front of all of them: the one examined, then its partners.
        for (GeoListNode* n = LstHead(found); n; n = LstTail(n)) {
            CPt2 candidate;
            if (!LstInsertAfter(found, nullptr, LstData(n)))
                break;
            const BOOL offered = FindSnapPoint(snaps, grid, reference, &candidate, found);
            LstRemoveHead(found);
            if (offered && (!any || GeoDist2(&candidate, &grid) < GeoDist2(out, &grid))) {
                *out = candidate;
                any = TRUE;
            }
        }
    }
    LstDestroy(found);
    return any;
}
