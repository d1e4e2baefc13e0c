// Curve intersections: dispatch by type, carrier post-processing, range filtering.
#include "kernel/isx_internal.h"

#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"
#include "kernel/pline_iter.h"

#include <cmath>
#include <utility>

namespace {

int SpanOf(const GeoCurve* c, double t)
{
    if (c->type == CRV_LINE)
        return 1;
    if (c->type == CRV_PLINE) {
        const int last = PlineLastSegmentIndex(CrvPline(c));
        const int s = static_cast<int>(std::floor(t));
        return s < 0 ? 0 : (s > last ? last : s);
    }
    return static_cast<int>(std::trunc(t));
}

GeoParam ParamOn(const GeoCurve* c, double t)
{
    return GeoParam{t, SpanOf(c, t)};
}

// A curve of one point: a degenerate arc, a line of no length, a polyline whose vertices
// all coincide. Writes the point.
bool PointCurve(const GeoCurve* c, GeoPt2* p)
{
    switch (c->type) {
    case CRV_LINE: {
        const GeoLine* l = CrvLine(c);
        const GeoPt2 p0 = LineP0(l), p1 = LineP1(l);
        *p = p0;
        return GeoPtEqual(&p0, &p1) != 0;
    }
    case CRV_ARC: {
        const GeoArc* a = CrvArc(c);
        return a->degenerate && ArcCenterOf(a, p);
    }
    case CRV_PLINE: {
        const GeoPline* pl = CrvPline(c);
        if (!PlineFirstVertex(pl, p))
            return false;
        const GeoPt2 first = *p;
        return !PlineVisitPieces(pl, [&](const GeoPlinePiece* piece, int) {
            for (int i = 0; i < piece->count; ++i) {
                const GeoPt2 v = {piece->v[3 * i], piece->v[3 * i + 1]};
                if (!GeoPtEqual(&v, &first))
                    return true;
            }
            return false;
        });
    }
    default: return false;
    }
}

// Where the point q lies on the carrier of c (within the point tolerance).
bool PointOnCarrier(const GeoCurve* c, const GeoPt2* q, double* t)
{
    GeoPt2 foot;
    switch (c->type) {
    case CRV_LINE: *t = LineProject(CrvLine(c), q, &foot); break;
    case CRV_ARC:
        if (!ArcProject(CrvArc(c), 0.0, 2.0, q, t, &foot))
            return false;
        break;
    case CRV_PLINE: {
        const GeoPline* pl = CrvPline(c);
        if (!PlineProject(pl, 0.0, PlineLastSegmentIndex(pl) + 1.0, q, t, &foot))
            return false;
        break;
    }
    default: return false;
    }
    return GeoPtEqual(q, &foot) != 0;
}

// One curve is a point: one touching record when it lies on the other.
int PointIsx(const GeoCurve* c1, const GeoPt2* p1, bool point1, const GeoCurve* c2,
             const GeoPt2* p2, bool point2, GeoList* list)
{
    double t1 = c1->start.t, t2 = c2->start.t;
    GeoPt2 at = point1 ? *p1 : *p2;
    if (point1 && point2) {
        if (!GeoPtEqual(p1, p2))
            return 0;
    } else if (point1 ? !PointOnCarrier(c2, p1, &t2) : !PointOnCarrier(c1, p2, &t1)) {
        return 0;
    }
    const GeoParam q1 = ParamOn(c1, t1), q2 = ParamOn(c2, t2);
    return IsxAdd(list, 0, &q1, &q2, &at, 0.0, 2, 0);
}

// An arc trimmed at its start but running on to the end of the circle.
bool TrimmedCircle(const GeoCurve* c)
{
    const double z = g_geoZeroTol;
    return c->type == CRV_ARC && c->start.t > z && c->end.t >= 2 - z;
}

// On a circle trimmed at its start, a hit at the circle's start belongs to its end (t 2).
void MapCircleStart(const GeoCurve* arc, int n, GeoList* list)
{
    if (!TrimmedCircle(arc))
        return;
    GeoListNode* node = LstTail(list);
    for (int i = 0; node && i < n; ++i, node = LstHead(node)) {
        GeoIsx* rec = static_cast<GeoIsx*>(LstData(node));
        if (std::fabs(rec->param2.t) <= g_geoPointTol)
            rec->param2 = GeoParam{2.0, 2};
    }
}

// Post-processing of the up to two hits of a line or arc pair.
int AddPairHits(const GeoCurve* c1, const GeoCurve* c2, int n, double* t1, double* t2,
                GeoPt2* points, int* kinds, int* flags, GeoList* list)
{
    if (n < 0)
        return n;
    const double tol = g_geoPointTol;
    for (int i = 0; i < n; ++i) {
        if (TrimmedCircle(c1) && std::fabs(t1[i]) <= tol)
            t1[i] = 2;
        if (TrimmedCircle(c2) && std::fabs(t2[i]) <= tol)
            t2[i] = 2;
    }
    if (c1->type == CRV_ARC && n == 2 && t1[0] > t1[1]) {
        std::swap(t1[0], t1[1]);
        std::swap(t2[0], t2[1]);
        std::swap(points[0], points[1]);
        std::swap(kinds[0], kinds[1]);
        std::swap(flags[0], flags[1]);
    }
    int added = 0;
    for (int i = 0; i < n; ++i) {
        const GeoParam p1 = ParamOn(c1, t1[i]), p2 = ParamOn(c2, t2[i]);
        added += IsxAdd(list, added, &p1, &p2, &points[i], 0.0, kinds[i], flags[i]);
    }
    return added;
}

// A closed polyline meets a curve through its closing point twice (at its start and its
// end); the record at the end goes.
int DropClosingHits(const GeoCurve* c, int which, int n, GeoList* list)
{
    if (c->type != CRV_PLINE || std::fabs(c->end.t - c->start.t) <= g_geoZeroTol ||
        !CrvIsClosed(c))
        return n;
    GeoParam end = c->end;
    CrvFixEndSpan(c, &end);
    return n - IsxRemoveEndHits(which, n, &end, list);
}

// The polyline c1 against c2 (any type), parameters in that order.
int PlineAgainst(const GeoCurve* c1, const GeoCurve* c2, GeoList* list)
{
    const GeoPline* pl = CrvPline(c1);
    int n = 0;
    switch (c2->type) {
    case CRV_LINE: n = IsxPlineLine(pl, CrvLine(c2), list); break;
    case CRV_ARC:
        n = IsxPlineArc(pl, CrvArc(c2)->seg, 1, list);
        MapCircleStart(c2, n, list);
        break;
    case CRV_PLINE:
        n = IsxPlinePline(pl, CrvPline(c2), list);
        n = DropClosingHits(c2, 2, n, list);
        break;
    default: return 0;
    }
    return DropClosingHits(c1, 1, n, list);
}

bool KnownType(const GeoCurve* c)
{
    return c->type == CRV_LINE || c->type == CRV_ARC || c->type == CRV_PLINE;
}

// Removes the last n records whose params leave the used ranges; returns how many stay.
int KeepInRanges(const GeoCurve* c1, const GeoCurve* c2, int n, GeoList* list)
{
    const double z = g_geoZeroTol;
    int kept = n;
    GeoListNode* node = LstTail(list);
    for (int i = 0; node && i < n; ++i) {
        GeoListNode* prev = LstHead(node);
        const GeoIsx* rec = static_cast<const GeoIsx*>(LstData(node));
        const double u = rec->param1.t, v = rec->param2.t;
        if (u < c1->start.t - z || u > c1->end.t + z || v < c2->start.t - z ||
            v > c2->end.t + z) {
            IsxRemove(list, node);
            --kept;
        }
        node = prev;
    }
    return kept;
}

}  // namespace

