// The curve-edit operations on entities: their kernel curves in, new entities out.
#include "model/curve_edit.h"

#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"

namespace {

const CCurve* AsCurve(const CDBEntity* entity)
{
    return entity && entity->GetType() == DB_ITEM_CURVE ? static_cast<const CCurve*>(entity) : nullptr;
}

const CCurve* FirstSegment(const CPline* pline)
{
    return AsCurve(DbAsEntity(static_cast<const CDBItem*>(LstFirstData(pline->GetMembers()))));
}

}  // namespace

CDBEntity* CurvePieceLike(const CDBEntity* source, GeoCurve* piece)
{
    const CCurve* model = source && source->GetType() == DB_ITEM_PLINE
                              ? FirstSegment(static_cast<const CPline*>(source))
                              : AsCurve(source);
    CDBEntity* entity = model ? model->CreateFromKernel(piece) : nullptr;
    if (!entity)
        CrvFree(piece);
    else
        entity->SetFlags(DB_FLAG_SEGMENT, 0);
    return entity;
}

int CurveNearestIntersection(const GeoList* entities, const CPt2& point, CPt2& out, int firstOnly)
{
    if (!entities || entities->count < 2)
        return 0;
    double best = 1e99;
    bool found = false;
    for (GeoListNode* i = LstHead(entities); i; i = LstTail(i)) {
        const CCurve* a = AsCurve(static_cast<const CDBEntity*>(LstData(i)));
        if (!a)
            continue;
        for (GeoListNode* j = LstTail(i); j; j = LstTail(j)) {
            const CCurve* b = AsCurve(static_cast<const CDBEntity*>(LstData(j)));
            GeoList* hits = b ? LstCreate() : nullptr;
            if (hits && CrvIntersectAll(a->GetCurve(), b->GetCurve(), hits) > 0) {
                for (GeoListNode* h = LstHead(hits); h; h = LstTail(h)) {
                    const GeoPt2& p = static_cast<const GeoIsx*>(LstData(h))->point;
                    const double d = GeoDist(&p, &point);
                    if (d < best) {
                        best = d;
                        out = CPt2(p);
                        found = true;
                    }
                }
            }
            LstDestroyWith(hits, MemFreeBlock);
        }
        if (firstOnly)
            break;
    }
    return found ? 1 : 0;
}

int CurveBreakAt(const CDBEntity* entity, const CPt2& pick, CDBEntity** after, CDBEntity** before)
{
    *after = *before = nullptr;
    const CCurve* model = AsCurve(entity);
    GeoCurve* built = nullptr;
    const bool pline = entity && entity->GetType() == DB_ITEM_PLINE;
    if (pline) {
        model = FirstSegment(static_cast<const CPline*>(entity));
        built = model ? static_cast<const CPline*>(entity)->BuildKernelCurve() : nullptr;
    }
    const GeoCurve* curve = pline ? built : model ? model->GetCurve() : nullptr;
    GeoParam foot{};
    GeoPt2 at, start, end;
    int ok = curve && CrvProject(curve, &pick, &foot, &at) && foot.t >= curve->start.t && foot.t <= curve->end.t &&
             CrvStartPoint(curve, &start) && CrvEndPoint(curve, &end) && !GeoPtEqual(&at, &start) &&
             !GeoPtEqual(&at, &end);
    if (ok) {
        GeoCurve* a = CrvCopy(curve);
        GeoCurve* b = CrvCopy(curve);
        if (a && CrvSetStartT(a, foot.t) && b && CrvSetEndT(b, foot.t)) {
            *after = CurvePieceLike(entity, a);
            *before = CurvePieceLike(entity, b);
        } else {
            CrvFree(a);
            CrvFree(b);
        }
        if (!*after || !*before) {
            delete *after;
            delete *before;
            *after = *before = nullptr;
            ok = 0;
        }
    }
    CrvFree(built);
    return ok;
}

int CurveExtendPick(const CDBEntity* pline, const CDBEntity* member, const GeoCurve* boundary, const CPt2& pick,
                    GeoCurve** out)
{
    *out = nullptr;
    const CCurve* segment = AsCurve(member);
    if (!pline || pline->GetType() != DB_ITEM_PLINE || !segment)
        return CURVE_EDIT_NO_HIT;
    const GeoList* members = static_cast<const CPline*>(pline)->GetMembers();
    if (member == LstFirstData(members))
        return CurveExtendToBoundary(segment->GetCurve(), boundary, pick, out, CURVE_END_START);
    if (member == LstLastData(members))
        return CurveExtendToBoundary(segment->GetCurve(), boundary, pick, out, CURVE_END_END);
    return CURVE_EDIT_INNER_SEGMENT;
}

int CurveFillet(const CDBEntity* a, const CDBEntity* b, double radius, const CPt2& pickA, const CPt2& pickB,
                GeoCurve** newA, GeoCurve** newB, GeoCurve** arc)
{
    *newA = *newB = *arc = nullptr;
    const CCurve* ca = AsCurve(a);
    const CCurve* cb = AsCurve(b);
    if (!ca || !cb || !ca->GetCurve() || !cb->GetCurve())
        return CURVE_FILLET_NO_ARC;
    return CurveFilletCurves(ca->GetCurve(), ca->GetCurveType() == CURVE_CIRCLE, cb->GetCurve(),
                             cb->GetCurveType() == CURVE_CIRCLE, radius, pickA, pickB, newA, newB, arc);
}
