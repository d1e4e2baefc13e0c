#include "editor/fillet_pair.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"

namespace {

bool IsSegment(const CDBEntity* e)
{
    return (e->GetFlags() & DB_FLAG_SEGMENT) && e->GetGroupId() != 0;
}

int CurveTypeOf(const CDBEntity* e)
{
    auto* curve = dynamic_cast<const CCurve*>(e);
    return curve ? curve->GetCurveType() : -1;
}

// Members between from and to walking forward along the polyline (round a closed one):
// 0 when to follows at once, 1 when one arc lies between, -1 otherwise.
int MembersBetween(const CPline* pline, const CDBEntity* from, const CDBEntity* to)
{
    const GeoList* members = pline->GetMembers();
    const GeoListNode* node = LstFind(members, from);
    for (int between = 0; node && between < 2; ++between) {
        node = pline->IsClosed() ? LstNextWrap(node, members) : LstTail(node);
        if (!node)
            return -1;
        const auto* m = static_cast<const CDBEntity*>(LstData(node));
        if (m == to)
            return between;
        if (CurveTypeOf(m) != CURVE_ARC)
            return -1;
    }
    return -1;
}

}  // namespace

UINT FilletCheckPair(CDBEntity** first, CDBEntity** second, CDatabase* db)
{
    CDBEntity* a = *first;
    CDBEntity* b = *second;
    if (a == b)
        return IDS_FILLET_SAME_ENTITY;
    if (CurveTypeOf(a) == CURVE_CIRCLE && CurveTypeOf(b) == CURVE_CIRCLE)
        return IDS_FILLET_TWO_CIRCLES;
    if (IsSegment(a) != IsSegment(b))
        return IDS_FILLET_PLINE_WITH_ITSELF;
    if (!IsSegment(a))
        return 0;
    if (a->GetGroupId() != b->GetGroupId())
        return IDS_FILLET_TWO_PLINES;
    auto* pline = dynamic_cast<CPline*>(db->FindById(a->GetGroupId()));
    if (!pline)
        return IDS_FILLET_TWO_PLINES;
    const int forward = MembersBetween(pline, a, b);
    if (forward == 0)
        return 0;
    const int backward = MembersBetween(pline, b, a);
    if (backward >= 0 && (forward < 0 || backward <= forward)) {
        *first = b;
        *second = a;
        return 0;
    }
    return forward >= 0 ? 0 : IDS_FILLET_SEGMENTS_APART;
}