int IsxSelf(const GeoCurve* curve, GeoList* list)
{
    if (curve->type != CRV_PLINE)
        return 0;
    const int n = IsxPlineSelf(CrvPline(curve), list);
    return DropClosingHits(curve, 2, n, list);
}

int CrvIntersectAll(const GeoCurve* c1, const GeoCurve* c2, GeoList* list)
{
    if (!c1 || !c2 || !list || !KnownType(c1) || !KnownType(c2))
        return 0;
    if (c1 == c2)
        return IsxSelf(c1, list);
    GeoPt2 p1, p2;
    const bool point1 = PointCurve(c1, &p1), point2 = PointCurve(c2, &p2);
    if (point1 || point2)
        return PointIsx(c1, &p1, point1, c2, &p2, point2, list);
    if (c1->type == CRV_PLINE)
        return PlineAgainst(c1, c2, list);
    if (c2->type == CRV_PLINE) {
        const int n = PlineAgainst(c2, c1, list);
        IsxSwapParams(list, n);
        return n;
    }
    double t1[4], t2[4];
    GeoPt2 pts[4];
    int kinds[4], flags[4] = {0, 0, 0, 0};
    int n;
    if (c1->type == CRV_LINE && c2->type == CRV_LINE)
        n = IsxLineLine(CrvLine(c1), CrvLine(c2), t1, t2, pts, kinds, flags);
    else if (c1->type == CRV_LINE)
        n = IsxLineArc(CrvLine(c1), CrvArc(c2), t1, t2, pts, kinds, flags);
    else if (c2->type == CRV_LINE)
        n = IsxLineArc(CrvLine(c2), CrvArc(c1), t2, t1, pts, kinds, flags);
    else
        n = IsxArcArc(CrvArc(c1), CrvArc(c2), t1, t2, pts, kinds, flags);
    return AddPairHits(c1, c2, n, t1, t2, pts, kinds, flags, list);
}

