// The object-snap search over one entity: every enabled kind of snap point it offers,
// in a fixed order, the nearest to the pick winning and a later kind winning a tie.
#include "shell/etchel_app_snaps.h"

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

BOOL CSnap::FindSnapPoint(const CPt2& pick, const CPt2* reference, CPt2* out, const GeoList* entities) const
{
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
    offer((m_modes & kEndPoint) && first->SnapEndPoint(pick, candidate));
    offer((m_modes & kNear) && first->SnapNear(pick, candidate));
    offer((m_modes & kMidpoint) && first->SnapMidPoint(pick, candidate));
    offer((m_modes & kPerpendicular) && reference && first->SnapPerpendicular(pick, *reference, candidate));
    offer((m_modes & kCenter) && first->SnapCenter(pick, candidate));
    offer((m_modes & kQuadrant) && first->SnapQuadrant(pick, candidate));
    offer((m_modes & kIntersection) && SnapIntersection(first, entities, pick, candidate));
    offer((m_modes & kPoint) && first->SnapPoint(pick, candidate));
    offer((m_modes & kTangent) && reference && first->SnapTangent(pick, *reference, candidate));
    if (!(best.x < 1e90))
        return FALSE;
    *out = best;
    return TRUE;
}
