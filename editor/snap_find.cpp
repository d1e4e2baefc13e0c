// The object-snap search over one entity: every enabled kind of snap point it offers,
// in a fixed order, the nearest to the pick winning and a later kind winning a tie.
#include "editor/snap_find.h"

#include "kernel/geo_list.h"
#include "model/curve_edit.h"
#include "model/db_entity.h"

namespace {

// The entity's nearest intersection with each other entity of the list.
int SnapIntersection(const CDBItem* first, const GeoList* entities, const CPt2& pick, CPt2& out)
{
    const CDBEntity* entity = DbAsEntity(first);
    GeoList* partners = entity ? LstCreate() : nullptr;
    if (!partners)
        return 0;
    int ok = LstAppend(partners, const_cast<CDBEntity*>(entity)) != nullptr;
    // The list holds the first entity once more among the others; it is no partner of itself.
    for (GeoListNode* n = LstTail(LstHead(entities)); ok && n; n = LstTail(n)) {
        const CDBEntity* other = DbAsEntity(static_cast<const CDBItem*>(LstData(n)));
        if (other && other != entity)
            ok = LstAppend(partners, const_cast<CDBEntity*>(other)) != nullptr;
    }
    const int found = ok ? CurveNearestIntersection(partners, pick, out, 1) : 0;
    LstDestroy(partners);
    return found;
}

}  // namespace

BOOL FindSnapPoint(const CSnap& snaps, const CPt2& pick, const CPt2* reference, CPt2* out, const GeoList* entities)
{
    const unsigned modes = snaps.GetModes();
    const CDBItem* first = entities ? static_cast<const CDBItem*>(LstFirstData(entities)) : nullptr;
    if (!first || !out)
        return FALSE;
    CPt2 best(1e99, 1e99);
    CPt2 candidate;
    const auto offer = [&](int found) {
        if (found)
            best = pick.Nearer(best, candidate);
    };
    // Each query runs only for an enabled mode.
    offer((modes & CSnap::kEndPoint) && first->SnapEndPoint(pick, candidate));
    offer((modes & CSnap::kNear) && first->SnapNear(pick, candidate));
    offer((modes & CSnap::kMidpoint) && first->SnapMidPoint(pick, candidate));
    offer((modes & CSnap::kPerpendicular) && reference && first->SnapPerpendicular(pick, *reference, candidate));
    offer((modes & CSnap::kCenter) && first->SnapCenter(pick, candidate));
    offer((modes & CSnap::kQuadrant) && first->SnapQuadrant(pick, candidate));
    offer((modes & CSnap::kIntersection) && SnapIntersection(first, entities, pick, candidate));
    offer((modes & CSnap::kPoint) && first->SnapPoint(pick, candidate));
    offer((modes & CSnap::kTangent) && reference && first->SnapTangent(pick, *reference, candidate));
    if (!(best.x < 1e90))
        return FALSE;
    *out = best;
    return TRUE;
}