int CrvIntersect(const GeoCurve* c1, const GeoCurve* c2, GeoList* list)
{
    if (!c1 || !c2 || !list)
        return 0;
    if (c1 == c2)
        return KeepInRanges(c1, c1, IsxSelf(c1, list), list);
    if (!GeoBoxOverlap(&c1->box, &c2->box))
        return 0;
    const int n = CrvIntersectAll(c1, c2, list);
    if (n < 0) {
        if (c1->type == CRV_LINE && c2->type == CRV_LINE)
            return IsxLineOverlap(c2, c1, list);
        if (c1->type == CRV_ARC && c2->type == CRV_ARC)
            return IsxArcOverlap(c2, c1, list);
        return 0;
    }
    return n == 0 ? 0 : KeepInRanges(c1, c2, n, list);
}

namespace {

// Runs an overlap kernel (b's range first) and adds its hits, param1 on b, param2 on a.
template <class Kernel>
int AddOverlap(const GeoCurve* a, const GeoCurve* b, GeoList* list, Kernel kernel)
{
    double tb[4], ta[4];
    GeoPt2 pts[4];
    int kinds[4];
    const int n = kernel(tb, ta, pts, kinds);
    int added = 0;
    for (int i = 0; i < n; ++i) {
        const GeoParam p1 = ParamOn(b, tb[i]), p2 = ParamOn(a, ta[i]);
        added += IsxAdd(list, added, &p1, &p2, &pts[i], 0.0, kinds[i], 0);
    }
    return added;
}

}  // namespace

int IsxLineOverlap(const GeoCurve* a, const GeoCurve* b, GeoList* list)
{
    return AddOverlap(a, b, list, [&](double* tb, double* ta, GeoPt2* pts, int* kinds) {
        return IsxLineLineOverlap(CrvLine(b), b->start.t, b->end.t, CrvLine(a), a->start.t,
                                  a->end.t, tb, ta, pts, kinds);
    });
}

int IsxArcOverlap(const GeoCurve* a, const GeoCurve* b, GeoList* list)
{
    return AddOverlap(a, b, list, [&](double* tb, double* ta, GeoPt2* pts, int* kinds) {
        return IsxArcArcOverlap(CrvArc(b), b->start.t, b->end.t, CrvArc(a), a->start.t,
                                a->end.t, tb, ta, pts, kinds);
    });
}
