#include "editor/fillet_rebuild.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pline.h"
#include "kernel/geo_pt.h"
#include "model/ent_curve.h"
#include "model/ent_helpers.h"
#include "model/ent_pline.h"

#include <utility>

namespace {

const double kJoinTol = 1e-5;

bool Near(const GeoPt2& a, const GeoPt2& b)
{
    return GeoDist(&a, &b) <= kJoinTol;
}

// The curve appended in whichever direction continues the chain (a line bridging a gap);
// the first curve starts the chain. Null when memory is exhausted.
GeoCurve* Append(GeoCurve* chain, const GeoCurve* c)
{
    GeoPt2 s, e, last;
    if (!c || !CrvStartPoint(c, &s) || !CrvEndPoint(c, &e))
        return chain;
    if (!chain) {
        chain = CrvStartPline(&s);
    } else if (CrvEndPoint(chain, &last) && !Near(last, s)) {
        if (Near(last, e))
            std::swap(s, e);
        else
            chain = CrvPlineAddPoint(chain, &s);
    }
    CPt2 mid;
    if (chain && c->type == CRV_ARC && CurveMidPoint(c, mid))
        return CrvPlineAddArc3Pt(chain, &mid, &e);
    return chain ? CrvPlineAddPoint(chain, &e) : nullptr;
}

const GeoCurve* CurveOf(const GeoListNode* n)
{
    auto* c = dynamic_cast<const CCurve*>(static_cast<const CDBEntity*>(LstData(n)));
    return c ? c->GetCurve() : nullptr;
}

}  // namespace

GeoCurve* FilletRebuildPolyline(const CPline* pline, const CDBEntity* first, const CDBEntity* second,
                                const GeoCurve* trimmedFirst, const GeoCurve* arc,
                                const GeoCurve* trimmedSecond)
{
    const GeoList* members = pline->GetMembers();
    const bool closed = pline->IsClosed();
    const GeoListNode* start = closed ? LstFind(members, first) : LstHead(members);
    if (!start)
        return nullptr;
    GeoCurve* chain = nullptr;
    bool ok = true;
    const GeoListNode* n = start;
    do {
        if (LstData(n) == first) {
            for (const GeoCurve* c : {trimmedFirst, arc, trimmedSecond})
                ok = ok && (chain = Append(chain, c)) != nullptr;
            for (int left = members->count; n && LstData(n) != second && left > 0; --left)
                n = closed ? LstNextWrap(n, members) : LstTail(n);
            ok = ok && n != nullptr;
        } else {
            ok = ok && (chain = Append(chain, CurveOf(n))) != nullptr;
        }
        n = n ? (closed ? LstNextWrap(n, members) : LstTail(n)) : nullptr;
    } while (ok && n && n != start);
    GeoPt2 a, b;
    if (ok && closed && CrvStartPoint(chain, &a) && CrvEndPoint(chain, &b)) {
        if (Near(a, b))
            PieceSetVertex(PlineLastPiece(CrvPline(chain)), PlineLastPiece(CrvPline(chain))->count - 1, &a, 0.0);
        else
            chain = CrvPlineClose(chain);
    }
    if (!ok) {
        CrvFree(chain);
        return nullptr;
    }
    return chain;
}
